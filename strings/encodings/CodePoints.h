#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vimo {

inline constexpr std::uint32_t kMaxCodePoint = 0x10FFFF;

/// The first code point that UTF-16 writes as a pair of surrogates.
inline constexpr std::uint32_t kFirstSupplementary = 0x10000;

constexpr bool isSurrogate(std::uint32_t value) {
    return value >= 0xD800 && value <= 0xDFFF;
}
constexpr bool isHighSurrogate(std::uint32_t value) {
    return value >= 0xD800 && value <= 0xDBFF;
}
constexpr bool isLowSurrogate(std::uint32_t value) {
    return value >= 0xDC00 && value <= 0xDFFF;
}

/// Whether the UTF-16 unit at `index` is half of a pair of surrogates whose other half is not beside it.
constexpr bool isLoneSurrogate(std::wstring_view units, std::size_t index) {
    const wchar_t unit = units[index];
    if (isHighSurrogate(unit))
        return index + 1 == units.size() || !isLowSurrogate(units[index + 1]);
    if (isLowSurrogate(unit))
        return index == 0 || !isHighSurrogate(units[index - 1]);
    return false;
}

constexpr bool hasLoneSurrogate(std::wstring_view units) {
    for (std::size_t index = 0; index < units.size(); ++index) {
        if (isLoneSurrogate(units, index))
            return true;
    }
    return false;
}

constexpr std::uint32_t highSurrogateOf(std::uint32_t codePoint) {
    return 0xD800 + ((codePoint - kFirstSupplementary) >> 10);
}
constexpr std::uint32_t lowSurrogateOf(std::uint32_t codePoint) {
    return 0xDC00 + (codePoint & 0x3FF);
}
constexpr std::uint32_t joinSurrogates(std::uint32_t high, std::uint32_t low) {
    return kFirstSupplementary + ((high & 0x3FF) << 10) + (low & 0x3FF);
}

} // namespace vimo
