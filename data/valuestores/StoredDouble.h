#pragma once

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace vimo {

/// A finite double as the file stores write it: the shortest text that reads back as the very same double, with a
/// decimal point whatever locale the host has set. Every reader of these files takes it for a plain number.
inline std::string formatStoredDouble(double value) {
    char text[32];
    return {text, std::to_chars(text, std::end(text), value).ptr};
}

/// The double that a text of `formatStoredDouble` stands for, to the last bit, which not every C library's own reading
/// gives. Nothing for any other text, and for one beyond the range of a double.
inline std::optional<double> readStoredDouble(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace vimo
