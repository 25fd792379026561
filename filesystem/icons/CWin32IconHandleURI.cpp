#include "filesystem/icons/CWin32IconHandleURI.h"

#include "filesystem/icons/IconURIs.h"
#include "strings/WideText.h"

#include <cstdint>

namespace vimo::win32 {

CWin32IconHandleURI::CWin32IconHandleURI(IconHandle handle)
    : CURI(kIconHandleScheme, fromWide(L'/' + std::to_wstring(reinterpret_cast<std::uintptr_t>(handle.get())))),
      m_handle(std::move(handle)) {}

} // namespace vimo::win32
