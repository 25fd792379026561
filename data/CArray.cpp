/*
 * Supplies the parts of the mutable array that need complete enumerator types. Each getter hands
 * the array's storage and a direction to one of two enumerators, which differ only in the
 * interface they offer.
 */
#include "data/CArray.h"

#include "data/TArrayEnum.h"

namespace vimo {

class CArray::CEnum final : public TArrayEnum<IEnum, Storage> {
    using TArrayEnum::TArrayEnum;
};

class CArray::CConstEnum final : public TArrayEnum<IConstEnum, Storage> {
    using TArrayEnum::TArrayEnum;
};

void CArray::removeAll(const IArray* elements) {
    // Removal works from a reversed list of its own: for {a, b, c}, `removeElements` gets {c, b,
    // a}, and `elements` keeps its order.
    Elements lastFirst = copyElements(*elements);
    std::ranges::reverse(lastFirst);
    removeElements(lastFirst);
}

P<IEnum> CArray::getEnum() const {
    return make<CEnum>(getStorage(), EnumDirection::Forward);
}

P<IConstEnum> CArray::getConstEnum() const {
    return make<CConstEnum>(getStorage(), EnumDirection::Forward);
}

P<IEnum> CArray::getReverseEnum() const {
    return make<CEnum>(getStorage(), EnumDirection::Reverse);
}

P<IConstEnum> CArray::getConstReverseEnum() const {
    return make<CConstEnum>(getStorage(), EnumDirection::Reverse);
}

P<IArray> makeArray() {
    return make<CArray>();
}

} // namespace vimo
