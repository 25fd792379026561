#pragma once

#include "system/CWindowTimer.h"
#include "system/IWorker.h"
#include "system/WorkLoop.h"

#include <functional>
#include <string>
#include <vector>

namespace vimo::test {

/// Plays every role that the work loop calls, by calling one function.
class CCallback final : public CObject,
                        public IWorker,
                        public IAction,
                        public IWorkLoopListener,
                        public win32::CWindowTimer::ITimerListener,
                        public win32::CMessageWindow::IMessageListener {
public:
    /// The only message that it reacts to.
    static constexpr UINT kMessage = WM_APP + 1;

    explicit CCallback(
        std::function<void()> function = [] {}, int interval = 0)
        : interval(interval), m_function(std::move(function)) {}

    void work() override { m_function(); }
    void execute() override { m_function(); }
    void onWorkLoop() override { m_function(); }
    void onTimer(win32::CWindowTimer*) override { m_function(); }
    void onMessage(UINT message, WPARAM, LPARAM) override {
        if (message == kMessage)
            m_function();
    }

    int getInterval() const override { return interval; }
    void addManager(IWorkerManager*) override { ++managers; }
    bool removeManager(IWorkerManager*) override { return managers-- > 0; }

    int interval;
    int managers = 0;

private:
    std::function<void()> m_function;
};

/// A callback that appends its name to a journal.
inline P<CCallback> makeNoting(std::string& journal, const char* name) {
    return make<CCallback>([&journal, name] { journal += name; });
}

/// A message window with one listener.
struct ListeningWindow {
    explicit ListeningWindow(std::function<void()> function) : listener(make<CCallback>(std::move(function))) {
        window->addListener(listener.get());
    }

    void post() const { window->postMessage(CCallback::kMessage, 0, 0); }

    const P<CCallback> listener;
    const P<win32::CMessageWindow> window = make<win32::CMessageWindow>(nullptr);
};

/// A host's message loop, which knows nothing of the library. False if it has to give up.
inline bool pumpAsHostUntil(const std::function<bool()>& done) {
    constexpr DWORD kPatienceMs = 30'000;
    for (const DWORD start = GetTickCount(); !done();) {
        if (GetTickCount() - start > kPatienceMs)
            return false;
        if (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        else
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

/// The exit code of a WM_QUIT that is waiting, or -1. It empties the queue.
inline int takeQuitCode() {
    int code = -1;
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
        if (message.message == WM_QUIT)
            code = static_cast<int>(message.wParam);
    }
    return code;
}

/// The message windows that a module has in this process.
inline std::vector<HWND> findWindowsOf(HMODULE module) {
    std::vector<HWND> windows;
    HWND window = nullptr;
    while ((window = FindWindowExW(nullptr, window, L"vimo.win32.CMessageWindow.WindowClass", nullptr))) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process == GetCurrentProcessId() &&
            GetWindowLongPtrW(window, GWLP_HINSTANCE) == reinterpret_cast<LONG_PTR>(module))
            windows.push_back(window);
    }
    return windows;
}

} // namespace vimo::test
