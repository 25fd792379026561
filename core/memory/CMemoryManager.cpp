#include "core/memory/CMemoryManager.h"

#include "core/errors/ObjectErrors.h"
#include "core/memory/CCachedMemoryBlock.h"
#include "core/memory/CMemoryBlock.h"

#include <algorithm>
#include <bit>

namespace vimo {

CMemoryManager::CMemoryManager(int classCount) : m_classes(std::clamp(classCount, 0, kMaxClassCount)) {}

CMemoryManager::~CMemoryManager() {
    purge();
}

P<IMemoryBlock> CMemoryManager::getBlock(int size) {
    if (size < 0)
        throw CInvalidArgError("size", "getBlock", this);

    const int sizeClass = static_cast<int>(std::bit_width(static_cast<unsigned>(size) / 2));
    if (sizeClass >= std::ssize(m_classes))
        return make<CMemoryBlock>(size);

    P<CCachedMemoryBlock> block = takeOut(m_classes[sizeClass]);
    if (!block)
        return make<CCachedMemoryBlock>(this, size, sizeClass);
    block->m_manager = this;
    block->setSize(size);
    return block;
}

void CMemoryManager::purge() {
    for (FreeList& list : m_classes) {
        const CScopedLock lock(list.mutex);
        // Without a manager attached, the release frees the block.
        while (list.first)
            takeOut(list).reset();
    }
}

void CMemoryManager::takeBack(CCachedMemoryBlock& block) noexcept {
    FreeList& list = m_classes[block.m_sizeClass];
    const CScopedLock lock(list.mutex);
    block.m_next = std::exchange(list.first, &block);
    m_cachedBytes += 1u << block.m_sizeClass;
}

P<CCachedMemoryBlock> CMemoryManager::takeOut(FreeList& list) noexcept {
    const CScopedLock lock(list.mutex);
    CCachedMemoryBlock* const block = list.first;
    if (!block)
        return nullptr;
    list.first = std::exchange(block->m_next, nullptr);
    m_cachedBytes -= 1u << block->m_sizeClass;
    block->restartCount();
    return P<CCachedMemoryBlock>::adopt(block);
}

} // namespace vimo
