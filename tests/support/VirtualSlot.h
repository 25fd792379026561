#pragma once

#include <array>
#include <bit>
#include <cstddef>

namespace vimo::test {

/// How many slots of the virtual table lie from one operation of an interface to another.
template <class First, class Second>
int slotsBetween(First first, Second second) {
    // In GCC's ABI a pointer to a virtual function is two words; the first is one more than its offset in the table.
    using Words = std::array<std::ptrdiff_t, 2>;
    const std::ptrdiff_t bytes = std::bit_cast<Words>(second)[0] - std::bit_cast<Words>(first)[0];
    return static_cast<int>(bytes / static_cast<std::ptrdiff_t>(sizeof(void*)));
}

} // namespace vimo::test
