#include "data/valuestores/json/CJsonPrinter.h"

#include "core/object/Cast.h"
#include "data/valuestores/StoredDouble.h"
#include "data/valuestores/json/CJsonParserError.h"
#include "data/valuestores/json/JsonEscapes.h"
#include "data/variants/CVariant.h"
#include "data/variants/CVariantArray.h"
#include "data/variants/CVariantMap.h"
#include "strings/WideText.h"
#include "strings/encodings/CodePoints.h"

#include <cmath>
#include <limits>

namespace vimo {

namespace {

/// Zero for a unit that has no escape with a letter.
wchar_t escapeLetterOf(wchar_t unit) {
    for (const JsonEscape& escape : kJsonEscapes) {
        if (unit == escape.unit)
            return escape.letter;
    }
    return 0;
}

} // namespace

String CJsonPrinter::printValue(const IVariant* value) {
    m_text.clear();
    appendValue(value, 0);
    if (m_text.size() > std::numeric_limits<int>::max())
        throw COutOfmemoryException();
    return fromWide(m_text);
}

void CJsonPrinter::appendNumber(std::string_view digits) {
    for (const char digit : digits)
        m_text += static_cast<wchar_t>(digit);
}

void CJsonPrinter::appendValue(const IVariant* value, int depth) {
    if (const auto* map = tryCast<CVariantMap>(value))
        appendObject(*map, depth);
    else if (const auto* array = tryCast<CVariantArray>(value))
        appendArray(*array, depth);
    else if (const auto* text = tryCast<CVariantString>(value))
        appendQuoted(text->get());
    else if (const auto* integer = tryCast<CVariantInt64>(value))
        appendNumber(std::to_string(integer->get()));
    else if (const auto* real = tryCast<CVariantDouble>(value))
        appendDouble(real->get());
    else if (const auto* flag = tryCast<CVariantBoolean>(value))
        m_text += flag->get() ? L"true" : L"false";
    else if (tryCast<CVariantNull>(value))
        m_text += L"null";
    else if (const auto* int32 = tryCast<CVariantInt32>(value))
        appendNumber(std::to_string(int32->get()));
    else if (const auto* uint64 = tryCast<CVariantUInt64>(value))
        appendNumber(std::to_string(static_cast<std::int64_t>(uint64->get())));
}

void CJsonPrinter::appendObject(const CVariantMap& map, int depth) {
    beginContainer(L'{', depth);
    bool isFirst = true;
    for (const auto& [key, value] : map) {
        beginItem(std::exchange(isFirst, false), depth + 1);
        appendQuoted(key);
        m_text += m_pretty ? L": " : L":";
        appendValue(value.get(), depth + 1);
    }
    endContainer(L'}', depth);
}

void CJsonPrinter::appendArray(const CVariantArray& array, int depth) {
    beginContainer(L'[', depth);
    for (int i = 0; i < array.getCount(); ++i) {
        beginItem(i == 0, depth + 1);
        appendValue(array.get(i).get(), depth + 1);
    }
    endContainer(L']', depth);
}

void CJsonPrinter::appendQuoted(const String& text) {
    const WideText wide(text);
    const std::wstring_view units = wide.view();
    m_text += L'"';
    for (std::size_t i = 0; i < units.size(); ++i) {
        const wchar_t unit = units[i];
        if (const wchar_t letter = escapeLetterOf(unit))
            m_text.append({L'\\', letter});
        else if (unit < 0x20 || isLoneSurrogate(units, i))
            appendHexEscape(unit);
        else
            m_text += unit;
    }
    m_text += L'"';
}

// JSON allows no control character in a string as it is, and UTF-8 has no form for half a pair: the file would lose
// it, or be read in the code page as a whole.
void CJsonPrinter::appendHexEscape(wchar_t unit) {
    constexpr std::wstring_view kDigits = L"0123456789ABCDEF";
    m_text += L"\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        m_text += kDigits[(unit >> shift) & 0xF];
}

void CJsonPrinter::appendDouble(double value) {
    if (std::isnan(value))
        m_text += L"null";
    else if (std::isinf(value))
        m_text += value < 0 ? L"-1e999" : L"1e999";
    else if (value == 0 && std::signbit(value))
        m_text += L"-0e2"; // "-0" would be read back as the integer 0, which has no sign
    else
        appendNumber(formatStoredDouble(value));
}

void CJsonPrinter::beginContainer(wchar_t bracket, int depth) {
    checkJsonDepth(depth);
    m_text += bracket;
    if (m_pretty)
        m_text += L'\n';
}

void CJsonPrinter::beginItem(bool isFirst, int depth) {
    if (!isFirst)
        m_text += m_pretty ? L",\n" : L",";
    if (m_pretty)
        m_text.append(static_cast<std::size_t>(depth), L'\t');
}

void CJsonPrinter::endContainer(wchar_t bracket, int depth) {
    if (m_pretty)
        m_text.append(1, L'\n').append(static_cast<std::size_t>(depth), L'\t');
    m_text += bracket;
}

String printJson(const IVariant* value, bool pretty) {
    return CJsonPrinter(pretty).printValue(value);
}

} // namespace vimo
