#include "system/CMersenneTwisterRandomNumberGenerator.h"

#include "system/time/ITimeManager.h"

namespace vimo {

CMersenneTwisterRandomNumberGenerator::CMersenneTwisterRandomNumberGenerator()
    : m_engine(static_cast<std::uint32_t>(getGlobalObject<ITimeManager>()->getCurrentTimeMillis())) {}

void CMersenneTwisterRandomNumberGenerator::seed(std::uint32_t value) {
    const CScopedLock lock(m_lock);
    m_engine.seed(value);
}

std::uint32_t CMersenneTwisterRandomNumberGenerator::next() {
    const CScopedLock lock(m_lock);
    return static_cast<std::uint32_t>(m_engine());
}

} // namespace vimo
