#pragma once

#include "core/object/Cast.h"
#include "data/valuestores/IValueStore.h"

namespace vimo {

/// The kinds of value that the setters of a value store take.
enum class StoredType { String, Int, Int64, Bool, Double, Binary };

/// Offered by a store that cannot hold every kind of value. `assignTo` asks it about every value before it changes
/// anything, so that a copy that cannot be completed fails before it begins.
class IValueCheck : public virtual IBase {
public:
    /// Throws the error that storing such a value would raise, naming it by `path`: the names of the sections below
    /// this store that hold it, and its own, with "/" between.
    virtual void checkValue(const String& path, StoredType type) const = 0;
};

/// Asks `target` whether it takes the value, if it is a store that can tell.
inline void checkValue(const IValueStore& target, const String& path, StoredType type) {
    if (const IValueCheck* check = tryCast<IValueCheck>(&target))
        check->checkValue(path, type);
}

} // namespace vimo
