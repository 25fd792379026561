#include "system/machine/CMacAddress.h"

#include "core/errors/CException.h"
#include "strings/CStringFormat.h"
#include "strings/Hex.h"
#include "strings/WideText.h"

#include <algorithm>

namespace vimo {

namespace {

bool parse(std::wstring_view text, std::span<std::uint8_t> bytes) {
    const bool separated = text.size() == 3 * bytes.size() - 1;
    if (separated ? text[2] != L'-' && text[2] != L':' : text.size() != 2 * bytes.size())
        return false;
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        const std::size_t at = index * (separated ? 3 : 2);
        const std::optional<std::uint8_t> byte = parseHexByte(text[at], text[at + 1]);
        if (!byte || (separated && index > 0 && text[at - 1] != text[2]))
            return false;
        bytes[index] = *byte;
    }
    return true;
}

} // namespace

CMacAddress::CMacAddress(std::span<const std::uint8_t, kSize> bytes) {
    std::copy(bytes.begin(), bytes.end(), m_bytes.begin());
}

CMacAddress::CMacAddress(const String& text) {
    if (!parse(WideText(text).view(), m_bytes))
        throw CException(formatString(L"Could not parse mac address '%s'", text));
}

String CMacAddress::getDescription() const {
    return formatString(L"%.2X-%.2X-%.2X-%.2X-%.2X-%.2X", m_bytes[0], m_bytes[1], m_bytes[2], m_bytes[3], m_bytes[4],
                        m_bytes[5]);
}

} // namespace vimo
