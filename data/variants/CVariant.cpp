#include "data/variants/CVariant.h"

#include "strings/Numbers.h"

namespace vimo {

String CVariantString::toString() const {
    return get();
}

P<IVariant> CVariantString::clone() const {
    return make<CVariantString>(get());
}

String CVariantInt64::toString() const {
    return int64ToString(get());
}

P<IVariant> CVariantInt64::clone() const {
    return make<CVariantInt64>(get());
}

String CVariantBoolean::toString() const {
    return get() ? L"true" : L"false";
}

P<IVariant> CVariantBoolean::clone() const {
    return make<CVariantBoolean>(get());
}

String CVariantDouble::toString() const {
    return doubleToString(get());
}

P<IVariant> CVariantDouble::clone() const {
    return make<CVariantDouble>(get());
}

String CVariantNull::toString() const {
    return L"null";
}

P<IVariant> CVariantNull::clone() const {
    return make<CVariantNull>();
}

} // namespace vimo
