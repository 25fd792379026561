#include "core/object/CReferencable.h"

namespace vimo {

void CReferencable::finalRelease() const noexcept {
    delete this;
}

} // namespace vimo
