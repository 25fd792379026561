#pragma once

#include "data/IArray.h"
#include "strings/String.h"

#include <vector>

namespace vimo {

/// A store's names as its callers get them.
inline P<IConstEnum> makeNameEnum(const std::vector<String>& names) {
    // Sized once: an array grows by a fixed step, so adding one by one takes quadratic time.
    const P<IConstArray> array = makeConstArray();
    array->setCount(static_cast<int>(names.size()));
    int index = 0;
    for (const String& name : names)
        array->set(index++, name.get());
    return array->getConstEnum();
}

} // namespace vimo
