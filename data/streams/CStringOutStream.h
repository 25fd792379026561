#pragma once

#include "data/streams/TStreamWrapper.h"
#include "strings/String.h"

namespace vimo {

class CMemoryIOStream;

/// Collects bytes in memory and hands them out as a code-page string. Writes are accepted even after `close`.
class CStringOutStream final : public TStreamWrapper<IOutStream> {
public:
    /// 0 stands for a default of 65535 bytes.
    explicit CStringOutStream(int initialCapacity = 0);

    /// A copy of everything written so far.
    String toString() const;

    bool isClosed() const override { return m_closed; }
    void close() override { m_closed = true; }

    void write(const void* buffer, int count) override { inner().write(buffer, count); }
    int writeSome(const void* buffer, int count) override { return inner().writeSome(buffer, count); }
    void flush() override { inner().flush(); }

private:
    explicit CStringOutStream(const P<CMemoryIOStream>& buffer);

    const IMemoryBlock& m_bytes;
    bool m_closed = false;
};

} // namespace vimo
