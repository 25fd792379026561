#pragma once

#include "core/object/IBase.h"
#include "core/object/P.h"

namespace vimo {

/// A walk over objects that may only be read.
class IConstEnum : public virtual IBase {
public:
    static constexpr int kUnknownCount = -1;

    virtual bool hasMore() = 0;

    /// The number of all elements, not of the remaining ones; `kUnknownCount` when it is not offered.
    virtual int getCount() = 0;

    /// The next element, which may be null. Behind the last it raises `CEndOfEnumError`.
    PC<IBase> next() { return nextConst(); }

private:
    /// The slot of `next`. It has a name of its own so that `IEnum` can add a `next` with another result.
    virtual PC<IBase> nextConst() = 0;

public:
    /// Starts again at the first element.
    virtual void reset() = 0;
};

/// A walk over objects that may be changed.
class IEnum : public IConstEnum {
public:
    virtual P<IBase> next() = 0;

private:
    PC<IBase> nextConst() final { return next(); }
};

} // namespace vimo
