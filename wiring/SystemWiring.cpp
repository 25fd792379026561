#include "system/CMersenneTwisterRandomNumberGenerator.h"
#include "system/CSystem.h"
#include "system/time/CTimeManager.h"

namespace vimo {

template <>
P<ISystem> createGlobalObject<ISystem>() {
    return make<win32::CSystem>();
}

template <>
P<ITimeManager> createGlobalObject<ITimeManager>() {
    return make<win32::CTimeManager>();
}

template <>
P<CMersenneTwisterRandomNumberGenerator> createGlobalObject<CMersenneTwisterRandomNumberGenerator>() {
    return make<CMersenneTwisterRandomNumberGenerator>();
}

} // namespace vimo
