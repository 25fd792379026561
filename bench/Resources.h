#pragma once

#include <array>
#include <cstdint>

namespace tav2::bench {

/// Something of which a process can use too much.
struct Resource {
    const char* name;

    /// How much of it this process holds now.
    std::int64_t (*count)();

    /// Takes a little and never gives it back, to show that `count` would notice.
    void (*leak)();
};

extern const std::array<Resource, 5> kResources;

} // namespace tav2::bench
