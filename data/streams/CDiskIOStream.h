#pragma once

#include "core/object/CObject.h"
#include "core/threading/CMutex.h"
#include "core/win32/Handles.h"
#include "data/streams/IStreamFactory.h"
#include "data/streams/TPositionMarker.h"
#include "data/uri/IURI.h"

#include <atomic>

namespace vimo::win32 {

enum class FileAccess { Read = 1, Write = 2, ReadWrite = 3 };

/// A stream over an open file. It has no buffer: each read, write or seek is one call to Windows, made under the
/// stream's lock. Failures of Windows are thrown as `CError`, a negative count of bytes as `CInvalidArgError`.
class CDiskIOStream final : public CObject,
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

    /// Opens the file of a URI that has the scheme "file" or none. Throws `CFileNotFoundError`, also for other URIs,
    /// `CFileAccessDeniedError`, `CInvalidArgError` for an unknown mode, or `CError`.
    CDiskIOStream(const IURI* uri, int shareMode, int openMode, FileAccess access, bool deleteOnClose);

    std::int64_t getPosition() const override;
    std::int64_t getSize() const override;
    bool isClosed() const override { return m_isClosed; }
    void close() override;
    P<IURI> getURI() const override { return m_uri; }

    void readExact(void* buffer, int count) override;
    int read(void* buffer, int count) override;
    int readSome(void* buffer, int count) override { return read(buffer, count); }

    /// Only seeks, so it may go beyond the end.
    void skipExact(int count) override { seekFromCurrent(count); }
    int skip(int count) override;
    int skipSome(int count) override { return skip(count); }
    bool isEndOfStream() const override { return getPosition() >= getSize(); }

    void write(const void* buffer, int count) override;
    int writeSome(const void* buffer, int count) override;

    /// Returns once the bytes are on the disk.
    void flush() override;

    P<IStreamMarker> createMarker() const override { return make<CMarker>(getPosition()); }
    void resetToMarker(IStreamMarker* marker) override;

    void seekFromBegin(std::int64_t offset) override { seek(offset, FILE_BEGIN); }
    void seekFromEnd(std::int64_t offset) override { seek(offset, FILE_END); }
    void seekFromCurrent(std::int64_t offset) override { seek(offset, FILE_CURRENT); }

private:
    /// Runs `BOOL call(HANDLE)` on the open file, under the lock, and throws when it fails.
    template <class Call>
    void useFile(Call call) const;

    std::int64_t seek(std::int64_t offset, DWORD origin) const;

    const P<IURI> m_uri;
    CMutex m_mutex;
    FileHandle m_file;

    /// Read without the lock, which a slow write may hold for long.
    std::atomic<bool> m_isClosed = false;
};

} // namespace vimo::win32
