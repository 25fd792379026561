/*
 * Runs the JSON value store against a scratch file and compares the bytes on disk, the names
 * listed and the values read back. The store keeps a tree in memory: setters and sections change
 * that tree, a flush of the root writes it to the file, and a reload replaces it with what the
 * file holds. Tests therefore flush first and then open the file a second time, to see what was
 * really stored. Others cover access modes, foreign encodings, malformed files, streams and
 * copying the tree into another store.
 */
#include "tests/data/valuestores/StoreFixture.h"

#include <cmath>

namespace vimo::test {
namespace {

using namespace std::string_literals;

class JsonValueStore : public testing::Test {
protected:
    // Puts the bytes into the file before the store is opened, since opening is what parses them.
    // Errors in the content are thrown from here.
    P<IValueStore> openWith(std::string_view bytes, int mode = kReadWrite) const {
        file.write(bytes);
        return file.open(mode);
    }

    // GoogleTest builds a new fixture for each test, so no test sees the file of another.
    const ScratchJsonFile file;
};

TEST_F(JsonValueStore, WritesOnlyWhenTheRootIsFlushed) {
    const P<IValueStore> store = file.open();
    const P<IValueStore> section = store->openSection("b", kWrite);
    section->setString("c", L"é");
    // Flushing a section leaves the disk alone, as the file check below shows. Only the root
    // writes.
    section->flush();
    store->setDouble("a", 1.0 / 3.0);
    EXPECT_FALSE(file.exists());

    store->flush();
    EXPECT_EQ(file.read(), "{\n\t\"a\": 0.3333333333333333,\n\t\"b\": {\n\t\t\"c\": \"é\"\n\t}\n}");
    store->setInt("unflushed", 1);
    store->reload();
    // A section is listed among the value names too, so "b" appears here, while the unflushed
    // integer is gone.
    EXPECT_EQ(namesOf(store->getValueNames()), (Names{"a", "b"}));
}

TEST_F(JsonValueStore, AcceptsOnlyWhatItCanGiveBack) {
    const P<IValueStore> store = file.open();
    const String zero = fromUTF8("a\0b"s);
    store->setString(zero, zero);
    // Two surrogates in the wrong order, with a character between them, form no valid UTF-16. They
    // must still survive as name and as value.
    const std::wstring halves = L"\xDC00\u00E9\xD800";
    store->setString(fromWide(halves), fromWide(halves));
    store->setDouble("infinite", -INFINITY);
    // NaN has no JSON text that reads back as NaN, so it is refused. The refusal must leave the
    // earlier value in place, which the last line of the test checks.
    EXPECT_THROW(store->setDouble("infinite", NAN), CInvalidArgError);
    EXPECT_EQ(messageOf([&] { store->storeBinary("bytes", "x", 1); }), "Not implemented");
    EXPECT_THROW(store->loadBinary("bytes", nullptr), CMethodNotImplementedError);
    store->flush();

    EXPECT_EQ(file.open()->getString(zero, ""), zero);
    // Strings compare equal without the halves, so compare the units.
    EXPECT_EQ(WideText(file.open()->getString(fromWide(halves), "")).view(), halves);
    EXPECT_EQ(file.open()->getDouble("infinite", 0), -INFINITY);
}

TEST_F(JsonValueStore, WritesControlCharactersAsEscapes) {
    std::string text;
    for (char unit = 0; unit < 0x20; ++unit)
        text += unit;
    // DEL is no control character in the sense of the JSON grammar, which ends that range at 0x1F,
    // so it is written as it is.
    text += "\x7F";
    const P<IValueStore> store = file.open();
    store->setString(fromUTF8(text), fromUTF8(text));
    store->flush();

    // What every JSON reader takes: no control character as it is.
    const std::string escaped = R"(\u0000\u0001\u0002\u0003\u0004\u0005\u0006\u0007\b\t\n\u000B\f\r\u000E\u000F)"
                                R"(\u0010\u0011\u0012\u0013\u0014\u0015\u0016\u0017\u0018\u0019\u001A\u001B\u001C)"
                                R"(\u001D\u001E\u001F)"
                                "\x7F";
    EXPECT_EQ(file.read(), "{\n\t\"" + escaped + "\": \"" + escaped + "\"\n}");
    EXPECT_EQ(utf8(file.open()->getString(fromUTF8(text), "")), text);
}

TEST_F(JsonValueStore, ConvertsLittleBetweenTypes) {
    // The first two numbers lie one beyond either end of a 32-bit integer. They give the default
    // and are not cut to size.
    const P<IValueStore> store = openWith(
        R"({"above": 2147483648, "below": -2147483649, "half": 0.5, "yes": "true", "Yes": "True", "no": null})");
    for (const char* name : {"above", "below", "half", "yes", "no"}) {
        // Starts as true, so that the check proves the store has cleared it.
        bool found = true;
        EXPECT_EQ(store->getInt(name, 7, &found), 7) << name;
        EXPECT_FALSE(found) << name;
    }
    EXPECT_TRUE(store->getBool("yes", false));
    // Names are case-sensitive, and so is the text "true". Any other spelling is not simply
    // replaced by the default: "True" reads as false although the default is true.
    EXPECT_FALSE(store->getBool("Yes", true));
    EXPECT_TRUE(store->getBool("half", true));
    EXPECT_EQ(utf8(store->getString("half", "default")), "default");
}

TEST_F(JsonValueStore, ValuesAndSectionsShareTheirNames) {
    const P<IValueStore> store = openWith(R"({"section": {}, "value": 1})");
    EXPECT_TRUE(store->hasValue("section"));
    EXPECT_EQ(store->openSection("value", kRead), nullptr);
    // Opening for writing replaces the number with a section, where opening for reading gave null.
    // One name holds either a value or a section, so removeValue also takes a section away.
    store->openSection("value", kWrite);
    store->removeValue("section");
    EXPECT_EQ(namesOf(store->getSectionNames()), Names{"value"});
}

TEST_F(JsonValueStore, EnforcesItsMode) {
    using Denied = CFileAccessDeniedError;
    const P<IValueStore> reader = openWith(R"({"a": 1, "s": {}})", kRead);
    EXPECT_EQ(messageOf<Denied>([&] { reader->setInt("a", 2); }), "No write access");
    EXPECT_THROW(reader->removeValue("a"), Denied);
    EXPECT_THROW(reader->storeBinary("a", "x", 1), Denied);
    EXPECT_THROW(reader->openSection("new", kReadWrite), Denied);
    EXPECT_THROW(reader->flush(), Denied);
    EXPECT_EQ(messageOf<Denied>([&] { reader->openSection("s", kWrite); }), "No read access");
    EXPECT_EQ(reader->getInt("a", 0), 1);

    // A store opened for writing only does not take over the old content: after the flush "a" and
    // "s" are gone from the file.
    const P<IValueStore> writer = file.open(kWrite);
    EXPECT_EQ(messageOf<Denied>([&] { writer->getInt("a", 0); }), "No read access");
    writer->setInt("b", 2);
    writer->flush();
    EXPECT_EQ(namesOf(file.open()->getValueNames()), Names{"b"});
}

TEST_F(JsonValueStore, ReadsFilesOfOthers) {
    for (const char* bytes : {"{\"a\": \"é\"}", "{\"a\": \"\xE9\"}", "\xEF\xBB\xBF{\"a\": \"é\"}"})
        EXPECT_EQ(utf8(openWith(bytes)->getString("a", "")), "é") << bytes;
    // An empty file, a lone byte order mark and a root that is no object all open as an empty
    // store.
    for (const char* bytes : {"", "\xEF\xBB\xBF", "[1]"})
        EXPECT_FALSE(openWith(bytes)->getValueNames()->hasMore()) << bytes;
    // In order: an object cut short, no bracket at all, nesting beyond the limit, a bad byte
    // behind a UTF-8 mark, half a UTF-16 unit and half a UTF-32 unit. Opening must fail and leave
    // the file byte for byte as it was, so that nothing of the user's data is lost.
    for (const std::string& bytes : {"{\"a\": 1"s, "no bracket"s, std::string(100'000, '['), "\xEF\xBB\xBF\xFF"s,
                                     "\xFF\xFE{"s, "\0\0\xFE\xFF\0\0"s}) {
        EXPECT_THROW(openWith(bytes), CError);
        EXPECT_TRUE(file.read() == bytes);
    }
}

TEST_F(JsonValueStore, LoadingAStreamPartsItFromItsFile) {
    const P<IValueStore> store = file.open();
    store->setInt("old", 1);
    // A failed load keeps both the old tree and the tie to the file, so the flush that follows
    // still writes "old".
    EXPECT_THROW(store->load(streamOf("{\"a\"").get()), CParseError);
    store->flush();

    // After a successful load, flush and reload no longer reach the file. It keeps "old", and the
    // loaded tree stays in memory until it is stored to a stream.
    store->load(streamOf("{\"new\": \"é\"}").get());
    store->flush();
    store->reload();
    EXPECT_EQ(namesOf(file.open()->getValueNames()), Names{"old"});

    const P<IMemoryBlock> written = blockOf("");
    store->store(make<CMemoryIOStream>(written).get());
    EXPECT_EQ(bytesOf(written), "{\n\t\"new\": \"é\"\n}");
}

TEST_F(JsonValueStore, AssignsItsTreeToAnotherStore) {
    // The array and the null have no counterpart among the value types and are left out of the
    // copy.
    const P<IValueStore> store = openWith(R"({"a": [1], "b": true, "d": 0.5, "i": -3, "n": null, "s": {"t": "text"}})");
    const ScratchXmlFile xml;
    store->assignTo(xml.open().get());
    EXPECT_EQ(xml.read(),
              "\xEF\xBB\xBF<valuestore b=\"true\" d=\"0.5\" i=\"-3\">\n\t<s t=\"text\" />\n</valuestore>\n");

    const P<IValueStore> own = store->openSection("s", kReadWrite);
    // The target is part of the source here. The copy takes the tree as it was before, so the
    // inner "s" holds only "t" and the copying comes to an end.
    store->assignTo(own.get());
    EXPECT_EQ(namesOf(own->getValueNames()), (Names{"b", "d", "i", "s", "t"}));
    EXPECT_EQ(namesOf(own->openSection("s", kRead)->getValueNames()), Names{"t"});
}

} // namespace
} // namespace vimo::test
