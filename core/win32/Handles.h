#pragma once

#include "core/win32/Windows.h"

#include <utility>

namespace vimo::win32 {

/// The two ways in which Windows says "no handle".
struct NullHandle {
    template <class Handle>
    static Handle value() noexcept {
        return Handle{};
    }
};

struct InvalidHandle {
    template <class Handle>
    static Handle value() noexcept {
        return INVALID_HANDLE_VALUE;
    }
};

/// The only owner of a handle, which it gives to `Close` in the end.
template <class Handle, auto Close, class Empty = NullHandle>
class TUniqueHandle {
public:
    TUniqueHandle() noexcept = default;
    explicit TUniqueHandle(Handle handle) noexcept : m_handle(handle) {}
    TUniqueHandle(TUniqueHandle&& other) noexcept : m_handle(other.detach()) {}
    ~TUniqueHandle() { reset(); }

    TUniqueHandle& operator=(TUniqueHandle&& other) noexcept {
        reset(other.detach());
        return *this;
    }

    Handle get() const noexcept { return m_handle; }
    explicit operator bool() const noexcept { return m_handle != empty(); }

    /// Closes the handle and takes another. The thread's last error stays: it may tell why `handle` is empty.
    void reset(Handle handle = empty()) noexcept {
        const Handle old = std::exchange(m_handle, handle);
        if (old == empty())
            return;
        const DWORD error = GetLastError();
        Close(old);
        SetLastError(error);
    }

    /// Closes the handle and returns the address at which a Windows function stores a new one.
    [[nodiscard]] Handle* put() noexcept {
        reset();
        return &m_handle;
    }

    /// Hands the handle to the caller, unclosed.
    [[nodiscard]] Handle detach() noexcept { return std::exchange(m_handle, empty()); }

private:
    static Handle empty() noexcept { return Empty::template value<Handle>(); }

    Handle m_handle = empty();
};

/// Events, mutexes, threads and processes.
using KernelHandle = TUniqueHandle<HANDLE, CloseHandle>;

/// Files, devices and Toolhelp snapshots.
using FileHandle = TUniqueHandle<HANDLE, CloseHandle, InvalidHandle>;

using FindHandle = TUniqueHandle<HANDLE, FindClose, InvalidHandle>;
using ModuleHandle = TUniqueHandle<HMODULE, FreeLibrary>;
using RegistryKey = TUniqueHandle<HKEY, RegCloseKey>;

/// Memory that Windows allocated with `LocalAlloc`.
template <class T>
using LocalMemory = TUniqueHandle<T*, LocalFree>;

} // namespace vimo::win32
