#pragma once

#include "core/object/CObject.h"
#include "data/IEnum.h"

namespace vimo {

/// The base of an enumeration that is written once for `IEnum` and `IConstEnum`: either `next` is its `takeNext`.
template <class Interface>
class TEnum;

template <>
class TEnum<IEnum> : public CObject, public IEnum {
public:
    using Element = P<IBase>;

    Element next() final { return takeNext(); }

private:
    virtual Element takeNext() = 0;
};

template <>
class TEnum<IConstEnum> : public CObject, public IConstEnum {
public:
    using Element = PC<IBase>;

private:
    Element nextConst() final { return takeNext(); }

    virtual Element takeNext() = 0;
};

} // namespace vimo
