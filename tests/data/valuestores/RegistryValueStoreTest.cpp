/*
 * Runs the registry value store against a scratch key under HKEY_CURRENT_USER. The fixture reads
 * and writes raw values through the Windows API, past the store, so that tests can check the exact
 * type and bytes written and plant data the store would not write itself. Unlike the JSON store,
 * changes show in the registry without a flush, and a value and a section may share a name. Two
 * tests replace a registry function to force a race or a limitation of the system. The copying
 * tests use a JSON store or a section of the same key as target.
 */
#include "core/errors/Win32Errors.h"
#include "core/win32/Handles.h"
#include "tests/data/valuestores/StoreFixture.h"
#include "tests/support/ImportPatch.h"

namespace vimo::test {
namespace {

using namespace std::string_literals;

class RegistryValueStore : public testing::Test {
protected:
    // The bytes are held in a std::string because registry data may contain zeros anywhere.
    // Comparing two of them compares type and bytes together.
    struct RawValue {
        DWORD type = REG_NONE;
        std::string bytes;

        bool operator==(const RawValue&) const = default;
    };

    void writeRaw(const wchar_t* name, const RawValue& value) const {
        // Windows adds a terminator that it finds behind a text, so there must be none.
        const std::string padded = value.bytes + "##";
        ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, place.path().c_str(), name, value.type, padded.data(),
                                  static_cast<DWORD>(value.bytes.size())),
                  ERROR_SUCCESS);
    }

    RawValue readRaw(const wchar_t* name) const {
        // Large enough for the values the tests write. A longer one makes the call fail and is
        // reported by the check below.
        char bytes[64];
        DWORD type = REG_NONE;
        DWORD size = sizeof(bytes);
        EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, place.path().c_str(), name, RRF_RT_ANY, &type, bytes, &size), 0);
        return {type, std::string(bytes, size)};
    }

    const ScratchRegistryKey place;
};

TEST_F(RegistryValueStore, WritesTheRegistrysTypes) {
    const P<IValueStore> store = place.open(kWrite);
    store->setString("text", "ab");
    store->setInt("int", 0x01020304);
    store->setInt64("int64", -2);
    store->setBool("bool", true);
    store->setDouble("double", 2.0);
    store->storeBinary("block", blockOf("xyz").get());

    // Text is stored as UTF-16 with its terminator: two characters and a zero of two bytes each
    // make six bytes.
    EXPECT_EQ(readRaw(L"text"), (RawValue{REG_SZ, "a\0b\0\0\0"s}));
    // The lowest byte comes first, so 0x01020304 becomes 4, 3, 2, 1. The literals that contain
    // zeros need the s suffix, or they would end at the first one.
    EXPECT_EQ(readRaw(L"int"), (RawValue{REG_DWORD, "\4\3\2\1"}));
    EXPECT_EQ(readRaw(L"int64"), (RawValue{REG_QWORD, "\xFE\xFF\xFF\xFF\xFF\xFF\xFF\xFF"}));
    EXPECT_EQ(readRaw(L"bool"), (RawValue{REG_DWORD, "\1\0\0\0"s}));
    // 2.0 is 0x4000000000000000 as a double, so only the last of its eight bytes is set.
    EXPECT_EQ(readRaw(L"double"), (RawValue{REG_BINARY, "\0\0\0\0\0\0\0\x40"s}));
    EXPECT_EQ(readRaw(L"block"), (RawValue{REG_BINARY, "xyz"}));
    // The store was opened for writing only, so reading and listing must fail.
    EXPECT_THROW(store->getInt("int", 0), CError);
    EXPECT_THROW(store->getValueNames(), CError);
}

TEST_F(RegistryValueStore, ReadsTextsWithOrWithoutATerminator) {
    const P<IValueStore> store = place.open();
    // Text ends at its first zero unit, or at the end of the data if there is none; "x" behind the
    // terminator is ignored. Data too short for one unit is no text and gives the default, whereas
    // a lone terminator is an empty text. Expandable text is not read as text here.
    const std::pair<RawValue, std::string> cases[] = {
        {{REG_SZ, "a\0b\0"s}, "ab"}, {{REG_SZ, "a\0\0\0x"s}, "a"}, {{REG_SZ, "\0\0"s}, ""},
        {{REG_SZ, "a"}, "default"},  {{REG_SZ, ""}, "default"},    {{REG_EXPAND_SZ, "a\0\0\0"s}, "default"}};
    for (const auto& [value, expected] : cases) {
        writeRaw(L"text", value);
        EXPECT_EQ(utf8(store->getString("text", "default")), expected);
    }
}

TEST_F(RegistryValueStore, ReadsATextThatGrowsMeanwhile) {
    const P<IValueStore> store = place.open();
    store->setString("text", "short");
    // Each query first answers truthfully and then the value grows, so any size it reported is
    // already out of date. The store has to ask again until its buffer fits. The text goes from 12
    // to 24 bytes once and then stays the same, so that ends.
    const ImportPatch<RegQueryValueExW> growing([&](auto... arguments) {
        const LSTATUS status = ImportPatch<RegQueryValueExW>::real(arguments...);
        store->setString("text", "much longer");
        return status;
    });
    EXPECT_EQ(utf8(store->getString("text", "default")), "much longer");
}

TEST_F(RegistryValueStore, AnotherTypeGivesTheDefaultUnlessItIsTooLong) {
    const P<IValueStore> store = place.open();
    store->setInt("int", 2);
    store->setInt64("int64", 1);
    store->storeBinary("short", "1234", 4);
    store->setString("long", "longer than any number");

    // Any integer other than 0 is true, here 2.
    EXPECT_TRUE(store->getBool("int", false));
    EXPECT_EQ(store->getInt("int64", 7), 7);
    // Four bytes would fit an integer, but the type is binary, and the type decides.
    EXPECT_EQ(store->getInt("short", 7), 7);
    EXPECT_EQ(store->getInt64("int", 7), 7);
    EXPECT_EQ(store->getDouble("short", 7), 7);
    EXPECT_EQ(store->loadBinary("long", nullptr), nullptr);
    // This text takes 46 bytes, more than the widest number has. That raises an error where a
    // short value of the wrong type gives the default.
    EXPECT_THROW(store->getInt("long", 7), CError);
    EXPECT_THROW(store->getDouble("long", 7), CError);
}

TEST_F(RegistryValueStore, AMissingKeyIsAnEmptyStoreThatRefusesChanges) {
    // Opening for reading does not create the key, so the whole test runs without one.
    const P<IValueStore> store = place.open(kRead);
    EXPECT_EQ(store->getInt("a", 7), 7);
    EXPECT_FALSE(store->hasValue("a") || store->hasSection("a"));
    EXPECT_FALSE(store->getValueNames()->hasMore() || store->getSectionNames()->hasMore());
    // Even a request for write access gives null, because the parent is open for reading only.
    EXPECT_EQ(store->openSection("a", kReadWrite), nullptr);
    EXPECT_EQ(messageOf<CError>([&] { store->setInt("a", 1); }),
              utf8(win32::getWin32ErrorDescription(ERROR_ACCESS_DENIED)));
    EXPECT_THROW(store->removeValue("a"), CFileNotFoundError);
    EXPECT_THROW(store->removeSection("a"), CFileNotFoundError);
}

TEST_F(RegistryValueStore, RemovesNothingButWhatIsNamed) {
    const P<IValueStore> store = place.open();
    store->openSection("a", kWrite);
    store->setInt("a", 1);

    // Windows takes names that end at the first zero. "a\0b" would reach it as "a" and remove the
    // wrong section, and "\0a" would arrive as an empty name, which stands for the key itself.
    for (const String& name : {String(), String(""), String("\\"), fromUTF8("\0a"s), fromUTF8("a\0b"s)})
        EXPECT_THROW(store->removeSection(name), CInvalidArgError);
    EXPECT_THROW(store->removeValue(fromUTF8("a\0b"s)), CInvalidArgError);
    EXPECT_THROW(store->removeSection("b"), CFileNotFoundError);
    EXPECT_THROW(store->removeValue("b"), CFileNotFoundError);
    EXPECT_THROW(place.open(kRead)->removeSection("a"), CError);
    // The section "a" and the value "a" exist side by side, and none of the refused calls may have
    // touched either.
    EXPECT_TRUE(store->hasSection("a") && store->hasValue("a"));
}

TEST_F(RegistryValueStore, RefusesNamesThatItCouldNotGiveBack) {
    const P<IValueStore> store = place.open();
    store->setInt("kept", 1);
    const std::string before = place.dump();

    // 16,384 characters are one more than a value name may have. The message must quote the name.
    EXPECT_NE(messageOf<CInvalidArgError>([&] { store->setInt(fromUTF8(std::string(16384, 'v')), 2); }).find("\"vvvv"),
              std::string::npos);
    // A backslash separates keys, so "a\b" would create two levels instead of one name. Key names
    // end at 255 characters, so 256 are refused.
    for (const std::string& name : {""s, "a\\b"s, "\\"s, std::string(256, 'k'), "a\0b"s})
        EXPECT_THROW(store->openSection(fromUTF8(name), kWrite), CInvalidArgError) << name.size();
    EXPECT_EQ(place.dump(), before);

    // The longest names allowed must work, both while writing and after the key is opened again.
    const String longest = fromUTF8(std::string(16383, 'v'));
    const String longestKey = fromUTF8(std::string(255, 'k'));
    store->setInt(longest, 2);
    store->openSection(longestKey, kWrite)->setInt("b", 3);
    const P<IValueStore> reopened = place.open(kRead);
    EXPECT_EQ(reopened->getInt(longest, 0), 2);
    EXPECT_EQ(reopened->openSection(longestKey, kRead)->getInt("b", 0), 3);
}

TEST_F(RegistryValueStore, AssignsItsTreeToAnotherStore) {
    const P<IValueStore> store = place.open();
    store->setInt64("int64", INT64_MAX);
    store->openSection("section", kWrite)->setInt("int", -2);
    // Written raw because the store has no setter for these types, or none that gives such data.
    // Expandable text is copied with its percent signs unexpanded, and an empty one arrives as "".
    // The integer cut to one byte and the multiple text are skipped.
    writeRaw(L"expand", {REG_EXPAND_SZ, "%\0O\0S\0%\0\0\0"s});
    writeRaw(L"empty", {REG_SZ, ""});
    writeRaw(L"big", {REG_DWORD_BIG_ENDIAN, "\0\0\1\2"s});
    writeRaw(L"cut", {REG_DWORD, "\1"});
    writeRaw(L"multi", {REG_MULTI_SZ, "a\0\0\0\0\0"s});

    const ScratchJsonFile file;
    const P<IValueStore> json = file.open();
    json->openSection("section", kWrite)->setInt("old", 1);
    store->assignTo(json.get());
    EXPECT_EQ(namesOf(json->getValueNames()), (Names{"big", "empty", "expand", "int64", "section"}));
    // The highest byte comes first in this type: 1 * 256 + 2 = 258.
    EXPECT_EQ(json->getInt("big", 0), 258);
    EXPECT_EQ(utf8(json->getString("empty", "default")), "");
    EXPECT_EQ(utf8(json->getString("expand", "")), "%OS%");
    EXPECT_EQ(json->getInt64("int64", 0), INT64_MAX);
    EXPECT_EQ(json->openSection("section", kRead)->getInt("int", 0), -2);
    // Sections of the same name are merged, so what the target already held stays.
    EXPECT_EQ(json->openSection("section", kRead)->getInt("old", 0), 1);

    const P<IValueStore> section = store->openSection("section", kReadWrite);
    const P<IValueStore> copy = store->openSection("copy", kReadWrite);
    section->storeBinary("bytes", "xyz", 3);
    section->assignTo(copy.get());
    EXPECT_EQ(bytesOf(copy->loadBinary("bytes", blockOf(""))), "xyz");
}

TEST_F(RegistryValueStore, ACopyThatCannotBeCompletedChangesNothing) {
    const P<IValueStore> store = place.open();
    store->setInt("a", 1);
    store->openSection("section", kWrite)->storeBinary("bytes", "xyz", 3);
    store->setString("z", "last");

    const ScratchJsonFile file;
    const P<IValueStore> json = file.open();
    json->setInt("kept", 7);
    // JSON cannot hold binary data. The copy must find that out before its first change, or "a"
    // would already be in the target. The message gives the path of the value, joined with a
    // slash.
    EXPECT_EQ(messageOf([&] { store->assignTo(json.get()); }), "Not implemented: the binary value \"section/bytes\"");
    EXPECT_EQ(namesOf(json->getValueNames()), Names{"kept"});

    // The section goes first, so that the next error can only come from the value in the root.
    // Even a binary value without bytes is refused.
    store->removeSection("section");
    store->storeBinary("bytes", "", 0);
    EXPECT_EQ(messageOf([&] { store->assignTo(json.get()); }), "Not implemented: the binary value \"bytes\"");
    EXPECT_EQ(namesOf(json->getValueNames()), Names{"kept"});
}

TEST_F(RegistryValueStore, AssignsItsTreeOnceToASectionOfItsOwn) {
    const P<IValueStore> store = place.open();
    store->setInt("a", 1);
    const P<IValueStore> backup = store->openSection("backup", kReadWrite);
    store->assignTo(backup.get());

    EXPECT_EQ(backup->getInt("a", 0), 1);
    // The source contained an empty "backup" when the copy began, so one appears inside the
    // target. A copy that also followed what it had just written would nest them without end.
    EXPECT_TRUE(backup->hasSection("backup"));
    EXPECT_FALSE(backup->hasSection("backup\\backup"));
}

TEST_F(RegistryValueStore, CreatesTheAncestorsThatWindowsDoesNot) {
    // Stands in for a system that creates one key level per call and fails if the parent is
    // missing. For "a\b\c" it looks for "a\b" first. A name without a backslash is looked up
    // whole, as rfind then finds nothing and substr keeps everything.
    const ImportPatch<RegCreateKeyExW> oneLevelOnly([](HKEY base, LPCWSTR name, auto... rest) -> LSTATUS {
        const std::wstring path = name;
        win32::RegistryKey parent;
        if (RegOpenKeyExW(base, path.substr(0, path.rfind(L'\\')).c_str(), 0, KEY_READ, parent.put()) != ERROR_SUCCESS)
            return ERROR_FILE_NOT_FOUND;
        return ImportPatch<RegCreateKeyExW>::real(base, name, rest...);
    });
    // The first write has to create the missing keys above its own one by one, from the top down.
    place.open()->setBool("a", true);
    EXPECT_EQ(readRaw(L"a").type, DWORD{REG_DWORD});
}

TEST(RegistryValueStoreFactory, KnowsFourBaseKeysByTheirExactNames) {
    // The scheme may be in any case, and a slash may end the base key or lead on to a subkey. The
    // sections named here come with Windows, so the test needs no preparation and opens them only
    // for reading.
    const std::pair<const char*, const char*> cases[] = {{"REGISTRY:HKEY_CURRENT_USER", "Control Panel"},
                                                         {"registry:HKEY_LOCAL_MACHINE/SYSTEM", "CurrentControlSet"},
                                                         {"registry:HKEY_CLASSES_ROOT/", "CLSID"},
                                                         {"registry:HKEY_USERS", ".DEFAULT"}};
    for (const auto& [uri, section] : cases)
        EXPECT_TRUE(openStore(make<CURI>(uri), kRead)->hasSection(section)) << uri;

    // The registry itself ignores case in key names, but the base key in the URI is matched
    // exactly.
    EXPECT_EQ(messageOf<CError>([] { openStore(make<CURI>("registry:hkey_current_user/Software")); }),
              "Unknown registry base key: hkey_current_user");
}

} // namespace
} // namespace vimo::test
