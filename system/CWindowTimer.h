#pragma once

#include "system/CMessageWindow.h"

#include <atomic>

namespace vimo::win32 {

/// A message window with one timer. Ticks that pile up while its thread is busy count as one.
class CWindowTimer final : public CMessageWindow {
public:
    class ITimerListener : public virtual IBase {
    public:
        virtual void onTimer(CWindowTimer* timer) = 0;
    };

    /// The timer is not started. An interval of 0 is one that is set later.
    explicit CWindowTimer(HWND parent, int intervalMs = 0);
    ~CWindowTimer() override;

    /// A running timer starts over. 0 is the shortest interval that Windows has; less throws `CInvalidArgError`.
    void setInterval(int intervalMs);

    /// If Windows has no timer to give, this one just does not run.
    void start();

    /// No tick arrives afterwards, not even one that was already queued.
    void stop();

    using CMessageWindow::addListener;
    using CMessageWindow::removeListener;

    /// Keeps no reference. The newest listener is called first.
    void addListener(ITimerListener* listener) { m_timerListeners.addFrail(listener); }
    bool removeListener(ITimerListener* listener) { return m_timerListeners.remove(listener); }

private:
    LRESULT windowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void killTimer() noexcept;
    void discardQueuedTicks();

    int m_intervalMs = 0;

    /// 0 while the timer does not run. The owner may change the interval from another thread.
    std::atomic<UINT_PTR> m_timerId = 0;
    TFrailArray<ITimerListener> m_timerListeners;
};

} // namespace vimo::win32
