/*
 * Covers the URI class from parsing to resolving, relativizing and writing back as text. The
 * helpers at the top flatten a URI into one line of parts, so a table row can state the whole
 * expected result and two URIs can be compared at once. The decoded parts and the raw ones are
 * kept apart, because an escaped separator must not split anything. Tests that change or build a
 * URI compare it with a fresh parse of its text, which shows up any part that was not brought up
 * to date.
 */
#include "data/uri/CURI.h"

#include "data/IArray.h"
#include "data/uri/IPathes.h"
#include "data/uri/URIText.h"
#include "tests/support/TestNames.h"

#include <vector>

namespace vimo::test {
namespace {

P<CURI> parse(const std::string& text) {
    return make<CURI>(fromUTF8(text));
}

/// The parts with "|" between them and "-" for each absent one.
std::string join(std::initializer_list<String> parts) {
    std::string text;
    for (const String& part : parts)
        text += (part->isNull() ? "-" : utf8(part)) + '|';
    // Drops the last separator, which requires at least one part.
    text.pop_back();
    return text;
}

// The order in the rows is scheme, authority, user info, host, port, path, query, fragment.
std::string mainParts(const IURI& uri) {
    return join({uri.getScheme(), uri.getAuthority(), uri.getUserInfo(), uri.getHost(), uri.getPortString(),
                 uri.getPath(), uri.getQuery(), uri.getFragment()});
}

// The name also exists for a directory, the file name and extension do not: "/a/b.c/" gives
// "/a/|b.c|-|-".
std::string pathPieces(const IURI& uri) {
    return join({uri.getDirectory(), uri.getName(), uri.getFileName(), uri.getExtension()});
}

// The same kinds of parts with their escapes as written, to catch differences that decoding hides.
std::string rawParts(const IURI& uri) {
    return join({uri.getRawSchemeSpecificPart(), uri.getRawAuthority(), uri.getRawUserInfo(), uri.getRawPath(),
                 uri.getRawDirectory(), uri.getRawName(), uri.getRawFileName(), uri.getRawExtension(),
                 uri.getRawQuery(), uri.getRawFragment()});
}

using Cases = std::initializer_list<std::pair<const char*, const char*>>;

TEST(URI, SplitsATextAndKeepsItAsWritten) {
    // An absent part and an empty one differ: "?#" has both query and fragment, each empty.
    // Without a slash after the scheme, as in "urn:a:b?x#y", the rest is all path. A port that is
    // no number leaves the authority whole but gives no user info, host or port. Decoding happens
    // once, so "%2541" yields "%41", and broken escapes such as "%G1" stay.
    for (const auto& [text, parts] : Cases{
             {"", "-|-|-|-|-|-|-|-"},
             {"sch://u:p@h:80/p?q#f", "sch|u:p@h:80|u:p|h|80|/p|q|f"},
             {"file:///C:/dir/f.txt", "file||-||-|/C:/dir/f.txt|-|-"},
             {"file:/C:/x", "file|-|-|-|-|/C:/x|-|-"},
             {"urn:a:b?x#y", "urn|-|-|-|-|a:b?x#y|-|-"},
             {"urn:", "urn|-|-|-|-||-|-"},
             {":x", "|-|-|-|-|x|-|-"},
             {"sch://u@h:abc/x", "sch|u@h:abc|-|-|-|/x|-|-"},
             {"sch://h:/x", "sch|h:|-|-|-|/x|-|-"},
             {"sch://u:p@h", "sch|u:p@h|u:p|h|-|-|-|-"},
             {"sch://[::1]:80", "sch|[::1]:80|-|[::1]|80|-|-|-"},
             {"sch://[::1]?#", "sch|[::1]|-|[::1]|-|-||"},
             {"//h/p#a?b#c", "-|h|-|h|-|/p|-|a?b#c"},
             {"x/y:z?q", "-|-|-|-|-|x/y:z|q|-"},
             {"a/b/../c/%2E", "-|-|-|-|-|a/c/|-|-"},
             {"s://%41@%42/%2f%2541%G1%?%20#%23", "s|A@B|A|B|-|//%41%G1%| |#"},
         }) {
        const P<CURI> uri = parse(text);
        EXPECT_EQ(mainParts(*uri), parts) << text;
        // The text keeps its dot segments and escapes, although the path shown above is
        // normalized.
        EXPECT_EQ(textOf(uri), text);
        const P<IURI> copy = uri->clone();
        // The copy must match in all three views, not just in its text.
        EXPECT_EQ(mainParts(*copy) + pathPieces(*copy) + rawParts(*copy), parts + pathPieces(*uri) + rawParts(*uri));
    }
}

TEST(URI, SplitsThePath) {
    // The split comes before the decoding: "b%2Fc" is one name containing a slash. Only the last
    // dot starts the extension, so ".tar.gz" gives ".gz".
    for (const auto& [text, pieces] : Cases{{"/a/b/c.tar.gz", "/a/b/|c.tar.gz|c.tar.gz|.gz"},
                                            {"/a/b.c/", "/a/|b.c|-|-"},
                                            {"a.b/c", "a.b/|c|c|-"},
                                            {"c", "-|c|c|-"},
                                            {"/", "/|-|-|-"},
                                            {"abc/", "-|-|-|-"},
                                            {"/a%20/b%2Fc.%41", "/a /|b/c.A|b/c.A|.A"}})
        EXPECT_EQ(pathPieces(*parse(text)), pieces) << text;
    EXPECT_EQ(rawParts(*parse("s://%41@h/%42/%43.%44?%45#%46")),
              "//%41@h/%42/%43.%44?%45#%46|%41@h|%41|/%42/%43.%44|/%42/|%43.%44|%43.%44|.%44|%45|%46");
}

TEST(URI, AnswersQuestionsAboutItsParts) {
    EXPECT_TRUE(parse("")->isEmpty() && make<CURI>()->isEmpty());
    EXPECT_FALSE(parse("//")->isEmpty() || parse("#")->isEmpty() || parse("a")->isEmpty());
    EXPECT_TRUE(parse("a/b")->isRelative() && parse("a/b")->isHierarchical() && parse("s:/b")->isHierarchical());
    EXPECT_FALSE(parse("urn:a")->clone()->isRelative() || parse("urn:a")->clone()->isHierarchical());
    EXPECT_TRUE(parse("FILE:/a.txt")->hasScheme("file") && parse("a.txt")->hasExtension(".TXT"));
    // An absent scheme is not an empty one.
    EXPECT_FALSE(parse("a")->hasScheme("") || parse("a.txt")->hasExtension("") || parse("a")->hasExtension(".a"));
    // Asking for an empty extension means having none, and the dot in the directory does not
    // count.
    EXPECT_TRUE(parse("d.x/file")->hasExtension(""));
    EXPECT_TRUE(parse("s:/")->isRoot() && parse("s:/a")->isInRoot() && parse("s:/a/b/..")->isDirectory());
    EXPECT_FALSE(parse("s:/a")->isRoot() || parse("s:/a/b")->isInRoot() || parse("s:/a")->isDirectory());

    EXPECT_EQ(parse("s://h:0080")->clone()->getPort(), 80);
    EXPECT_EQ(parse("s://h")->getPort(), -1);
    // This is 2^32 + 80, which would pass for port 80 if the number wrapped in 32 bits.
    EXPECT_EQ(parse("s://h:4294967376")->getPort(), -1);
    // Digits of another script are digits to the run-time library, yet no number of a port.
    const P<CURI> arabic = parse("s://h:\u0668\u0660/x");
    EXPECT_EQ(join({arabic->getHost(), arabic->getPortString()}), "h|\u0668\u0660");
    EXPECT_EQ(arabic->getPort(), -1);

    // The letter é equals its UTF-8 escapes, whereas an escaped ASCII letter and a scheme in
    // another case make a difference.
    EXPECT_TRUE(parse("s:/é")->equals(*parse("s:/%C3%A9")));
    EXPECT_FALSE(parse("s:/A")->equals(*parse("s:/%41")) || parse("s:/A")->equals(*parse("S:/A")));
    EXPECT_FALSE(parse("")->equals(nullptr));
}

TEST(URI, DecodesEscapesAsUTF8ElseAsLatin1) {
    // Bytes that form no valid UTF-8 are taken one by one as Latin-1. C0 AF is an overlong form of
    // "/" and must not become one. In "%%4%41%4" only "%41" is a complete escape.
    for (const auto& [raw, decoded] : Cases{{"%C3%A9%e2%82%ac%F0%9F%98%80", "é€😀"},
                                            {"%E9x", "éx"},
                                            {"%C3%41", "ÃA"},
                                            {"%C3", "Ã"},
                                            {"%C0%AF%E0%80%AF", "À¯à\u0080¯"},
                                            {"%%4%41%4", "%%4A%4"}})
        EXPECT_EQ(utf8(decodeURIPart(fromUTF8(raw))), decoded) << raw;

    const P<CURI> uri = parse("s:/%C3%A9%20😀");
    // Escapes of letters outside ASCII are resolved here, but "%20" stays, as a bare space would
    // not belong in a URI.
    EXPECT_EQ(utf8(uri->toUTF8String()), "s:/é%20😀");
    EXPECT_EQ(uri->toASCIIString(), L"s:/%C3%A9%20%F0%9F%98%80");
    // One escape per UTF-8 byte, hence three for U+20AC. Zero gets its two digits as well.
    EXPECT_EQ(escapeCodePoint(':') + escapeCodePoint(0) + escapeCodePoint(0x20AC), L"%3A%00%E2%82%AC");
}

TEST(URI, EscapesThePartsThatItIsBuiltFrom) {
    // The arguments are plain text, in the order scheme, path, host, port, user info, query,
    // fragment. The path gains a leading slash because a host precedes it.
    const CURI uri("s", L"d/./x/../a b?#%@é", "h", "80", "u@/:", "a b&c=/?#", "#");
    // Each part escapes only what would end it or be misread in it: "?" is escaped in the path but
    // stays in the query, and "@" and "/" are escaped in the user info.
    EXPECT_EQ(utf8(uri.getDescription()), "s://u%40%2F:@h:80/d/a%20b%3F%23%25@é?a%20b&c=/?%23#%23");
    EXPECT_EQ(mainParts(uri), "s|u@/:@h:80|u@/:|h|80|/d/a b?#%@é|a b&c=/?#|#");
    EXPECT_EQ(uri.getPort(), 80);
    EXPECT_TRUE(CURI({}, "a:b").isRelative());

    // A port given on its own must be a number, while a parsed text with a bad port is accepted
    // without a host.
    for (const char* port : {"8o", "", "-1"})
        EXPECT_EQ(messageOf<CParseError>([&] { CURI("s", "/", "h", port); }), "Error parsing integer.");
}

TEST(URI, LosesNoCharacterBetweenEncodings) {
    // The pieces come in three string encodings and have to meet in one text without loss.
    const CURI base(makeLatin1String("s"), makeLatin1String("/\xE9/"), L"日本");
    const CURI reference(makeCodePageString("%E2%82%AC%E6%97%A5?\xE4"));
    EXPECT_EQ(utf8(CURI(&base, &reference).getDescription()), "s://日本/é/€日?ä");
}

TEST(URI, NormalizesPaths) {
    // A ".." removes the segment before it and stays when there is none. In "a//../b" that segment
    // is the empty one between the slashes. A path ending in a dot segment names a directory and
    // keeps a slash, and names such as "..." are ordinary.
    for (const auto& [path, expected] : Cases{{"/a/b/../c", "/a/c"},
                                              {"/a/b/..", "/a/"},
                                              {"a/./b/.", "a/b/"},
                                              {"../../a", "../../a"},
                                              {"/../a/../..", "/../.."},
                                              {"a/../../b", "../b"},
                                              {"a/b/../../..", ".."},
                                              {"a//../b", "a/b"},
                                              {"./", ""},
                                              {".a/..b/.../c.", ".a/..b/.../c."}}) {
        String text = path;
        normalizePath(text);
        EXPECT_EQ(utf8(text), expected) << path;
    }
}

TEST(URI, CopesWithAVeryLongText) {
    std::string down;
    std::string up;
    for (int i = 0; i < 100'000; ++i) {
        // Every round adds one real segment and a ".", and one "../" that cancels it, so 1.5
        // million characters shrink to "/x". Work or stack depth that grows badly with the number
        // of segments would show here.
        down += "%C3%A9%20/./";
        up += "../";
    }
    EXPECT_EQ(parse("s:/" + down + up + "x")->getPath(), L"/x");
}

TEST(URI, FindsParentAndFolder) {
    // Query and fragment stay with the parent. A directory goes up by one level, and a bare name
    // has no parent, which textOf shows as "(null)".
    for (const auto& [text, parent] : Cases{{"file:///C:/a%20b/c.txt?q#f", "file:///C:/a%20b/?q#f"},
                                            {"s://u@h:1/a/b/", "s://u@h:1/a/"},
                                            {"file:///C:/", "file:///"},
                                            {"name", "(null)"}})
        EXPECT_EQ(textOf(parse(text)->getParent()), parent);
    // A directory is its own folder, other URIs give the one that contains them.
    EXPECT_EQ(textOf(parse("s:/a/b/")->getFolder()), "s:/a/b/");
    EXPECT_EQ(textOf(parse("s:/a/b")->getFolder()), "s:/a/");
}

TEST(URI, ReadsAndSetsTheQuery) {
    const P<CURI> uri = parse("?ab=0&a=1&B=%2541=&&a=3&flag&e=&");
    // The gap in "&&" counts as a parameter with an empty name, but the final "&" adds none.
    // Repeated names are all listed.
    EXPECT_EQ(namesOf(uri->getQueryParameterNames()), (Names{"ab", "a", "B", "", "a", "flag", "e"}));
    // The first "a" wins and "ab" is not mistaken for it. "b" finds "B", so case is ignored. A
    // value runs to the next "&" and may contain "=". "e=" has an empty value, "flag" has none.
    EXPECT_EQ(join({uri->getQueryParameter("a"), uri->getQueryParameter("b"), uri->getQueryParameter("e"),
                    uri->getQueryParameter("flag")}),
              "1|A=||-");
    EXPECT_FALSE(parse("a")->getQueryParameterNames()->hasMore());

    uri->setQuery("x=a b");
    // The new query is escaped and the full text rebuilt from it.
    EXPECT_EQ(textOf(uri), "?x=a%20b");
    EXPECT_EQ(uri->getQueryParameter("x"), L"a b");
}

// One row for resolving or relativizing. The first text is the one being converted, the second the
// base it is measured against.
struct Relation {
    const char* uri;
    const char* base;
    const char* expected;
};

/// A changed URI must not differ from a fresh one with its text.
void expectLikeParsed(const P<IURI>& uri, const char* text) {
    // The parsed text serves as the reference: stale parts in a changed URI would differ from it
    // even when its text is right.
    const P<CURI> expected = parse(text);
    EXPECT_EQ(textOf(uri), text);
    EXPECT_EQ(mainParts(*uri) + pathPieces(*uri), mainParts(*expected) + pathPieces(*expected));
    EXPECT_EQ(uri->isRelative(), expected->isRelative()) << text;
}

TEST(URI, ResolvesReferences) {
    // The last segment of the base goes before the reference is added, also for "?y". An empty
    // reference or a mere fragment keeps path and query but drops the old fragment. A base with
    // only a host supplies the slash before "g", and a reference with its own scheme ignores the
    // base.
    for (const auto& [reference, base, expected] : {Relation{"../d", "s://u@h:1/a/b/c", "s://u@h:1/a/d"},
                                                    {"g;x?y#s", "s://a/b/c/d;p?q", "s://a/b/c/g;x?y#s"},
                                                    {"/g", "s://a/b/c", "s://a/g"},
                                                    {"//g", "s://a/b", "s://g"},
                                                    {"?y", "s://a/b/c?q", "s://a/b/?y"},
                                                    {"", "s://a/b/c?q#f", "s://a/b/c?q"},
                                                    {"#g", "s://a/b/c?q#f", "s://a/b/c?q#g"},
                                                    {"g", "s://host", "s://host/g"},
                                                    {"g", "a/b", "a/g"},
                                                    {"t:x", "s://a/b", "t:x"}})
        expectLikeParsed(make<CURI>(parse(base).get(), parse(reference).get()), expected);
    // Reading the part from the combined URI shows that it is put together anew, with the escape
    // decoded.
    EXPECT_EQ(CURI(parse("s://h/a/").get(), parse("b%20?q").get()).getSchemeSpecificPart(), L"//h/a/b ?q");
}

TEST(URI, ItsTextParsesBackIntoTheSameParts) {
    // Relativizing changes the URI in place, so the helper returns the object it has just altered.
    const auto relativized = [](const char* text, const char* base) {
        const P<IURI> uri = parse(text);
        uri->relativize(parse(base).get());
        return uri;
    };
    // Each row would be read differently if written out plainly. "server@SSL" would split into
    // user info and host, "b:c" would start with a scheme, and a path "//x" would turn into a
    // host. Escapes, a leading "./" or "/." prevent that.
    const std::pair<P<IURI>, const char*> cases[] = {
        {getURIFromNativePath(LR"(\\server@SSL\DavWWWRoot\f.txt)"), "file://server%40SSL/DavWWWRoot/f.txt"},
        {getURIFromNativePath(LR"(\\server@8080\x)"), "file://server%408080/x"},
        {make<CURI>("s", "p", "a:b%c/?#"), "s://a%3Ab%25c%2F%3F%23/p"},
        {make<CURI>("s", "/p", "[::1]", "80"), "s://[::1]:80/p"},
        {make<CURI>(String(), "p", String(), "80"), "//:80/p"},
        {relativized("file:///a/b:c", "file:///a/"), "./b:c"},
        {relativized("file:///a/b:c/d/", "file:///a/"), "./b:c/d/"},
        {make<CURI>(String(), "b:c"), "./b:c"},
        {relativized("s:/a///b", "s:/a/"), "/.//b"},
        {make<CURI>("s", "//x"), "s:/.//x"},
        {getURIFromNativePath(LR"(ab:c\d)"), "./ab:c/d"},
        {make<CURI>(parse("s:/a/b/").get(), parse("%2E%2E/x").get()), "s:/a/b/%2E%2E/x"},
    };
    for (const auto& [uri, text] : cases) {
        EXPECT_EQ(textOf(uri), text);
        const P<CURI> parsed = parse(text);
        // Equal text is not enough: the built URI must also hold the same parts that parsing its
        // text gives.
        EXPECT_EQ(mainParts(*uri) + pathPieces(*uri) + rawParts(*uri),
                  mainParts(*parsed) + pathPieces(*parsed) + rawParts(*parsed));
        EXPECT_EQ(uri->isRelative(), parsed->isRelative()) << text;
    }
    EXPECT_EQ(getPathFromURI(parse("file://server%40SSL/DavWWWRoot/f.txt").get(), false),
              LR"(\\server@SSL\DavWWWRoot\f.txt)");
    // The "./" added for the URI is gone again in the native path.
    EXPECT_EQ(getPathFromURI(getURIFromNativePath(LR"(ab:c\d)").get(), false), LR"(ab:c\d)");
}

TEST(URI, Relativizes) {
    // The URI becomes relative only when scheme and path allow it. Without a common folder, with a
    // scheme in another case or with no scheme at all, it stays as it was. The first row drops the
    // authority but keeps query and fragment.
    for (const auto& [text, base, expected] : {Relation{"s://u@h:1/a/b/c%20.txt?q#f", "s:/a/b/", "c%20.txt?q#f"},
                                               {"s:/a/b/c.txt", "s:/a/b/x.txt", "../c.txt"},
                                               {"s:/a/b/", "s:/a/", "b/"},
                                               {"s:/x/y", "s:/", "x/y"},
                                               {"s:/x/y", "s:/a/b", "s:/x/y"},
                                               {"s:/a/b", "S:/a/", "s:/a/b"},
                                               {"/a/b", "/a/", "/a/b"}}) {
        const P<CURI> uri = parse(text);
        uri->relativize(parse(base).get());
        expectLikeParsed(uri, expected);
        // This part depends on several others, so it has to be renewed along with them.
        EXPECT_EQ(uri->getSchemeSpecificPart(), parse(expected)->getSchemeSpecificPart());
    }
    // Segments come raw and include the empty one between two slashes, but the final slash adds
    // none.
    EXPECT_EQ(namesOf(getPathSegments(parse("s:/a//%20/").get())->getConstEnum()), (Names{"a", "", "%20"}));
}

} // namespace
} // namespace vimo::test
