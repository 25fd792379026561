#pragma once

#include "core/win32/Handles.h"

namespace vimo::win32 {

/// An exported function of a module, or null when the module is null or lacks it. `Function` is the function's type,
/// as in `findFunction<decltype(GetProductInfo)>(module, "GetProductInfo")`.
template <class Function>
Function* findFunction(HMODULE module, const char* name) noexcept {
    // By way of the neutral function type, since the real one is unrelated to FARPROC.
    return module ? reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(GetProcAddress(module, name))) : nullptr;
}

/// The same for a module that the process has loaded for good, such as "kernel32.dll".
template <class Function>
Function* findFunction(const wchar_t* loadedModule, const char* name) noexcept {
    return findFunction<Function>(GetModuleHandleW(loadedModule), name);
}

/// Loads one of Windows' own DLLs from the system folder and nowhere else, so that a file of that name in the
/// program's or the current folder is never run in its place. Null when the system has no such DLL.
HMODULE loadSystemLibrary(const wchar_t* name) noexcept;

/// A DLL kept loaded for functions that not every Windows version has. A DLL that is missing has no functions.
class CLibrary {
public:
    /// Searched for as Windows searches for any DLL.
    explicit CLibrary(const wchar_t* name) noexcept : m_module(LoadLibraryW(name)) {}

    /// One of Windows' own, which a Windows version may lack: see `loadSystemLibrary`.
    [[nodiscard]] static CLibrary fromSystemFolder(const wchar_t* name) noexcept {
        return CLibrary(loadSystemLibrary(name));
    }

    explicit operator bool() const noexcept { return static_cast<bool>(m_module); }
    HMODULE getHandle() const noexcept { return m_module.get(); }

    /// The function may be called for as long as this object lives.
    template <class Function>
    Function* find(const char* name) const noexcept {
        return findFunction<Function>(m_module.get(), name);
    }

private:
    explicit CLibrary(HMODULE module) noexcept : m_module(module) {}

    ModuleHandle m_module;
};

} // namespace vimo::win32
