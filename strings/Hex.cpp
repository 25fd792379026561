#include "strings/Hex.h"

#include "core/errors/ObjectErrors.h"
#include "core/memory/IMemoryBlock.h"
#include "strings/StringEncoding.h"

#include <algorithm>
#include <limits>
#include <span>
#include <string>
#include <vector>

namespace vimo {

int hexDigitValue(int character) noexcept {
    if (character >= '0' && character <= '9')
        return character - '0';
    const int letter = character | 0x20;
    return letter >= 'a' && letter <= 'f' ? letter - 'a' + 10 : -1;
}

std::optional<std::uint8_t> parseHexByte(int high, int low) noexcept {
    if (hexDigitValue(high) < 0 || hexDigitValue(low) < 0)
        return std::nullopt;
    return static_cast<std::uint8_t>(hexDigitValue(high) << 4 | hexDigitValue(low));
}

String toHex(const void* bytes, int count) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t byte : std::span(static_cast<const std::uint8_t*>(bytes), std::max(count, 0)))
        text += {kDigits[byte >> 4], kDigits[byte & 0xF]};
    return makeUTF8String(text.c_str());
}

void parseHex(const String& text, IMemoryBlock* block, int offset) {
    // Latin-1 has one byte for each character, be it a question mark.
    const String narrow = toLatin1String(text);
    const auto* digits = static_cast<const char*>(narrow->getData());
    const int count = narrow->getByteLength() / 2;
    if (offset < 0 || offset > std::numeric_limits<int>::max() - count)
        throw CInvalidArgError(L"offset", L"parseHex");

    std::vector<std::uint8_t> bytes;
    for (int index = 0; index < count; ++index) {
        const std::optional<std::uint8_t> byte = parseHexByte(digits[2 * index], digits[2 * index + 1]);
        if (!byte)
            throw CParseError(L"Error parsing hex data.");
        bytes.push_back(*byte);
    }
    block->setSize(offset + count);
    std::copy(bytes.begin(), bytes.end(), block->getData() + offset);
}

} // namespace vimo
