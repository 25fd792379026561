#include "core/memory/CCachedMemoryBlock.h"

#include "core/memory/CMemoryManager.h"
#include "core/object/Cast.h"

#include <algorithm>

namespace vimo {

CCachedMemoryBlock::CCachedMemoryBlock(CMemoryManager* manager, int size, int sizeClass)
    : CMemoryBlockBase(2 << sizeClass), m_manager(manager), m_sizeClass(sizeClass) {
    setSize(size);
}

CCachedMemoryBlock::~CCachedMemoryBlock() = default;

void CCachedMemoryBlock::reallocate(int capacity) {
    if (capacity > getCapacity()) {
        // The partner lends its buffer, and carries the old one back to the pool.
        const P<IMemoryBlock> block = m_manager->getBlock(capacity);
        auto* const partner = cast<CCachedMemoryBlock>(block);
        partner->setSize(0);
        moveInto(partner->getBuffer());
        std::swap(m_sizeClass, partner->m_sizeClass);
    }
    setSize(std::clamp(capacity, 0, getSize()));
}

void CCachedMemoryBlock::finalRelease() const noexcept {
    auto& self = const_cast<CCachedMemoryBlock&>(*this);

    // This may be the last reference to the manager, whose end frees this block too: it is dropped last of all.
    if (const P<CMemoryManager> manager = std::move(self.m_manager))
        manager->takeBack(self);
    else
        CMemoryBlockBase::finalRelease();
}

} // namespace vimo
