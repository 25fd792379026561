#pragma once

#include "data/valuestores/IValueCheck.h"

#include <vector>

namespace vimo {

/// What `assignTo` makes in its target, read in full from the source before the target is asked or changed: so a
/// target that lies inside the source is copied once, and one that refuses an entry fails the copy before it begins.
struct StoreCopy {
    struct Value {
        String name;
        StoredValue value;
    };
    struct Section;

    std::vector<Value> values;
    std::vector<Section> sections;

    /// Asks a target that offers `IValueCheck` about every entry, and throws what it refuses.
    void check(const IValueStore& target) const;

    /// Sets the values, then opens each section with `kReadWrite` and copies into it. A section that the target
    /// gives as null is left out.
    void copyTo(IValueStore& target) const;

private:
    void check(const IValueCheck& target, std::vector<String>& path) const;
};

struct StoreCopy::Section {
    String name;
    StoreCopy content;
};

} // namespace vimo
