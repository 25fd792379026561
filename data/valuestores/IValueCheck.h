#pragma once

#include "data/valuestores/IValueStore.h"

#include <cstdint>
#include <span>
#include <variant>

namespace vimo {

/// A value as a copy hands it to a store: its type chooses the setter, a block `storeBinary`.
using StoredValue = std::variant<String, int, std::int64_t, bool, double, PC<IMemoryBlock>>;

/// Offered by a store that cannot hold every value or name. `assignTo` asks it about all that it will copy before it
/// changes anything, so that a copy that cannot be completed fails before it begins. The store's setters and
/// `openSection` refuse by the very same rules.
///
/// `path` holds the names of the sections below the store in which the entry will lie, as the copy opens them with
/// `kReadWrite`; an error names the entry by them and its own name, with "/" between.
class IValueCheck : public virtual IBase {
public:
    /// Throws the error that setting the value would raise.
    virtual void checkValue(std::span<const String> path, const String& name, const StoredValue& value) const = 0;

    /// Throws the error that opening the section with `kReadWrite` would raise.
    virtual void checkSection(std::span<const String> path, const String& name) const = 0;

    /// Throws when the store would take two of the names that a copy gives the values of one section, or the
    /// sections of one section, for one entry. The error names both.
    virtual void checkNames(std::span<const String> path, std::span<const String> values,
                            std::span<const String> sections) const = 0;
};

/// An entry as the errors name it: in double quotes, behind the sections that hold it, with "/" between.
inline String quoteEntry(std::span<const String> path, const String& name) {
    String text = L"\"";
    for (const String& section : path)
        text = text + section + L"/";
    return text + name + L"\"";
}

} // namespace vimo
