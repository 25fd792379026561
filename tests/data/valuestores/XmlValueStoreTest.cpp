#include "tests/data/valuestores/StoreFixture.h"

#include <cmath>

namespace vimo::test {
namespace {

using namespace std::string_literals;

const std::string kMark = "\xEF\xBB\xBF";

std::string repeated(std::string_view text, int count) {
    std::string result;
    while (count-- > 0)
        result += text;
    return result;
}

class XmlValueStore : public testing::Test {
protected:
    P<IValueStore> openWith(std::string_view bytes) const {
        file.write(bytes);
        return file.open();
    }

    const ScratchXmlFile file;
};

TEST_F(XmlValueStore, WritesTheWholeFileWithEveryChange) {
    const P<IValueStore> store = file.open();
    store->flush();
    store->openSection("missing", kRead);
    store->removeSection("missing");
    EXPECT_FALSE(file.exists());

    store->setInt("1st value", 0);
    store->setDouble("third", 1.0 / 3.0);
    store->openSection("-a b", kWrite)->storeBinary("bytes", "ab", 2);
    store->setBool("1st value", true);
    EXPECT_EQ(file.read(), kMark + "<valuestore __L__1st__32__value=\"true\" third=\"0.3333333333333333\">\n"
                                   "\t<__L__-a__32__b bytes=\"YWI=\" />\n"
                                   "</valuestore>\n");
    EXPECT_EQ(namesOf(store->getValueNames()), (Names{"1st value", "third"}));
    EXPECT_EQ(namesOf(store->getSectionNames()), Names{"-a b"});
}

TEST_F(XmlValueStore, ChangesNeedTheWriteBit) {
    const std::string bytes = "<v a='1'><s/></v>";
    file.write(bytes);
    const P<IValueStore> reader = file.open(kRead);
    EXPECT_THROW(reader->setInt("a", 2), CFileAccessDeniedError);
    EXPECT_THROW(reader->removeValue("a"), CFileAccessDeniedError);
    EXPECT_THROW(reader->removeSection("s"), CFileAccessDeniedError);
    reader->flush();
    EXPECT_EQ(file.read(), bytes);

    reader->openSection("new", kWrite)->setInt("b", 2);
    EXPECT_EQ(file.open()->openSection("new", kRead)->getInt("b", 0), 2);
}

TEST_F(XmlValueStore, KeepsWhatOthersWroteInTheRootElement) {
    const P<IValueStore> store =
        openWith("<?xml version='1.0'?><?app?><!DOCTYPE config><config a__L__b='1'><!--note--><s n='1'/><s/></config>");
    EXPECT_EQ(namesOf(store->getValueNames()), Names{"ab"});
    EXPECT_EQ(namesOf(store->getSectionNames()), (Names{"s", "s"}));
    store->removeSection("s");
    EXPECT_EQ(file.read(), kMark + "<config a__L__b=\"1\">\n\t<!--note-->\n\t<s />\n</config>\n");

    openWith("<?xml version='1.0'?>\n<!-- no element -->")->removeValue("missing");
    EXPECT_EQ(file.read(), kMark + "<valuestore />\n");
}

TEST_F(XmlValueStore, TextInAnotherEncodingSurvivesARewrite) {
    for (const char* bytes : {"<v a='é'/>", "<v a='&#xE9;'/>", "<?xml encoding='ISO-8859-1'?><v a='\xE9'/>"}) {
        openWith(bytes)->setInt("b", 1);
        EXPECT_EQ(utf8(file.open()->getString("a", "")), "é") << bytes;
    }
}

TEST_F(XmlValueStore, ACutOffCharacterDoesNotSpoilTheFile) {
    file.open()->setString("a", fromUTF8("cut\xF0"));
    EXPECT_EQ(utf8(file.open()->getString("a", "")), "cut");
}

TEST_F(XmlValueStore, ReadsTextsAsTypesStrictly) {
    const P<IValueStore> store =
        openWith("<v empty='' upper='TRUE' one='1' junk='12x' wide='-4294967297' huge='18446744073709551617'/>");
    EXPECT_EQ(store->getInt("empty", 7), 0);
    EXPECT_EQ(store->getInt64("empty", 7), 0);
    EXPECT_EQ(store->getDouble("empty", 7), 0);
    EXPECT_FALSE(store->getBool("upper", true));
    EXPECT_FALSE(store->getBool("one", true));
    EXPECT_THROW(store->getInt("junk", 7), CParseError);
    EXPECT_THROW(store->getInt64("junk", 7), CParseError);
    EXPECT_THROW(store->getDouble("junk", 7), CParseError);

    // Neither wraps around.
    EXPECT_THROW(store->getInt("wide", 7), CParseError);
    EXPECT_EQ(store->getInt64("wide", 7), -4294967297);
    EXPECT_THROW(store->getInt64("huge", 7), CParseError);
}

TEST_F(XmlValueStore, RefusesWhatItCouldNotReadBack) {
    const P<IValueStore> store = file.open();
    for (const std::string& name : {""s, "a=b"s, "a/b"s, "a\tb"s, ".a"s, ":a"s, "a×b"s, "a\0b"s, kMark + "a"}) {
        EXPECT_THROW(store->setInt(fromUTF8(name), 1), CInvalidArgError) << name;
        EXPECT_THROW(store->openSection(fromUTF8(name), kWrite), CInvalidArgError) << name;
    }
    EXPECT_THROW(store->setString("a", fromUTF8("cut\0off"s)), CInvalidArgError);
    for (const wchar_t* half : {L"\xD800", L"a\xDC00"})
        EXPECT_THROW(store->setString("a", fromWide(half)), CInvalidArgError);
    EXPECT_THROW(store->setDouble("a", NAN), CInvalidArgError);
    EXPECT_THROW(store->setDouble("a", INFINITY), CInvalidArgError);
    EXPECT_FALSE(file.exists());
    EXPECT_FALSE(store->getValueNames()->hasMore() || store->getSectionNames()->hasMore());

    const Names accepted = {"_a.b-c:d", "日本", " ", "😀"};
    for (const std::string& name : accepted)
        store->setInt(fromUTF8(name), 1);
    EXPECT_EQ(namesOf(file.open()->getValueNames()), accepted);
}

TEST_F(XmlValueStore, RefusesANameThatWouldComeBackAsAnother) {
    const P<IValueStore> store = file.open();
    store->setString("x y", "first");
    store->setString("-1", "minus");
    const std::string before = file.read();

    // Each holds a mark of the escaping, or makes one up with what its escaping adds.
    for (const char* name : {"x__32__y", "__L__-1", "a__L__", "__32__", "__L _", " L__"}) {
        const std::string quoted = '"' + std::string(name) + '"';
        EXPECT_NE(messageOf<CInvalidArgError>([&] { store->setString(name, "second"); }).find(quoted),
                  std::string::npos)
            << name;
        EXPECT_NE(messageOf<CInvalidArgError>([&] { store->openSection(name, kWrite); }).find(quoted),
                  std::string::npos)
            << name;
    }
    EXPECT_EQ(file.read(), before);

    const Names nearby = {"_ _", "__", "_L_", "x_32_y", "L__ x", "__3 2__"};
    for (const std::string& name : nearby)
        store->setString(fromUTF8(name), fromUTF8(name));
    const P<IValueStore> reopened = file.open();
    Names expected = {"x y", "-1"};
    expected.insert(expected.end(), nearby.begin(), nearby.end());
    EXPECT_EQ(namesOf(reopened->getValueNames()), expected);
    EXPECT_EQ(utf8(reopened->getString("x y", "")), "first");
    EXPECT_EQ(utf8(reopened->getString("-1", "")), "minus");
    for (const std::string& name : nearby)
        EXPECT_EQ(utf8(reopened->getString(fromUTF8(name), "")), name);
}

TEST_F(XmlValueStore, ABadFileIsAParseErrorAndStaysAsItIs) {
    constexpr int kDeep = 100'000;
    const std::pair<std::string, const char*> cases[] = {
        {"", "?"},
        {"<v>\n<a>\n</b></v>", "3"},
        {"<v a='1' a='2'/>", "1"},
        {kMark + "<v a='\xF0", "1"},
        {"no markup", "1"},
        {"<?xml version=\"1.0?><v a='1'/>", "1"},
        {"<!-- open <v a='1'/>", "1"},
        {"<!-- closed -->\nstray <v a='1'/>", "2"},
        {"< v a='1'/>", "1"},
        {"<1v a='1'><s/></1v>", "1"},
        {"<?xml version='1.0'?>\n\0<v a='1'/>"s, "2"},
        // These could be read, but a rewrite would spoil them.
        {"<v>\n<?xml version='\"><a'?></v>", "2"},
        {"<v><?xml encoding='&amp;#x'?></v>", "1"},
        {"<v a='é'>\n<s b='&#0;&#xD800;'/></v>", "2"},
        {"<v a='é'>&#x110000;</v>", "1"},
        // A rewrite would drop what follows the root.
        {"<v a='1'/>\n<w b='2'/>", "2"},
        {"<v a='1'></v> stray", "1"},
        {"\n" + repeated("<a>", kDeep) + repeated("</a>", kDeep), "2"},
        // What only looks like the end of an element must not hide the depth.
        {repeated("<a b='/></a>'>", kDeep), "1"},
        {repeated("<a><!--></a>--><![CDATA[></a>]]>", kDeep), "1"},
        {repeated("<a>&#x</a>x41;", kDeep), "1"},
        {repeated("<a><?xml version='></a>'?>", kDeep), "1"},
    };
    for (const auto& [bytes, line] : cases) {
        SCOPED_TRACE(bytes.substr(0, 40));
        EXPECT_EQ(messageOf<CParseError>([&, &bytes = bytes] { openWith(bytes); }),
                  "XML Parse Error in file 'störe.xml', line "s + line + '.');
        EXPECT_TRUE(file.read() == bytes);
    }

    EXPECT_EQ(openWith("<v>" + repeated("<a/><b>text</b>", 1000) + "</v>")->getSectionNames()->getCount(), 2000);
}

TEST_F(XmlValueStore, ASectionFollowsAReloadAndSurvivesItsRemoval) {
    const P<IValueStore> store = openWith("<v><a><b n='1'/></a></v>");
    const P<IValueStore> section = store->openSection("a", kRead)->openSection("b", kReadWrite);
    file.write("<v><a><b n='2'/></a></v>");
    section->reload();
    EXPECT_EQ(section->getInt("n", 0), 1);
    store->reload();
    EXPECT_EQ(section->getInt("n", 0), 2);

    store->removeSection("a");
    EXPECT_EQ(section->getInt("n", 0), 0);
    EXPECT_FALSE(section->getValueNames()->hasMore() || section->getSectionNames()->hasMore());
    EXPECT_THROW(section->setInt("n", 3), CInvalidObjectStateError);
    EXPECT_THROW(section->openSection("c", kWrite), CInvalidObjectStateError);
    EXPECT_EQ(file.read(), kMark + "<v />\n");
}

TEST_F(XmlValueStore, SaysWhatItDoesNotSupport) {
    const P<IValueStore> store = file.open();
    using Error = CMethodNotImplementedError;
    EXPECT_TRUE(messageOf<Error>([&] { store->load(nullptr); }).ends_with(": CXmlValueStore::load."));
    EXPECT_TRUE(messageOf<Error>([&] { store->store(nullptr); }).ends_with(": CXmlValueStore::store."));
    EXPECT_TRUE(messageOf<Error>([&] { store->assignTo(nullptr); }).ends_with(": CXmlValueStore::assignTo."));
    EXPECT_TRUE(messageOf<Error>([&] { store->storeBinary("a", nullptr); }).ends_with(": unspecified method."));
}

} // namespace
} // namespace vimo::test
