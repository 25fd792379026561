/*
 * Forwards the free functions to the one global `IPathes`, and tells by the scheme which URIs
 * stand for native paths.
 */
#include "data/uri/IPathes.h"

namespace vimo {

String getPathFromURI(const IURI* uri, bool otherAsText) {
    return getGlobalObject<IPathes>()->toNativePath(uri, otherAsText);
}

P<IURI> getURIFromNativePath(const String& path) {
    return getGlobalObject<IPathes>()->fromNativePath(path);
}

bool isFileURI(const IURI* uri) {
    return !uri->hasScheme() || uri->hasScheme(L"file");
}

} // namespace vimo
