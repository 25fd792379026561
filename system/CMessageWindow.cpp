#include "system/CMessageWindow.h"

#include "core/errors/CException.h"
#include "core/errors/IStringLocalizer.h"
#include "system/CMessagePump.h"
#include "system/CMessageWindowClass.h"

namespace vimo::win32 {

namespace {

CMessageWindow* getObjectOf(HWND window) noexcept {
    return reinterpret_cast<CMessageWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

} // namespace

CMessageWindow::CMessageWindow(HWND parent) : m_window(CMessageWindowClass::createWindow(parent)) {
    if (!m_window)
        throw CError(localize(L"vimo.gui.win32.CreateWindowError", L"Error creating window."));
    SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    setMuted(false);
}

CMessageWindow::~CMessageWindow() {
    if (const HWND window = getHandle())
        CMessageWindowClass::closeWindow(window);
}

HWND CMessageWindow::getHandle() const noexcept {
    // A thread takes its windows with it without a word, and their handles are given out again.
    return isWindowOfThisProcess(m_window) && getObjectOf(m_window) == this ? m_window : nullptr;
}

bool CMessageWindow::postMessage(UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    const HWND window = getHandle();
    return window && PostMessageW(window, message, wParam, lParam);
}

void CMessageWindow::setMuted(bool muted) noexcept {
    if (const HWND window = getHandle())
        CMessageWindowClass::setProcedure(window, muted ? nullptr : route);
}

LRESULT CMessageWindow::windowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    m_listeners.forEachReversed([&](IMessageListener* listener) { listener->onMessage(message, wParam, lParam); });
    return DefWindowProcW(m_window, message, wParam, lParam);
}

LRESULT CALLBACK CMessageWindow::route(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    // A listener may drop the last reference to the window that is calling it.
    if (const P<CMessageWindow> object = getObjectOf(window)) {
        try {
            return object->windowProc(message, wParam, lParam);
        } catch (...) {
            CMessagePump::carryCurrentException();
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace vimo::win32
