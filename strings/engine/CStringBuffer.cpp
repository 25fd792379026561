#include "strings/engine/CStringBuffer.h"

#include <algorithm>

namespace vimo {
namespace {

/// The terminator, and before it the zeros that complete a cut-off code unit: whoever reads whole units up to a zero
/// must find one inside the buffer.
int getTrailerSize(int byteLength, int unitSize) {
    return (unitSize - byteLength % unitSize) % unitSize + unitSize;
}

} // namespace

EncodedSize measureEncoded(const TextView& text, const ICharEncoding& encoding, Case mapping) {
    EncodedSize size;
    for (CCharCursor cursor(text, mapping); !cursor.atEnd(); cursor.next()) {
        if (const int bytes = encoding.getEncodedSize(cursor.getChar()); bytes > 0)
            size.bytes += bytes;
        else
            size.complete = false;
    }
    return size;
}

CStringBuffer::CStringBuffer(const ICharEncoding* encoding, std::int64_t capacity)
    : m_encoding(encoding), m_unitSize(getUnitSize(*encoding)), m_capacity(checkedByteLength(capacity)),
      m_bytes(std::make_unique_for_overwrite<std::uint8_t[]>(m_capacity + getTrailerSize(m_capacity, m_unitSize))) {}

void CStringBuffer::appendBytes(const TextView& text) {
    const int bytes = std::min(text.byteLength, m_capacity - m_byteLength);
    std::copy_n(text.data, bytes, m_bytes.get() + m_byteLength);
    m_byteLength += bytes;
    m_length += text.length;
}

void CStringBuffer::appendChars(const TextView& text, Case mapping) {
    for (CCharCursor cursor(text, mapping); !cursor.atEnd(); cursor.next()) {
        const int end = m_encoding->encode(cursor.getChar(), m_bytes.get(), m_capacity, m_byteLength);
        m_length += end > m_byteLength;
        m_byteLength = end;
    }
}

TextView CStringBuffer::release() {
    std::fill_n(m_bytes.get() + m_byteLength, getTrailerSize(m_byteLength, m_unitSize), std::uint8_t{0});
    return {m_bytes.release(), m_byteLength, m_length, m_encoding};
}

} // namespace vimo
