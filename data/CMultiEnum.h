#pragma once

#include "data/TEnum.h"

#include <vector>

namespace vimo {

/// One enumeration that runs through several in turn. Its count is the sum of theirs as they were when added, and
/// unknown if one of them is.
template <class Interface>
class TMultiEnum : public TEnum<Interface> {
public:
    /// Raises `CInvalidObjectStateError` once any other operation has been called.
    void add(const P<Interface>& enumeration);

    bool hasMore() final;
    int getCount() final;
    void reset() final;

private:
    typename TEnum<Interface>::Element takeNext() final;

    std::vector<P<Interface>> m_enumerations;
    std::size_t m_current = 0;
    int m_total = 0;
    bool m_isLocked = false;
};

extern template class TMultiEnum<IEnum>;
extern template class TMultiEnum<IConstEnum>;

class CMultiEnum final : public TMultiEnum<IEnum> {};
class CConstMultiEnum final : public TMultiEnum<IConstEnum> {};

} // namespace vimo
