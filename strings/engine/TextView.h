#pragma once

#include "strings/IString.h"
#include "strings/encodings/ICharEncoding.h"

#include <cstdint>

namespace vimo {

/// Encoded text that somebody else owns: the one form into which strings, text arguments, sets and single characters
/// are turned, so that each algorithm exists once.
///
/// Only `byteLength` bounds a read. A wrong `length` or a foreign position gives a wrong answer and nothing worse.
struct TextView {
    const std::uint8_t* data;
    int byteLength;
    int length;
    const ICharEncoding* encoding;

    /// A length of -1 is counted.
    TextView(const void* bytes, int byteCount, int charCount, const ICharEncoding* bytesEncoding);

    TextView(const wchar_t* text);
    TextView(const char* text);
    TextView(const IString* text);

    /// These store the count of a zero-terminated set back into it.
    TextView(TCharArray<wchar_t>& set);
    TextView(TCharArray<char>& set);
    TextView(TCharArray<unsigned int>& set);

    /// The text of one character, which lives in the caller's variable.
    static TextView ofChar(const int& codePoint);
    static TextView ofChar(const int&&) = delete;

    StringPos end() const noexcept { return {length, byteLength}; }

    /// Whether the position lies from the start to the end.
    bool contains(StringPos pos) const noexcept {
        return pos.index >= 0 && pos.index <= length && pos.offset >= 0 && pos.offset <= byteLength;
    }

    /// The position if the text contains it, else the end.
    StringPos clamp(StringPos pos) const noexcept { return contains(pos) ? pos : end(); }

    /// The position `count` characters (0 or more) behind `pos`; `npos` if either lies outside the text.
    StringPos skip(StringPos pos, int count) const;

    /// Rounds an offset down to a whole code unit: the text may end inside one.
    int alignToUnit(int offset) const;

    /// The part between two positions that the text contains; empty if they are out of order.
    TextView slice(StringPos from, StringPos to) const;
};

/// The size of an encoding's code unit, which is also that of its terminator.
int getUnitSize(const ICharEncoding& encoding);

/// A string's size in bytes as an `int`. Throws `CInvalidArgError` for a negative size, and `COutOfmemoryException`
/// for one that, with a terminator, does not fit.
int checkedByteLength(std::int64_t bytes);

/// The byte length of `count` units; -1, "up to the terminator", stays -1.
template <class Unit>
int byteLengthOf(int count) {
    return count == -1 ? -1 : checkedByteLength(count * static_cast<std::int64_t>(sizeof(Unit)));
}

/// The count of a set or a list; where it is -1 the elements before the first zero are counted, and that is stored.
template <class Element>
int resolveCount(const Element* elements, int& count) {
    if (count == -1) {
        count = 0;
        while (elements && elements[count])
            ++count;
    }
    return count > 0 ? count : 0;
}

} // namespace vimo
