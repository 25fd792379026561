#pragma once

#include "strings/String.h"

#include <cstdint>
#include <optional>

namespace vimo {

class IMemoryBlock;

/// -1 for a character that is no hex digit.
int hexDigitValue(int character) noexcept;

/// The byte that two hex digits of either case stand for; nothing if either character is no such digit.
std::optional<std::uint8_t> parseHexByte(int high, int low) noexcept;

/// Two lower-case digits for each byte.
String toHex(const void* bytes, int count);

/// Writes a byte for each pair of digits from `offset` on, and makes the block end there; an odd last character is
/// ignored. Throws `CParseError`, and `CInvalidArgError` for a negative offset; the block then stays as it was.
void parseHex(const String& text, IMemoryBlock* block, int offset);

} // namespace vimo
