/*
 * Narrows a read-write disk stream to one direction by holding it as a member and forwarding to
 * it. The template forwards what both directions share, and the two final classes add the reading
 * or the writing half. Callers see only the interface of that direction, plus `ISeekableStream`
 * for code that just moves the position.
 */
#pragma once

// The read-only and the write-only disk stream: a `CDiskIOStream` of which only one direction shows.

#include "data/streams/CDiskIOStream.h"

namespace vimo::win32 {

/// What the two directions have in common.
template <class Direction>
class TOneWayDiskStream : public CObject, public Direction, public ISeekableStream {
public:
    std::int64_t getPosition() const override { return m_stream.getPosition(); }
    std::int64_t getSize() const override { return m_stream.getSize(); }
    bool isClosed() const override { return m_stream.isClosed(); }
    void close() override { m_stream.close(); }
    P<IURI> getURI() const override { return m_stream.getURI(); }

    // The marker is made by `m_stream` itself, so it is of the kind that its `resetToMarker`
    // expects.
    P<IStreamMarker> createMarker() const override { return m_stream.createMarker(); }
    void resetToMarker(IStreamMarker* marker) override { m_stream.resetToMarker(marker); }

    // `Direction` and `ISeekableStream` declare the seek and marker methods separately; one body
    // here overrides both.
    void seekFromBegin(std::int64_t offset) override { m_stream.seekFromBegin(offset); }
    void seekFromEnd(std::int64_t offset) override { m_stream.seekFromEnd(offset); }
    void seekFromCurrent(std::int64_t offset) override { m_stream.seekFromCurrent(offset); }

protected:
    TOneWayDiskStream(const IURI* uri, int shareMode, int openMode, FileAccess access, bool deleteOnClose)
        : m_stream(uri, shareMode, openMode, access, deleteOnClose) {}

    // Held by value, so it lives exactly as long as the wrapper. Protected, because the derived
    // classes forward their own half to it.
    CDiskIOStream m_stream;
};

/// Reads an existing file.
class CDiskInStream final : public TOneWayDiskStream<ISeekableInStream> {
public:
    // The fixed open mode means that a missing file is not created, and the file is not deleted on
    // close.
    CDiskInStream(const IURI* uri, int shareMode)
        : TOneWayDiskStream(uri, shareMode, OpenMode::OpenExisting, FileAccess::Read, false) {}

    // `copyTo` is not forwarded: the version in `IInStream` runs and calls `read` and
    // `isEndOfStream` below.
    void readExact(void* buffer, int count) override { m_stream.readExact(buffer, count); }
    int read(void* buffer, int count) override { return m_stream.read(buffer, count); }
    int readSome(void* buffer, int count) override { return m_stream.readSome(buffer, count); }
    void skipExact(int count) override { m_stream.skipExact(count); }
    int skip(int count) override { return m_stream.skip(count); }
    int skipSome(int count) override { return m_stream.skipSome(count); }
    bool isEndOfStream() const override { return m_stream.isEndOfStream(); }
};

/// Writes a file.
class CDiskOutStream final : public TOneWayDiskStream<ISeekableOutStream> {
public:
    // Unlike the input stream, the caller chooses whether an existing file is kept or truncated.
    CDiskOutStream(const IURI* uri, int shareMode, int openMode, bool deleteOnClose)
        : TOneWayDiskStream(uri, shareMode, openMode, FileAccess::Write, deleteOnClose) {}

    // The inherited `copyFrom` ends up here for every piece it copies.
    void write(const void* buffer, int count) override { m_stream.write(buffer, count); }
    int writeSome(const void* buffer, int count) override { return m_stream.writeSome(buffer, count); }
    void flush() override { m_stream.flush(); }
};

} // namespace vimo::win32
