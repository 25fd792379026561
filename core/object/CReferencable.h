#pragma once

#include "core/object/Atomic.h"

namespace vimo {

/// The reference count of an object. It starts at 1, the creator's reference.
class CReferencable {
public:
    virtual ~CReferencable() = default;

    virtual void addRef() const noexcept { atomicIncrement(m_count); }

    virtual void release() const noexcept {
        if (atomicDecrement(m_count))
            return;
        std::atomic_ref(m_count).store(kCountWhileDying, std::memory_order_relaxed);
        finalRelease();
    }

    /// A snapshot, for diagnostics: other threads may change the count at any moment.
    int getReferenceCount() const noexcept { return std::atomic_ref(m_count).load(); }

protected:
    CReferencable() = default;

    /// The count belongs to the object's identity, not to its value: a copy starts at 1, assignment leaves it alone.
    CReferencable(const CReferencable&) noexcept {}
    CReferencable& operator=(const CReferencable&) noexcept { return *this; }

    /// Runs when the last reference is gone, and deletes the object.
    virtual void finalRelease() const noexcept;

    /// For a class whose `finalRelease` recycles the object: gives it its creator's reference again.
    void restartCount() noexcept { std::atomic_ref(m_count).store(1); }

private:
    /// So far from zero that a reference taken and dropped by a destructor cannot delete the object a second time.
    static constexpr int kCountWhileDying = -1'000'000;

    /// Changed only through `atomic_ref`, as the operations of Atomic.h do.
    alignas(std::atomic_ref<std::int32_t>::required_alignment) mutable std::int32_t m_count = 1;
};

} // namespace vimo
