#include "system/CWindowTimer.h"

#include "core/errors/IStringLocalizer.h"
#include "core/errors/ObjectErrors.h"
#include "system/CMessageWindowClass.h"

namespace vimo::win32 {

namespace {

constexpr UINT_PTR kTimerId = 17;

} // namespace

CWindowTimer::CWindowTimer(HWND parent, int intervalMs) : CMessageWindow(parent) {
    setInterval(intervalMs);
}

// Queued ticks die with the window. Looking for them would deliver sent messages, perhaps under the loader lock.
CWindowTimer::~CWindowTimer() {
    killTimer();
}

void CWindowTimer::setInterval(int intervalMs) {
    if (intervalMs < 0)
        throw CInvalidArgError(
            localize(L"vimo.win32.CWindowTimer.IntervalGEZero", L"window timer intervals have to be >=0"));
    m_intervalMs = intervalMs;
    if (m_timerId != 0)
        start();
}

void CWindowTimer::start() {
    stop();
    // Without a window, SetTimer would give the calling thread a timer.
    if (const HWND window = getHandle())
        m_timerId = SetTimer(window, kTimerId, static_cast<UINT>(m_intervalMs), nullptr) ? kTimerId : 0;
}

void CWindowTimer::stop() {
    killTimer();
    discardQueuedTicks();
}

LRESULT CWindowTimer::windowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_TIMER)
        return CMessageWindow::windowProc(message, wParam, lParam);
    if (wParam != 0 && wParam == m_timerId) {
        discardQueuedTicks();
        m_timerListeners.forEachReversed([this](ITimerListener* listener) { listener->onTimer(this); });
    }
    return 0;
}

void CWindowTimer::killTimer() noexcept {
    const UINT_PTR timerId = m_timerId.exchange(0);
    if (const HWND window = getHandle(); window && timerId != 0)
        KillTimer(window, timerId);
}

void CWindowTimer::discardQueuedTicks() {
    const HWND window = getHandle();
    if (!isWindowOfThisThread(window))
        return;
    MSG message;
    while (PeekMessageW(&message, window, WM_TIMER, WM_TIMER, PM_REMOVE)) {
        // WM_QUIT passes every filter, and is meant for the thread's loop.
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
    }
}

} // namespace vimo::win32
