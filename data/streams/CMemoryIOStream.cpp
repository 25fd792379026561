#include "data/streams/CMemoryIOStream.h"

#include "core/errors/ObjectErrors.h"
#include "core/errors/URIErrors.h"
#include "core/memory/CMemoryBlock.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace vimo {

namespace {

constexpr int kMaxSize = std::numeric_limits<int>::max();

} // namespace

CMemoryIOStream::CMemoryIOStream(P<IMemoryBlock> block, const IURI* uri)
    : m_block(block ? std::move(block) : make<CMemoryBlock>(0)), m_uri(uri ? uri->clone() : nullptr) {}

void CMemoryIOStream::clear() {
    const CScopedLock lock(m_mutex);
    m_block->setSize(0);
    m_position = 0;
}

std::int64_t CMemoryIOStream::getPosition() const {
    const CScopedLock lock(m_mutex);
    return m_position;
}

std::int64_t CMemoryIOStream::getSize() const {
    const CScopedLock lock(m_mutex);
    return m_block->getSize();
}

bool CMemoryIOStream::isClosed() const {
    const CScopedLock lock(m_mutex);
    return m_closed;
}

void CMemoryIOStream::close() {
    const CScopedLock lock(m_mutex);
    m_closed = true;
}

void CMemoryIOStream::readExact(void* buffer, int count) {
    if (read(buffer, count) != count)
        throw CEndOfStreamError();
}

int CMemoryIOStream::read(void* buffer, int count) {
    const CScopedLock lock(m_mutex);
    const int start = m_position;
    const int taken = skip(count);
    if (taken > 0)
        std::memmove(buffer, m_block->getData() + start, static_cast<std::size_t>(taken));
    return taken;
}

void CMemoryIOStream::skipExact(int count) {
    if (skip(count) != count)
        throw CEndOfStreamError();
}

int CMemoryIOStream::skip(int count) {
    const CScopedLock lock(m_mutex);
    requireOpen();
    if (count < 0)
        throw CInvalidArgError(L"count", {}, this);

    // Whoever shares the block may have cut it short of the position.
    const int taken = std::clamp(m_block->getSize() - m_position, 0, count);
    m_position += taken;
    return taken;
}

bool CMemoryIOStream::isEndOfStream() const {
    const CScopedLock lock(m_mutex);
    return m_position >= m_block->getSize();
}

void CMemoryIOStream::write(const void* buffer, int count) {
    const CScopedLock lock(m_mutex);
    requireOpen();
    if (count < 0 || count > kMaxSize - m_position)
        throw CInvalidArgError(L"count", L"CMemoryIOStream::write", this);

    // The bytes may be the block's own, which move when it grows.
    const int size = m_block->getSize();
    const auto ownOffset =
        reinterpret_cast<std::uintptr_t>(buffer) - reinterpret_cast<std::uintptr_t>(m_block->getData());
    const bool isOwn = ownOffset < static_cast<std::uintptr_t>(size);

    const int end = m_position + count;
    if (end >= m_block->getCapacity())
        m_block->reserve(std::max(end, size <= kMaxSize / 2 ? 2 * size : kMaxSize));
    m_block->setSize(std::max(size, end));

    std::uint8_t* const data = m_block->getData();
    if (count > 0)
        std::memmove(data + m_position, isOwn ? data + ownOffset : buffer, static_cast<std::size_t>(count));
    m_position = end;
}

int CMemoryIOStream::writeSome(const void* buffer, int count) {
    write(buffer, count);
    return count;
}

void CMemoryIOStream::flush() {
    const CScopedLock lock(m_mutex);
    requireOpen();
}

P<IStreamMarker> CMemoryIOStream::createMarker() const {
    const CScopedLock lock(m_mutex);
    requireOpen();
    return make<CMarker>(m_position);
}

void CMemoryIOStream::resetToMarker(IStreamMarker* marker) {
    const CScopedLock lock(m_mutex);
    requireOpen();
    seek(0, CMarker::positionOf(marker));
}

void CMemoryIOStream::seekFromBegin(std::int64_t offset) {
    const CScopedLock lock(m_mutex);
    seek(0, offset);
}

void CMemoryIOStream::seekFromEnd(std::int64_t offset) {
    const CScopedLock lock(m_mutex);
    seek(m_block->getSize(), offset);
}

void CMemoryIOStream::seekFromCurrent(std::int64_t offset) {
    const CScopedLock lock(m_mutex);
    seek(m_position, offset);
}

void CMemoryIOStream::seek(int origin, std::int64_t offset) {
    requireOpen();
    if (offset < -origin || offset > m_block->getSize() - origin)
        throw CInvalidArgError(String());
    m_position = origin + static_cast<int>(offset);
}

void CMemoryIOStream::requireOpen() const {
    if (m_closed)
        throw CStreamClosedError();
}

} // namespace vimo
