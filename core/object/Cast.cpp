#include "core/object/Cast.h"

#include "core/errors/ObjectErrors.h"

namespace vimo {

void throwCastError(const IBase* object, const std::type_info& target) {
    throw CCastError(object, target);
}

} // namespace vimo
