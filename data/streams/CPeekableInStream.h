#pragma once

#include "data/streams/TStreamWrapper.h"

#include <algorithm>
#include <span>
#include <vector>

namespace vimo {

/// Adds a look ahead to any input stream. Bytes taken from the source wait in a buffer until they are consumed.
///
/// Everything that consumes ends a pending peek, and so do `getPosition`, `isEndOfStream` and `find`. A negative count
/// throws `CInvalidArgError`. One thread at a time.
class CPeekableInStream final : public TStreamWrapper<IInStream>, public IPeekableInStream {
public:
    explicit CPeekableInStream(P<IInStream> source) : TStreamWrapper(std::move(source)) {}

    /// A parser's way to peek, which copies nothing and rarely calls the source: the buffered bytes from the read
    /// position on, fewer than `count` only at the end. It reads further ahead than asked. The view is valid until the
    /// next operation.
    std::span<const std::uint8_t> lookAhead(std::size_t count) {
        m_peeked = 0;
        if (buffered() < count) [[unlikely]]
            fill(count + kChunkSize);
        return {m_buffer.data() + m_start, buffered()};
    }

    std::int64_t getPosition() const override;

    void readExact(void* buffer, int count) override;
    int read(void* buffer, int count) override;
    int readSome(void* buffer, int count) override;
    void skipExact(int count) override {
        if (const int rest = count - consume(count))
            inner().skipExact(rest);
    }
    int skip(int count) override;
    int skipSome(int count) override;
    bool isEndOfStream() const override;

    int peek(void* buffer, int count) override;
    std::int64_t getPeekPosition() const override;

    /// An empty pattern is found at offset 0.
    std::int64_t find(const IMemoryBlock* pattern, int maxLookAhead, ISignal* cancel) override;
    void resetPeek() override { m_peeked = 0; }
    void discardLookAhead() override;

private:
    static constexpr std::size_t kChunkSize = 16 * 1024;

    std::size_t buffered() const noexcept { return m_buffer.size() - m_start; }

    /// Consumes as many of `count` bytes as the buffer holds, and returns that number.
    int consume(int count) {
        const std::size_t taken = std::min(checkedCount(count), buffered());
        m_start += taken;
        m_peeked = 0;
        return static_cast<int>(taken);
    }

    std::size_t checkedCount(int count) const {
        if (count < 0) [[unlikely]]
            throwNegativeCount();
        return static_cast<std::size_t>(count);
    }

    [[noreturn]] void throwNegativeCount() const;
    int readBuffered(void* buffer, int count);
    int readWith(int (IInStream::*readSource)(void*, int), void* buffer, int count);
    int skipWith(int (IInStream::*skipSource)(int), int count);
    std::span<const std::uint8_t> advancePeek(int count);
    void fill(std::size_t count);

    std::vector<std::uint8_t> m_buffer;
    std::size_t m_start = 0;          ///< The read position in the buffer.
    mutable std::size_t m_peeked = 0; ///< How far the pending peek is ahead of it.
};

} // namespace vimo
