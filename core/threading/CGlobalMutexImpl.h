#pragma once

#include "core/object/CObject.h"
#include "core/threading/IMutex.h"
#include "core/win32/Handles.h"
#include "strings/String.h"

namespace vimo::win32 {

/// The system-wide mutex: a named Windows mutex. One that a thread abandoned by ending is taken over without an error.
class CGlobalMutexImpl final : public CObject, public IMutex {
public:
    /// Creates or opens the mutex; throws `CException` when Windows refuses.
    explicit CGlobalMutexImpl(const String& name);

    /// Throws `CException` when the wait fails.
    void lock() override;
    void unlock() override;
    bool tryLock(int milliseconds) override;

private:
    bool acquire(DWORD milliseconds) noexcept;

    const String m_name;
    const KernelHandle m_handle;
};

} // namespace vimo::win32
