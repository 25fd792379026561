#pragma once

#include "core/memory/IMemoryManager.h"
#include "core/object/CObject.h"
#include "core/threading/CMutex.h"

#include <atomic>
#include <vector>

namespace vimo {

class CCachedMemoryBlock;

/// A pool of memory blocks in size classes: class k serves sizes from 2^k with buffers of 2^(k+1) bytes, last in,
/// first out. A size beyond the last class gets a plain block. Blocks in use keep their manager alive.
class CMemoryManager final : public CObject, public IMemoryManager {
public:
    /// The buffers of a further class would not fit an `int`.
    static constexpr int kMaxClassCount = 30;

    explicit CMemoryManager(int classCount = kMaxClassCount);
    ~CMemoryManager() override;

    P<IMemoryBlock> getBlock(int size) override;
    void purge() override;
    std::uint32_t getCachedBytes() const override { return m_cachedBytes; }

private:
    friend class CCachedMemoryBlock;

    struct FreeList {
        CMutex mutex;
        CCachedMemoryBlock* first = nullptr;
    };

    void takeBack(CCachedMemoryBlock& block) noexcept;

    /// The block that came back last, with no manager attached; null when none waits.
    P<CCachedMemoryBlock> takeOut(FreeList& list) noexcept;

    std::vector<FreeList> m_classes;
    std::atomic<std::uint32_t> m_cachedBytes = 0;
};

} // namespace vimo
