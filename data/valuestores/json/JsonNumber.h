#pragma once

#include "data/variants/IVariant.h"

#include <cstdint>
#include <string>

namespace vimo {

/// A number as it was written. Its digits stay text until its type is known, so that none is lost to rounding.
struct JsonNumber {
    bool negative = false;
    std::string whole;    ///< Empty for zero; else it starts with 1 to 9.
    std::string fraction; ///< The digits behind the decimal point.
    std::int64_t exponent = 0;

    /// The integer or the nearest double, by the rule given at `CJsonParser`. Too large a number is infinite.
    P<IVariant> toVariant() const;
};

} // namespace vimo
