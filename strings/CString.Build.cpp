// CString: substrings, appending, prepending and splicing.

#include "strings/CString.h"

#include "strings/CStringSlice.h"
#include "strings/encodings/CUTF8CharEncoding.h"
#include "strings/engine/CStringBuffer.h"

#include <algorithm>

namespace vimo {

P<CString> CString::copyInUTF8() const {
    return hasEncodingTag(kUTF8Tag) ? nullptr : make<CString>(this, getGlobalObject<CUTF8CharEncoding>().get());
}

P<IString> CString::spliceText(StringPos start, int count, const TextView& text) const {
    start = m_text.clamp(start);
    const EncodedSize inserted = measureEncoded(text, *m_encoding);
    if (const P<CString> utf8 = inserted.complete ? nullptr : copyInUTF8())
        return utf8->spliceText(utf8->getPosition(start.index), count, text);

    // Behind a cut-off code unit the new characters would be out of step.
    start.offset = m_text.alignToUnit(start.offset);
    const StringPos end = count == -1 ? m_text.end() : m_text.clamp(m_text.skip(start, std::max(count, 0)));
    const TextView head = m_text.slice(StringPos::start, start);
    const TextView tail = m_text.slice(end, m_text.end());

    CStringBuffer buffer(m_text.encoding, head.byteLength + inserted.bytes + tail.byteLength);
    buffer.appendBytes(head);
    buffer.appendChars(text);
    buffer.appendBytes(tail);
    return make<CString>(std::move(buffer));
}

P<IString> CString::substring(StringPos from, StringPos to) const {
    return make<CStringSlice>(m_text.slice(m_text.clamp(from), m_text.clamp(to)), getByteOwner());
}

P<IString> CString::substring(int from, int to) const {
    return substring(getPosition(from), getPosition(to));
}

P<IString> CString::append(const wchar_t* text) const {
    return spliceText(m_text.end(), 0, text);
}

P<IString> CString::append(const char* text) const {
    return spliceText(m_text.end(), 0, text);
}

P<IString> CString::append(const IString* text) const {
    return spliceText(m_text.end(), 0, text);
}

P<IString> CString::prepend(const wchar_t* text) const {
    return spliceText(StringPos::start, 0, text);
}

P<IString> CString::prepend(const char* text) const {
    return spliceText(StringPos::start, 0, text);
}

P<IString> CString::prepend(const IString* text) const {
    return spliceText(StringPos::start, 0, text);
}

P<IString> CString::splice(StringPos start, int count, const wchar_t* text) const {
    return spliceText(start, count, text);
}

P<IString> CString::splice(int start, int count, const wchar_t* text) const {
    return splice(getPosition(start), count, text);
}

P<IString> CString::splice(StringPos start, int count, const char* text) const {
    return spliceText(start, count, text);
}

P<IString> CString::splice(int start, int count, const char* text) const {
    return splice(getPosition(start), count, text);
}

P<IString> CString::splice(StringPos start, int count, const IString* text) const {
    return spliceText(start, count, text);
}

P<IString> CString::splice(int start, int count, const IString* text) const {
    return splice(getPosition(start), count, text);
}

} // namespace vimo
