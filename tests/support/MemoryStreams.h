#pragma once

#include "core/memory/CMemoryBlock.h"
#include "data/streams/CMemoryIOStream.h"

#include <string>
#include <string_view>

namespace vimo::test {

inline P<IMemoryBlock> blockOf(std::string_view bytes) {
    return make<CMemoryBlock>(static_cast<int>(bytes.size()), bytes.data());
}

inline std::string bytesOf(const PC<IMemoryBlock>& block) {
    return {block->getData(), block->getData() + block->getSize()};
}

/// A stream at the start of a copy of the bytes.
inline P<CMemoryIOStream> streamOf(std::string_view bytes) {
    return make<CMemoryIOStream>(blockOf(bytes));
}

/// All that a stream holds, wherever its position is.
inline std::string bytesOf(const CMemoryIOStream& stream) {
    return bytesOf(stream.getMemoryBlock());
}

/// What one `read` of `count` bytes gives.
inline std::string readBytes(IInStream& stream, int count) {
    std::string bytes(static_cast<std::size_t>(count), '\0');
    bytes.resize(static_cast<std::size_t>(stream.read(bytes.data(), count)));
    return bytes;
}

} // namespace vimo::test
