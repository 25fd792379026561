/*
 * Tests the way between native Windows paths and file URIs, and the questions about files, folders
 * and names that build on it. Most cases are tables of texts sent through pathOf, often with the
 * opposite conversion checked as well, so that escaping in one direction must be undone by the
 * other. Tests that need real files create them in a scratch folder, and one changes an
 * environment variable of the process and removes it again.
 */
#include "data/uri/IPathes.h"

#include "core/errors/URIErrors.h"
#include "core/win32/Windows.h"
#include "data/uri/CURI.h"
#include "strings/WideText.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestText.h"

namespace vimo::test {
namespace {

const IPathes& pathes() {
    return *getGlobalObject<IPathes>();
}

// With otherAsText a URI that is no file comes back as its own text, otherwise the result is
// empty.
std::string pathOf(const std::string& uri, bool otherAsText = false) {
    return utf8(getPathFromURI(make<CURI>(fromUTF8(uri)).get(), otherAsText));
}

TEST(Pathes, ConvertsBothWays) {
    // The name contains a literal "%41". Its percent sign becomes "%25", or the way back would
    // turn it into "A". Letters outside ASCII stay unescaped.
    const std::pair<const char*, const char*> cases[] = {
        {R"(C:\a b\#1%41é日😀.txt)", "file:///C:/a%20b/%231%2541é日😀.txt"},
        {R"(C:\)", "file:///C:/"},
        {R"(\\server\share\x\)", "file://server/share/x/"},
        {R"(dir\f)", "dir/f"}};
    for (const auto& [path, uri] : cases) {
        EXPECT_EQ(utf8(getURIFromNativePath(fromUTF8(path))->getDescription()), uri);
        EXPECT_EQ(pathOf(uri), path);
    }
    EXPECT_EQ(getURIFromNativePath(LR"(\\server)")->getDescription(), L"file://server");
    // The scheme matches in any case, and query and fragment have no place in a path.
    EXPECT_EQ(pathOf("FILE:/C:/a/../x?q#f"), R"(C:\x)");
    EXPECT_EQ(pathOf("", true), "");
    EXPECT_EQ(pathOf("registry:HKEY/x", true), "registry:HKEY/x");
    EXPECT_EQ(pathOf("registry:HKEY/x", false), "");
}

TEST(Pathes, DotSegmentsStopAtTheDriveOrShare) {
    // A drive or share is never climbed over: from C:/a/ three steps up still end at C:\. Without
    // a root the surplus steps stay, so in C:x/../../y the first one cancels x and the second
    // remains behind the drive.
    const std::pair<const char*, const char*> cases[] = {{"file:///C:/../x", R"(C:\x)"},
                                                         {"file:///C:/a/%2E%2E/%2E%2E/Windows", R"(C:\Windows)"},
                                                         {"file:///C:/a/../../../x", R"(C:\x)"},
                                                         {"file:/C:/a/..", R"(C:\)"},
                                                         {"file:C:/../x", R"(C:\x)"},
                                                         {"file://server/share/a/../../../x", R"(\\server\share\x)"},
                                                         {"file:///x/../../y", R"(..\y)"},
                                                         {"file:///C:x/../../y", R"(C:..\y)"},
                                                         {"file:///C:x/./y/..", R"(C:x\)"}};
    for (const auto& [uri, path] : cases)
        EXPECT_EQ(pathOf(uri), path) << uri;

    // The same holds for the URIs that the library makes.
    EXPECT_EQ(textOf(getURIFromNativePath(LR"(C:\a\..\..\x)")), "file:///C:/x");
    EXPECT_EQ(textOf(getURIFromNativePath(LR"(\\server\share\..\x)")), "file://server/share/x");
    EXPECT_EQ(pathOf(textOf(getURIFromNativePath(LR"(C:x\..\..\y)"))), R"(C:..\y)");
    EXPECT_EQ(textOf(make<CURI>(make<CURI>("file:///C:/a/").get(), make<CURI>("../../x").get())), "file:///C:/x");
    // With another scheme "C:" is an ordinary segment that ".." removes.
    EXPECT_EQ(make<CURI>("s:/C:/../x")->getPath(), L"/x");
}

TEST(Pathes, AnEscapedSeparatorInAHostNamesNoOtherShare) {
    // Decoded, a%2Fb would put a separator into the server name, and \\a\b\c would mean the share
    // b on server a.
    for (const char* uri : {"file://a%2Fb/c", "file://a%5Cb/c"})
        EXPECT_THROW(pathOf(uri), CURIFormatError) << uri;
}

TEST(Pathes, AVolumeOrDeviceBehindTheLongPathPrefixStaysAbsolute) {
    for (const char* path : {R"(\\?\GLOBALROOT\Device\HarddiskVolume1\x)",
                             R"(\\?\Volume{12345678-1234-1234-1234-123456789abc}\a b)", R"(\\.\COM1)"}) {
        const P<IURI> uri = getURIFromNativePath(fromUTF8(path));
        EXPECT_FALSE(uri->isRelative()) << path;
        EXPECT_EQ(pathOf(textOf(uri)), path);
    }
}

TEST(Pathes, KeepsAnUnpairedSurrogateInAName) {
    const std::wstring path = L"C:\\a\xD800 b";
    // Compared as wide text, since UTF-8 has no form for a lone surrogate.
    EXPECT_EQ(WideText(getPathFromURI(getURIFromNativePath(fromWide(path)).get(), false)).view(), path);
}

TEST(Pathes, PrefixesLongPaths) {
    const std::string name(236, 'n');
    // 3 + 236 = 239 characters still go without the prefix. One more, as in both pairs below,
    // brings it in.
    EXPECT_EQ(pathOf("file:///C:/" + name), R"(C:\)" + name);
    for (const auto& [uri, path] : {std::pair{"file:///C:/x" + name, R"(\\?\C:\x)" + name},
                                    std::pair{"file://s/" + name, R"(\\?\UNC\s\)" + name}}) {
        EXPECT_EQ(pathOf(uri), path);
        // The prefix vanishes again on the way back, so both forms of a path give the same URI.
        EXPECT_EQ(utf8(getURIFromNativePath(fromUTF8(path))->getDescription()), uri);
    }
    // Also 240 characters, but the prefix works only with absolute paths, so a relative one has to
    // fail.
    EXPECT_EQ(messageOf<CError>([&] { pathOf("dir/" + name); }),
              R"(Error: Windows path is longer than MAX_PATH and the limit cannot be circumvented (path='dir\)" + name +
                  "').");
}

TEST(Pathes, AZeroCharacterDoesNotNameTheShorterFile) {
    const ScratchFolder scratch;
    scratch.write(L"a", "");
    // Once decoded, the name holds a zero character. An interface that reads up to the terminator
    // would see just "a", which exists.
    const CURI uri(scratch.uri(L"a")->getDescription() + L"%00.txt");
    EXPECT_THROW(getPathFromURI(&uri, false), CURIFormatError);
    // Here the same URI gives a plain no and no exception.
    EXPECT_FALSE(pathes().exists(&uri));
}

TEST(Pathes, OnlyFilesExist) {
    const ScratchFolder scratch;
    const std::wstring file = ScratchFolder::longFolderName() + L"é #%20.txt";
    scratch.write(file, "");
    EXPECT_TRUE(pathes().exists(scratch.uri(file).get()));
    // A folder does not count, even though it is there.
    EXPECT_FALSE(pathes().exists(scratch.uri().get()));
    EXPECT_FALSE(pathes().exists(scratch.uri(L"missing").get()));
    // Same path under a foreign scheme, so the path alone must not decide.
    EXPECT_FALSE(pathes().exists(make<CURI>(L"other:" + scratch.uri(file)->getRawPath()).get()));
}

TEST(Pathes, TellsWhatIsInsideAFolder) {
    // Letter case is ignored, and a folder counts as inside itself. It holds other files only when
    // written with a trailing slash, and that slash also keeps Dir2 apart from Dir.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"file:///C:/Dir/f", "file:///c:/dir/", true}, {"file:///C:/Dir/f", "file:///C:/Dir", false},
        {"file:///C:/Dir", "file:///C:/dir", true},    {"file:///C:/Dir2/f", "file:///C:/Dir/", false},
        {"FILE:///C:/Dir/f", "file:///C:/", false},    {"/a/b", "/a/", false}};
    for (const auto& [uri, folder, inside] : cases)
        EXPECT_EQ(pathes().isInside(make<CURI>(uri).get(), make<CURI>(folder).get()), inside) << uri << " " << folder;
}

TEST(Pathes, JudgesNames) {
    String invalid;
    EXPECT_TRUE(pathes().isValidFileName(L"a #%\té.txt", invalid));
    EXPECT_FALSE(pathes().isValidFileName(L"a<b>:c", invalid));
    EXPECT_FALSE(pathes().isValidFileName(LR"("*/?\|<)", invalid));
    // The second call appends to the list of the first, so "<" appears twice.
    EXPECT_EQ(invalid, LR"(<, >, :, ", *, /, ?, \, |, <)");

    EXPECT_TRUE(pathes().isRelative(L"a\\b"));
    EXPECT_FALSE(pathes().isRelative(L"C:\\b"));
}

TEST(Pathes, ExpandsAndUnexpandsVariables) {
    // Two of these make 40,000 characters, which leads to the case below where the expansion may
    // fail.
    const std::wstring value(20'000, L'é');
    SetEnvironmentVariableW(L"VIMO_LONG", value.c_str());
    // A variable that is not set stays in the text as written.
    EXPECT_TRUE(pathes().expandEnvironmentStrings(L"%VIMO_LONG%-%VIMO_UNSET%") == fromWide(value + L"-%VIMO_UNSET%"));

    // Past what the system can expand, the answer is an error, never the part that fitted.
    try {
        EXPECT_TRUE(pathes().expandEnvironmentStrings(L"%VIMO_LONG%%VIMO_LONG%") == fromWide(value + value));
    } catch (const CError& error) {
        EXPECT_EQ(error.getMessage(), "error expanding environmental string");
    }
    // Null deletes the variable, so later tests do not see it.
    SetEnvironmentVariableW(L"VIMO_LONG", nullptr);

    const String path = pathes().expandEnvironmentStrings(L"%SystemRoot%\\x");
    EXPECT_EQ(pathes().unexpandEnvironmentStrings(path), L"%SystemRoot%\\x");
    // Text without anything to replace is an error and is not returned unchanged.
    EXPECT_EQ(messageOf<CError>([] { pathes().unexpandEnvironmentStrings(L"x"); }),
              "error unexpanding environmental string");
}

} // namespace
} // namespace vimo::test
