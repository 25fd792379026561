#include "system/CService.h"

#include "core/win32/SystemCalls.h"
#include "strings/CStringFormat.h"
#include "strings/WideText.h"

#include <algorithm>
#include <span>
#include <vector>

namespace vimo::win32 {

namespace {

constexpr DWORD kTimeoutMs = 30'000;
constexpr DWORD kShortestPauseMs = 1'000;
constexpr DWORD kLongestPauseMs = 10'000;

template <class... Args>
void trace(const wchar_t* format, const Args&... args) {
    outputDebugString(WideText(formatString(format, args...)).c_str());
}

bool queryStatus(SC_HANDLE service, SERVICE_STATUS_PROCESS& status) {
    DWORD needed = 0;
    return QueryServiceStatusEx(service, SC_STATUS_PROCESS_INFO, reinterpret_cast<BYTE*>(&status), sizeof status,
                                &needed);
}

bool isSettled(ServiceState state) {
    return state == ServiceState::Stopped || state == ServiceState::Running || state == ServiceState::Paused;
}

bool stopDependent(SC_HANDLE manager, const wchar_t* name, DWORD startTime) {
    const ServiceHandle service(OpenServiceW(manager, name, SERVICE_STOP | SERVICE_QUERY_STATUS));
    SERVICE_STATUS reply{};
    if (!service || !ControlService(service.get(), SERVICE_CONTROL_STOP, &reply))
        return false;

    SERVICE_STATUS_PROCESS status{};
    status.dwCurrentState = reply.dwCurrentState;
    status.dwWaitHint = reply.dwWaitHint;
    while (status.dwCurrentState != SERVICE_STOPPED) {
        // The hint is the service's to give: it must make this loop neither spin nor sleep for days.
        Sleep(std::clamp<DWORD>(status.dwWaitHint, 1, kLongestPauseMs));
        if (!queryStatus(service.get(), status))
            return false;
        if (status.dwCurrentState != SERVICE_STOPPED && GetTickCount() - startTime > kTimeoutMs)
            return false;
    }
    return true;
}

/// Gives up at the first that does not stop; Windows then refuses to stop the service itself, and says why.
void stopDependents(SC_HANDLE manager, SC_HANDLE service) {
    const DWORD startTime = GetTickCount();
    DWORD bytes = 0;
    DWORD count = 0;
    if (EnumDependentServicesW(service, SERVICE_ACTIVE, nullptr, 0, &bytes, &count) ||
        GetLastError() != ERROR_MORE_DATA)
        return;

    // The names follow the entries in the same buffer.
    std::vector<ENUM_SERVICE_STATUSW> buffer(bytes / sizeof(ENUM_SERVICE_STATUSW) + 1);
    if (!EnumDependentServicesW(service, SERVICE_ACTIVE, buffer.data(), bytes, &bytes, &count))
        return;
    for (const ENUM_SERVICE_STATUSW& dependent : std::span(buffer).first(count)) {
        if (!stopDependent(manager, dependent.lpServiceName, startTime))
            return;
    }
}

} // namespace

template <class... Args>
bool CService::fail(DWORD error, const wchar_t* format, const Args&... args) {
    m_lastError = error;
    trace(format, args...);
    return false;
}

bool CService::Start() {
    const ServiceState initial = getState(/*wait=*/true, kTimeoutMs);
    if (initial == ServiceState::Running)
        return true;
    if (initial == ServiceState::Paused && !Stop())
        return false;

    const auto [manager, service] = connectForControl();
    if (!service)
        return false;
    const ServiceState state = GetRealServiceState(service.get(), /*noWait=*/true, kTimeoutMs);
    if (state == ServiceState::Unknown)
        return false;
    if (state != ServiceState::Stopped)
        return fail(ERROR_SERVICE_ALREADY_RUNNING, L"CService::Start (%s) -> service already running\n", m_name);
    if (!StartServiceW(service.get(), 0, nullptr)) {
        const DWORD error = GetLastError();
        return fail(error, L"CService::Start (%s) -> can not start (%d)\n", m_name, error);
    }
    return awaitState(service.get(), ServiceState::Running, L"CService::Start (%s) -> success\n",
                      L"CService::Start (%s) -> start wait timeout\n");
}

bool CService::Stop() {
    if (getState(/*wait=*/true, kTimeoutMs) == ServiceState::Stopped)
        return true;

    const auto [manager, service] = connectForControl();
    if (!service)
        return false;
    stopDependents(manager.get(), service.get());
    if (SERVICE_STATUS reply{}; !ControlService(service.get(), SERVICE_CONTROL_STOP, &reply)) {
        const DWORD error = GetLastError();
        return fail(error, L"CService::Stop (%s) -> can not stop (%d)\n", m_name, error);
    }
    return awaitState(service.get(), ServiceState::Stopped, L"CService::Stop (%s) -> success\n",
                      L"CService::Stop (%s) -> stop wait timeout\n");
}

ServiceState CService::getState(bool wait, unsigned timeoutMs) {
    const auto [manager, service] = connect(L"getState", SC_MANAGER_CONNECT, SERVICE_QUERY_STATUS);
    if (!service)
        return ServiceState::Unknown;
    const ServiceState state = GetRealServiceState(service.get(), !wait, timeoutMs);
    trace(L"CService::getState (%s) -> Returned: %d\n", m_name, static_cast<int>(state));
    return state;
}

TriState CService::isStarted() {
    const TriState stopped = isStopped();
    if (stopped == TriState::Unknown)
        return stopped;
    return stopped == TriState::Yes ? TriState::No : TriState::Yes;
}

TriState CService::isStopped() {
    const ServiceState state = getState(/*wait=*/false, kTimeoutMs);
    if (state == ServiceState::Unknown)
        return TriState::Unknown;
    return state == ServiceState::Stopped ? TriState::Yes : TriState::No;
}

CService::Connection CService::connect(const wchar_t* operation, DWORD managerAccess, DWORD serviceAccess) {
    const WideText name(m_name);
    Connection connection;
    connection.manager.reset(OpenSCManagerW(nullptr, nullptr, managerAccess));
    if (connection.manager)
        connection.service.reset(OpenServiceW(connection.manager.get(), name.c_str(), serviceAccess));
    if (!connection.service) {
        const DWORD error = GetLastError();
        fail(error, L"CService::%s -> %s failed (%d)\n", operation,
             connection.manager ? L"OpenService" : L"OpenSCManager", error);
    }
    return connection;
}

CService::Connection CService::connectForControl() {
    return connect(L"Start", SC_MANAGER_ALL_ACCESS, SERVICE_ALL_ACCESS);
}

ServiceState CService::GetRealServiceState(SC_HANDLE service, bool noWait, DWORD timeoutMs) {
    const DWORD startTime = GetTickCount();
    if (!service || static_cast<HANDLE>(service) == INVALID_HANDLE_VALUE) {
        fail(ERROR_INVALID_HANDLE, L"CService::GetRealServiceState -> invalid service handle\n");
        return ServiceState::Unknown;
    }

    for (bool hasSlept = false;; hasSlept = true) {
        SERVICE_STATUS_PROCESS status{};
        if (!queryStatus(service, status)) {
            const DWORD error = GetLastError();
            fail(error, L"CService::GetRealServiceState -> QueryServiceStatusEx failed (%d)\n", error);
            return ServiceState::Unknown;
        }
        const auto state = static_cast<ServiceState>(status.dwCurrentState);
        if (hasSlept && GetTickCount() - startTime > std::max(timeoutMs, kShortestPauseMs)) {
            fail(ERROR_SERVICE_REQUEST_TIMEOUT,
                 L"CService::GetRealServiceState -> QueryServiceStatusEx timed out (%d)\n",
                 ERROR_SERVICE_REQUEST_TIMEOUT);
            return state;
        }
        if (noWait || isSettled(state))
            return state;
        Sleep(std::clamp(status.dwWaitHint / 10, kShortestPauseMs, kLongestPauseMs));
    }
}

bool CService::awaitState(SC_HANDLE service, ServiceState goal, const wchar_t* successFormat,
                          const wchar_t* timeoutFormat) {
    if (GetRealServiceState(service, /*noWait=*/false, kTimeoutMs) != goal)
        return fail(ERROR_SERVICE_REQUEST_TIMEOUT, timeoutFormat, m_name);
    trace(successFormat, m_name);
    return true;
}

} // namespace vimo::win32
