#pragma once

#include "core/win32/Windows.h"

#include <exception>

namespace vimo::win32 {

/// Takes messages from the calling thread's queue, and carries the exceptions of this module's window procedures past
/// the frames of Windows, through which none may unwind. A pump lives on the stack; pumps nest, and the innermost one
/// carries.
///
/// Other modules' pumps are invisible here, even those of another copy of this library: to this one they are a host.
class CMessagePump {
public:
    CMessagePump();
    ~CMessagePump();

    CMessagePump(const CMessagePump&) = delete;
    CMessagePump& operator=(const CMessagePump&) = delete;

    /// Both remove one message, WM_QUIT included, and give false without one. Meanwhile Windows delivers what other
    /// threads have sent; if that raises an exception, the wait ends with a WM_NULL.
    bool wait(MSG& message) noexcept;
    bool peek(MSG& message) noexcept;

    void dispatch(const MSG& message) noexcept;

    /// Throws what a window procedure has raised since the last call, if anything.
    void throwCarried();

    /// For the `catch (...)` of a window procedure. The exception is logged if the thread has no pump, or if that
    /// carries an earlier one.
    static void carryCurrentException() noexcept;

    /// Whether the calling thread's innermost pump is dispatching a message of that window.
    static bool isDispatchingTo(HWND window);

private:
    const DWORD m_slot;
    CMessagePump* const m_outer;
    std::exception_ptr m_carried;
    HWND m_target = nullptr;
    bool m_waiting = false;
};

} // namespace vimo::win32
