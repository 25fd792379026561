#include "filesystem/ItemURIs.h"

#include "data/uri/CURI.h"
#include "data/uri/IPathes.h"
#include "data/uri/URIText.h"
#include "filesystem/disk/DiskItems.h"
#include "strings/WideText.h"

namespace vimo {
namespace {

bool haveSameOrigin(const IURI* first, const IURI* second) {
    return first->getScheme()->equalsNoCase(second->getScheme().get()) &&
           first->getAuthority()->equalsNoCase(second->getAuthority().get());
}

/// Windows takes any run of "/" and "\" for one separator, before it looks at "..". A leading run has a meaning.
String withSingleSlashes(const String& path) {
    const WideText wide(path);
    std::wstring result;
    for (const wchar_t ch : wide.view()) {
        if (ch != L'/' && ch != L'\\')
            result += ch;
        else if (!result.ends_with(L'/') || result.find_first_not_of(L'/') == result.npos)
            result += L'/';
    }
    return fromWide(result);
}

/// The path as a file system reads it, with a final "/".
String effectivePath(const IURI* uri) {
    String path = isFileURI(uri) ? withSingleSlashes(uri->getPath()) : uri->getPath();
    if (!path->endsWith(L"/"))
        path += L"/";
    normalizePath(path);
    return path;
}

} // namespace

bool hasFileForm(const IURI* uri) {
    return !uri->isEmpty() && !uri->isDirectory();
}

P<IURI> toFolderForm(const IURI* uri) {
    if (uri->isDirectory())
        return uri->clone();
    return make<CURI>(uri->getScheme(), uri->getPath() + L"/", uri->getHost(), uri->getPortString(), uri->getUserInfo(),
                      uri->getQuery(), uri->getFragment());
}

P<IURI> getChildURI(const IURI* folder, const String& name) {
    P<IURI> child = make<CURI>(String(), name);
    child->resolve(toFolderForm(folder).get());
    return child;
}

bool isWithinFolder(const IURI* item, const IURI* folder) {
    const String itemPath = effectivePath(item);
    const String folderPath = effectivePath(folder);
    // Normalising leaves a ".." that climbs above the root.
    return haveSameOrigin(item, folder) && itemPath->startsWithNoCase(folderPath.get()) &&
           !itemPath->startsWith(L"../", folderPath->getLength());
}

bool foldersOverlap(const IURI* first, const IURI* second) {
    if (isWithinFolder(first, second) || isWithinFolder(second, first))
        return true;
    if (!isFileURI(first) || !isFileURI(second))
        return false;
    const std::wstring firstPath = win32::getNativePath(first);
    const std::wstring secondPath = win32::getNativePath(second);
    return win32::liesWithin(firstPath, secondPath) || win32::liesWithin(secondPath, firstPath);
}

bool isSameFile(const IURI* first, const IURI* second) {
    if (haveSameOrigin(first, second) && first->getPath() == second->getPath() &&
        first->getQuery() == second->getQuery() && first->getFragment() == second->getFragment())
        return true;
    return isFileURI(first) && isFileURI(second) &&
           win32::isSameItem(win32::getNativePath(first), win32::getNativePath(second));
}

} // namespace vimo
