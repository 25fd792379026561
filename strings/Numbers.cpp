/*
 * Turns text into integers and floating-point numbers and back. The integer parsers share one
 * loop, `tryParseInteger`, which works in unsigned 64 bits and reports failure as an empty
 * optional; `parseInteger` narrows the value and turns that failure into `CParseError`, while
 * `parseIntOr` swaps it for a default. `parseDouble` takes another path: it rewrites the text in
 * the symbols of the run-time library's locale, lets `atof` compute the value, and asks
 * `NumberSymbols` to tell a written zero from no number and to find the length.
 */
#include "strings/Numbers.h"

#include "core/errors/CException.h"
#include "core/errors/IStringLocalizer.h"
#include "strings/CStringFormat.h"
#include "strings/WideText.h"

#include <algorithm>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <optional>
#include <string>

namespace vimo {

namespace {

// With `Forbidden`, a leading sign is just a character that is no digit, so "-5" fails for want of
// digits.
enum class Sign { Forbidden, Allowed };
// `Prefix` ignores what follows the number, so "12px" gives 12; `WholeText` fails on it.
enum class Extent { Prefix, WholeText };

/// Beyond every radix for a character that is no digit.
int digitValue(int ch) {
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    // Letters go on from 10 in either case: "F" and "f" give 15, while "g" gives 16 and so ends a
    // number in radix 16.
    if (ch >= 'A' && ch <= 'Z')
        return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'z')
        return ch - 'a' + 10;
    return INT_MAX;
}

/// Wrapping arithmetic leaves the same low bits at every width, so this serves the 32-bit functions too.
std::optional<std::uint64_t> tryParseInteger(const String& text, int* consumed, int radix, Sign sign, Extent extent) {
    StringPos position = StringPos::start;
    int ch = text->nextChar(position);
    const bool negative = ch == '-';
    const bool hasSign = sign == Sign::Allowed && (negative || ch == '+');
    if (hasSign)
        ch = text->nextChar(position);

    std::uint64_t value = 0;
    int digits = 0;
    for (; digitValue(ch) < radix; ch = text->nextChar(position), ++digits)
        value = value * static_cast<unsigned>(radix) + static_cast<unsigned>(digitValue(ch));

    const int length = hasSign + digits;
    // Failure returns before `consumed` is written, so the caller's variable keeps its old value.
    if (digits == 0 || (extent == Extent::WholeText && length != text->getLength()))
        return std::nullopt;
    if (consumed)
        *consumed = length;
    // Negates modulo 2^64: "-5" gives 2^64 - 5, which the callers' cast to a signed type turns
    // into -5.
    return negative ? 0 - value : value;
}

template <class Integer>
Integer parseInteger(const String& text, int* consumed, int radix, Sign sign, Extent extent) {
    const auto value = tryParseInteger(text, consumed, radix, sign, extent);
    if (!value)
        throw CParseError(L"Error parsing integer.");
    // Only the low bits survive a cast to `int`: "4294967297" becomes 1, and "FFFFFFFF" in radix
    // 16 becomes -1.
    return static_cast<Integer>(*value);
}

[[noreturn]] void throwDoubleParseError() {
    throw CParseError(localize(L"vimo.CDouble.parseError", L"Error parsing floating point value."));
}

/// How the run-time library's locale writes the parts of a number.
class NumberSymbols {
public:
    // The views point into storage owned by the run-time library, which a later `setlocale` or
    // `localeconv` may overwrite, so an object should live no longer than one parse.
    NumberSymbols() {
        const std::lconv& conventions = *std::localeconv();
        m_point = *conventions.decimal_point ? conventions.decimal_point : ".";
        // The "C" locale has empty sign strings. An empty symbol would make `adapt` drop the sign
        // and `skip` report a match without moving on.
        m_minus = *conventions.negative_sign ? conventions.negative_sign : "-";
        m_plus = *conventions.positive_sign ? conventions.positive_sign : "+";
    }

    std::string adapt(std::string_view text) const {
        std::string result;
        for (const char& ch : text)
            result += ch == '.' ? m_point : ch == '-' ? m_minus : ch == '+' ? m_plus : std::string_view(&ch, 1);
        return result;
    }

    /// The length of the number at the start of an adapted text; 0 if there is none.
    std::size_t measure(const std::string_view text) const {
        std::string_view rest = text;
        const auto skip = [&rest](std::string_view symbol) {
            const bool found = rest.starts_with(symbol);
            rest.remove_prefix(found ? symbol.size() : 0);
            return found;
        };
        const auto skipSign = [&] { return skip(m_minus) || skip(m_plus); };
        const auto skipDigits = [&rest] {
            // The search gives `npos` when only digits are left; `remove_prefix` must not go
            // beyond the size.
            const std::size_t count = std::min(rest.find_first_not_of("0123456789"), rest.size());
            rest.remove_prefix(count);
            return count;
        };

        skipSign();
        std::size_t digits = skipDigits();
        if (skip(m_point))
            digits += skipDigits();
        // Digits on either side of the point will do: "5." and ".5" are numbers, a lone "." or "-"
        // is not.
        if (digits == 0)
            return 0;
        if (skip("d") || skip("D") || skip("e") || skip("E")) {
            skipSign();
            skipDigits();
        }
        // With "." as the point, "-1.5e3x" has 7 characters and leaves "x", so the answer is 6.
        return text.size() - rest.size();
    }

private:
    std::string_view m_point;
    std::string_view m_minus;
    std::string_view m_plus;
};

template <class Value>
String print(const wchar_t* format, Value value) {
    // Room enough for both callers: the longest `int` takes 11 characters, and "%g" needs 13 for
    // "-1.23457e+308".
    wchar_t buffer[32] = {};
    std::swprintf(buffer, std::size(buffer), format, value);
    return makeWCharString(buffer);
}

} // namespace

int parseDigits(const String& text, int* consumed, int radix) {
    return parseInteger<int>(text, consumed, radix, Sign::Forbidden, Extent::Prefix);
}

std::uint64_t parseDigits64(const String& text, int* consumed, int radix) {
    return parseInteger<std::uint64_t>(text, consumed, radix, Sign::Forbidden, Extent::Prefix);
}

int parseInt(const String& text, int* consumed, int radix) {
    return parseInteger<int>(text, consumed, radix, Sign::Allowed, Extent::Prefix);
}

std::int64_t parseInt64(const String& text, int* consumed, int radix) {
    return parseInteger<std::int64_t>(text, consumed, radix, Sign::Allowed, Extent::Prefix);
}

int parseDigitsStrict(const String& text, int radix) {
    return parseInteger<int>(text, nullptr, radix, Sign::Forbidden, Extent::WholeText);
}

std::uint64_t parseUInt64Strict(const String& text, int radix) {
    return parseInteger<std::uint64_t>(text, nullptr, radix, Sign::Forbidden, Extent::WholeText);
}

int parseIntStrict(const String& text, int radix) {
    return parseInteger<int>(text, nullptr, radix, Sign::Allowed, Extent::WholeText);
}

std::int64_t parseInt64Strict(const String& text, int radix) {
    return parseInteger<std::int64_t>(text, nullptr, radix, Sign::Allowed, Extent::WholeText);
}

int parseIntOr(const String& text, int defaultValue, int radix) {
    // The default stands in for malformed text only. A number too large for `int` still wraps, so
    // "4294967296" gives 0.
    const auto value = tryParseInteger(text, nullptr, radix, Sign::Allowed, Extent::WholeText);
    return value ? static_cast<int>(*value) : defaultValue;
}

double parseDouble(const String& text, int* consumed) {
    // Latin-1 keeps a byte for every character. The code page would drop those it lacks, and join the digits around.
    const String narrow = toLatin1String(text);
    const NumberSymbols symbols;
    const std::string adapted = symbols.adapt(static_cast<const char*>(narrow->getData()));
    // `atof` would skip a leading blank or tab and return the number behind it.
    if (adapted.starts_with(' ') || adapted.starts_with('\t'))
        throwDoubleParseError();

    // atof answers 0 for a text that is no number, too.
    const double value = std::atof(adapted.c_str());
    // A nonzero value needs no measuring unless the caller wants the length. For a zero, the
    // length decides: "0.0" measures 3 and passes, "abc" measures 0 and throws.
    if (value == 0 || consumed) {
        const std::size_t length = symbols.measure(adapted);
        if (length == 0)
            throwDoubleParseError();
        if (consumed)
            *consumed = static_cast<int>(length);
    }
    return value;
}

double parseDoubleStrict(const String& text) {
    int consumed = 0;
    // Asking for the length also makes `parseDouble` measure nonzero values, so "1.5x" comes back
    // with 3 against a length of 4.
    const double value = parseDouble(text, &consumed);
    if (consumed != text->getLength())
        throwDoubleParseError();
    return value;
}

String intToString(int value) {
    return print(L"%d", value);
}

String int64ToString(std::int64_t value) {
    return formatString(L"%d", value);
}

String doubleToString(double value) {
    return print(L"%g", value);
}

bool isAllDigits(const String& text) {
    const WideText wide(text);
    const std::wstring_view units = wide.view();
    // `all_of` is true for an empty range, hence the separate test.
    return !units.empty() && std::all_of(units.begin(), units.end(), [](wchar_t unit) { return std::iswdigit(unit); });
}

} // namespace vimo
