#include "data/valuestores/json/CJsonParser.h"

#include "core/object/Cast.h"
#include "data/streams/CStringInStream.h"
#include "data/text/CTextFileReader.h"
#include "data/valuestores/json/JsonEscapes.h"
#include "data/valuestores/json/JsonNumber.h"
#include "data/variants/CVariant.h"
#include "data/variants/CVariantArray.h"
#include "data/variants/CVariantMap.h"
#include "strings/CStringFormat.h"
#include "strings/Hex.h"
#include "strings/WideText.h"
#include "strings/encodings/ICharEncoding.h"

#include <algorithm>
#include <limits>

namespace vimo {

namespace {

/// The text of a file that was read in the code page unless it had a mark.
String preferUTF8(const String& text) {
    const auto* bytes = static_cast<const char*>(text->getData());
    const int length = text->getByteLength();
    return text->hasEncodingTag(kCodePageTag) && isWellFormedUTF8(bytes, length) ? makeUTF8String(bytes, length) : text;
}

P<IVariant> parseText(const String& text) {
    const P<CStringInStream> units = make<CStringInStream>(WideText(text).view());
    return CJsonParser::parseDocument(units.get());
}

/// A file with nothing but invalid characters is damaged, not empty.
P<IVariant> parseFileText(const CTextFileReader& file) {
    return file.hasContent() ? parseText(preferUTF8(file.getText())) : nullptr;
}

} // namespace

P<IVariant> CJsonParser::parseFile(const IURI* file) {
    return parseFileText(CTextFileReader(file, ETextEncoding::codePage));
}

P<IVariant> CJsonParser::parseFileContent(IInStream* bytes) {
    return parseFileText(CTextFileReader(bytes, ETextEncoding::codePage));
}

P<IVariant> CJsonParser::parseString(const String& text) {
    return text->isEmpty() ? nullptr : parseText(text);
}

P<IVariant> CJsonParser::parseDocument(IInStream* units) {
    CJsonParser parser(units);
    while (parser.peekChar() != L'{' && parser.peekChar() != L'[')
        parser.skipChars(1);
    return parser.parseValue(0);
}

CJsonParser::CJsonParser(IInStream* units) {
    const P<CPeekableInStream> peekable = tryCast<CPeekableInStream>(units);
    setStream(peekable ? peekable : make<CPeekableInStream>(units));
}

P<IVariant> CJsonParser::parseValue(int depth) {
    skipBlanks();
    switch (peekChar()) {
    case L'"':
        return make<CVariantString>(parseQuoted());
    case L'{':
        return parseObject(depth);
    case L'[':
        return parseArray(depth);
    case L't':
    case L'T':
    case L'f':
    case L'F':
        return parseBoolean();
    case L'n':
    case L'N':
        return parseNull();
    case L'-':
        return parseNumber();
    default:
        if (!isNextDigit())
            throw CJsonParserError(L"unknown object for parse value");
        return parseNumber();
    }
}

P<IVariant> CJsonParser::parseObject(int depth) {
    checkJsonDepth(depth);
    expectChar(L'{');
    skipBlanks();
    P<CVariantMap> map = make<CVariantMap>();
    if (skipIfNext(L'}'))
        return map;
    do {
        skipBlanks();
        const String key = parseQuoted();
        skipBlanks();
        expectChar(L':');
        map->set(key, parseValue(depth + 1).get());
        skipBlanks();
    } while (skipIfNext(L','));
    expectChar(L'}');
    return map;
}

P<IVariant> CJsonParser::parseArray(int depth) {
    checkJsonDepth(depth);
    expectChar(L'[');
    skipBlanks();
    P<CVariantArray> array = make<CVariantArray>();
    if (skipIfNext(L']'))
        return array;
    do {
        array->add(parseValue(depth + 1).get());
        skipBlanks();
    } while (skipIfNext(L','));
    expectChar(L']');
    return array;
}

P<IVariant> CJsonParser::parseNumber() {
    JsonNumber number;
    number.negative = skipIfNext(L'-');
    if (!skipIfNext(L'0'))
        readDigits(number.whole);
    if (skipIfNext(L'.'))
        readDigits(number.fraction);
    if (skipIfNext(L'e') || skipIfNext(L'E')) {
        const bool negativeExponent = skipIfNext(L'-');
        skipIfNext(L'+');

        // No text has enough digits to make up for a larger exponent.
        constexpr std::int64_t kMaxExponent = std::numeric_limits<int>::max();
        while (isNextDigit())
            number.exponent = std::min(number.exponent * 10 + digitValue(readChar()), kMaxExponent);
        if (negativeExponent)
            number.exponent = -number.exponent;
    }
    return number.toVariant();
}

void CJsonParser::readDigits(std::string& digits) {
    while (isNextDigit())
        digits += static_cast<char>(readChar());
}

P<IVariant> CJsonParser::parseBoolean() {
    wchar_t units[4];
    getStream().readExact(units, sizeof units);
    const std::wstring_view word(units, std::size(units));
    if (word == L"true")
        return make<CVariantBoolean>(true);
    if (word == L"fals" && skipIfNext(L'e'))
        return make<CVariantBoolean>(false);
    throw CJsonParserError(L"could not parse boolean value");
}

P<IVariant> CJsonParser::parseNull() {
    try {
        for (const wchar_t letter : std::wstring_view(L"null"))
            expectCharIgnoreCase(letter);
    } catch (const CParseError& error) {
        throw CJsonParserError(error.getMessage());
    }
    return make<CVariantNull>();
}

String CJsonParser::parseQuoted() {
    expectChar(L'"');
    m_text.clear();
    for (wchar_t unit = readChar(); unit != L'"'; unit = readChar())
        m_text += unit == L'\\' ? parseEscape() : unit;
    return fromWide(m_text);
}

wchar_t CJsonParser::parseEscape() {
    if (!hasMore())
        throw CJsonParserError(L"unexspected end of stream");
    const wchar_t letter = readChar();
    for (const JsonEscape& escape : kJsonEscapes) {
        if (letter == escape.letter)
            return escape.unit;
    }
    if (letter == L'/')
        return letter;
    if (letter == L'u' || letter == L'U')
        return parseHexUnit();
    throw CJsonParserError(formatString(L"unknown char in excaped string: %s", makeWCharString(&letter, 1)));
}

wchar_t CJsonParser::parseHexUnit() {
    wchar_t digits[4];
    if (getStream().read(digits, sizeof digits) != sizeof digits)
        throw CJsonParserError(L"stream size to small for reading unicode char");

    int value = 0;
    for (const wchar_t digit : digits) {
        const int digitValue = hexDigitValue(digit);
        if (digitValue < 0)
            throw CJsonParserError(L"could not parse unicode escaped string");
        value = value * 16 + digitValue;
    }
    return static_cast<wchar_t>(value);
}

} // namespace vimo
