#include "core/win32/SizedQuery.h"
#include "strings/WideText.h"
#include "system/CService.h"
#include "tests/support/ImportPatch.h"
#include "tests/support/TestText.h"

#include <gmock/gmock.h>

#include <list>

namespace vimo::test {
namespace {

using namespace win32;
using testing::Contains;
using testing::ElementsAre;

struct Service : testing::Test {
    std::vector<std::string> lines;
    ImportPatch<OutputDebugStringW> debugger{[this](LPCWSTR line) { lines.push_back(utf8(line)); }};
};

TEST_F(Service, StartsQueriesAndStopsARealOne) {
    const std::wstring name = L"vimo test " + std::to_wstring(GetCurrentProcessId());
    CService service(fromWide(name));
    EXPECT_EQ(service.isStopped(), TriState::Unknown);
    EXPECT_FALSE(service.Start());
    EXPECT_EQ(service.getLastError(), DWORD{ERROR_SERVICE_DOES_NOT_EXIST});
    EXPECT_EQ(lines.front(), "CService::getState -> OpenService failed (1060)\n");
    EXPECT_EQ(lines.back(), "CService::Start -> OpenService failed (1060)\n");

    const std::wstring self = *queryText([](wchar_t* path, DWORD size) { return GetModuleFileNameW({}, path, size); });
    const std::wstring program = L'"' + self.substr(0, self.rfind(L'\\')) + L"\\idle_service.exe\"";
    const ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
    const ServiceHandle installed(CreateServiceW(manager.get(), name.c_str(), nullptr, SERVICE_ALL_ACCESS,
                                                 SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START, SERVICE_ERROR_IGNORE,
                                                 program.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr));
    ASSERT_TRUE(installed) << GetLastError();

    EXPECT_EQ(service.isStarted(), TriState::No);
    EXPECT_TRUE(service.Start()) << lines.back();
    EXPECT_EQ(service.isStarted(), TriState::Yes);
    EXPECT_EQ(service.isStopped(), TriState::No);
    EXPECT_TRUE(service.Stop()) << lines.back();
    EXPECT_EQ(lines.back(), "CService::Stop (" + utf8(name.c_str()) + ") -> success\n");
    EXPECT_EQ(service.isStopped(), TriState::Yes);
    EXPECT_TRUE(DeleteService(installed.get()));
}

/// A service manager whose clock moves only when somebody sleeps. All services but the first depend on the first.
struct SimulatedService : Service {
    static constexpr DWORD kHangs = INFINITE;

    struct Entry {
        std::wstring name;
        DWORD state = SERVICE_RUNNING;
        DWORD takesMs = 2'500;
        DWORD waitHint = 0;
        DWORD pendingSince = 0;
    };

    static Entry& entryOf(SC_HANDLE handle) { return *reinterpret_cast<Entry*>(handle); }

    DWORD getState(Entry& entry) const {
        if (now - entry.pendingSince >= entry.takesMs) {
            if (entry.state == SERVICE_START_PENDING)
                entry.state = SERVICE_RUNNING;
            if (entry.state == SERVICE_STOP_PENDING)
                entry.state = SERVICE_STOPPED;
        }
        return entry.state;
    }

    BOOL command(Entry& entry, const char* what, DWORD state) {
        SetLastError(commandError);
        if (commandError != ERROR_SUCCESS)
            return FALSE;
        commands.push_back(what + utf8(entry.name.c_str()) + " at " + std::to_string(now - kStart));
        entry.state = state;
        entry.pendingSince = now;
        return TRUE;
    }

    ~SimulatedService() override { EXPECT_EQ(openHandles, 0); }

    static constexpr DWORD kStart = 0xFFFF'F000; // The tick count wraps within each test.
    DWORD now = kStart;
    DWORD commandError = ERROR_SUCCESS;
    bool isAdministrator = true;
    int openHandles = 0;
    std::list<Entry> entries{{L"main"}};
    Entry& main = entries.front();
    std::vector<std::string> commands;
    CService service{L"main"};

    ImportPatch<GetTickCount> clock{[this] { return now; }};
    ImportPatch<Sleep> sleep{[this](DWORD duration) { now += duration; }};
    ImportPatch<CloseServiceHandle> close{[this](SC_HANDLE) { return openHandles-- > 0; }};
    ImportPatch<OpenSCManagerW> openManager{[this](LPCWSTR, LPCWSTR, DWORD access) -> SC_HANDLE {
        SetLastError(ERROR_ACCESS_DENIED);
        if (!isAdministrator && access != SC_MANAGER_CONNECT)
            return nullptr;
        ++openHandles;
        return reinterpret_cast<SC_HANDLE>(this);
    }};
    ImportPatch<OpenServiceW> open{[this](SC_HANDLE, LPCWSTR name, DWORD) {
        ++openHandles;
        return reinterpret_cast<SC_HANDLE>(
            &*std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) { return entry.name == name; }));
    }};
    ImportPatch<QueryServiceStatusEx> query{[this](SC_HANDLE handle, SC_STATUS_TYPE, BYTE* buffer, DWORD, DWORD*) {
        auto& status = *reinterpret_cast<SERVICE_STATUS_PROCESS*>(buffer);
        status.dwCurrentState = getState(entryOf(handle));
        status.dwWaitHint = entryOf(handle).waitHint;
        SetLastError(ERROR_ACCESS_DENIED);
        return status.dwCurrentState != 0;
    }};
    ImportPatch<StartServiceW> start{
        [this](SC_HANDLE handle, auto...) { return command(entryOf(handle), "start ", SERVICE_START_PENDING); }};
    ImportPatch<ControlService> control{[this](SC_HANDLE handle, DWORD, SERVICE_STATUS* reply) {
        reply->dwCurrentState = SERVICE_STOP_PENDING;
        reply->dwWaitHint = entryOf(handle).waitHint;
        return command(entryOf(handle), "stop ", SERVICE_STOP_PENDING);
    }};
    ImportPatch<EnumDependentServicesW> dependents{
        [this](SC_HANDLE, DWORD, ENUM_SERVICE_STATUSW* buffer, DWORD size, DWORD* needed, DWORD* count) {
            *count = entries.size() - 1;
            *needed = *count * sizeof *buffer;
            SetLastError(ERROR_MORE_DATA);
            if (size < *needed)
                return FALSE;
            for (auto entry = std::next(entries.begin()); entry != entries.end(); ++entry)
                buffer++->lpServiceName = entry->name.data();
            return TRUE;
        }};
};

TEST_F(SimulatedService, NeedsNoRightsUnlessThereIsSomethingToDo) {
    isAdministrator = false;
    EXPECT_TRUE(service.Start());
    main.state = SERVICE_STOPPED;
    EXPECT_TRUE(service.Stop());
    EXPECT_THAT(
        lines, ElementsAre("CService::getState (main) -> Returned: 4\n", "CService::getState (main) -> Returned: 1\n"));

    EXPECT_FALSE(service.Start());
    EXPECT_EQ(service.getLastError(), DWORD{ERROR_ACCESS_DENIED});
    EXPECT_EQ(lines.back(), "CService::Start -> OpenSCManager failed (5)\n");
}

TEST_F(SimulatedService, StopsAPausedOneToStartIt) {
    main.state = SERVICE_PAUSED;
    EXPECT_TRUE(service.Start());
    EXPECT_THAT(commands, ElementsAre("stop main at 0", "start main at 3000"));
    EXPECT_EQ(lines.back(), "CService::Start (main) -> success\n");
}

TEST_F(SimulatedService, GivesUpOnOneThatHangs) {
    main = {L"main", SERVICE_STOPPED, kHangs, 3'600'000};
    EXPECT_FALSE(service.Start());
    EXPECT_EQ(now - kStart, 40'000U);
    EXPECT_EQ(service.getLastError(), DWORD{ERROR_SERVICE_REQUEST_TIMEOUT});
    EXPECT_THAT(lines, Contains("CService::GetRealServiceState -> QueryServiceStatusEx timed out (1053)\n"));
    EXPECT_EQ(lines.back(), "CService::Start (main) -> start wait timeout\n");

    EXPECT_FALSE(service.Start());
    EXPECT_EQ(service.getLastError(), DWORD{ERROR_SERVICE_ALREADY_RUNNING});
    EXPECT_EQ(lines.back(), "CService::Start (main) -> service already running\n");
    EXPECT_FALSE(service.Stop());
    EXPECT_EQ(lines.back(), "CService::Stop (main) -> stop wait timeout\n");

    const DWORD before = now;
    EXPECT_EQ(service.getState(false, 30'000), ServiceState::StopPending);
    EXPECT_EQ(now, before);

    // No time-out is shorter than a second, and it has to be exceeded.
    main.waitHint = 0;
    EXPECT_EQ(service.getState(true, 0), ServiceState::StopPending);
    EXPECT_EQ(now - before, 2'000U);
}

TEST_F(SimulatedService, StopsTheDependentsFirstButNotForEver) {
    entries.push_back({L"a", SERVICE_RUNNING, 700, 500});
    entries.push_back({L"b", SERVICE_RUNNING, kHangs, INFINITE});
    entries.push_back({L"c"});
    EXPECT_TRUE(service.Stop());
    EXPECT_THAT(commands, ElementsAre("stop a at 0", "stop b at 1000", "stop main at 31000"));
}

TEST_F(SimulatedService, KeepsTheErrorOfWhatWindowsRefuses) {
    commandError = ERROR_SERVICE_DISABLED;
    EXPECT_FALSE(service.Stop());
    EXPECT_EQ(lines.back(), "CService::Stop (main) -> can not stop (1058)\n");
    main.state = SERVICE_STOPPED;
    EXPECT_FALSE(service.Start());
    EXPECT_EQ(lines.back(), "CService::Start (main) -> can not start (1058)\n");

    main.state = 0;
    EXPECT_FALSE(service.Start());
    EXPECT_EQ(lines.back(), "CService::GetRealServiceState -> QueryServiceStatusEx failed (5)\n");
    EXPECT_EQ(service.getLastError(), DWORD{ERROR_ACCESS_DENIED});
}

} // namespace
} // namespace vimo::test
