// A mutated URI may name anything, so nothing here lets one reach a file, a server or the shell.

#include "data/IArray.h"
#include "data/uri/CURI.h"
#include "data/uri/IPathes.h"
#include "data/uri/URIText.h"
#include "filesystem/icons/IIconFactory.h"
#include "filesystem/shell/ShellURIs.h"
#include "tests/mutation/Readers.h"
#include "tests/support/ImportPatch.h"
#include "tests/support/TestNames.h"

#include <shellapi.h>

#include <algorithm>
#include <memory>

namespace vimo::test {

namespace {

// clang-format off
constexpr std::string_view kURISamples[] = {
    "file:///C:/Videos/My%20Clip.264", "file://server/share/Größe/%E6%97%A5.tar.gz", "file:/C:/a/./b/../c/",
    "http://user:secret@example.org:8080/a/b;p?x=1&y=%26&x#top", "//[::1]:80/", "../../a/b.txt?q", "urn:a:b", "?q#f",
    "registry:HKEY_CURRENT_USER/Software/the%20store", R"(C:\Videos\100% #1.264)", R"(\\server\share\a)",
    R"(\\?\C:\a\..\b)", R"(\\?\UNC\server\share\)", R"(%TEMP%\a.264)"};
constexpr std::string_view kURITokens[] = {
    "/", "//", "\\", ":", "@", "?", "#", "&", "=", ".", "..", "/../", "/./", "[", "]", "file:", "C:", R"(\\?\)", "UNC",
    "%", "%2", "%2F", "%2e", "%5C", "%25", "%00", "%C3", "%C3%A9", "%ED%A0%80", "%F4%90%80%80",
    "a-name-that-soon-makes-a-path-long/"};

constexpr std::string_view kShellSamples[] = {
    "shellid:/", "shellid:/1f50e04fd020ea3a6910a2d808002b30309d/",
    "shellid:/1f50e04fd020ea3a6910a2d808002b30309d/2f433a5c000000000000000000000000000000/32000a0000000000000020006100"};
constexpr std::string_view kShellTokens[] = {"/", "//", "/../", "00", "ff", "F", "g", "%2F", "%30", "?", "#"};

constexpr std::string_view kIconSamples[] = {
    "winsysicon:3", "iconfile:///C:/a.dll#3", "iconfile://server/share/a.ico", "winresicon:shell32.dll,-1",
    "winresicon:///C:/a,b.exe,2", "winHandle:/65570", "winModRes:///*101", "winModRes://4194304/MAIN",
    "file:///C:/a.ico", "embeddedresourceicon:AgAAAAIAAAAAAQIDBAUGBwgJCgsMDQ4P",
    "embeddedresourceicon:AQAAAAEAAAD/////"};
constexpr std::string_view kIconTokens[] = {"/", "//", ",", "#", "*", "-", ":", "%00", "A", "AAAA", "AAAB", "////", "="};
// clang-format on

void readParts(const IURI& uri) {
    using Getter = String (IURI::*)() const;
    constexpr Getter kGetters[] = {&IURI::getScheme,
                                   &IURI::getSchemeSpecificPart,
                                   &IURI::getRawSchemeSpecificPart,
                                   &IURI::getAuthority,
                                   &IURI::getRawAuthority,
                                   &IURI::getUserInfo,
                                   &IURI::getRawUserInfo,
                                   &IURI::getHost,
                                   &IURI::getPortString,
                                   &IURI::getPath,
                                   &IURI::getRawPath,
                                   &IURI::getFileName,
                                   &IURI::getRawFileName,
                                   &IURI::getName,
                                   &IURI::getRawName,
                                   &IURI::getExtension,
                                   &IURI::getRawExtension,
                                   &IURI::getDirectory,
                                   &IURI::getRawDirectory,
                                   &IURI::getQuery,
                                   &IURI::getRawQuery,
                                   &IURI::getFragment,
                                   &IURI::getRawFragment,
                                   &IURI::toUTF8String};
    for (const Getter getter : kGetters)
        (uri.*getter)()->getLength();
    for (const auto test : {&IURI::isEmpty, &IURI::isDirectory, &IURI::isRoot, &IURI::isInRoot})
        (uri.*test)();
    uri.hasScheme("file");
    uri.hasExtension(".264");

    const auto isASCII = [](unsigned char byte) { return byte < 0x80; };
    require(std::ranges::all_of(utf8(uri.toASCIIString()), isASCII), "the ASCII form is ASCII");
    require(uri.clone()->equals(&uri), "a URI equals its clone");
}

void readRelatives(const IURI& uri) {
    for (const P<IURI>& relative : {uri.getParent(), uri.getFolder()}) {
        if (relative)
            readParts(*relative);
    }
    const CURI fixed("file://server/share/a/b?q");
    const std::pair<const IURI*, const IURI*> pairs[] = {{&fixed, &uri}, {&uri, &fixed}, {&uri, &uri}};
    for (const auto& [base, reference] : pairs) {
        CURI result(base, reference);
        getGlobalObject<IPathes>()->isInside(&result, base);
        result.relativize(base);
        result.resolve(base);
        result.getDescription();
    }
}

/// Keeps the icon factory from opening any file but the system's own library of icons.
struct IconFileBarrier {
    const ImportPatch<LoadImageW> images{[](HINSTANCE module, LPCWSTR name, UINT type, int x, int y, UINT flags) {
        return flags & LR_LOADFROMFILE ? nullptr : ImportPatch<LoadImageW>::real(module, name, type, x, y, flags);
    }};
    const ImportPatch<ExtractIconExW> icons{[](LPCWSTR file, int index, HICON* big, HICON* little, UINT count) {
        const bool isAllowed = std::wstring_view(file) == L"shell32.dll";
        return isAllowed ? ImportPatch<ExtractIconExW>::real(file, index, big, little, count) : 0;
    }};
};

} // namespace

constexpr Corpus kURIs = {kURISamples, kURITokens};
constexpr Corpus kShellURIs = {kShellSamples, kShellTokens};
constexpr Corpus kIconURIs = {kIconSamples, kIconTokens};

void readURI(std::string_view input) {
    const String text = toText(input);
    const CURI uri(text);
    readParts(uri);
    readRelatives(uri);
    uri.getQueryParameter("y");

    // A checked heap takes minutes to free tens of thousands of strings.
    if (input.size() < 2000) {
        getPathSegments(&uri);
        namesOf(uri.getQueryParameterNames());
    }

    succeeds([&] {
        readParts(CURI(uri.getScheme(), uri.getPath(), uri.getHost(), uri.getPortString(), uri.getUserInfo(),
                       uri.getQuery(), uri.getFragment()));
    });
    succeeds([&] { getURIFromNativePath(getPathFromURI(&uri, true)); });
    succeeds([&] { getPathFromURI(getURIFromNativePath(text).get(), false); });

    const P<IPathes>& pathes = getGlobalObject<IPathes>();
    String invalidCharacters;
    pathes->isValidFileName(text, invalidCharacters);
    pathes->isRelative(text);
    succeeds([&] { pathes->unexpandEnvironmentStrings(pathes->expandEnvironmentStrings(text)); });
}

void readShellURI(std::string_view input) {
    using namespace win32;
    const CURI uri(toText(input));
    const P<CItemIDList> list = shellURIToItemIDList(&uri);
    const P<IURI> written = itemIDListToShellURI(*list, true);

    P<CItemIDList> parent, last;
    list->split(parent, last);
    if (parent) {
        parent->append(*last);
        require(itemIDListToShellURI(*parent, true)->equals(written.get()), "the halves of a list make the list");
    }

    // The shell makes no item without data, and the text cannot tell one from a folder's "/" or an authority's "//".
    for (const SHITEMID* item = list->getFirstItem(); item; item = CItemIDList::getNextItem(item)) {
        if (item->cb == sizeof(item->cb))
            return;
    }
    const P<CItemIDList> again = shellURIToItemIDList(written.get());
    require(std::ranges::equal(CItemIDList::getItems(again->get()), CItemIDList::getItems(list->get())),
            "a list comes back from its URI");
}

Read prepareIconReader() {
    return [barrier = std::make_shared<IconFileBarrier>()](std::string_view input) {
        const CURI uri(toText(input));
        getGlobalObject<IIconFactory>()->loadIcon(&uri, 16, 16)->getSize();
    };
}

} // namespace vimo::test
