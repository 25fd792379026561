#pragma once

#include "core/win32/Windows.h"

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

    template <Target& target>
    static Result WINAPI call(Args... args) {
        return target(args...);
    }
};

template <typename Result, typename... Args>
StandardTrampoline<Result, Args...> trampolineFor(Result(WINAPI*)(Args...));

#ifndef _WIN64
/// The same for the C runtime's convention, which on 32-bit Windows is a different one.
template <typename Result, typename... Args>
struct CdeclTrampoline {
    using Target = std::function<Result(Args...)>;

    template <Target& target>
    static Result __cdecl call(Args... args) {
        return target(args...);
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
        if (s_replacement)
            throw std::logic_error("This function is already replaced");
        s_replacement = std::move(replacement);
        real = reinterpret_cast<Pointer>(*m_entry);
        detail::writeImport(m_entry, reinterpret_cast<void*>(&Trampoline::template call<s_replacement>));
    }

    ~ImportPatch() {
        detail::writeImport(m_entry, reinterpret_cast<void*>(real));
        s_replacement = nullptr;
    }

    ImportPatch(const ImportPatch&) = delete;
    ImportPatch& operator=(const ImportPatch&) = delete;

    /// The function that was replaced, for the replacement to call.
    static inline Pointer real = nullptr;

private:
    static inline Replacement s_replacement;

    void** m_entry;
};

} // namespace vimo::test
