#pragma once

#include "core/win32/Windows.h"

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace vimo::test {

namespace detail {

/// The entry of a module's import table through which it calls the named function. Throws if there is none.
void** findImport(HMODULE module, std::string_view name);

/// Points an import table entry at another function.
void writeImport(void** entry, void* function) noexcept;

/// The name of a function, taken from GCC's description of this one: "... [with auto Function = Name; ...]".
template <auto Function>
std::string_view nameOf() {
    constexpr std::string_view marker = "Function = ";
    std::string_view text = __PRETTY_FUNCTION__;
    text.remove_prefix(text.find(marker) + marker.size());
    return text.substr(0, text.find_first_of(";]"));
}

/// A function with Windows' calling convention that forwards to a callable object.
template <typename Result, typename... Args>
struct StandardTrampoline {
    using Target = std::function<Result(Args...)>;

    template <class Patch>
    static Result WINAPI call(Args... args) {
        return Patch::forward(args...);
    }
};

template <typename Result, typename... Args>
StandardTrampoline<Result, Args...> trampolineFor(Result(WINAPI*)(Args...));

#ifndef _WIN64
/// The same for the C runtime's convention, which on 32-bit Windows is a different one.
template <typename Result, typename... Args>
struct CdeclTrampoline {
    using Target = std::function<Result(Args...)>;

    template <class Patch>
    static Result __cdecl call(Args... args) {
        return Patch::forward(args...);
    }
};

template <typename Result, typename... Args>
CdeclTrampoline<Result, Args...> trampolineFor(Result(__cdecl*)(Args...));
#endif

} // namespace detail

/// Replaces an imported function, for every thread, for as long as this object lives:
///
///     ImportPatch<WriteFile> halfWrites([](HANDLE file, LPCVOID data, DWORD size, DWORD* done, OVERLAPPED* at) {
///         return ImportPatch<WriteFile>::real(file, data, size / 2, done, at);
///     });
///
/// Only calls through one module's import table are affected; for a function that is looked up at run time, replace
/// GetProcAddress. The compiler takes the table for constant and may read an entry early, so the test's own body
/// should not call the function directly. Code in other source files or in a [[gnu::noipa]] function is safe.
///
/// Other threads may call the function while a patch begins or ends. Ending it puts the real function back, sends
/// the calls that were already on their way to the real one too, and waits for those still inside the replacement
/// before the replacement is destroyed. So the replacement must not wait for the thread that ends the patch.
template <auto Function>
class ImportPatch {
    using Pointer = decltype(Function);
    using Trampoline = decltype(detail::trampolineFor(Function));

public:
    /// Any function or lambda, with or without captures, that can be called like the real function.
    using Replacement = typename Trampoline::Target;

    /// Throws if the module, by default the test program, does not import the function, or if another patch of the
    /// same function is alive.
    explicit ImportPatch(Replacement replacement, HMODULE module = GetModuleHandleW(nullptr))
        : m_entry(detail::findImport(module, detail::nameOf<Function>())) {
        if (s_active)
            throw std::logic_error("This function is already replaced");
        s_replacement = std::move(replacement);
        real = reinterpret_cast<Pointer>(*m_entry);
        s_active = true;
        detail::writeImport(m_entry, reinterpret_cast<void*>(&Trampoline::template call<ImportPatch>));
    }

    ~ImportPatch() {
        detail::writeImport(m_entry, reinterpret_cast<void*>(real));
        // A thread may have read the entry before it was written back, and not yet have arrived.
        s_active = false;
        while (s_callsInFlight != 0)
            Sleep(1);
        s_replacement = nullptr;
    }

    ImportPatch(const ImportPatch&) = delete;
    ImportPatch& operator=(const ImportPatch&) = delete;

    /// The function that was replaced, for the replacement to call. It stays set once the patch has ended.
    static inline Pointer real = nullptr;

private:
    friend Trampoline;

    /// Counts a call for as long as it runs.
    class CallInFlight {
    public:
        CallInFlight() noexcept { ++s_callsInFlight; }
        ~CallInFlight() { --s_callsInFlight; }

        CallInFlight(const CallInFlight&) = delete;
        CallInFlight& operator=(const CallInFlight&) = delete;
    };

    /// Where every call through the patched entry arrives. The count is raised before the flag is read, so the
    /// destructor, which clears the flag before it reads the count, either waits for the call or sends it on.
    template <typename... Args>
    static decltype(auto) forward(Args... args) {
        const CallInFlight call;
        if (s_active)
            return s_replacement(args...);
        return real(args...);
    }

    static inline Replacement s_replacement;
    static inline std::atomic<bool> s_active = false;
    static inline std::atomic<int> s_callsInFlight = 0;

    void** m_entry;
};

} // namespace vimo::test
