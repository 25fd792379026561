#include "core/threading/CSignalImpl.h"

#include "core/errors/Win32Errors.h"

namespace vimo::win32 {

CSignalImpl::CSignalImpl() : m_event(CreateEventW(nullptr, /*bManualReset=*/TRUE, /*bInitialState=*/FALSE, nullptr)) {
    if (!m_event)
        throwLastError(L"Error creating event (%ERRORDESC%).");
}

void CSignalImpl::set() {
    SetEvent(m_event.get());
}

void CSignalImpl::reset() {
    ResetEvent(m_event.get());
}

bool CSignalImpl::wait(std::int64_t milliseconds) const {
    return WaitForSingleObject(m_event.get(), static_cast<DWORD>(milliseconds)) == WAIT_OBJECT_0;
}

} // namespace vimo::win32
