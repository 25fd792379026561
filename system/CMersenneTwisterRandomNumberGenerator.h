#pragma once

#include "core/object/GlobalObject.h"
#include "core/threading/CMutex.h"

#include <cstdint>
#include <random>

namespace vimo {

/// MT19937, seeded with the time: good for names, no good for secrets. Any thread may draw from it.
class CMersenneTwisterRandomNumberGenerator final : public CObject {
public:
    CMersenneTwisterRandomNumberGenerator();

    void seed(std::uint32_t value);
    std::uint32_t next();

private:
    CMutex m_lock;
    std::mt19937 m_engine;
};

template <>
P<CMersenneTwisterRandomNumberGenerator>*
createGlobalObject<CMersenneTwisterRandomNumberGenerator>(P<CMersenneTwisterRandomNumberGenerator>* empty);

} // namespace vimo
