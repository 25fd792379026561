#pragma once

#include "core/memory/IMemoryBlock.h"
#include "core/object/P.h"

namespace vimo {

/// A source of memory blocks that recycles those which are released. Any thread may use it.
class IMemoryManager : public virtual IBase {
public:
    /// A block of that size whose bytes are not initialised.
    virtual P<IMemoryBlock> getBlock(int size) = 0;

    /// Frees the blocks that wait to be reused.
    virtual void purge() = 0;

    /// A measure of the waiting blocks: each counts with half its capacity.
    virtual std::uint32_t getCachedBytes() const = 0;
};

} // namespace vimo
