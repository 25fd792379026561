#include "data/streams/CParserBase.h"

#include "core/errors/ObjectErrors.h"
#include "strings/CStringFormat.h"

#include <cwctype>
#include <limits>

namespace vimo {

void CParserBase::expectCharIgnoreCase(wchar_t ch) {
    const wchar_t next = peekChar();
    expectChar(next == std::towupper(ch) || next == std::towlower(ch) ? next : ch);
}

void CParserBase::skipBlanks() {
    while (const std::optional<wchar_t> unit = tryPeekChar()) {
        if (*unit != L' ' && *unit != L'\t' && *unit != L'\n' && *unit != L'\r')
            return;
        m_stream->skipExact(kUnitSize);
    }
    throw CParseError(L"end of stream found while advancing ignored chars");
}

void CParserBase::skipChars(int count) {
    if (count < 0 || count > std::numeric_limits<int>::max() / kUnitSize)
        throw CInvalidArgError(L"count", L"CParserBase::skipChars", this);
    m_stream->skipExact(count * kUnitSize);
}

int CParserBase::digitValue(wchar_t unit, bool throwIfNotDigit) {
    if (unit >= L'0' && unit <= L'9')
        return unit - L'0';
    if (throwIfNotDigit)
        throw CParseError(L"not a number value");
    return -1;
}

void CParserBase::throwUnexpectedEnd() {
    throw CParseError(L"unexpected end of stream");
}

void CParserBase::throwMismatch(wchar_t expected) {
    if (!hasMore())
        throw CParseError(L"unexspected end of stream");
    wchar_t found;
    m_stream->readExact(&found, kUnitSize);
    throw CParseError(formatString(L"Expected char '%s' not found at postion %d - found '%s'",
                                   makeWCharString(&expected, 1), m_stream->getPosition(), makeWCharString(&found, 1)));
}

} // namespace vimo
