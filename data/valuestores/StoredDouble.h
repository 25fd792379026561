#pragma once

#include <charconv>
#include <string>

namespace vimo {

/// A finite double as the file stores write it: like "%g", but with a decimal point whatever locale the host has set.
inline std::string formatStoredDouble(double value) {
    constexpr int kSignificantDigits = 6;
    char text[32];
    return {text, std::to_chars(text, std::end(text), value, std::chars_format::general, kSignificantDigits).ptr};
}

} // namespace vimo
