#pragma once

namespace vimo {

/// A place in a string. It belongs to the string that produced it: the offset means nothing in other bytes.
struct StringPos {
    int index = 0;  ///< In characters.
    int offset = 0; ///< In bytes.

    /// No position, not found, or, as the end of a range, the end of the string.
    static const StringPos npos;
    static const StringPos start;

    constexpr bool operator==(const StringPos&) const = default;
};

inline constexpr StringPos StringPos::npos{-1, -1};
inline constexpr StringPos StringPos::start{0, 0};

/// A set of characters: `wchar_t` (UTF-16), `char` (Latin-1) or `unsigned int` (code points). A count of -1 means "up
/// to the first zero"; the first use stores the real count, so threads must not share such a set.
template <class Char>
struct TCharArray {
    const Char* chars = nullptr;
    int count = -1;
};

/// A list of texts: `const wchar_t*`, `const char*` or `const IString*`. A count of -1 means "up to the first null
/// entry"; the first use stores the real count, so threads must not share such a list.
template <class Entry>
struct TStringArray {
    const Entry* entries = nullptr;
    int count = -1;
};

} // namespace vimo
