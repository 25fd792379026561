#pragma once

#include "core/object/CObject.h"
#include "core/win32/Windows.h"

namespace vimo::win32 {

/// The window class of this module's message windows, a singleton that closes them all and gives up the class when
/// the module unloads.
///
/// Only a window's own thread can destroy it, and an unloading thread must not wait for that one; until it has pumped,
/// Windows also refuses to give up the class. So the class's procedure is the default one of Windows, and each window
/// gets the module's procedure on top of it: what may stay behind points nowhere into the module, and serves again
/// when that is loaded anew.
class CMessageWindowClass final : public CObject {
public:
    ~CMessageWindowClass() override;

    /// A hidden window with the default procedure; null on failure.
    static HWND createWindow(HWND parent);

    /// Null stands for the default procedure. Any thread may call this.
    static void setProcedure(HWND window, WNDPROC procedure) noexcept;

    /// Cuts a window off from the module, and destroys it or asks its thread to.
    static void closeWindow(HWND window) noexcept;
};

/// Whether the window exists and belongs to this process.
bool isWindowOfThisProcess(HWND window) noexcept;

bool isWindowOfThisThread(HWND window) noexcept;

} // namespace vimo::win32
