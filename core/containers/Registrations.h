#pragma once

#include "core/object/P.h"

#include <algorithm>
#include <vector>

namespace vimo {

/// Takes the first entry that holds `object` out of a manager's list of registered objects and hands over its
/// reference, or null if the object is not in the list.
///
/// A manager calls this under its lock and keeps the result in a `P` declared before the lock, so that the object is
/// released after unlocking: its destructor may then use the manager, from this thread or from one it waits for.
template <class T>
[[nodiscard]] P<T> takeRegistration(std::vector<P<T>>& entries, const T* object) {
    const auto entry = std::find(entries.begin(), entries.end(), object);
    if (entry == entries.end())
        return nullptr;
    P<T> taken = std::move(*entry);
    entries.erase(entry);
    return taken;
}

} // namespace vimo
