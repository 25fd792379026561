#pragma once

#include "core/object/IBase.h"

namespace vimo {

/// An object with a natural order.
class IComparable : public virtual IBase {
public:
    /// Less than, equal to or greater than 0 as this object sorts before, with or after `other`.
    virtual int compareTo(const IBase* other) const = 0;
};

} // namespace vimo
