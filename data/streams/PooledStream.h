#pragma once

#include "core/memory/CMemoryManager.h"
#include "data/streams/CMemoryIOStream.h"

namespace vimo {

/// `pool`, or a new one if that is null.
inline P<IMemoryManager> poolOrPrivate(P<IMemoryManager> pool) {
    if (!pool)
        pool = make<CMemoryManager>();
    return pool;
}

/// An empty stream over a pooled block that is large enough for most uses.
inline P<CMemoryIOStream> makePooledStream(IMemoryManager& pool) {
    constexpr int kBlockSize = 0x100000;
    P<CMemoryIOStream> stream = make<CMemoryIOStream>(pool.getBlock(kBlockSize));
    stream->clear();
    return stream;
}

} // namespace vimo
