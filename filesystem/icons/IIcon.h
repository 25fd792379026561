#pragma once

#include "core/object/IBase.h"

namespace vimo {

struct SIconSize {
    int width = 0;
    int height = 0;

    bool operator==(const SIconSize&) const = default;
};

/// A loaded icon, for one thread at a time.
class IIcon : public virtual IBase {
public:
    /// In pixels; 0 by 0 when the icon no longer exists.
    virtual SIconSize getSize() const = 0;
};

} // namespace vimo
