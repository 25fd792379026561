#pragma once

#include <atomic>
#include <cstdint>

namespace vimo {

// Operations on a plain signed 32-bit counter that several threads change. Each is one locked instruction; the
// counter must be naturally aligned, as any `std::int32_t` field is, and be changed by these alone.

inline void atomicIncrement(std::int32_t& counter) noexcept {
    std::atomic_ref(counter).fetch_add(1);
}

/// True while the new value is not zero.
inline bool atomicDecrement(std::int32_t& counter) noexcept {
    return std::atomic_ref(counter).fetch_sub(1) != 1;
}

/// Returns the previous value.
inline std::int32_t atomicAdd(std::int32_t& counter, std::int32_t amount) noexcept {
    return std::atomic_ref(counter).fetch_add(amount);
}

inline void atomicSubtract(std::int32_t& counter, std::int32_t amount) noexcept {
    std::atomic_ref(counter).fetch_sub(amount);
}

static_assert(std::atomic_ref<std::int32_t>::is_always_lock_free);

} // namespace vimo
