#pragma once

#include "core/object/Cast.h"
#include "data/valuestores/IValueStore.h"

namespace vimo {

/// The kinds of entry that a copy makes in a value store: a value for each of its setters, and a section.
enum class StoredType { String, Int, Int64, Bool, Double, Binary, Section };

/// Offered by a store that cannot hold every value or name. `assignTo` asks it about every value and section before it
/// changes anything, so that a copy that cannot be completed fails before it begins.
class IValueCheck : public virtual IBase {
public:
    /// Throws the error that making such an entry would raise, naming it by `path`: the names of the sections below
    /// the target that hold it, and its own, with "/" between. `name` is its own name, and `text` the text of a string.
    virtual void checkValue(const String& path, const String& name, StoredType type, const String* text) const = 0;
};

/// Asks `target` whether it takes the entry, if it is a store that can tell.
inline void checkValue(const IValueStore& target, const String& path, const String& name, StoredType type,
                       const String* text = nullptr) {
    if (const IValueCheck* check = tryCast<IValueCheck>(&target))
        check->checkValue(path, name, type, text);
}

} // namespace vimo
