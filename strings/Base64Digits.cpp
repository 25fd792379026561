#include "strings/Base64Digits.h"

#include "core/errors/ObjectErrors.h"

#include <array>
#include <limits>

namespace vimo::base64 {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kNoDigit = 0xFF;

constexpr auto kDigitValues = [] {
    std::array<std::uint8_t, 256> values;
    values.fill(kNoDigit);
    for (std::size_t value = 0; value < kAlphabet.size(); ++value)
        values[static_cast<std::uint8_t>(kAlphabet[value])] = static_cast<std::uint8_t>(value);
    return values;
}();

} // namespace

int countDigits(int size) {
    if (size < 0 || size > std::numeric_limits<int>::max() / 4 * 3)
        throw CInvalidArgError(L"size", L"base64::countDigits");
    return static_cast<int>((std::int64_t{size} * 8 + 5) / 6);
}

void writeDigits(const std::uint8_t* data, int size, char* digits) {
    unsigned pending = 0;
    int pendingBits = 0;
    for (int i = 0; i < size; ++i) {
        pending = pending << 8 | data[i];
        for (pendingBits += 8; pendingBits >= 6; pendingBits -= 6)
            *digits++ = kAlphabet[pending >> (pendingBits - 6) & 0x3F];
    }
    if (pendingBits > 0)
        *digits = kAlphabet[pending << (6 - pendingBits) & 0x3F];
}

int countBytes(std::string_view digits) {
    return static_cast<int>(std::uint64_t{digits.size()} * 6 / 8);
}

void readDigits(std::string_view digits, std::uint8_t invalidValue, std::uint8_t* data) {
    unsigned previous = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const std::uint8_t known = kDigitValues[static_cast<std::uint8_t>(digits[i])];
        const unsigned value = known != kNoDigit ? known : invalidValue;

        // Each digit of a group but the first completes a byte.
        if (const std::size_t shift = i % 4 * 2)
            *data++ = static_cast<std::uint8_t>(previous << shift | value >> (6 - shift));
        previous = value;
    }
}

} // namespace vimo::base64
