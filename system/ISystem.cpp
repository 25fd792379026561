#include "system/ISystem.h"

namespace vimo {

String getSystemPathFromURI(const IURI* uri, bool otherAsText) {
    return getGlobalObject<ISystem>()->toNativePath(uri, otherAsText);
}

P<IURI> getSystemURIFromPath(const String& path) {
    return getGlobalObject<ISystem>()->fromNativePath(path);
}

} // namespace vimo
