#include "core/memory/CMemoryBlock.h"

namespace vimo {

CMemoryBlock::CMemoryBlock(int size, const void* source) {
    if (source)
        assign(source, size);
    else
        setSize(size);
}

void CMemoryBlock::reallocate(int capacity) {
    Buffer buffer(capacity);
    moveInto(buffer);
}

} // namespace vimo
