#pragma once

#include "core/memory/CMemoryBlockBase.h"

namespace vimo {

/// A memory block on the heap. It grows to exactly the size asked for: who appends repeatedly reserves ahead.
class CMemoryBlock final : public CMemoryBlockBase {
public:
    /// Without a source the bytes are not initialised.
    explicit CMemoryBlock(int size = 0, const void* source = nullptr);

    void reallocate(int capacity) override;
};

} // namespace vimo
