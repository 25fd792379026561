#include "strings/CTextBuilder.h"

#include "strings/UTF8Text.h"
#include "strings/encodings/CUTF8CharEncoding.h"
#include "strings/engine/TextView.h"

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
    return makeUTF8String(m_bytes.data(), checkedByteLength(static_cast<std::int64_t>(m_bytes.size())));
}

} // namespace vimo
