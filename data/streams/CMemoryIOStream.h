#pragma once

#include "core/memory/IMemoryBlock.h"
#include "core/object/CObject.h"
#include "core/threading/CMutex.h"
#include "data/streams/IStream.h"
#include "data/streams/TPositionMarker.h"
#include "data/uri/IURI.h"

namespace vimo {

/// A stream over a memory block, which it shares with the caller: the stream's size is the block's size. Any thread
/// may call it. A negative count, a position outside the block and a write that would end beyond the largest block
/// throw `CInvalidArgError`.
class CMemoryIOStream final : public CObject,
                              public ISeekableIOStream,
                              public ISeekableInStream,
                              public ISeekableOutStream,
                              public ISeekableStream {
public:
    class IMarker : public IStreamMarker {
    public:
        virtual std::int64_t getPosition() const = 0;
    };

    using CMarker = TPositionMarker<IMarker>;

    /// Starts at position 0 of `block`, or of a new, empty block. It keeps a clone of `uri`.
    explicit CMemoryIOStream(P<IMemoryBlock> block = nullptr, const IURI* uri = nullptr);

    /// Empties the block, also after `close`.
    void clear();

    /// The block itself; the stream's lock does not guard what the caller does with it.
    P<IMemoryBlock> getMemoryBlock() const { return m_block; }

    std::int64_t getPosition() const override;
    std::int64_t getSize() const override;
    bool isClosed() const override;
    void close() override;
    P<IURI> getURI() const override { return m_uri; }

    void readExact(void* buffer, int count) override;
    int read(void* buffer, int count) override;
    int readSome(void* buffer, int count) override { return read(buffer, count); }

    /// Throws `CEndOfStreamError` when fewer bytes are left, and is then at the end.
    void skipExact(int count) override;
    int skip(int count) override;
    int skipSome(int count) override { return skip(count); }
    bool isEndOfStream() const override;

    void write(const void* buffer, int count) override;
    int writeSome(const void* buffer, int count) override;
    void flush() override;

    P<IStreamMarker> createMarker() const override;
    void resetToMarker(IStreamMarker* marker) override;
    void seekFromBegin(std::int64_t offset) override;
    void seekFromEnd(std::int64_t offset) override;
    void seekFromCurrent(std::int64_t offset) override;

private:
    void requireOpen() const;
    void seek(int origin, std::int64_t offset);

    const CMutex m_mutex;
    const P<IMemoryBlock> m_block;
    const P<IURI> m_uri;
    int m_position = 0;
    bool m_closed = false;
};

} // namespace vimo
