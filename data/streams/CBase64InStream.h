#pragma once

#include "core/memory/IMemoryManager.h"
#include "data/streams/CMemoryIOStream.h"
#include "data/streams/TStreamWrapper.h"

namespace vimo {

/// Delivers the bytes of the unpadded base64 text in a source stream. The first read or skip decodes the whole rest of
/// the source, up to a zero byte. The text is not checked, and "=" is not understood. One thread at a time.
class CBase64InStream final : public TStreamWrapper<IInStream> {
public:
    /// The buffers come from `pool`, or from a private one.
    explicit CBase64InStream(P<IInStream> source, P<IMemoryManager> pool = nullptr);

    std::int64_t getPosition() const override { return m_delivered; }
    std::int64_t getSize() const override { return -1; }

    /// Neither this nor `skipExact` reports a shortfall.
    void readExact(void* buffer, int count) override { read(buffer, count); }
    int read(void* buffer, int count) override;
    int readSome(void* buffer, int count) override { return read(buffer, count); }
    void skipExact(int count) override { skip(count); }
    int skip(int count) override;
    int skipSome(int count) override { return skip(count); }
    bool isEndOfStream() const override;

private:
    template <class Take>
    int deliver(int count, Take take);
    void decodeRest();

    const P<IMemoryManager> m_pool;
    const P<CMemoryIOStream> m_decoded;
    std::int64_t m_delivered = 0;
};

} // namespace vimo
