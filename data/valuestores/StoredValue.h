#pragma once

#include <optional>

namespace vimo {

/// How every getter of a value store ends: it gives what it read, else the default, and tells `found` which.
template <class T>
T storedOrDefault(const std::optional<T>& stored, const T& defaultValue, bool* found) {
    if (found)
        *found = stored.has_value();
    return stored ? *stored : defaultValue;
}

} // namespace vimo
