#include "filesystem/CSystem.h"
#include "system/CMersenneTwisterRandomNumberGenerator.h"
#include "system/time/CTimeManager.h"

namespace vimo {

template <>
P<ISystem>* createGlobalObject<ISystem>(P<ISystem>* empty) {
    *empty = make<win32::CSystem>();
    return empty;
}

template <>
P<ITimeManager>* createGlobalObject<ITimeManager>(P<ITimeManager>* empty) {
    *empty = make<win32::CTimeManager>();
    return empty;
}

template <>
P<CMersenneTwisterRandomNumberGenerator>*
createGlobalObject<CMersenneTwisterRandomNumberGenerator>(P<CMersenneTwisterRandomNumberGenerator>* empty) {
    *empty = make<CMersenneTwisterRandomNumberGenerator>();
    return empty;
}

} // namespace vimo
