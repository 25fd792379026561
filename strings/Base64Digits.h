#pragma once

// What the padded codec of Base64.h and the unpadded base64 streams share: bytes to digits and back.

#include <cstdint>
#include <string_view>

namespace vimo::base64 {

/// The number of digits for `size` bytes, without padding. Throws `CInvalidArgError` for a negative size, and for one
/// whose text no string could hold.
int countDigits(int size);

/// Writes `countDigits(size)` digits.
void writeDigits(const std::uint8_t* data, int size, char* digits);

/// The number of whole bytes in the digits.
int countBytes(std::string_view digits);

/// Writes `countBytes(digits)` bytes. A character outside the alphabet has the value `invalidValue`.
void readDigits(std::string_view digits, std::uint8_t invalidValue, std::uint8_t* data);

} // namespace vimo::base64
