#include "core/threading/CGlobalMutexImpl.h"

#include "core/errors/CException.h"
#include "strings/WideText.h"

namespace vimo::win32 {

CGlobalMutexImpl::CGlobalMutexImpl(const String& name)
    : m_name(name), m_handle(CreateMutexW(nullptr, FALSE, WideText(name).c_str())) {
    if (!m_handle)
        throw CException(String(L"Error createing global mutex ") + m_name);
}

void CGlobalMutexImpl::lock() {
    if (!acquire(INFINITE))
        throw CException(String(L"Error locking global mutex ") + m_name);
}

void CGlobalMutexImpl::unlock() {
    ReleaseMutex(m_handle.get());
}

bool CGlobalMutexImpl::tryLock(int milliseconds) {
    return acquire(static_cast<DWORD>(milliseconds));
}

bool CGlobalMutexImpl::acquire(DWORD milliseconds) noexcept {
    DWORD result = WaitForSingleObject(m_handle.get(), milliseconds);
    if (result == WAIT_ABANDONED) {
        ReleaseMutex(m_handle.get());
        result = WaitForSingleObject(m_handle.get(), milliseconds);
    }
    return result == WAIT_OBJECT_0;
}

} // namespace vimo::win32
