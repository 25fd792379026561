#pragma once

// Windows functions that fill a buffer, and tell the size they need when it is too small. They are asked again until
// the answer fits, since it may grow between two calls.

#include "core/win32/Windows.h"

#include <algorithm>
#include <optional>
#include <string>

namespace vimo::win32 {

/// The error code of a function that has just returned `succeeded`.
inline DWORD errorOf(BOOL succeeded) noexcept {
    return succeeded ? ERROR_SUCCESS : GetLastError();
}

/// Fills a vector or string through `DWORD query(Element* data, DWORD& count)`, which gets the capacity in `count`,
/// leaves there the number of elements written or needed, and returns an error code. The first call has the size that
/// `buffer` comes with. Returns the error code; on success `buffer` is cut to `count`.
///
///     queryBuffer(name, [](wchar_t* data, DWORD& count) { return errorOf(GetComputerNameW(data, &count)); });
template <class Buffer, class Query>
DWORD queryBuffer(Buffer& buffer, Query query) {
    constexpr DWORD kLargestGuess = 1 << 20;
    for (;;) {
        const auto capacity = static_cast<DWORD>(buffer.size());
        DWORD count = capacity;
        const DWORD error = query(buffer.data(), count);
        if (error == ERROR_SUCCESS && count <= capacity) {
            buffer.resize(count);
            return error;
        }
        // Given a null buffer, some functions report the size as a success.
        if (error != ERROR_SUCCESS && error != ERROR_INSUFFICIENT_BUFFER && error != ERROR_MORE_DATA &&
            error != ERROR_BUFFER_OVERFLOW)
            return error;
        // Others only say that it was too small, and some say so of a buffer of their own, whatever they are given.
        if (count <= capacity && capacity >= kLargestGuess)
            return error;
        buffer.resize(count > capacity ? count : std::max<std::size_t>(2 * buffer.size(), MAX_PATH));
    }
}

/// The text that `DWORD query(wchar_t* data, DWORD capacity)` writes. It returns the text's length, at least `capacity`
/// when that is too small, and 0 on failure; then the result is nothing and the thread's last error tells why.
///
///     queryText([](wchar_t* data, DWORD capacity) { return GetTempPathW(capacity, data); });
template <class Query>
std::optional<std::wstring> queryText(Query query) {
    std::wstring text(MAX_PATH, L'\0');
    const DWORD error = queryBuffer(text, [&](wchar_t* data, DWORD& count) -> DWORD {
        const DWORD capacity = count;
        SetLastError(ERROR_SUCCESS);
        count = static_cast<DWORD>(query(data, capacity));
        return count >= capacity ? ERROR_MORE_DATA : errorOf(count != 0);
    });
    if (error == ERROR_SUCCESS)
        return text;
    SetLastError(error);
    return std::nullopt;
}

} // namespace vimo::win32
