#pragma once

#include "core/errors/ObjectErrors.h"
#include "data/IEnum.h"

namespace vimo {

/// An enumeration without elements, for a source that is missing.
class CEmptyEnum final : public CObject, public IEnum {
public:
    bool hasMore() override { return false; }
    int getCount() override { return 0; }
    P<IBase> next() override { throw CEndOfEnumError(this); }
    void reset() override {}
};

} // namespace vimo
