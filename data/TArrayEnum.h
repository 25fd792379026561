#pragma once

#include "core/errors/ObjectErrors.h"
#include "data/TEnum.h"

namespace vimo {

enum class EnumDirection { Forward, Reverse };

/// A walk over the live storage of an array.
template <class Interface, class Storage>
class TArrayEnum : public TEnum<Interface> {
public:
    TArrayEnum(PC<Storage> storage, EnumDirection direction)
        : m_storage(std::move(storage)), m_isReverse(direction == EnumDirection::Reverse) {
        reset();
    }

    bool hasMore() final { return m_position >= 0 && m_position < getCount(); }
    int getCount() final { return m_storage->getCount(); }
    void reset() final { m_position = m_isReverse ? getCount() - 1 : 0; }

private:
    typename TEnum<Interface>::Element takeNext() final {
        if (!hasMore())
            throw CEndOfEnumError(this);
        return (*m_storage)[m_isReverse ? m_position-- : m_position++];
    }

    const PC<Storage> m_storage;
    const bool m_isReverse;
    int m_position = 0;
};

} // namespace vimo
