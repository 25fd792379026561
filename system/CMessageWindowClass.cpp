#include "system/CMessageWindowClass.h"

#include "core/object/GlobalObject.h"
#include "core/win32/CLibrary.h"

#include <initializer_list>

// The linker's name for the start of the module that it is linking.
extern "C" IMAGE_DOS_HEADER __ImageBase; // NOLINT(bugprone-reserved-identifier)

namespace vimo::win32 {

namespace {

constexpr wchar_t kClassName[] = L"vimo.win32.CMessageWindow.WindowClass";

HINSTANCE getThisModule() noexcept {
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

/// Looked up by name: `&DefWindowProcW` may be a jump that the linker has put into this module.
WNDPROC findDefaultProcedure() noexcept {
    return findFunction<decltype(DefWindowProcW)>(L"user32.dll", "DefWindowProcW");
}

/// The first window of the class below `root` that is still tied to an object of this module.
HWND findAttachedWindow(HWND root) noexcept {
    HWND window = nullptr;
    while ((window = FindWindowExW(root, window, kClassName, nullptr))) {
        if (isWindowOfThisProcess(window) && GetWindowLongPtrW(window, GWLP_USERDATA) != 0 &&
            GetWindowLongPtrW(window, GWLP_HINSTANCE) == reinterpret_cast<LONG_PTR>(getThisModule()))
            break;
    }
    return window;
}

} // namespace

CMessageWindowClass::~CMessageWindowClass() {
    // Those of older singletons, and of objects that somebody never released.
    for (const HWND root : {HWND{}, HWND_MESSAGE}) {
        while (const HWND window = findAttachedWindow(root))
            closeWindow(window);
    }
    UnregisterClassW(kClassName, getThisModule());
}

HWND CMessageWindowClass::createWindow(HWND parent) {
    getGlobalObject<CMessageWindowClass, make<CMessageWindowClass>>();

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = findDefaultProcedure();
    windowClass.hInstance = getThisModule();
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_MENU + 1);
    windowClass.lpszClassName = kClassName;
    RegisterClassW(&windowClass); // Fails, harmlessly, for all windows but the first.

    return CreateWindowExW(0, kClassName, L"", WS_POPUP, 0, 0, 0, 0, parent, nullptr, getThisModule(), nullptr);
}

void CMessageWindowClass::setProcedure(HWND window, WNDPROC procedure) noexcept {
    SetWindowLongPtrW(window, GWLP_WNDPROC,
                      procedure ? reinterpret_cast<LONG_PTR>(procedure)
                                : static_cast<LONG_PTR>(GetClassLongPtrW(window, GCLP_WNDPROC)));
}

void CMessageWindowClass::closeWindow(HWND window) noexcept {
    setProcedure(window, nullptr);
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    if (isWindowOfThisThread(window))
        DestroyWindow(window);
    else
        PostMessageW(window, WM_CLOSE, 0, 0);
}

bool isWindowOfThisProcess(HWND window) noexcept {
    DWORD process = 0;
    return GetWindowThreadProcessId(window, &process) != 0 && process == GetCurrentProcessId();
}

bool isWindowOfThisThread(HWND window) noexcept {
    return GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
}

} // namespace vimo::win32
