#include "core/threading/CThreadManager.h"

#include "core/threading/CThreadImpl.h"
#include "core/win32/Handles.h"

#include <limits>
#include <tlhelp32.h>

namespace vimo::win32 {

namespace {

/// 0 when Windows does not tell.
std::uint64_t getCreationTime(DWORD threadId) {
    const KernelHandle thread(OpenThread(THREAD_QUERY_INFORMATION, FALSE, threadId));
    FILETIME creation{}, exit{}, kernel{}, user{};
    if (!thread || !GetThreadTimes(thread.get(), &creation, &exit, &kernel, &user))
        return 0;
    return std::uint64_t{creation.dwHighDateTime} << 32 | creation.dwLowDateTime;
}

/// 0 when no thread of the process can be examined.
DWORD findEarliestThread() {
    const FileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    if (!snapshot)
        return 0;

    DWORD earliestThread = 0;
    std::uint64_t earliestTime = std::numeric_limits<std::uint64_t>::max();
    THREADENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Thread32First(snapshot.get(), &entry); more; more = Thread32Next(snapshot.get(), &entry)) {
        if (entry.th32OwnerProcessID != GetCurrentProcessId())
            continue;
        const std::uint64_t time = getCreationTime(entry.th32ThreadID);
        if (time != 0 && time < earliestTime) {
            earliestTime = time;
            earliestThread = entry.th32ThreadID;
        }
    }
    return earliestThread;
}

} // namespace

P<IThread> CThreadManager::createThread(const ThreadCallback& callback) {
    return make<CThreadImpl>(callback);
}

void CThreadManager::yield(bool pause) {
    SleepEx(pause ? 1 : 0, /*bAlertable=*/TRUE);
}

void CThreadManager::sleep(int milliseconds) {
    SleepEx(static_cast<DWORD>(milliseconds), /*bAlertable=*/FALSE);
}

std::uint64_t CThreadManager::getCurrentThreadId() const {
    return GetCurrentThreadId();
}

bool CThreadManager::isMainThread() const {
    if (m_mainThreadId == 0)
        m_mainThreadId = findEarliestThread();
    return getCurrentThreadId() == m_mainThreadId;
}

} // namespace vimo::win32
