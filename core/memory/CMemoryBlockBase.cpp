#include "core/memory/CMemoryBlockBase.h"

#include "core/errors/ObjectErrors.h"
#include "core/object/Cast.h"
#include "data/streams/IStream.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace vimo {

CMemoryBlockBase::Buffer::Buffer(int byteCount)
    : bytes(byteCount > 0 ? std::make_unique_for_overwrite<std::uint8_t[]>(byteCount) : nullptr),
      capacity(std::max(byteCount, 0)) {}

void CMemoryBlockBase::moveInto(Buffer& buffer) noexcept {
    m_size = std::min(m_size, buffer.capacity);
    std::copy_n(getData(), m_size, buffer.bytes.get());
    std::swap(m_buffer, buffer);
}

void CMemoryBlockBase::reserve(int capacity) {
    if (capacity > getCapacity())
        reallocate(capacity);
}

void CMemoryBlockBase::setSize(int size) {
    if (size < 0)
        throw CInvalidArgError("size", "setSize", this);
    reserve(size);
    m_size = size;
}

void CMemoryBlockBase::fill(int byteValue) {
    std::fill_n(getData(), m_size, static_cast<std::uint8_t>(byteValue));
}

void CMemoryBlockBase::assign(const void* bytes, int count) {
    // Bytes that lie in the buffer also fit it, so it is not replaced under them.
    setSize(count);
    if (count > 0)
        std::memmove(getData(), bytes, count);
}

int CMemoryBlockBase::compareTo(const IMemoryBlock* other) const {
    if (m_size != other->getSize())
        return m_size - other->getSize();
    const int order = m_size > 0 ? std::memcmp(getData(), other->getData(), m_size) : 0;
    return std::clamp(order, -1, 1);
}

bool CMemoryBlockBase::startsWith(const IMemoryBlock* other) const {
    const int count = other->getSize();
    return count <= m_size && std::equal(other->getData(), other->getData() + count, getData());
}

void CMemoryBlockBase::removeRange(int offset, int count) {
    if (offset < 0 || count < 0 || count > m_size - offset)
        throw CInvalidArgError("range", "removeRange", this);
    std::shift_left(getData() + offset, getData() + m_size, count);
    m_size -= count;
}

void CMemoryBlockBase::append(const IMemoryBlock* other) {
    append(other->getData(), other->getSize());
}

void CMemoryBlockBase::append(const void* bytes, int count) {
    const int oldSize = m_size;
    if (count < 0 || count > std::numeric_limits<int>::max() - oldSize)
        throw CInvalidArgError("count", "append", this);
    if (count == 0)
        return;

    // Growing frees the buffer: the block's own bytes are found again by their offset.
    const std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(bytes) - reinterpret_cast<std::uintptr_t>(getData());
    const bool isOwn = offset < static_cast<std::uintptr_t>(oldSize);
    setSize(oldSize + count);
    std::memmove(getData() + oldSize, isOwn ? getData() + offset : bytes, count);
}

void CMemoryBlockBase::serialize(IDataOutStream* out) const {
    IOutStream* const bytes = cast<IOutStream>(out);
    out->writeInt32(m_size);
    bytes->write(getData(), m_size);
}

bool CMemoryBlockBase::deserialize(IDataInStream* in) {
    IInStream* const bytes = cast<IInStream>(in);
    setSize(in->readInt32());
    bytes->readExact(getData(), m_size);
    return true;
}

} // namespace vimo
