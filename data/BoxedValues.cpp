#include "data/BoxedValues.h"

#include "core/object/Cast.h"

#include <cmath>
#include <concepts>
#include <limits>

namespace vimo {

namespace {

template <class To, class From>
To convert(From value, To defaultValue) {
    if constexpr (std::integral<To> && std::floating_point<From>) {
        // The least integer is a power of two, so that both bounds are exact. NaN fails either test.
        constexpr auto kLeast = static_cast<From>(std::numeric_limits<To>::min());
        if (!(std::trunc(value) >= kLeast && value < -kLeast))
            return defaultValue;
    }
    // Through memory: an x87 register would keep more precision than the type has.
    const volatile To converted = static_cast<To>(value);
    return converted;
}

/// The value of the first of the boxes that the object offers.
template <class Box, class... OtherBoxes, class T>
T unbox(const IBase* object, T defaultValue) {
    if (const Box* box = tryCast<Box>(object))
        return convert(box->get(), defaultValue);
    if constexpr (sizeof...(OtherBoxes) > 0)
        return unbox<OtherBoxes...>(object, defaultValue);
    else
        return defaultValue;
}

} // namespace

bool getBool(const IBase* object, bool defaultValue) {
    return unbox<IBool>(object, defaultValue);
}

int getInt(const IBase* object, int defaultValue) {
    return unbox<IInt, IInt64, IDouble, IFloat>(object, defaultValue);
}

std::int64_t getInt64(const IBase* object, std::int64_t defaultValue) {
    return unbox<IInt64, IDouble, IInt, IFloat>(object, defaultValue);
}

float getFloat(const IBase* object, float defaultValue) {
    return unbox<IFloat, IDouble, IInt64, IInt>(object, defaultValue);
}

double getDouble(const IBase* object, double defaultValue) {
    return unbox<IDouble, IFloat, IInt64, IInt>(object, defaultValue);
}

} // namespace vimo
