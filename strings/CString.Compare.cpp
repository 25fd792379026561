// CString: comparison, equality, collation and the tests of a start or an end.

#include "strings/CString.h"

#include "core/object/Cast.h"
#include "strings/WideText.h"
#include "strings/engine/CCharCursor.h"

#include <cwchar>

namespace vimo {
namespace {

int collateStrings(const String& left, const String& right) {
    const int order = std::wcscoll(WideText(left).c_str(), WideText(right).c_str());
    return (order > 0) - (order < 0);
}

} // namespace

int CString::compareText(const TextView& text, Case mapping, StringPos start, int count) const {
    return compareChars(CCharCursor(m_text, mapping, start), CCharCursor(text, mapping), count);
}

bool CString::equalsText(const TextView& text, Case mapping, StringPos start, int count) const {
    if (count == -1 && text.length != m_text.length - m_text.clamp(start).index)
        return false;
    return compareText(text, mapping, start, count) == 0;
}

bool CString::hasTextAt(const TextView& text, Case mapping, StringPos start) const {
    return CCharCursor(m_text, mapping, start).consume(CCharCursor(text, mapping));
}

bool CString::endsWithText(const TextView& text, Case mapping) const {
    return text.length <= m_text.length && hasTextAt(text, mapping, getPosition(m_text.length - text.length));
}

int CString::compareTo(const IBase* other) const {
    if (const IString* text = tryCast<IString>(other))
        return compare(text);
    return other && typeid(*this).before(typeid(*other)) ? -1 : 1;
}

int CString::compare(const wchar_t* text, StringPos start, int count) const {
    return compareText(text, Case::Exact, start, count);
}

int CString::compare(const wchar_t* text, int start, int count) const {
    return compare(text, getPosition(start), count);
}

int CString::compare(const char* text, StringPos start, int count) const {
    return compareText(text, Case::Exact, start, count);
}

int CString::compare(const char* text, int start, int count) const {
    return compare(text, getPosition(start), count);
}

int CString::compare(const IString* text, StringPos start, int count) const {
    return compareText(text, Case::Exact, start, count);
}

int CString::compare(const IString* text, int start, int count) const {
    return compare(text, getPosition(start), count);
}

int CString::compareNoCase(const wchar_t* text, StringPos start, int count) const {
    return compareText(text, Case::Folded, start, count);
}

int CString::compareNoCase(const wchar_t* text, int start, int count) const {
    return compareNoCase(text, getPosition(start), count);
}

int CString::compareNoCase(const char* text, StringPos start, int count) const {
    return compareText(text, Case::Folded, start, count);
}

int CString::compareNoCase(const char* text, int start, int count) const {
    return compareNoCase(text, getPosition(start), count);
}

int CString::compareNoCase(const IString* text, StringPos start, int count) const {
    return compareText(text, Case::Folded, start, count);
}

int CString::compareNoCase(const IString* text, int start, int count) const {
    return compareNoCase(text, getPosition(start), count);
}

int CString::collate(const wchar_t* text) const {
    return collateStrings(this, text);
}

int CString::collate(const char* text) const {
    return collateStrings(this, text);
}

int CString::collate(const IString* text) const {
    return collateStrings(this, text);
}

int CString::collateNoCase(const wchar_t* text) const {
    return collateStrings(toLowerCase(), String(text).toLowerCase());
}

int CString::collateNoCase(const char* text) const {
    return collateStrings(toLowerCase(), String(text).toLowerCase());
}

int CString::collateNoCase(const IString* text) const {
    return collateStrings(toLowerCase(), String(text).toLowerCase());
}

bool CString::equals(const wchar_t* text, StringPos start, int count) const {
    return equalsText(text, Case::Exact, start, count);
}

bool CString::equals(const wchar_t* text, int start, int count) const {
    return equals(text, getPosition(start), count);
}

bool CString::equals(const char* text, StringPos start, int count) const {
    return equalsText(text, Case::Exact, start, count);
}

bool CString::equals(const char* text, int start, int count) const {
    return equals(text, getPosition(start), count);
}

bool CString::equals(const IString* text, StringPos start, int count) const {
    return equalsText(text, Case::Exact, start, count);
}

bool CString::equals(const IString* text, int start, int count) const {
    return equals(text, getPosition(start), count);
}

bool CString::equalsNoCase(const wchar_t* text, StringPos start, int count) const {
    return equalsText(text, Case::Folded, start, count);
}

bool CString::equalsNoCase(const wchar_t* text, int start, int count) const {
    return equalsNoCase(text, getPosition(start), count);
}

bool CString::equalsNoCase(const char* text, StringPos start, int count) const {
    return equalsText(text, Case::Folded, start, count);
}

bool CString::equalsNoCase(const char* text, int start, int count) const {
    return equalsNoCase(text, getPosition(start), count);
}

bool CString::equalsNoCase(const IString* text, StringPos start, int count) const {
    return equalsText(text, Case::Folded, start, count);
}

bool CString::equalsNoCase(const IString* text, int start, int count) const {
    return equalsNoCase(text, getPosition(start), count);
}

bool CString::startsWith(const wchar_t* text, StringPos start) const {
    return hasTextAt(text, Case::Exact, start);
}

bool CString::startsWith(const wchar_t* text, int start) const {
    return startsWith(text, getPosition(start));
}

bool CString::startsWith(const char* text, StringPos start) const {
    return hasTextAt(text, Case::Exact, start);
}

bool CString::startsWith(const char* text, int start) const {
    return startsWith(text, getPosition(start));
}

bool CString::startsWith(const IString* text, StringPos start) const {
    return hasTextAt(text, Case::Exact, start);
}

bool CString::startsWith(const IString* text, int start) const {
    return startsWith(text, getPosition(start));
}

bool CString::startsWithNoCase(const wchar_t* text, StringPos start) const {
    return hasTextAt(text, Case::Folded, start);
}

bool CString::startsWithNoCase(const wchar_t* text, int start) const {
    return startsWithNoCase(text, getPosition(start));
}

bool CString::startsWithNoCase(const char* text, StringPos start) const {
    return hasTextAt(text, Case::Folded, start);
}

bool CString::startsWithNoCase(const char* text, int start) const {
    return startsWithNoCase(text, getPosition(start));
}

bool CString::startsWithNoCase(const IString* text, StringPos start) const {
    return hasTextAt(text, Case::Folded, start);
}

bool CString::startsWithNoCase(const IString* text, int start) const {
    return startsWithNoCase(text, getPosition(start));
}

bool CString::endsWith(const wchar_t* text) const {
    return endsWithText(text, Case::Exact);
}

bool CString::endsWith(const char* text) const {
    return endsWithText(text, Case::Exact);
}

bool CString::endsWith(const IString* text) const {
    return endsWithText(text, Case::Exact);
}

bool CString::endsWithNoCase(const wchar_t* text) const {
    return endsWithText(text, Case::Folded);
}

bool CString::endsWithNoCase(const char* text) const {
    return endsWithText(text, Case::Folded);
}

bool CString::endsWithNoCase(const IString* text) const {
    return endsWithText(text, Case::Folded);
}

} // namespace vimo
