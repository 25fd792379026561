#include "data/streams/CPeekableInStream.h"

#include "core/errors/ObjectErrors.h"
#include "core/memory/IMemoryBlock.h"
#include "core/threading/ISignal.h"

#include <algorithm>

namespace vimo {

std::int64_t CPeekableInStream::getPosition() const {
    m_peeked = 0;
    return getPeekPosition();
}

void CPeekableInStream::readExact(void* buffer, int count) {
    const int taken = readBuffered(buffer, count);
    if (taken < count)
        inner().readExact(static_cast<std::uint8_t*>(buffer) + taken, count - taken);
}

int CPeekableInStream::read(void* buffer, int count) {
    return readWith(&IInStream::read, buffer, count);
}

int CPeekableInStream::readSome(void* buffer, int count) {
    return readWith(&IInStream::readSome, buffer, count);
}

int CPeekableInStream::skip(int count) {
    return skipWith(&IInStream::skip, count);
}

int CPeekableInStream::skipSome(int count) {
    return skipWith(&IInStream::skipSome, count);
}

bool CPeekableInStream::isEndOfStream() const {
    m_peeked = 0;
    return buffered() == 0 && inner().isEndOfStream();
}

int CPeekableInStream::peek(void* buffer, int count) {
    const std::span<const std::uint8_t> bytes = advancePeek(count);
    std::copy(bytes.begin(), bytes.end(), static_cast<std::uint8_t*>(buffer));
    return static_cast<int>(bytes.size());
}

std::int64_t CPeekableInStream::getPeekPosition() const {
    return inner().getPosition() - static_cast<std::int64_t>(buffered() - m_peeked);
}

std::int64_t CPeekableInStream::find(const IMemoryBlock* pattern, int maxLookAhead, ISignal* cancel) {
    const std::span<const std::uint8_t> bytes = advancePeek(maxLookAhead);
    resetPeek();

    const std::span wanted(pattern->getData(), static_cast<std::size_t>(pattern->getSize()));
    if (wanted.empty())
        return 0;
    for (std::size_t offset = 0; offset + wanted.size() <= bytes.size(); ++offset) {
        if (bytes[offset] != wanted.front())
            continue;
        if (std::equal(wanted.begin(), wanted.end(), &bytes[offset]))
            return static_cast<std::int64_t>(offset);
        if (cancel && cancel->isSet())
            break;
    }
    return -1;
}

void CPeekableInStream::discardLookAhead() {
    m_buffer = std::vector<std::uint8_t>();
    m_start = 0;
    m_peeked = 0;
}

void CPeekableInStream::throwNegativeCount() const {
    throw CInvalidArgError(L"count", {}, this);
}

int CPeekableInStream::readBuffered(void* buffer, int count) {
    const std::uint8_t* const bytes = m_buffer.data() + m_start;
    const int taken = consume(count);
    std::copy_n(bytes, taken, static_cast<std::uint8_t*>(buffer));
    return taken;
}

int CPeekableInStream::readWith(int (IInStream::*readSource)(void*, int), void* buffer, int count) {
    const int taken = readBuffered(buffer, count);
    if (taken == count)
        return taken;
    return taken + (inner().*readSource)(static_cast<std::uint8_t*>(buffer) + taken, count - taken);
}

int CPeekableInStream::skipWith(int (IInStream::*skipSource)(int), int count) {
    const int taken = consume(count);
    return taken == count ? taken : taken + (inner().*skipSource)(count - taken);
}

std::span<const std::uint8_t> CPeekableInStream::advancePeek(int count) {
    const std::size_t wanted = m_peeked + checkedCount(count);
    fill(wanted);
    const std::size_t first = std::exchange(m_peeked, std::min(wanted, buffered()));
    return {m_buffer.data() + m_start + first, m_peeked - first};
}

void CPeekableInStream::fill(std::size_t count) {
    // Moving the unread bytes down only when they are the smaller half keeps the cost linear.
    if (m_start >= buffered())
        m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(std::exchange(m_start, 0)));

    // In chunks, so that the buffer grows with what the source has and not with what the caller asks for.
    while (buffered() < count) {
        std::uint8_t chunk[kChunkSize];
        const int wanted = static_cast<int>(std::min(count - buffered(), kChunkSize));
        const int got = inner().read(chunk, wanted);
        m_buffer.insert(m_buffer.end(), chunk, chunk + std::max(got, 0));
        if (got < wanted)
            break;
    }
}

} // namespace vimo
