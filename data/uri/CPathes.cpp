/*
 * Turns URIs into Windows paths and back, and answers questions about files and names by text
 * rules or system calls. Text passes through wide strings on the way: `toNativePath` swaps "/" for
 * "\" and `fromNativePath` does the reverse. `exists` builds on `toNativePath` and then on
 * `toLiteralPath`, which settles how Windows will read the result. No state is shared between
 * calls, so they need no order.
 */
#include "data/uri/CPathes.h"

#include "core/errors/URIErrors.h"
#include "core/win32/Handles.h"
#include "core/win32/NativePath.h"
#include "core/win32/SizedQuery.h"
#include "core/win32/SystemCalls.h"
#include "data/uri/CURI.h"
#include "strings/WideText.h"

#include <algorithm>
#include <cwchar>
#include <shlwapi.h>

namespace vimo::win32 {

String CPathes::toNativePath(const IURI* uri, bool otherAsText) const {
    if (uri->isEmpty())
        return String::empty();
    if (!isFileURI(uri))
        return otherAsText ? uri->getDescription() : String::empty();

    std::wstring path(WideText(uri->getPath()).view());
    if (path.starts_with(L'/'))
        path.erase(0, 1);
    if (const WideText host(uri->getHost()); !host.view().empty()) {
        // An escaped separator in the host would name another server or share.
        if (host.view().find_first_of(L"/\\") != std::wstring_view::npos)
            throw CURIFormatError(uri);
        path = L"//" + std::wstring(host.view()) + L'/' + path;
    }
    std::replace(path.begin(), path.end(), L'/', L'\\');

    // Windows would read up to the zero only, and find another file.
    if (path.find(L'\0') != std::wstring::npos)
        throw CURIFormatError(uri);

    // Measured only now, since the host has made the path longer. The separators must also be
    // done: behind the long-path prefix Windows no longer takes "/" for "\".
    if (path.size() < kLongPathLength)
        return fromWide(path);
    if (isWindowsNT() && (isUNCPath(path) || startsWithDrive(path)))
        return fromWide(withLongPathPrefix(path));
    throw CError(fromWide(L"Error: Windows path is longer than MAX_PATH and the limit cannot be circumvented (path='" +
                          path + L"')."));
}

P<IURI> CPathes::fromNativePath(const String& nativePath) const {
    const WideText wide(nativePath);
    std::wstring text = withoutLongPathPrefix(wide.view());
    // Behind the prefix, what is neither a drive nor a share (a volume, a device) keeps it: without, it would be a
    // relative path.
    if (!startsWithDrive(text) && !isUNCPath(text))
        text = wide.view();
    std::replace(text.begin(), text.end(), L'\\', L'/');

    // "\\server\share\x" arrives here as "//server/share/x" and gives the host "server" and the
    // path "/share/x". A bare "\\server" has no further slash: the path stays null, thus absent,
    // and all of `rest` is the host.
    if (text.starts_with(L"//")) {
        const std::wstring_view rest = std::wstring_view(text).substr(2);
        const auto slash = rest.find(L'/');
        const String path = slash == std::wstring_view::npos ? String() : fromWide(rest.substr(slash));
        return make<CURI>(L"file", path, fromWide(rest.substr(0, slash)));
    }
    // The host is empty, not null: `CURI` takes a null host as absent and would build no
    // authority.
    if (startsWithDrive(text))
        return make<CURI>(L"file", fromWide(L'/' + text), String::empty());
    return make<CURI>(String(), fromWide(text));
}

bool CPathes::isRelative(const String& path) const {
    return PathIsRelativeW(WideText(path).c_str()) == TRUE;
}

String CPathes::getSeparator() const {
    return L"\\";
}

std::wstring toLiteralPath(std::wstring_view path) {
    // For "C:\a.\b.txt" the part to probe is "C:\a.". If that name exists as written, the whole
    // path gets the prefix. If not, the path stays plain and Windows trims it as usual.
    const std::wstring_view literalPart = upToTrimmableName(path);
    const bool isLiteral =
        !literalPart.empty() && GetFileAttributesW(withLongPathPrefix(literalPart).c_str()) != INVALID_FILE_ATTRIBUTES;
    return isLiteral ? withLongPathPrefix(path) : std::wstring(path);
}

bool CPathes::exists(const IURI* uri) const {
    String path;
    try {
        // A URI that no path can be made for counts as a file that does not exist, so this
        // `CError` does not reach the caller.
        path = toNativePath(uri, false);
    } catch (const CError&) {
        return false;
    }
    const DWORD sharing = FILE_SHARE_READ | FILE_SHARE_WRITE | (isWindowsNT() ? FILE_SHARE_DELETE : 0);
    // Access 0 asks for neither reading nor writing, so a file that another process has locked for
    // itself is still found. A folder fails to open, since that would take
    // `FILE_FLAG_BACKUP_SEMANTICS`.
    const FileHandle file(CreateFileW(toLiteralPath(WideText(path).view()).c_str(), 0, sharing, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    return static_cast<bool>(file);
}

bool CPathes::isValidFileName(const String& name, String& invalidCharacters) const {
    constexpr std::wstring_view kInvalid = LR"("*/:<>?\|)";
    const WideText wide(name);
    if (wide.view().find_first_of(kInvalid) == std::wstring_view::npos)
        return true;

    // What the caller's list already holds is kept, and a character is listed as often as it
    // occurs: "a?b?" appends "?, ?". A valid name has returned above and leaves the list
    // untouched.
    std::wstring list(WideText(invalidCharacters).view());
    for (const wchar_t ch : wide.view()) {
        if (kInvalid.find(ch) != std::wstring_view::npos)
            list.append(list.empty() ? L"" : L", ") += ch;
    }
    invalidCharacters = fromWide(list);
    return false;
}

bool CPathes::isInside(const IURI* uri, const IURI* folder) const {
    if (uri->isRelative() || folder->isRelative() || uri->getScheme() != folder->getScheme())
        return false;
    const String path = uri->getRawPath();
    const String folderPath = folder->getRawPath();
    // The "/" at the folder's end keeps neighbours out: "/C:/a/" holds "/C:/a/b" but not "/C:/ab".
    // Without that "/", only the same path matches.
    return folder->isDirectory() ? path->startsWithNoCase(folderPath.get()) : path->equalsNoCase(folderPath.get());
}

String CPathes::expandEnvironmentStrings(const String& text) const {
    const WideText source(text);
    std::wstring result(MAX_PATH, L'\0');
    const DWORD error = queryBuffer(result, [&](wchar_t* data, DWORD& count) -> DWORD {
        // The count returned includes the closing zero, and 0 means failure. A result "xy" counts
        // 3, which is why the check below expects one character less than the size, and why the
        // last one is removed.
        count = ExpandEnvironmentStringsW(source.c_str(), data, count);
        return count != 0 ? ERROR_SUCCESS : ERROR_INVALID_DATA;
    });
    // Beyond its limit the system cuts the text and still counts all of it, so the count and the text disagree.
    if (error != ERROR_SUCCESS || result.empty() || std::wcslen(result.c_str()) != result.size() - 1)
        throw CError(L"error expanding environmental string");
    result.pop_back();
    return fromWide(result);
}

String CPathes::unexpandEnvironmentStrings(const String& text) const {
    const WideText source(text);
    // The function cannot tell the size it needs, but it adds no more than one variable's name.
    std::wstring result(source.view().size() + MAX_PATH, L'\0');
    if (!PathUnExpandEnvStringsW(source.c_str(), result.data(), static_cast<UINT>(result.size())))
        throw CError(L"error unexpanding environmental string");
    // Read up to the zero, because the buffer is longer than the text.
    return String::copyOf(result.c_str());
}

} // namespace vimo::win32
