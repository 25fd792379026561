#pragma once

#include "core/object/CObject.h"
#include "core/threading/IMutex.h"
#include "core/win32/Windows.h"

namespace vimo::win32 {

/// The process-local mutex: a critical section.
class CMutexImpl final : public CObject, public IMutex {
public:
    CMutexImpl() { InitializeCriticalSection(&m_section); }
    ~CMutexImpl() override { DeleteCriticalSection(&m_section); }

    CMutexImpl(const CMutexImpl&) = delete;
    CMutexImpl& operator=(const CMutexImpl&) = delete;

    void lock() override { EnterCriticalSection(&m_section); }
    void unlock() override { LeaveCriticalSection(&m_section); }
    bool tryLock(int /*milliseconds*/) override { return TryEnterCriticalSection(&m_section) != FALSE; }

private:
    CRITICAL_SECTION m_section{};
};

} // namespace vimo::win32
