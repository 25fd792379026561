#include "filesystem/icons/IconURIs.h"

#include "data/uri/IPathes.h"
#include "filesystem/icons/CWin32IconHandleURI.h"
#include "strings/CStringFormat.h"
#include "strings/Numbers.h"

namespace vimo::win32 {

P<IURI> makeSystemIconURI(int index) {
    return make<CURI>(formatString("%s:%d", kSystemIconScheme, index));
}

P<IURI> makeIconFileURI(const String& iconFile, int index) {
    const P<IURI> file = getURIFromNativePath(iconFile);
    return make<CURI>(kIconFileScheme, file->getPath(), file->getHost(), String(), String(), String(),
                      intToString(index));
}

P<IURI> makeResourceIconURI(const String& location) {
    const P<IURI> file = getURIFromNativePath(location);
    return make<CURI>(kResourceIconScheme, file->getPath(), file->getHost()->isEmpty() ? String() : file->getHost());
}

P<IURI> makeIconHandleURI(HICON handle) {
    IconHandle owner(handle);
    return make<CWin32IconHandleURI>(std::move(owner));
}

} // namespace vimo::win32
