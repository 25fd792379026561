#pragma once

#include "core/object/CObject.h"
#include "data/variants/IVariant.h"

#include <vector>

namespace vimo {

/// A sequence of variants, none of them null.
class CVariantArray final : public CObject, public IVariant {
public:
    void add(IVariant* value) { m_elements.emplace_back(value); }

    /// The caller keeps `index` below `getCount`.
    P<IVariant> get(int index) const { return m_elements[static_cast<std::size_t>(index)]; }
    int getCount() const noexcept { return static_cast<int>(m_elements.size()); }

    /// The elements joined by ", ".
    String toString() const override;
    P<IVariant> clone() const override;

private:
    std::vector<P<IVariant>> m_elements;
};

} // namespace vimo
