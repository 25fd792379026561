#include "core/win32/Handles.h"
#include "data/valuestores/CJsonValueStore.h"
#include "data/valuestores/CValueStoreManager.h"
#include "data/valuestores/CXmlValueStore.h"
#include "data/valuestores/FileValueStoreFactories.h"
#include "tests/data/valuestores/StoreFixture.h"
#include "tests/support/ImportPatch.h"
#include "tests/support/ScopedLocale.h"

#include <bit>
#include <limits>

namespace vimo::test {
namespace {

/// What every kind of store promises.
template <class Place>
class AnyValueStore : public testing::Test {
protected:
    P<IValueStore> reopened() const {
        store->flush();
        return place.open(kRead);
    }

    const Place place;
    const P<IValueStore> store = place.open();
};

using Places = testing::Types<ScratchRegistryKey, ScratchXmlFile, ScratchJsonFile>;
TYPED_TEST_SUITE(AnyValueStore, Places);

TYPED_TEST(AnyValueStore, GivesBackTexts) {
    const std::string texts[] = {"plain",
                                 "",
                                 "  two  blanks ",
                                 "Größe € 日本 😀",
                                 "\"'<>&amp; &#x41; ]]> \\n \\",
                                 "\r\n\t\x01\x7F",
                                 "\xEF\xBB\xBF mark",
                                 std::string(300'000, 'x')};
    for (const std::string& text : texts) {
        this->store->setString(L"1st näme", fromUTF8(text));
        bool found = false;
        EXPECT_TRUE(utf8(this->reopened()->getString(L"1st näme", "default", &found)) == text) << text.substr(0, 40);
        EXPECT_TRUE(found);
    }
}

TYPED_TEST(AnyValueStore, GivesBackNumbersAndFlags) {
    const auto expectBack = [&]<class T>(auto set, auto get, std::initializer_list<T> values) {
        for (const T value : values) {
            (*this->store.*set)("value", value);
            bool found = false;
            EXPECT_EQ((*this->reopened().*get)("value", T{1}, &found), value);
            EXPECT_TRUE(found) << value;
        }
    };
    expectBack(&IValueStore::setInt, &IValueStore::getInt, {0, -5, INT32_MIN, INT32_MAX});
    expectBack(&IValueStore::setInt64, &IValueStore::getInt64, {INT64_MIN, INT64_MAX, (1LL << 53) + 1});
    expectBack(&IValueStore::setDouble, &IValueStore::getDouble, {0.0, 5.0, -0.5, 123456.0, 1e20, 1.5e-7});
    expectBack(&IValueStore::setBool, &IValueStore::getBool, {true, false});
}

TYPED_TEST(AnyValueStore, GivesBackEveryFiniteDoubleToTheLastBit) {
    using Limits = std::numeric_limits<double>;
    const double values[] = {1234567,
                             16777217,
                             123.456789,
                             1.0 / 3,
                             0.1 + 0.2,
                             -0.0,
                             Limits::max(),
                             -Limits::max(),
                             Limits::min(),
                             Limits::denorm_min(),
                             2.2250738585072011e-308,
                             9007199254740993.0,
                             9223372036854775808.0,
                             1.2345678901234567e19,
                             -1.2345678901234568e17,
                             1e23};
    for (const double value : values) {
        this->store->setDouble("value", value);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(this->reopened()->getDouble("value", 1)),
                  std::bit_cast<std::uint64_t>(value))
            << std::hexfloat << value;
    }
}

TYPED_TEST(AnyValueStore, DoublesDoNotDependOnTheHostsLocale) {
    {
        const ScopedLocale german("German");
        this->store->setDouble("value", 1.5);
        EXPECT_EQ(this->reopened()->getDouble("value", 0), 1.5);
    }
    EXPECT_EQ(this->place.open(kRead)->getDouble("value", 0), 1.5);
}

TYPED_TEST(AnyValueStore, AMissingValueGivesTheDefaultExactly) {
    const auto expectDefault = [&](auto get, const auto& defaultValue) {
        bool found = true;
        EXPECT_EQ((*this->store.*get)("missing", defaultValue, &found), defaultValue);
        EXPECT_FALSE(found);
    };
    expectDefault(&IValueStore::getString, String("default"));
    expectDefault(&IValueStore::getInt, 7);
    expectDefault(&IValueStore::getInt64, INT64_MIN);
    expectDefault(&IValueStore::getBool, true);
    expectDefault(&IValueStore::getDouble, 3.141592653589793);
    EXPECT_TRUE(this->store->getString("missing", {})->isNull());
}

TYPED_TEST(AnyValueStore, KeepsATreeOfSections) {
    EXPECT_EQ(this->store->openSection("a section", kRead), nullptr);
    this->store->openSection("a section", kWrite)->openSection("inner", kWrite)->setInt("deep", 1);
    this->store->openSection("gone", kWrite)->openSection("inner", kWrite);
    this->store->openSection("kept", kWrite);
    this->store->setInt("dropped", 2);
    this->store->removeSection("gone");
    this->store->removeValue("dropped");

    P<IValueStore> root = this->reopened();
    EXPECT_EQ(namesOf(root->getSectionNames()), (Names{"a section", "kept"}));
    EXPECT_TRUE(root->hasSection("kept"));
    EXPECT_FALSE(root->hasSection("gone"));
    EXPECT_FALSE(root->hasValue("dropped"));

    const P<IValueStore> inner = root->openSection("a section", kRead)->openSection("inner", kRead);
    root.reset();
    EXPECT_EQ(inner->getMode(), kRead);
    EXPECT_EQ(namesOf(inner->getValueNames()), Names{"deep"});
    EXPECT_TRUE(inner->hasValue("deep"));
    EXPECT_EQ(inner->getInt("deep", 0), 1);
}

template <class Place>
using BinaryValueStore = AnyValueStore<Place>;
using BinaryPlaces = testing::Types<ScratchRegistryKey, ScratchXmlFile>;
TYPED_TEST_SUITE(BinaryValueStore, BinaryPlaces);

TYPED_TEST(BinaryValueStore, GivesBackBytes) {
    const P<IMemoryBlock> fallback = blockOf("default");
    bool found = true;
    EXPECT_EQ(this->store->loadBinary("value", fallback, &found), fallback);
    EXPECT_FALSE(found);

    for (const std::string& bytes : {std::string("\0\xFF\x80z", 4), std::string(), std::string(5000, '\xFB')}) {
        this->store->storeBinary("value", bytes.data(), static_cast<int>(bytes.size()));
        EXPECT_EQ(bytesOf(this->reopened()->loadBinary("value", fallback, &found)), bytes);
        EXPECT_TRUE(std::exchange(found, false));
    }
    EXPECT_THROW(this->store->storeBinary("value", "", -1), CInvalidArgError);
}

template <class Place>
using FileValueStore = AnyValueStore<Place>;
using FilePlaces = testing::Types<ScratchXmlFile, ScratchJsonFile>;
TYPED_TEST_SUITE(FileValueStore, FilePlaces);

TYPED_TEST(FileValueStore, AFailedReloadKeepsTheContent) {
    this->store->setInt("value", 1);
    this->place.write("<{ broken");
    EXPECT_THROW(this->store->reload(), CParseError);
    EXPECT_EQ(this->place.read(), "<{ broken");
    EXPECT_EQ(this->reopened()->getInt("value", 0), 1);
}

TYPED_TEST(FileValueStore, AFailedWriteIsReportedAndCanBeRepeated) {
    this->store->setInt("value", 1);
    this->store->flush();
    {
        const win32::FileHandle lock(
            CreateFileW(this->place.path().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        EXPECT_THROW((this->store->setInt("value", 2), this->store->flush()), CError);
    }
    EXPECT_EQ(this->place.open()->getInt("value", 0), 1);
    EXPECT_EQ(this->reopened()->getInt("value", 0), 2);
}

TYPED_TEST(FileValueStore, AFullDiskLeavesTheFileAsItWas) {
    this->store->setInt("value", 1);
    this->store->flush();
    const std::string before = this->place.read();
    {
        const ImportPatch<WriteFile> full([](HANDLE file, LPCVOID data, DWORD size, DWORD* done, OVERLAPPED* at) {
            ImportPatch<WriteFile>::real(file, data, size / 2, done, at);
            SetLastError(ERROR_DISK_FULL);
            return FALSE;
        });
        EXPECT_THROW((this->store->setInt("value", 2), this->store->flush()), CError);
    }
    EXPECT_TRUE(this->place.read() == before);
    EXPECT_EQ(GetFileAttributesW((this->place.path() + L".new").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(this->reopened()->getInt("value", 0), 2);

    // Where the old file may not be replaced, it is written in place, as before.
    const ImportPatch<MoveFileExW> refused([](auto...) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    });
    this->store->setInt("value", 3);
    EXPECT_EQ(this->reopened()->getInt("value", 0), 3);
}

TYPED_TEST(FileValueStore, TheTextIsCompleteBeforeTheFileIsTruncated) {
    this->store->setInt("early", 1);
    {
        // Whatever can go wrong while printing has happened by then, if a change at that moment misses the file.
        bool isChanged = false;
        const ImportPatch<CreateFileW> changing([&](auto... arguments) {
            if (!std::exchange(isChanged, true))
                this->store->setInt("late", 2);
            return ImportPatch<CreateFileW>::real(arguments...);
        });
        this->store->flush();
    }
    EXPECT_TRUE(this->store->hasValue("late"));
    EXPECT_EQ(namesOf(this->place.open(kRead)->getValueNames()), Names{"early"});
}

TYPED_TEST(FileValueStore, RefusesSectionsThatItCouldNotReadBack) {
    int depth = 0;
    EXPECT_THROW(for (P<IValueStore> section = this->store; depth < 5000; ++depth) section =
                     section->openSection("s", kWrite),
                 CError);
    EXPECT_GE(depth, 255);

    for (P<IValueStore> section = this->reopened(); (section = section->openSection("s", kRead));)
        --depth;
    EXPECT_EQ(depth, 0);
}

TEST(ValueStoreManager, ChoosesTheStoreBySchemeAndExtension) {
    const ScratchFolder folder;
    EXPECT_TRUE(tryCast<CXmlValueStore>(openStore(folder.uri(L"a.XML"))));
    EXPECT_TRUE(tryCast<CJsonValueStore>(openStore(folder.uri(L"a.xml.JSON"))));
    for (const char* uri : {"file:///C:/a.ini", "a.xml", "http://host/a.json"})
        EXPECT_EQ(openStore(make<CURI>(uri)), nullptr) << uri;
    EXPECT_TRUE(folder.tree().empty());
}

TEST(ValueStoreManager, RemovesOneRegistrationAtATime) {
    const ScratchFolder folder;
    const P<IValueStoreManager> manager = make<CValueStoreManager>();
    const P<IValueStoreFactory> factory = make<CXmlValueStoreFactory>();
    manager->addValueStoreFactory(factory.get());
    manager->addValueStoreFactory(factory.get());

    manager->removeValueStoreFactory(factory.get());
    EXPECT_NE(manager->createValueStore(folder.uri(L"a.xml").get(), kRead), nullptr);
    manager->removeValueStoreFactory(factory.get());
    EXPECT_EQ(manager->createValueStore(folder.uri(L"a.xml").get(), kRead), nullptr);
}

} // namespace
} // namespace vimo::test
