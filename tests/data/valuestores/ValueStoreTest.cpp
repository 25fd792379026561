/*
 * Runs the same checks on value stores in the registry, in XML and in JSON, then looks at what is
 * particular to some of them. A typed fixture owns a place and a store opened there; a test
 * changes that store, and reopened() flushes it and reads through a second one. The file tests
 * make a flush fail, by locks or by patched Windows calls, and compare the folder before and
 * after. The copy tests add an entry that the target cannot take and expect the target unchanged.
 * The last tests cover how the manager chooses a store and how it lets go of factories.
 */
#include "core/errors/Win32Errors.h"
#include "core/win32/CFileReplacement.h"
#include "core/win32/Handles.h"
#include "data/valuestores/CJsonValueStore.h"
#include "data/valuestores/CValueStoreManager.h"
#include "data/valuestores/CXmlValueStore.h"
#include "data/valuestores/FileValueStoreFactories.h"
#include "tests/data/valuestores/StoreFixture.h"
#include "tests/support/ImportPatch.h"
#include "tests/support/ScopedLocale.h"
#include "tests/support/TestText.h"

#include <gmock/gmock.h>

#include <bit>
#include <cmath>
#include <exception>
#include <functional>
#include <limits>

#include <thread>

namespace vimo::test {
namespace {

/// What every kind of store promises.
template <class Place>
class AnyValueStore : public testing::Test {
protected:
    // The second store has to load what the first one wrote, so a value that lives just in the
    // first one's memory is found out.
    P<IValueStore> reopened() const {
        store->flush();
        return place.open(kRead);
    }

    // The order of these two members matters: the store is opened in the place, and on destruction
    // it is released before the place is cleared away.
    const Place place;
    const P<IValueStore> store = place.open();
};

using Places = testing::Types<ScratchRegistryKey, ScratchXmlFile, ScratchJsonFile>;
TYPED_TEST_SUITE(AnyValueStore, Places);

TYPED_TEST(AnyValueStore, GivesBackTexts) {
    // The texts aim at what formats tend to spoil: blanks at the ends, characters with a meaning
    // in XML or JSON, a reference that must not be decoded, carriage returns that an XML parser
    // turns into line feeds, a control character that XML 1.0 forbids, a leading byte order mark,
    // and sheer length.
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
        // Comparing inside EXPECT_TRUE and showing 40 bytes keeps a failure from printing 300,000
        // characters.
        EXPECT_TRUE(utf8(this->reopened()->getString(L"1st näme", "default", &found)) == text) << text.substr(0, 40);
        EXPECT_TRUE(found);
    }
}

TYPED_TEST(AnyValueStore, GivesBackNumbersAndFlags) {
    // Takes setter and getter as member pointers, and deduces the type of the values from the
    // list. Each value overwrites the one before under the same name.
    const auto expectBack = [&]<class T>(auto set, auto get, std::initializer_list<T> values) {
        for (const T value : values) {
            (*this->store.*set)("value", value);
            // The default of 1 is none of the numbers stored, so a lost number shows in the value.
            // For the flag true it equals the stored value, and there found alone tells the
            // difference.
            bool found = false;
            EXPECT_EQ((*this->reopened().*get)("value", T{1}, &found), value);
            EXPECT_TRUE(found) << value;
        }
    };
    expectBack(&IValueStore::setInt, &IValueStore::getInt, {0, -5, INT32_MIN, INT32_MAX});
    // 2^53 + 1 is the first positive integer that a double cannot hold: a store that went through
    // double would give back 9007199254740992.
    expectBack(&IValueStore::setInt64, &IValueStore::getInt64, {INT64_MIN, INT64_MAX, (1LL << 53) + 1});
    expectBack(&IValueStore::setDouble, &IValueStore::getDouble, {0.0, 5.0, -0.5, 123456.0, 1e20, 1.5e-7});
    expectBack(&IValueStore::setBool, &IValueStore::getBool, {true, false});
}

TYPED_TEST(AnyValueStore, GivesBackEveryFiniteDoubleToTheLastBit) {
    using Limits = std::numeric_limits<double>;
    // Chosen to catch short cuts in printing and parsing. 1234567 has more than the six digits
    // that printf gives by default, 16777217 is 2^24 + 1 and does not fit a float, and 0.1 + 0.2
    // is 0.30000000000000004, which needs 17 digits. Others lie at the limits of the type, among
    // the denormal numbers, or beyond the range of a 64-bit integer.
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
        // The bits are compared because -0.0 == 0.0 holds, so a lost sign would pass an ordinary
        // comparison.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(this->reopened()->getDouble("value", 1)),
                  std::bit_cast<std::uint64_t>(value))
            << std::hexfloat << value;
    }
}

TYPED_TEST(AnyValueStore, DoublesDoNotDependOnTheHostsLocale) {
    {
        // German writes a decimal comma. A store that used the locale would write 1,5 and still
        // read it back here.
        const ScopedLocale german("German");
        this->store->setDouble("value", 1.5);
        EXPECT_EQ(this->reopened()->getDouble("value", 0), 1.5);
    }
    // With the former locale back, the same data is read once more, which fails if a comma was
    // written above.
    EXPECT_EQ(this->place.open(kRead)->getDouble("value", 0), 1.5);
}

TYPED_TEST(AnyValueStore, AMissingValueGivesTheDefaultExactly) {
    const auto expectDefault = [&](auto get, const auto& defaultValue) {
        // Starts as true, so that the check below proves that the getter clears it and does not
        // just leave it alone.
        bool found = true;
        EXPECT_EQ((*this->store.*get)("missing", defaultValue, &found), defaultValue);
        EXPECT_FALSE(found);
    };
    expectDefault(&IValueStore::getString, String("default"));
    expectDefault(&IValueStore::getInt, 7);
    expectDefault(&IValueStore::getInt64, INT64_MIN);
    expectDefault(&IValueStore::getBool, true);
    // Compared exactly: a default that took a detour through a shortened text would lose its last
    // digits.
    expectDefault(&IValueStore::getDouble, 3.141592653589793);
    // A null string as default comes back as null and is not turned into an empty text.
    EXPECT_TRUE(this->store->getString("missing", {})->isNull());
}

TYPED_TEST(AnyValueStore, KeepsATreeOfSections) {
    // Opening a missing section for reading gives null, while opening it for writing, as in the
    // next line, creates it.
    EXPECT_EQ(this->store->openSection("a section", kRead), nullptr);
    this->store->openSection("a section", kWrite)->openSection("inner", kWrite)->setInt("deep", 1);
    // This section is given an inner one, so that its removal below has to take a whole branch and
    // not just an empty section.
    this->store->openSection("gone", kWrite)->openSection("inner", kWrite);
    // An empty section must survive the flush too, though it holds neither a value nor a section.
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
    // The inner section has to work on after the root and the section between are released, so it
    // must itself keep alive what it needs.
    root.reset();
    EXPECT_EQ(inner->getMode(), kRead);
    EXPECT_EQ(namesOf(inner->getValueNames()), Names{"deep"});
    EXPECT_TRUE(inner->hasValue("deep"));
    EXPECT_EQ(inner->getInt("deep", 0), 1);
}

// The same fixture under a second name, for the places whose stores take binary values. JSON is
// not among them: a copy of a binary value into it is refused, as the table of refused copies has
// it.
template <class Place>
using BinaryValueStore = AnyValueStore<Place>;
using BinaryPlaces = testing::Types<ScratchRegistryKey, ScratchXmlFile>;
TYPED_TEST_SUITE(BinaryValueStore, BinaryPlaces);

TYPED_TEST(BinaryValueStore, GivesBackBytes) {
    const P<IMemoryBlock> fallback = blockOf("default");
    bool found = true;
    EXPECT_EQ(this->store->loadBinary("value", fallback, &found), fallback);
    EXPECT_FALSE(found);

    // The length 4 is given because the text begins with a zero byte, at which a plain literal
    // would end. The empty block must come back as found, not as missing.
    for (const std::string& bytes : {std::string("\0\xFF\x80z", 4), std::string(), std::string(5000, '\xFB')}) {
        this->store->storeBinary("value", bytes.data(), static_cast<int>(bytes.size()));
        EXPECT_EQ(bytesOf(this->reopened()->loadBinary("value", fallback, &found)), bytes);
        // Sets the flag back to false, so that the next round cannot pass on the result of this
        // one.
        EXPECT_TRUE(std::exchange(found, false));
    }
    // A negative size is refused with an error, whereas a size of 0 is a valid empty value.
    EXPECT_THROW(this->store->storeBinary("value", "", -1), CInvalidArgError);
}

template <class Place>
using FileValueStore = AnyValueStore<Place>;
using FilePlaces = testing::Types<ScratchXmlFile, ScratchJsonFile>;
TYPED_TEST_SUITE(FileValueStore, FilePlaces);

TYPED_TEST(FileValueStore, AFailedReloadKeepsTheContent) {
    this->store->setInt("value", 1);
    // This text is neither XML nor JSON, so one text serves both kinds of store.
    this->place.write("<{ broken");
    EXPECT_THROW(this->store->reload(), CParseError);
    // The failed reload must not write either: the broken file stays until somebody flushes.
    EXPECT_EQ(this->place.read(), "<{ broken");
    // reopened() flushes first, so this also shows that the store still holds its content and puts
    // it in place of the broken file.
    EXPECT_EQ(this->reopened()->getInt("value", 0), 1);
}

TYPED_TEST(FileValueStore, AFailedWriteIsReportedAndCanBeRepeated) {
    this->store->setInt("value", 1);
    this->store->flush();
    {
        // A share mode of 0 makes other attempts to open the file fail for as long as this handle
        // lives.
        const win32::FileHandle lock(
            CreateFileW(this->place.path().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        EXPECT_THROW((this->store->setInt("value", 2), this->store->flush()), CError);
    }
    // This store is opened before the next flush, so it sees the old value on the disk. The line
    // after it flushes the 2 that the first store still holds, without setting it again.
    EXPECT_EQ(this->place.open()->getInt("value", 0), 1);
    EXPECT_EQ(this->reopened()->getInt("value", 0), 2);
}

/// A way in which writing a store's file fails, around the action that it spoils, and the error that it gives.
struct FlushFailure {
    // Shown as the trace of a failing round.
    const char* what;
    DWORD error;
    // Calls the action it is given while the failure is in force, and ends the failure before it
    // returns.
    std::function<void(const std::function<void()>&)> around;
};

// A patch holds for the lifetime of its object, so the action is called within that scope. The
// first entry is also used on its own by a later test, which needs a failure that comes after some
// bytes were written; keep such a one in front.
const FlushFailure kFlushFailures[] = {
    {"the disk fills up during a write", ERROR_DISK_FULL,
     [](const auto& action) {
         const ImportPatch<WriteFile> full([](HANDLE file, LPCVOID data, DWORD size, DWORD* done, OVERLAPPED* at) {
             // Half of the data really reaches the file, as on a disk that fills up. The error is
             // set after the real call, which may change it itself.
             ImportPatch<WriteFile>::real(file, data, size / 2, done, at);
             SetLastError(ERROR_DISK_FULL);
             return FALSE;
         });
         action();
     }},
    {"a write takes only a part", ERROR_DISK_FULL,
     [](const auto& action) {
         // Here the call succeeds and only the count of written bytes tells of the loss: 50 of
         // 100, say. A flush that looked at the result alone would take half a file for a whole
         // one.
         const ImportPatch<WriteFile> full([](HANDLE file, LPCVOID data, DWORD size, DWORD* done, OVERLAPPED* at) {
             return ImportPatch<WriteFile>::real(file, data, size / 2, done, at);
         });
         action();
     }},
    {"there is no room for one more file", ERROR_DISK_FULL,
     [](const auto& action) {
         const ImportPatch<CreateFileW> full([](LPCWSTR name, DWORD access, DWORD share, SECURITY_ATTRIBUTES* security,
                                                DWORD disposition, DWORD flags, HANDLE model) {
             // Opening a file that exists still works, so what fails is the making of a new one.
             if (disposition != OPEN_EXISTING) {
                 SetLastError(ERROR_DISK_FULL);
                 return INVALID_HANDLE_VALUE;
             }
             return ImportPatch<CreateFileW>::real(name, access, share, security, disposition, flags, model);
         });
         action();
     }},
    {"the rename is refused", ERROR_ACCESS_DENIED,
     [](const auto& action) {
         // Comes late, when the new content is already on the disk, so the flush also has to clear
         // away the file it made.
         const ImportPatch<MoveFileExW> refused([](auto...) {
             SetLastError(ERROR_ACCESS_DENIED);
             return FALSE;
         });
         action();
     }},
};

TYPED_TEST(FileValueStore, AFailedFlushLeavesWhatWasThere) {
    for (const FlushFailure& failure : kFlushFailures) {
        SCOPED_TRACE(failure.what);
        // Hides the fixture's place, so that each failure starts in a folder without a store file.
        const TypeParam place;
        const P<IValueStore> store = place.open();
        // Sets and flushes within one action and gives the text of the error. The value stays in
        // the store after the failure, which the later flushes count on.
        const auto change = [&](int value) {
            return messageOf<CError>([&] {
                store->setInt("value", value);
                store->flush();
            });
        };
        const std::string message = "Error writing the file '" + utf8(fromWide(place.path())) + "' (" +
                                    utf8(win32::getWin32ErrorDescription(failure.error)) + ").";

        // A new store makes no file.
        failure.around([&] { EXPECT_EQ(change(1), message); });
        EXPECT_TRUE(place.tree().empty());

        // An old one keeps its file, to the byte, and nothing is left beside it.
        store->flush();
        const ScratchFolder::Tree before = place.tree();
        failure.around([&] { EXPECT_EQ(change(2), message); });
        // The comparison takes in the whole folder, so a file left behind fails the test just as a
        // changed store file would.
        EXPECT_EQ(place.tree(), before);
        EXPECT_EQ(place.open(kRead)->getInt("value", 0), 1);

        // And the write can be repeated.
        store->flush();
        EXPECT_EQ(place.open(kRead)->getInt("value", 0), 2);
    }
}

TYPED_TEST(FileValueStore, IsNotStoppedByWhatAnEarlierWriteLeftBehind) {
    using Leave = std::function<void(const ScratchFolder&, const std::wstring&)>;
    // Each entry puts something in the way under the store's name with .new added, such as
    // störe.xml.new, before the store is opened.
    const std::pair<const char*, Leave> leftovers[] = {
        {"a file", [](const auto& folder, const auto& name) { folder.write(name, "cut off"); }},
        {"a file that may not be changed",
         [](const auto& folder, const auto& name) {
             folder.write(name, "cut off");
             // Windows refuses to overwrite a file with these attributes by a plain CREATE_ALWAYS,
             // so a flush that insisted on this name would fail.
             SetFileAttributesW(folder.path(name).c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
         }},
        {"a folder", [](const auto& folder, const auto& name) { folder.createFolder(name + L"/"); }},
        {"a link", [](const auto& folder, const auto& name) { folder.createLink(name, L"elsewhere"); }},
    };
    for (const auto& [what, leave] : leftovers) {
        SCOPED_TRACE(what);
        const TypeParam place;
        const std::wstring leftover = place.name() + L".new";
        // The target of the link below. Were a flush to write through the link, this text would be
        // lost.
        place.folder().write(L"elsewhere", "not ours");
        leave(place.folder(), leftover);
        const P<IValueStore> store = place.open();
        // The first round makes the store's file, the second replaces one that exists.
        for (const int value : {1, 2}) {
            store->setInt("value", value);
            store->flush();
            EXPECT_EQ(place.open(kRead)->getInt("value", 0), value);
        }
        EXPECT_EQ(place.folder().read(L"elsewhere"), "not ours");

        // Nor is the old file then written in place.
        const ScratchFolder::Tree before = place.tree();
        // The failure strikes after half the data is written. Had the flush fallen back to writing
        // the store's file directly, that file would now be damaged and the trees would differ.
        kFlushFailures[0].around([&] { EXPECT_THROW((store->setInt("value", 3), store->flush()), CError); });
        EXPECT_EQ(place.tree(), before);
        // Nothing more is left behind.
        ScratchFolder::Tree rest = place.tree();
        // The leftover may be there or gone, as a file, a link or a folder; a folder's name ends
        // in a slash in the tree. Erasing a name that is missing does nothing.
        for (const std::wstring& name : {place.name(), std::wstring(L"elsewhere"), leftover, leftover + L'/'})
            rest.erase(name);
        // The message is evaluated on failure alone, so begin() is not read from an empty tree.
        EXPECT_TRUE(rest.empty()) << utf8(fromWide(rest.begin()->first));
    }
}

TYPED_TEST(FileValueStore, LeavesAReadOnlyFileAsItWas) {
    this->store->setInt("value", 1);
    this->store->flush();
    // Set after the first flush, so that there is a file whose content and attribute can be
    // compared.
    SetFileAttributesW(this->place.path().c_str(), FILE_ATTRIBUTE_READONLY);
    const ScratchFolder::Tree before = this->place.tree();
    EXPECT_EQ(messageOf<CFileError>([&] {
                  this->store->setInt("value", 2);
                  this->store->flush();
              }),
              "The file '" + utf8(fromWide(this->place.path())) + "' is read-only, and was left as it is.");
    EXPECT_EQ(this->place.tree(), before);
    // Catches a flush that took the attribute off to get its write through.
    EXPECT_TRUE(GetFileAttributesW(this->place.path().c_str()) & FILE_ATTRIBUTE_READONLY);
}

TYPED_TEST(FileValueStore, AFlushNamesTheFileThatAnotherProgramHolds) {
    this->store->setInt("value", 1);
    this->store->flush();
    const std::string name = utf8(fromWide(this->place.path()));
    // Keeps the file open without sharing it, as another program might, until the end of the test.
    const win32::FileHandle holder(
        CreateFileW(this->place.path().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    // Without this handle nothing would be in the way of the flush, and the rest would prove
    // nothing.
    ASSERT_TRUE(holder);
    // Asks just for some exception with the path in its text, since what matters to a user is
    // which file is held.
    EXPECT_THAT(messageOf<CException>([&] {
                    this->store->setInt("value", 2);
                    this->store->flush();
                }),
                testing::HasSubstr(name));
}

/// Flushes that were cut off after they wrote their file beside the store's, as by the end of their processes. They
/// are all made before any lets go of its file, so that none takes the others' for stale.
std::vector<std::wstring> cutOffFlushes(const std::wstring& target, int count) {
    std::vector<win32::CFileReplacement*> flushes;
    for (int i = 0; i < count; ++i) {
        // Never destroyed, on purpose: nothing removes what they made.
        flushes.push_back(new win32::CFileReplacement(target, true)); // NOLINT(cppcoreguidelines-owning-memory)
        // These 1000 bytes are what the held file is expected to contain later, so the two places
        // must agree.
        flushes.back()->write(std::string(1000, 'x'));
    }
    std::vector<std::wstring> names;
    for (win32::CFileReplacement* flush : flushes) {
        // The part behind the last backslash is the bare file name, which is how the folder's tree
        // lists it.
        const std::wstring& path = flush->handOver();
        names.push_back(path.substr(path.rfind(L'\\') + 1));
    }
    return names;
}

TYPED_TEST(FileValueStore, RemovesWhatCutOffFlushesLeftAndNothingElse) {
    const ScratchFolder& folder = this->place.folder();
    this->store->setInt("value", 1);
    this->store->flush();
    const std::vector<std::wstring> stale = cutOffFlushes(this->place.path(), 100);
    // Names that look alike but belong to no flush of this store: a user's files, and what a flush of another left.
    folder.write({{this->place.name() + L".new", "user"}, {L"~0000000A-0000000B.tmp", "user"}, {L"other", ""}});
    // Its target is another file in the same folder, so a clean-up that went by the look of the
    // name alone would remove it too.
    const std::wstring others = cutOffFlushes(folder.path(L"other"), 1).front();
    ScratchFolder::Tree expected = this->place.tree();
    for (const std::wstring& name : stale)
        expected.erase(name);
    // A stale file that another writer holds is left alone.
    const std::wstring held = stale.back();
    expected[held] = std::string(1000, 'x');
    // The folder has 105 entries: the store's file, three written above, one from the other target
    // and 100 stale ones. The 100 were erased from the expected tree and the held one put back,
    // which leaves 6, and 6 + 99 = 105. So the stale files exist, under 100 different names.
    ASSERT_EQ(this->place.tree().size(), expected.size() + 99);
    {
        // Without sharing, the held file can be neither opened nor deleted by the flush below, and
        // the flush must succeed all the same.
        const win32::FileHandle holder(
            CreateFileW(folder.path(held).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(holder);
        this->store->setInt("value", 2);
        this->store->flush();
    }
    // The flush changed the store's own file, so its new bytes are taken over; the rest of the
    // tree has to match what was worked out before.
    expected[this->place.name()] = this->place.read();
    EXPECT_EQ(this->place.tree(), expected);
    EXPECT_EQ(this->place.open(kRead)->getInt("value", 0), 2);
    // Makes sure that the comparison above really covered the other target's file.
    EXPECT_TRUE(expected.contains(others));
}

TYPED_TEST(FileValueStore, WritesTheFileBehindALinkAndKeepsTheLink) {
    const ScratchFolder& folder = this->place.folder();
    // The real file lies in a folder of its own, so the folder of the link and the folder of the
    // content differ.
    const std::wstring real = L"real/" + this->place.name();
    // Opens a store of its own on the real path each time, so the link plays no part in these
    // writes.
    const auto writeReal = [&](int value) {
        const P<IValueStore> store = openStore(folder.uri(real));
        store->setInt("value", value);
        store->flush();
    };
    folder.createFolder(L"real/");
    writeReal(1);
    folder.createLink(this->place.name(), real);

    const P<IValueStore> store = this->place.open();
    EXPECT_EQ(store->getInt("value", 0), 1);
    store->setInt("value", 2);
    store->flush();
    // Read past the link: the 2 must have arrived in the real file.
    EXPECT_EQ(openStore(folder.uri(real), kRead)->getInt("value", 0), 2);
    // The folder, the real file and the link. A fourth entry would be something that the flush
    // left behind.
    EXPECT_EQ(this->place.tree().size(), 3U);

    // A change to the real file must be visible through the link. If the flush had put a plain
    // file in the link's place, that would still say 2.
    writeReal(3);
    EXPECT_EQ(this->place.open(kRead)->getInt("value", 0), 3);
}

TEST(FileValueStore, WritesADeviceInPlace) {
    // A device of its own, so that nothing that others use is at stake.
    const ScratchFolder folder;
    // Not every system lets a test make such a device, and then the test is skipped, not failed.
    try {
        folder.createFullDevice(L"full.json");
    } catch (const std::exception& error) {
        GTEST_SKIP() << "no device that is always full: " << error.what();
    }
    folder.createLink(L"link.json", L"full.json", ScratchFolder::LinkTo::File);
    const ScratchFolder::Tree before = folder.tree();
    // Access 0 is enough to ask for the type and takes no data from the device. A plain file put
    // in its place would report another type than FILE_TYPE_CHAR.
    const auto isDevice = [&] {
        const win32::FileHandle device(CreateFileW(folder.path(L"full.json").c_str(), 0,
                                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                                   nullptr));
        return device && GetFileType(device.get()) == FILE_TYPE_CHAR;
    };
    ASSERT_TRUE(isDevice());
    // The device is reached by its own name and through a link, and neither may be replaced by a
    // new file.
    for (const wchar_t* name : {L"full.json", L"link.json"}) {
        SCOPED_TRACE(testing::Message() << name);
        // The store reads nothing, since the device would never end.
        const P<IValueStore> store = openStore(folder.uri(name), kWrite);
        ASSERT_TRUE(store);
        store->setInt("value", 1);
        // The device refuses the bytes as a full disk would, so this error shows that the flush
        // wrote to the device itself.
        EXPECT_THAT(messageOf<CFileError>([&] { store->flush(); }),
                    testing::EndsWith("(" + utf8(win32::getWin32ErrorDescription(ERROR_DISK_FULL)) + ")."));
        EXPECT_EQ(folder.tree(), before);
        EXPECT_TRUE(isDevice());
    }
}

TYPED_TEST(FileValueStore, TheTextIsCompleteBeforeTheFileIsTruncated) {
    this->store->setInt("early", 1);
    {
        // Whatever can go wrong while printing has happened by then, if a change at that moment misses the file.
        bool isChanged = false;
        // The first attempt to open a file during the flush adds a value to the store. The flag is
        // set before setInt, so later calls go straight to the real function.
        const ImportPatch<CreateFileW> changing([&](auto... arguments) {
            if (!std::exchange(isChanged, true))
                this->store->setInt("late", 2);
            return ImportPatch<CreateFileW>::real(arguments...);
        });
        this->store->flush();
    }
    // The store has the late value but its file does not, so the text was finished before the
    // flush first opened a file.
    EXPECT_TRUE(this->store->hasValue("late"));
    EXPECT_EQ(namesOf(this->place.open(kRead)->getValueNames()), Names{"early"});
}

TYPED_TEST(FileValueStore, RefusesSectionsThatItCouldNotReadBack) {
    // Counts the sections that were opened. A call that throws skips the increment, so a failure
    // on the 256th leaves 255.
    int depth = 0;
    EXPECT_THROW(for (P<IValueStore> section = this->store; depth < 5000; ++depth) section =
                     section->openSection("s", kWrite),
                 CError);
    // A limit is allowed, but not one that gets in the way of trees of up to 255 sections.
    EXPECT_GE(depth, 255);

    // Walks down until a section is missing and takes one off for each level. Ending at 0 means
    // that the sections accepted above, and no others, came back from the file.
    for (P<IValueStore> section = this->reopened(); (section = section->openSection("s", kRead));)
        --depth;
    EXPECT_EQ(depth, 0);
}

enum class Kind { Registry, Xml, Json };

/// A store of each kind for a copy, as source or target.
struct CopyPlaces {
    P<IValueStore> open(Kind kind, int mode = kReadWrite) const {
        switch (kind) {
        case Kind::Registry:
            return registry.open(mode);
        case Kind::Xml:
            return xml.open(mode);
        case Kind::Json:
            return json.open(mode);
        }
        return nullptr;
    }

    /// All that a copy could have changed: the registry key, the bytes of the XML file, and what the JSON store holds
    /// in memory until it is flushed.
    std::string content(Kind kind, const IValueStore& store) const {
        switch (kind) {
        case Kind::Registry:
            return registry.dump();
        case Kind::Xml:
            return xml.exists() ? xml.read() : "(no file)";
        case Kind::Json: {
            // The store prints itself into a stream in memory, so looking at its content does not
            // flush it.
            const P<CMemoryIOStream> stream = streamOf("");
            store.store(stream.get());
            return bytesOf(*stream);
        }
        }
        return {};
    }

    // Stores of different kinds never meet here, but two of one kind open the same place.
    const ScratchRegistryKey registry;
    const ScratchXmlFile xml;
    const ScratchJsonFile json;
};

/// A copy into a store that cannot take one of the entries of the source, and what its error names.
struct RefusedCopy {
    const char* what;
    Kind from;
    Kind into;
    // Puts the entry that the target cannot take into the source.
    std::function<void(IValueStore&)> add;
    // Parts that the message has to contain. Where the closing quote is missing, the test leaves
    // open how the rest of the name is shown.
    std::vector<std::string> named;
};

// The test sets the value "a" before a row adds its entry, and the rows about names that clash
// with it count on that. The sizes lie one beyond what the registry takes: 255 characters for a
// key, 16383 for the name of a value. A backslash separates keys there, and an empty sub key name
// stands for the key itself.
const RefusedCopy kRefusedCopies[] = {
    {"a binary value into XML",
     Kind::Registry,
     Kind::Xml,
     [](IValueStore& source) { source.openSection("s", kWrite)->storeBinary("bytes", "xyz", 3); },
     {"\"s/bytes\""}},
    {"a name that XML has no form for",
     Kind::Json,
     Kind::Xml,
     [](IValueStore& source) { source.openSection("s", kWrite)->setInt("no=name", 2); },
     {"\"s/no=name\""}},
    {"a section that XML has no form for",
     Kind::Json,
     Kind::Xml,
     [](IValueStore& source) { source.openSection("no<section", kWrite); },
     {"\"no<section\""}},
    {"a text that XML has no form for",
     Kind::Json,
     Kind::Xml,
     [](IValueStore& source) { source.setString("zero", fromUTF8(std::string("x\0y", 3))); },
     {"\"zero\""}},
    {"a double that XML has no form for",
     Kind::Json,
     Kind::Xml,
     [](IValueStore& source) { source.setDouble("y", INFINITY); },
     {"\"y\""}},
    {"a name that XML would give back as another, from JSON",
     Kind::Json,
     Kind::Xml,
     [](IValueStore& source) {
         // A blank is character 32, so the second name is spelt just as the first one is when
         // escaped, and the two could not be told apart on reading.
         source.setString("x y", "first");
         source.setString("x__32__y", "second");
     },
     {"\"x__32__y\""}},
    {"a name that XML would give back as another, from the registry",
     Kind::Registry,
     Kind::Xml,
     [](IValueStore& source) { source.openSection("s", kWrite)->setInt("__L__-1", 2); },
     {"\"s/__L__-1\""}},
    {"a name that the registry would cut off",
     Kind::Json,
     Kind::Registry,
     [](IValueStore& source) { source.setInt(fromUTF8(std::string("cut\0off", 7)), 2); },
     {"\"cut"}},
    {"a name longer than the registry's names of values",
     Kind::Json,
     Kind::Registry,
     [](IValueStore& source) { source.setInt(fromUTF8(std::string(16384, 'n')), 2); },
     {"\"nnnn"}},
    {"names that differ only in case",
     Kind::Json,
     Kind::Registry,
     [](IValueStore& source) {
         // The registry ignores case in names: the second value would overwrite the first, and one
         // entry would be lost without a word.
         const P<IValueStore> section = source.openSection("s", kWrite);
         section->setInt("A", 2);
         section->setInt("a", 3);
     },
     {"\"s/A\"", "\"s/a\""}},
    {"names that differ only in the case of a letter beyond ASCII",
     Kind::Json,
     Kind::Registry,
     [](IValueStore& source) {
         // A comparison that folds just A to Z would miss this pair, which the registry also takes
         // for one name.
         source.setInt(fromUTF8("Ärger"), 2);
         source.setInt(fromUTF8("äRGER"), 3);
     },
     {"\"Ärger\"", "\"äRGER\""}},
    {"sections that differ only in case",
     Kind::Json,
     Kind::Registry,
     [](IValueStore& source) {
         // Both would end up in one key that holds b and c together.
         source.openSection("S", kWrite)->setInt("b", 2);
         source.openSection("s", kWrite)->setInt("c", 3);
     },
     {"\"S\"", "\"s\""}},
    {"a section that the registry would split into two",
     Kind::Json,
     Kind::Registry,
     [](IValueStore& source) { source.openSection("s", kWrite)->openSection("one\\two", kWrite); },
     {"\"s/one\\two\""}},
    {"a section that the registry would take for the key itself",
     Kind::Json,
     Kind::Registry,
     [](IValueStore& source) { source.openSection("", kWrite)->setInt("b", 2); },
     {"the name \"\""}},
    {"a section longer than the registry's names",
     Kind::Json,
     Kind::Registry,
     [](IValueStore& source) { source.openSection(fromUTF8(std::string(256, 'k')), kWrite); },
     {"\"kkkk"}},
    {"a value and a section of one name into JSON",
     Kind::Registry,
     Kind::Json,
     [](IValueStore& source) { source.openSection("a", kWrite)->setInt("b", 2); },
     {"\"a\""}},
    {"names that JSON takes for one, since they differ only in half a surrogate pair",
     Kind::Registry,
     Kind::Json,
     [](IValueStore& source) { source.setInt(fromWide(std::wstring_view(L"a\xD800", 2)), 2); },
     {"\"a"}},
    {"sections that JSON takes for one, since they differ only in half a surrogate pair",
     Kind::Registry,
     Kind::Json,
     [](IValueStore& source) {
         // A registry name is a row of UTF-16 units, so there the lone half makes a second key
         // beside "s".
         source.openSection("s", kWrite)->setInt("b", 2);
         source.openSection(fromWide(std::wstring_view(L"s\xDC00", 2)), kWrite)->setInt("c", 3);
     },
     {"\"s"}},
    {"a binary value into JSON",
     Kind::Registry,
     Kind::Json,
     [](IValueStore& source) { source.openSection("s", kWrite)->storeBinary("bytes", "", 0); },
     {"\"s/bytes\""}},
};

TEST(ValueStore, ACopyThatCannotBeCompletedFailsBeforeItChangesTheTarget) {
    for (const RefusedCopy& copy : kRefusedCopies) {
        SCOPED_TRACE(copy.what);
        const CopyPlaces places;
        const P<IValueStore> source = places.open(copy.from);
        const P<IValueStore> target = places.open(copy.into);
        // The unfit entry stands between "a" and "z". A copy that wrote as it went could have
        // changed the target before it came to the entry that it cannot place.
        source->setInt("a", 1);
        copy.add(*source);
        source->setString("z", "last");
        // Content that was there before must outlast the failed copy, both at the top and in a
        // section.
        target->setInt("kept", 7);
        target->openSection("kept", kWrite)->setString("inner", "old");
        const std::string before = places.content(copy.into, *target);

        const std::string message = messageOf([&] { source->assignTo(target.get()); });
        // Where two names clash, both have to be in the message.
        for (const std::string& named : copy.named)
            EXPECT_NE(message.find(named), std::string::npos) << named << " in " << message;
        EXPECT_EQ(places.content(copy.into, *target), before);
    }
}

TEST(ValueStore, ACopyIntoAStoreOpenedForReadingChangesNothing) {
    for (const Kind into : {Kind::Registry, Kind::Json}) {
        SCOPED_TRACE(static_cast<int>(into));
        const CopyPlaces places;
        const P<IValueStore> writer = places.open(into);
        writer->openSection("kept", kWrite)->setString("inner", "old");
        // The store for reading is opened next, and finds just what has been written out.
        writer->flush();
        const P<IValueStore> target = places.open(into, kRead);
        const std::string before = places.content(into, *target);

        // The section that exists could be written through, the one that follows not.
        const ScratchJsonFile sourceFile;
        // Has a place of its own, since the JSON place of this round may be the target.
        const P<IValueStore> source = sourceFile.open();
        source->openSection("kept", kWrite)->setString("inner", "new");
        source->openSection("later", kWrite)->setInt("b", 2);
        EXPECT_THROW(source->assignTo(target.get()), CError);
        // The old text in "kept" must still stand, so the copy has to find out that it may not
        // write before it touches that section.
        EXPECT_EQ(places.content(into, *target), before);
    }
}

TEST(ValueStore, ACopyKeepsNamesApartWhereTheTargetTellsThemApart) {
    for (const Kind into : {Kind::Xml, Kind::Json}) {
        SCOPED_TRACE(static_cast<int>(into));
        const CopyPlaces places;
        const P<IValueStore> source = places.open(Kind::Json);
        source->setInt("A", 1);
        source->setInt("a", 2);
        source->openSection("S", kWrite)->setInt("b", 3);
        source->openSection("s", kWrite)->setInt("c", 4);
        // For JSON, source and target are two stores on the same file. Nothing is flushed, so the
        // target starts empty and what it holds later came from the copy.
        const P<IValueStore> target = places.open(into);
        source->assignTo(target.get());
        // One number shows both values: 12 is right, 21 would mean swapped names, and 11 or 22 one
        // value under both.
        EXPECT_EQ(target->getInt("A", 0) * 10 + target->getInt("a", 0), 12);
        EXPECT_EQ(
            target->openSection("S", kRead)->getInt("b", 0) * 10 + target->openSection("s", kRead)->getInt("c", 0), 34);
    }
}

TEST(ValueStoreManager, ChoosesTheStoreBySchemeAndExtension) {
    const ScratchFolder folder;
    // The extension counts whatever its case, and in the next name it is the last one that
    // decides, not the .xml before it.
    const P<IValueStore> xml = openStore(folder.uri(L"a.XML"));
    const P<IValueStore> json = openStore(folder.uri(L"a.xml.JSON"));
    EXPECT_TRUE(tryCast<CXmlValueStore>(xml));
    EXPECT_TRUE(tryCast<CJsonValueStore>(json));
    // An unknown extension, a URI without a scheme, and a scheme other than file, though the last
    // two end in an extension that is known.
    for (const char* uri : {"file:///C:/a.ini", "a.xml", "http://host/a.json"})
        EXPECT_EQ(openStore(make<CURI>(uri)), nullptr) << uri;
    // Opening a store is not enough to make a file.
    EXPECT_TRUE(folder.tree().empty());
}

TEST(ValueStoreManager, RemovesOneRegistrationAtATime) {
    const ScratchFolder folder;
    // A manager of its own, so that the registrations of the global one are left as they are.
    const P<IValueStoreManager> manager = make<CValueStoreManager>();
    const P<IValueStoreFactory> factory = make<CXmlValueStoreFactory>();
    manager->addValueStoreFactory(factory.get());
    // The same factory is entered twice, so it takes two removals until the manager no longer
    // finds a store for the URI.
    manager->addValueStoreFactory(factory.get());

    manager->removeValueStoreFactory(factory.get());
    EXPECT_NE(manager->createValueStore(folder.uri(L"a.xml").get(), kRead), nullptr);
    manager->removeValueStoreFactory(factory.get());
    EXPECT_EQ(manager->createValueStore(folder.uri(L"a.xml").get(), kRead), nullptr);
}

/// A factory that, as it dies, waits for another thread that asks the manager, as one that ends a worker would.
class CWaitingFactory final : public CObject, public IValueStoreFactory {
public:
    CWaitingFactory(IValueStoreManager& manager, bool& died) : m_manager(manager), m_died(died) {}

    ~CWaitingFactory() override {
        // The request has to come from another thread: it waits if the manager's lock is held
        // during the destruction, and join() then waits for it.
        std::jthread([this] { m_manager.createValueStore(make<CURI>("file:///C:/a.ini").get(), kRead); }).join();
        // Set after the join, so true means that the other thread got its answer.
        m_died = true;
    }

    P<IValueStore> createValueStore(const IURI*, int) override { return nullptr; }

private:
    IValueStoreManager& m_manager;
    bool& m_died;
};

TEST(ValueStoreManager, ReleasesARemovedFactoryAfterUnlocking) {
    const P<IValueStoreManager> manager = make<CValueStoreManager>();
    bool died = false;
    // A plain pointer, so that the manager holds the last reference once the block below ends and
    // the removal destroys the factory.
    IValueStoreFactory* factory = nullptr;
    {
        const P<IValueStoreFactory> made = make<CWaitingFactory>(*manager, died);
        manager->addValueStoreFactory(made.get());
        factory = made.get();
    }
    // Released under the lock, the factory would wait for ever for a thread that waits for the lock.
    manager->removeValueStoreFactory(factory);
    // The factory must have died within the removal, not at some later time.
    EXPECT_TRUE(died);
}

} // namespace
} // namespace vimo::test
