#pragma once

#include "core/object/PFrail.h"
#include "core/threading/CThreadLocalStorageManager.h"
#include "core/threading/ISignal.h"
#include "core/threading/IThread.h"
#include "core/win32/Handles.h"

namespace vimo::win32 {

/// A Windows thread. It holds a reference to this object while it runs.
class CThreadImpl final : public CObject, public IThread {
public:
    /// Starts the thread.
    explicit CThreadImpl(const ThreadCallback& callback);

    void join(int milliseconds) override;
    void setPriority(int level) override;
    std::uint64_t getThreadId() const override { return m_threadId; }

private:
    static unsigned __stdcall threadEntry(void* thread) noexcept;

    const P<CThreadLocalStorageManager> m_tlsManager;
    const P<ISignal> m_finished;
    /// What the callback named: the object to keep alive, with or without a reference, and what to call.
    const PFrail<IBase> m_keepAlive;
    const ThreadCallback::Function m_function;
    CObject* const m_object;
    KernelHandle m_handle;
    unsigned m_threadId = 0;
};

} // namespace vimo::win32
