#pragma once

#include "core/memory/CMemoryBlockBase.h"

namespace vimo {

class CMemoryManager;

/// A memory block that its last release returns to its manager. Its capacity is a power of two and never shrinks.
class CCachedMemoryBlock final : public CMemoryBlockBase {
public:
    CCachedMemoryBlock(CMemoryManager* manager, int size, int sizeClass);
    ~CCachedMemoryBlock() override;

    /// Growing beyond the manager's largest class raises `CCastError` and leaves the block as it was.
    void reallocate(int capacity) override;

private:
    friend class CMemoryManager;

    void finalRelease() const noexcept override;

    /// Null while the block waits on a free list, so that waiting blocks do not keep their manager alive.
    P<CMemoryManager> m_manager;
    int m_sizeClass;
    CCachedMemoryBlock* m_next = nullptr;
};

} // namespace vimo
