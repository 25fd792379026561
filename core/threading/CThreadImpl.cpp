#include "core/threading/CThreadImpl.h"

#include "core/errors/CException.h"
#include "core/errors/ObjectErrors.h"
#include "core/errors/Win32Errors.h"
#include "core/log/ILogManager.h"

#include <process.h>

namespace vimo::win32 {

namespace {

int toWindowsPriority(int level) {
    static constexpr int kPriorities[] = {
        THREAD_PRIORITY_IDLE,         THREAD_PRIORITY_LOWEST,  THREAD_PRIORITY_BELOW_NORMAL, THREAD_PRIORITY_NORMAL,
        THREAD_PRIORITY_ABOVE_NORMAL, THREAD_PRIORITY_HIGHEST, THREAD_PRIORITY_TIME_CRITICAL};
    const auto index = static_cast<std::size_t>(level);
    return index < std::size(kPriorities) ? kPriorities[index] : THREAD_PRIORITY_NORMAL;
}

} // namespace

CThreadImpl::CThreadImpl(const ThreadCallback& callback)
    : m_tlsManager(getGlobalObject<CThreadLocalStorageManager>()),
      m_finished(getGlobalObject<ISignalFactory>()->createSignal()),
      m_keepAlive(callback.keepAlive, callback.holdsReference), m_function(callback.function),
      m_object(callback.object) {
    // The new thread would call through the null pointer, in the host's process.
    if (!callback.function || !callback.object)
        throw CInvalidArgError(L"callback", L"IThreadManager::createThread");
    addRef();
    // The run-time library can fail without calling Windows.
    SetLastError(ERROR_SUCCESS);
    m_handle.reset(reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, &threadEntry, this, 0, &m_threadId)));
    if (m_handle)
        return;

    const DWORD error = GetLastError();
    release();
    if (error == ERROR_SUCCESS)
        throw CError("Error creating thread.");
    throwWin32Error(error, L"Error creating thread (%ERRORDESC%).");
}

unsigned __stdcall CThreadImpl::threadEntry(void* thread) noexcept {
    const auto self = P<CThreadImpl>::adopt(static_cast<CThreadImpl*>(thread));
    try {
        (self->m_object->*self->m_function)();
    } catch (...) {
        logCurrentException(L"vimo.thread");
    }
    self->m_tlsManager->removeThread(CThreadLocalStorageManager::kCallingThread);
    self->m_finished->set();
    return 0;
}

void CThreadImpl::join(int milliseconds) {
    if (!m_finished->wait(milliseconds == kNoTimeout ? ISignal::kWaitForever : milliseconds))
        throw CError("timeout for thread join reached");
}

void CThreadImpl::setPriority(int level) {
    if (!SetThreadPriority(m_handle.get(), toWindowsPriority(level)))
        throw CError("Error setting thread priority");
}

} // namespace vimo::win32
