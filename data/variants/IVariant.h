#pragma once

#include "core/object/IBase.h"
#include "core/object/P.h"
#include "strings/String.h"

namespace vimo {

/// A node in a tree of values. Its class is its type: find it with `tryCast`. A tree belongs to one thread at a time.
class IVariant : public virtual IBase {
public:
    /// A text for people; it is not JSON.
    virtual String toString() const = 0;

    /// A deep copy.
    virtual P<IVariant> clone() const = 0;
};

} // namespace vimo
