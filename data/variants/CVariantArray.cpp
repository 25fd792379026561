#include "data/variants/CVariantArray.h"

#include "strings/CTextBuilder.h"

namespace vimo {

String CVariantArray::toString() const {
    CTextBuilder text;
    std::string_view separator;
    for (const P<IVariant>& element : m_elements) {
        text.appendUTF8(std::exchange(separator, ", "));
        text.append(element->toString());
    }
    return text.toString();
}

P<IVariant> CVariantArray::clone() const {
    P<CVariantArray> copy = make<CVariantArray>();
    for (const P<IVariant>& element : m_elements)
        copy->m_elements.push_back(element->clone());
    return copy;
}

} // namespace vimo
