#pragma once

#include "core/object/Cast.h"
#include "data/IEnum.h"
#include "tests/support/TestText.h"

#include <vector>

namespace vimo::test {

using Names = std::vector<std::string>;

/// What is left of an enumeration of strings, as UTF-8.
inline Names namesOf(const P<IConstEnum>& strings) {
    Names names;
    while (strings->hasMore()) {
        const auto next = strings->next();
        names.push_back(utf8(cast<IString>(next)));
    }
    return names;
}

} // namespace vimo::test
