#pragma once

#include <cstdint>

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
