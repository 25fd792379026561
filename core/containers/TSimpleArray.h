#pragma once

#include "core/object/CObject.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>

namespace vimo {

/// An array of smart pointers that grows by a fixed step. Slots beyond the count hold null. It takes no lock and
/// checks no index.
template <class E>
class TSimpleArray : public CObject {
public:
    static constexpr int kDefaultGrowStep = 10;

    explicit TSimpleArray(int growStep = kDefaultGrowStep) noexcept : m_growStep(growStep) {}
    ~TSimpleArray() override { setCapacity(0); }

    int getCount() const noexcept { return m_count; }
    int getCapacity() const noexcept { return m_capacity; }

    E& operator[](int index) noexcept { return m_data[index]; }
    const E& operator[](int index) const noexcept { return m_data[index]; }

    E* begin() noexcept { return m_data.get(); }
    E* end() noexcept { return begin() + m_count; }
    const E* begin() const noexcept { return m_data.get(); }
    const E* end() const noexcept { return begin() + m_count; }

    /// Takes the element by value, so it may be one of this array's own.
    void append(E element) {
        reserve(std::int64_t{m_count} + 1);
        m_data[m_count++] = std::move(element);
    }

    /// Grows by the step, or further if that is not enough, when `count` elements do not fit.
    void reserve(std::int64_t count) {
        constexpr std::int64_t kLimit = std::numeric_limits<int>::max();
        if (count > kLimit)
            throw std::bad_array_new_length();
        if (count > m_capacity)
            setCapacity(static_cast<int>(std::clamp(std::int64_t{m_capacity} + m_growStep, count, kLimit)));
    }

    /// Reallocates to exactly that many slots; elements that no longer fit are released.
    void setCapacity(int capacity) {
        if (capacity == m_capacity)
            return;
        std::unique_ptr<E[]> data = capacity > 0 ? std::make_unique<E[]>(capacity) : nullptr;
        m_capacity = std::max(capacity, 0);
        m_count = std::min(m_count, m_capacity);
        std::move(begin(), end(), data.get());
        m_data.swap(data);
    }

    /// Grows if need be. Slots that fall out of use keep their elements; `TCleaningSimpleArray` releases them.
    void setCount(int count) {
        reserve(count);
        m_count = count;
    }

    /// Copies a range of slots onto another, which may overlap it, and grows first if need be. The count stays.
    void moveRange(int destination, int source, int length) {
        reserve(std::int64_t{destination} + length);
        E* const first = begin() + source;
        if (destination < source)
            std::copy(first, first + length, begin() + destination);
        else
            std::copy_backward(first, first + length, begin() + destination + length);
    }

private:
    std::unique_ptr<E[]> m_data;
    int m_capacity = 0;
    int m_count = 0;
    int m_growStep;
};

} // namespace vimo
