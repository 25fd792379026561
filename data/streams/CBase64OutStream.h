#pragma once

#include "core/memory/IMemoryManager.h"
#include "data/streams/CMemoryIOStream.h"
#include "data/streams/TStreamWrapper.h"

namespace vimo {

/// Collects bytes, and writes them to a target as base64 text without padding or line breaks. Position, size, state
/// and URI are the target's. One thread at a time.
class CBase64OutStream final : public TStreamWrapper<IOutStream> {
public:
    /// The buffers come from `pool`, or from a private one.
    explicit CBase64OutStream(P<IOutStream> target, P<IMemoryManager> pool = nullptr);

    /// Flushes once more. A failure goes unreported: flush first to learn of it.
    ~CBase64OutStream() override;

    void write(const void* buffer, int count) override { m_collected->write(buffer, count); }
    int writeSome(const void* buffer, int count) override { return m_collected->writeSome(buffer, count); }

    /// Writes the text of everything since construction, also what an earlier flush wrote, and a zero byte.
    void flush() override;

private:
    const P<IMemoryManager> m_pool;
    const P<CMemoryIOStream> m_collected;
};

} // namespace vimo
