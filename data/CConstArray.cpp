/*
 * Defines the enumerator over the storage of an array of const elements, and the factory that
 * makes such an array empty.
 */
#include "data/CConstArray.h"

#include "data/TArrayEnum.h"

namespace vimo {

class CConstArray::CConstEnum final : public TArrayEnum<IConstEnum, Storage> {
    using TArrayEnum::TArrayEnum;
};

P<IConstEnum> CConstArray::getConstEnum() const {
    return make<CConstEnum>(getStorage(), EnumDirection::Forward);
}

P<IConstArray> makeConstArray() {
    return make<CConstArray>();
}

} // namespace vimo
