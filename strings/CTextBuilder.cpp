#include "strings/CTextBuilder.h"

#include "core/errors/CException.h"
#include "strings/UTF8Text.h"
#include "strings/encodings/CUTF8CharEncoding.h"

#include <limits>

namespace vimo {

void CTextBuilder::append(const String& text) {
    m_bytes += UTF8Text(text).view();
}

void CTextBuilder::appendLatin1(std::string_view text) {
    for (const char ch : text)
        appendChar(static_cast<std::uint8_t>(ch));
}

void CTextBuilder::appendEncoded(std::uint32_t codePoint) {
    std::uint8_t bytes[4];
    const int size = getGlobalObject<CUTF8CharEncoding>()->encode(codePoint, bytes, sizeof bytes, 0);
    m_bytes.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
}

String CTextBuilder::toString() const {
    if (m_bytes.size() > std::numeric_limits<int>::max())
        throw COutOfmemoryException(L"The text is too long.", m_bytes.size());
    return makeUTF8String(m_bytes.data(), static_cast<int>(m_bytes.size()));
}

} // namespace vimo
