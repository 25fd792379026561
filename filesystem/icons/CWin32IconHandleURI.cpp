/*
 * Writes the handle's number into the URI text and keeps the icon itself in `m_handle`, which is
 * copied whenever a second owner appears.
 */
#include "filesystem/icons/CWin32IconHandleURI.h"

#include "filesystem/icons/IconURIs.h"
#include "strings/WideText.h"

#include <cstdint>
#include <utility>

namespace vimo::win32 {

CWin32IconHandleURI::CWin32IconHandleURI(IconHandle handle)
    : CURI(kIconHandleScheme, fromWide(L'/' + std::to_wstring(reinterpret_cast<std::uintptr_t>(handle.get())))),
      m_handle(std::move(handle)) {}

CWin32IconHandleURI::CWin32IconHandleURI(const CWin32IconHandleURI& other)
    : CURI(other), m_handle(CopyIcon(other.m_handle.get())) {}

P<IURI> CWin32IconHandleURI::clone() const {
    return make<CWin32IconHandleURI>(*this);
}

IconHandle CWin32IconHandleURI::takeHandle() const noexcept {
    // The copy is made before the exchange, so the caller gets the original handle.
    return std::exchange(m_handle, IconHandle(CopyIcon(m_handle.get())));
}

} // namespace vimo::win32
