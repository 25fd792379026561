#pragma once

#include <atomic>
#include <cstdint>

namespace vimo {

/// A counter that several threads change; each operation below is one locked instruction.
using AtomicCounter = std::atomic<std::int32_t>;

inline void atomicIncrement(AtomicCounter& counter) noexcept {
    ++counter;
}

/// True while the new value is not zero.
inline bool atomicDecrement(AtomicCounter& counter) noexcept {
    return --counter != 0;
}

/// Returns the previous value.
inline std::int32_t atomicAdd(AtomicCounter& counter, std::int32_t amount) noexcept {
    return counter.fetch_add(amount);
}

inline void atomicSubtract(AtomicCounter& counter, std::int32_t amount) noexcept {
    counter -= amount;
}

} // namespace vimo
