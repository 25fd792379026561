/*
 * Fills a printf-like format one argument at a time. The constructor copies literal text to the
 * result up to the first field; each later argument then supplies what the pending field still
 * needs, be it a width or precision written as * or the value itself, and a value moves on to the
 * next field. `m_field` holds the field that waits and `m_unread` the rest of the format, so
 * arguments must come in the order of the fields. The result can be read only when no field is
 * waiting.
 */
#include "strings/CStringFormat.h"

#include "core/errors/ObjectErrors.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace vimo {

namespace {

constexpr const char* kParse = "CStringFormat::goToNextFormatField";
constexpr const char* kDoInt = "CStringFormat::doInt";
constexpr const char* kDoDouble = "CStringFormat::doDouble";
constexpr const char* kDoChar = "CStringFormat::doChar";
constexpr const char* kDoString = "CStringFormat::doString";

constexpr std::size_t kMaxFlags = 5;

bool isOneOf(char ch, std::string_view set) {
    return set.find(ch) != std::string_view::npos;
}

/// How many characters are missing to bring `size` up to `wanted`.
std::size_t shortfall(std::size_t size, int wanted) {
    // Raising the target to at least `size` keeps the unsigned subtraction from wrapping: size 2
    // and wanted 5 give 3, size 7 and wanted 5 give 0.
    return std::max(static_cast<std::size_t>(std::max(wanted, 0)), size) - size;
}

/// No digit at all for zero.
std::string toDigits(std::uint64_t value, unsigned base, bool lowerCase) {
    const char* const alphabet = lowerCase ? "0123456789abcdef" : "0123456789ABCDEF";
    std::string digits;
    // The lowest digit comes first: 254 in base 16 is collected as "EF" and then reversed to "FE".
    for (; value != 0; value /= base)
        digits += alphabet[value % base];
    std::reverse(digits.begin(), digits.end());
    return digits;
}

} // namespace

// `m_unread` looks into the text of `m_format`, which must therefore be initialized first and stay
// unchanged.
CStringFormat::CStringFormat(const String& format) : m_format(format), m_unread(m_format.view()) {
    goToNextFormatField();
}

void CStringFormat::goToNextFormatField() {
    m_field = {};
    while (!m_unread.empty()) {
        const std::string_view literal = m_unread.substr(0, m_unread.find('%'));
        m_result.appendUTF8(literal);
        m_unread.remove_prefix(literal.size());
        // "%%" has to be tested before "%", or an escaped percent sign would be parsed as a field.
        if (skip("%%")) {
            m_result.appendChar('%');
        } else if (skip("%")) {
            m_field = parseField();
            return;
        }
    }
}

CStringFormat::Field CStringFormat::parseField() {
    Field field;
    field.flags = m_unread.substr(0, m_unread.find_first_not_of(" #+-0"));
    if (field.flags.size() > kMaxFlags)
        fail("too many field flags specified in", kParse);
    m_unread.remove_prefix(field.flags.size());

    field.widthFromArgument = skip("*");
    if (!field.widthFromArgument)
        field.width = parseNumber(kNotGiven);
    // A point without digits means precision 0, which is not the same as no precision: for the
    // value 0, "%.d" prints no digit and "%d" prints "0".
    if (skip(".")) {
        field.precisionFromArgument = skip("*");
        if (!field.precisionFromArgument)
            field.precision = parseNumber(0);
    }

    // Longer modifiers stand before their own beginnings; with "l" first, "%lld" would leave an l
    // as the conversion. They are skipped without effect.
    for (const std::string_view modifier : {"I64", "ll", "l", "hh", "h", "L", "j", "t", "z"}) {
        if (skip(modifier))
            break;
    }

    // A format that ends inside a field yields '\0', which is in none of the sets. The call of
    // fail then throws before remove_prefix could run on an empty view.
    field.conversion = m_unread.empty() ? '\0' : m_unread.front();
    if (isOneOf(field.conversion, "diouxX"))
        field.kind = Kind::Integer;
    else if (isOneOf(field.conversion, "eEfgG"))
        field.kind = Kind::Floating;
    else if (isOneOf(field.conversion, "cC"))
        field.kind = Kind::Character;
    else if (isOneOf(field.conversion, "sS"))
        field.kind = Kind::Text;
    else
        fail("invalid format string in", kParse);
    m_unread.remove_prefix(1);
    return field;
}

bool CStringFormat::skip(std::string_view text) {
    if (!m_unread.starts_with(text))
        return false;
    m_unread.remove_prefix(text.size());
    return true;
}

int CStringFormat::parseNumber(int whenMissing) {
    const std::string_view digits = m_unread.substr(0, m_unread.find_first_not_of("0123456789"));
    m_unread.remove_prefix(digits.size());

    std::int64_t value = 0;
    // Capping at each step keeps a long run of digits from overflowing and leaves a large number
    // for requireBounded to judge.
    for (const char digit : digits)
        value = std::min<std::int64_t>(value * 10 + (digit - '0'), std::numeric_limits<int>::max());
    return digits.empty() ? whenMissing : static_cast<int>(value);
}

void CStringFormat::doInt(std::int64_t value, bool isSigned) {
    const int size = value < 0 ? 0 : static_cast<int>(value);
    // "%*.*d" takes three calls: width, precision, value. Clearing the mark sends the next call on
    // to the next branch, while the field stays pending.
    if (std::exchange(m_field.widthFromArgument, false)) {
        m_field.width = size;
    } else if (std::exchange(m_field.precisionFromArgument, false)) {
        m_field.precision = size;
    } else if (m_field.kind == Kind::Floating) {
        doDouble(isSigned ? static_cast<double>(value) : static_cast<double>(static_cast<std::uint64_t>(value)));
    } else if (m_field.kind == Kind::Character) {
        doChar(static_cast<int>(value));
    } else {
        requireField(Kind::Integer, kDoInt);
        appendInteger(value, isSigned);
        goToNextFormatField();
    }
}

void CStringFormat::appendInteger(std::int64_t value, bool isSigned) {
    requireBounded(m_field.precision, kDoInt);

    const char conversion = m_field.conversion;
    const unsigned base = isOneOf(conversion, "xX") ? 16 : conversion == 'o' ? 8 : 10;
    // The sign is removed in unsigned arithmetic because the lowest 64-bit value has no positive
    // counterpart; here it becomes 9223372036854775808.
    auto magnitude = static_cast<std::uint64_t>(value);
    std::string_view sign;
    if (isSigned && base == 10) {
        sign = value < 0 ? "-" : m_field.hasFlag('+') ? "+" : m_field.hasFlag(' ') ? " " : "";
        if (value < 0)
            magnitude = 0 - magnitude;
    }

    std::string_view prefix;
    if (m_field.hasFlag('#') && base != 10)
        prefix = base == 8 ? "0" : conversion == 'x' ? "0x" : "0X";

    const std::string digits = toDigits(magnitude, base, conversion == 'x');
    // A precision that was not given counts as one digit, so 0 prints as "0". "%.3d" turns 7 into
    // "007".
    std::size_t zeros = shortfall(digits.size(), m_field.precision < 0 ? 1 : m_field.precision);
    std::size_t blanks = shortfall(prefix.size() + zeros + digits.size(), m_field.width);
    // "%5d" has three blanks to add to 42. The flag 0 turns them into zeros, "00042"; the flag -
    // overrules it and puts the blanks at the end.
    const bool leftAlign = m_field.hasFlag('-');
    if (m_field.hasFlag('0') && !leftAlign)
        zeros += std::exchange(blanks, 0);

    m_result.appendRepeated(' ', leftAlign ? 0 : blanks);
    m_result.appendUTF8(sign);
    m_result.appendUTF8(prefix);
    m_result.appendRepeated('0', zeros);
    m_result.appendUTF8(digits);
    m_result.appendRepeated(' ', leftAlign ? blanks : 0);
}

// No length modifier goes into the format, so Value must be exactly what the conversion expects:
// double or int.
template <class Value>
void CStringFormat::appendPrinted(const char* method, char conversion, Value value) {
    requireBounded(m_field.precision, method);

    // Padding behind the value is added here: behind an exponent, the run-time library would build it on the stack.
    const int width = m_field.hasFlag('-') ? 0 : std::max(m_field.width, 0);

    // Room for the longest number, 309 digits with a sign and a decimal point, beside its precision and width.
    constexpr int kLongestNumber = 340;
    // Without a precision, printf writes six decimals, and 340 covers these too: 1 + 309 + 1 + 6 =
    // 317.
    std::string text(static_cast<std::size_t>(kLongestNumber + width + std::max(m_field.precision, 0)), '\0');

    const std::string format = '%' + m_field.flags + "*.*" + conversion;
    const int length =
        std::snprintf(text.data(), text.size(), format.c_str(), width, std::max(m_field.precision, kNotGiven), value);
    text.resize(static_cast<std::size_t>(std::max(length, 0)));
    m_result.appendLatin1(text);
    m_result.appendRepeated(' ', shortfall(text.size(), m_field.width));
}

void CStringFormat::doDouble(double value) {
    requireField(Kind::Floating, kDoDouble);
    appendPrinted(kDoDouble, m_field.conversion, value);
    goToNextFormatField();
}

void CStringFormat::doChar(int character) {
    const auto codePoint = static_cast<std::uint32_t>(character);
    // An Integer field prints the code, so 'A' under "%d" gives 65. The two methods cannot call
    // each other endlessly: doInt comes back here only for a Character field with no width or
    // precision pending.
    if (m_field.kind == Kind::Integer || m_field.widthFromArgument || m_field.precisionFromArgument)
        return doInt(codePoint, true);

    requireField(Kind::Character, kDoChar);
    // The conversion c writes a single byte, so characters beyond ASCII go on as a string of one.
    // The kind has to change first, or requireField would refuse the field in doString.
    if (codePoint > 0x7F) {
        m_field.kind = Kind::Text;
        return doString(makeUTF32String(&codePoint, 1));
    }
    appendPrinted(kDoChar, 'c', character);
    goToNextFormatField();
}

void CStringFormat::doString(const String& text) {
    requireField(Kind::Text, kDoString);

    const int length = text->getLength();
    // Precision counts characters: "%.2s" turns "abc" into "ab".
    if (m_field.precision >= 0 && m_field.precision < length) {
        m_result.append(text.substring(0, m_field.precision));
    } else {
        const std::size_t padding = shortfall(static_cast<std::size_t>(length), m_field.width);
        const char fill = m_field.hasFlag('0') ? '0' : ' ';
        const bool leftAlign = m_field.hasFlag('-');
        m_result.appendRepeated(fill, leftAlign ? 0 : padding);
        m_result.append(text);
        m_result.appendRepeated(fill, leftAlign ? padding : 0);
    }
    goToNextFormatField();
}

String CStringFormat::toString() const {
    if (m_field.kind != Kind::None)
        throw CInvalidObjectStateError(L"CStringFormat: not all parameters have been pushed in yet.");
    return m_result.toString();
}

void CStringFormat::requireField(Kind kind, const char* method) const {
    if (m_field.widthFromArgument)
        fail("expected integer value (field width) in", method);
    if (m_field.precisionFromArgument)
        fail("expected integer value (field precision) in", method);
    // Once the format is used up the kind is None, so a surplus argument fails here as well.
    if (m_field.kind != kind)
        fail("argument does not match the field's format specification for", method);
    requireBounded(m_field.width, method);
}

void CStringFormat::requireBounded(int size, const char* method) const {
    if (size > kMaxFieldSize)
        fail("field width or precision too large in", method);
}

// Callers rely on this never returning. For "%q" the message is: invalid format string in '%q'.
void CStringFormat::fail(const char* problem, const char* method) const {
    CTextBuilder text;
    text.appendUTF8(problem);
    text.appendUTF8(" '");
    text.appendUTF8(m_format.view());
    text.appendUTF8("'");
    throw CInvalidArgError(text.toString(), method);
}

} // namespace vimo
