#pragma once

#include "strings/String.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vimo {

/// Collects a text piece by piece in linear time, where appending to a `String` would copy it each time. The text is
/// kept in UTF-8, which holds the characters of every piece.
class CTextBuilder {
public:
    void append(const String& text);
    void appendUTF8(std::string_view bytes) { m_bytes += bytes; }
    void appendLatin1(std::string_view text);
    void appendRepeated(char ascii, std::size_t count) { m_bytes.append(count, ascii); }

    /// A value beyond the range of Unicode is left out.
    void appendChar(std::uint32_t codePoint) {
        if (codePoint < 0x80) [[likely]]
            m_bytes += static_cast<char>(codePoint);
        else
            appendEncoded(codePoint);
    }

    /// Starts a new text in the memory of the old.
    void clear() noexcept { m_bytes.clear(); }

    std::string_view view() const noexcept { return m_bytes; }

    /// The text so far; never the null string.
    String toString() const;

private:
    void appendEncoded(std::uint32_t codePoint);

    std::string m_bytes;
};

} // namespace vimo
