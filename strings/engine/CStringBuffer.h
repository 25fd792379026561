#pragma once

#include "strings/engine/CCharCursor.h"

#include <memory>

namespace vimo {

/// What a text takes in some encoding.
struct EncodedSize {
    std::int64_t bytes = 0;
    bool complete = true; ///< False if the encoding lacks some of the characters.
};

EncodedSize measureEncoded(const TextView& text, const ICharEncoding& encoding, Case mapping = Case::Exact);

/// The bytes of a new string: measured first, allocated once, filled from the front and handed to a `CString`.
/// Nothing is written beyond the capacity.
class CStringBuffer {
public:
    /// Throws as `checkedByteLength` does.
    CStringBuffer(const ICharEncoding* encoding, std::int64_t capacity);

    /// Copies the bytes of a text that has this buffer's encoding.
    void appendBytes(const TextView& text);

    /// Encodes the characters of any text, leaving out those that the encoding lacks.
    void appendChars(const TextView& text, Case mapping = Case::Exact);

    /// Writes the terminator and gives up the bytes, which the caller frees with array delete.
    [[nodiscard]] TextView release();

private:
    const ICharEncoding* m_encoding;
    int m_unitSize;
    int m_capacity;
    std::unique_ptr<std::uint8_t[]> m_bytes;
    int m_byteLength = 0;
    int m_length = 0;
};

} // namespace vimo
