#pragma once

#include "core/object/IBase.h"

#include <cstdint>

namespace vimo {

/// Follows a copy, on the copying thread. An answer of false asks the copy to stop; an exception ends it and reaches
/// the caller of the copy.
class ICopyProgress : public virtual IBase {
public:
    virtual bool onProgress(std::int64_t done, std::int64_t total) = 0;

    /// For a copy that chooses the name of its target.
    virtual bool onProgress(const String& name, std::int64_t done, std::int64_t total) = 0;
};

} // namespace vimo
