#pragma once

// The family of byte streams. Positions and sizes count bytes from the start of a stream.

#include "core/object/IBase.h"
#include "core/object/P.h"

#include <cstdint>

namespace vimo {

class IMemoryBlock;
class IOutStream;
class ISignal;
class IURI;

/// What every stream has. A stream is open until it is closed or released for the last time.
class IStreamBase : public virtual IBase {
public:
    virtual std::int64_t getPosition() const = 0;

    /// -1 when the stream cannot tell.
    virtual std::int64_t getSize() const = 0;

    virtual bool isClosed() const = 0;

    /// Gives up the stream's resource; whatever needs it then throws `CStreamClosedError`. Closing twice does nothing.
    virtual void close() = 0;

    /// The URI for which the stream was opened; null when it has none.
    virtual P<IURI> getURI() const = 0;
};

class IInStream : public virtual IStreamBase {
public:
    /// Copies the rest of this stream in pieces of `bufferSize` bytes, which must be at least 1. With a null `buffer`
    /// it allocates one. It stops quietly once `cancel`, which may be null, is set.
    virtual void copyTo(IOutStream* target, void* buffer, int bufferSize, ISignal* cancel);

    /// Throws `CEndOfStreamError` when fewer bytes are left; those are consumed.
    virtual void readExact(void* buffer, int count) = 0;

    /// Returns the number of bytes read, which is below `count` only at the end.
    virtual int read(void* buffer, int count) = 0;

    /// Like `read`, but it may stop before the end.
    virtual int readSome(void* buffer, int count) = 0;

    /// What happens when fewer bytes are left is up to the class.
    virtual void skipExact(int count) = 0;

    /// Returns the number of bytes skipped, which is below `count` only at the end.
    virtual int skip(int count) = 0;

    /// Like `skip`, but it may stop before the end.
    virtual int skipSome(int count) = 0;

    virtual bool isEndOfStream() const = 0;
};

class IOutStream : public virtual IStreamBase {
public:
    /// The same as `copyTo` of `source`. Both wait for a source that has nothing to give yet.
    virtual void copyFrom(IInStream* source, void* buffer, int bufferSize, ISignal* cancel);

    /// Writes every byte or throws.
    virtual void write(const void* buffer, int count) = 0;

    /// Returns the number of bytes written.
    virtual int writeSome(const void* buffer, int count) = 0;

    /// Passes buffered bytes on.
    virtual void flush() = 0;
};

/// An input stream that can also be written, with the operations of `IOutStream`.
class IIOStream : public virtual IInStream {
public:
    virtual void write(const void* buffer, int count) = 0;
    virtual int writeSome(const void* buffer, int count) = 0;
    virtual void flush() = 0;
};

/// A remembered position, understood by the class of stream that made it. It does not keep its stream alive.
class IStreamMarker : public virtual IBase {
public:
    /// Does nothing.
    virtual void placeholder() = 0;
};

/// A stream that can return to an earlier position. The three interfaces behind it add the same to each direction.
class IResetableStream : public virtual IStreamBase {
public:
    virtual P<IStreamMarker> createMarker() const = 0;

    /// Throws `CCastError` for a marker of another class of stream.
    virtual void resetToMarker(IStreamMarker* marker) = 0;
};

class IResetableInStream : public virtual IInStream {
public:
    virtual P<IStreamMarker> createMarker() const = 0;
    virtual void resetToMarker(IStreamMarker* marker) = 0;
};

class IResetableOutStream : public IOutStream {
public:
    virtual P<IStreamMarker> createMarker() const = 0;
    virtual void resetToMarker(IStreamMarker* marker) = 0;
};

class IResetableIOStream : public IIOStream {
public:
    virtual P<IStreamMarker> createMarker() const = 0;
    virtual void resetToMarker(IStreamMarker* marker) = 0;
};

/// A stream that can go to any position. The three interfaces behind it add the same to each direction.
class ISeekableStream : public IResetableStream {
public:
    virtual void seekFromBegin(std::int64_t offset) = 0;

    /// Goes to the size plus `offset`: a negative one goes back from the end.
    virtual void seekFromEnd(std::int64_t offset) = 0;
    virtual void seekFromCurrent(std::int64_t offset) = 0;
};

class ISeekableInStream : public IResetableInStream {
public:
    virtual void seekFromBegin(std::int64_t offset) = 0;
    virtual void seekFromEnd(std::int64_t offset) = 0;
    virtual void seekFromCurrent(std::int64_t offset) = 0;
};

class ISeekableOutStream : public IResetableOutStream {
public:
    virtual void seekFromBegin(std::int64_t offset) = 0;
    virtual void seekFromEnd(std::int64_t offset) = 0;
    virtual void seekFromCurrent(std::int64_t offset) = 0;
};

class ISeekableIOStream : public IResetableIOStream {
public:
    virtual void seekFromBegin(std::int64_t offset) = 0;
    virtual void seekFromEnd(std::int64_t offset) = 0;
    virtual void seekFromCurrent(std::int64_t offset) = 0;
};

/// A look at the bytes ahead of an input stream's position that does not consume them.
class IPeekableInStream : public virtual IBase {
public:
    /// Copies up to `count` bytes and returns how many. The next peek goes on behind them, until `resetPeek` or an
    /// operation that consumes.
    virtual int peek(void* buffer, int count) = 0;

    /// The position behind the bytes peeked so far.
    virtual std::int64_t getPeekPosition() const = 0;

    /// The offset from the peek position of the first `pattern` within `maxLookAhead` bytes, or -1. The stream's
    /// position stays.
    virtual std::int64_t find(const IMemoryBlock* pattern, int maxLookAhead, ISignal* cancel) = 0;

    /// The next peek starts at the read position again.
    virtual void resetPeek() = 0;

    /// Drops the look-ahead buffer with whatever it holds.
    virtual void discardLookAhead() = 0;
};

} // namespace vimo
