/*
 * Builds strings over a view of encoded bytes and steps through their characters. The buffer mode
 * decides ownership: referred bytes stay with the caller, adopted and copied ones are freed by the
 * destructor. A position pairs a character index with a byte offset, and the reading methods keep
 * both in step.
 */
#include "strings/CString.h"

#include "core/errors/ObjectErrors.h"
#include "strings/encodings/CLatin1CharEncoding.h"
#include "strings/engine/CStringBuffer.h"

namespace vimo {
namespace {

TextView acquireText(const void* data, int byteLength, int length, const ICharEncoding* encoding, bool copy) {
    // Byte length -1 means that the data is terminated and has to be measured.
    const int bytes = checkedByteLength(byteLength == -1 ? encoding->getTerminatedLength(data) : byteLength);
    const TextView text(data, bytes, length, encoding);
    if (!copy)
        return text;
    CStringBuffer buffer(encoding, bytes);
    buffer.appendBytes(text);
    return buffer.release();
}

// Any value other than Adopt and Refer copies.
constexpr bool isCopy(int mode) {
    return mode != BufferMode::Adopt && mode != BufferMode::Refer;
}

CStringBuffer reencode(const TextView& source, const ICharEncoding* encoding) {
    CStringBuffer buffer(encoding, measureEncoded(source, *encoding).bytes);
    buffer.appendChars(source);
    return buffer;
}

} // namespace

CString::CString(const void* data, int byteLength, int length, bool terminated, const ICharEncoding* encoding, int mode)
    : m_text(acquireText(data, byteLength, length, encoding, isCopy(mode))), m_terminated(terminated || isCopy(mode)),
      m_owned(mode != BufferMode::Refer), m_encoding(const_cast<ICharEncoding*>(encoding)) {}

CString::CString(const CString& other)
    : CString(other.m_text.data, other.m_text.byteLength, other.m_text.length, true, other.m_text.encoding,
              BufferMode::Copy) {}

CString::CString(const IString* source, const ICharEncoding* encoding) : CString(reencode(source, encoding)) {}

CString::CString(const char* data, int length, int mode)
    : CString(data, length, length, length == -1, getGlobalObject<CLatin1CharEncoding>().get(), mode) {}

// Reads the encoding from m_text, so m_text must be declared before m_encoding.
CString::CString(CStringBuffer&& buffer)
    : m_text(buffer.release()), m_terminated(true), m_owned(true),
      m_encoding(const_cast<ICharEncoding*>(m_text.encoding)) {}

CString::~CString() {
    // An adopted buffer may be an array of any unit type.
    if (m_owned)
        ::operator delete[](const_cast<std::uint8_t*>(m_text.data));
}

// A negative index is kept, with offset -1.
StringPos CString::getPosition(int index) const {
    return {index, index < 0 ? -1 : m_text.skip(StringPos::start, index).offset};
}

StringPos CString::advance(StringPos pos, int count) const {
    if (count == 0)
        return pos;
    if (count > 0)
        return m_text.skip(pos, count);
    // Backward moves count again from the start: index 5 and count -2 resolve index 3.
    return m_text.contains(pos) && pos.index + count >= 0 ? getPosition(pos.index + count) : StringPos::npos;
}

bool CString::canDecodeBackward() const {
    return m_encoding->canDecodeBackward();
}

int CString::nextChar(StringPos& pos) const {
    if (!m_text.contains(pos) || pos.index == m_text.length)
        return 0;
    std::uint32_t ch = 0;
    const int end = m_encoding->decodeNextValid(&ch, m_text.data, m_text.byteLength, pos.offset);
    // A failed decode jumps to the end, so reading loops finish.
    pos = end < 0 ? m_text.end() : StringPos{pos.index + 1, end};
    return static_cast<int>(ch);
}

int CString::prevChar(StringPos& pos) const {
    // Comes before the encoding test, so at the start even a forward-only encoding does not throw.
    if (pos.index == 0)
        return 0;
    if (!canDecodeBackward())
        throw CMethodNotImplementedError();
    if (!m_text.contains(pos))
        return 0;
    std::uint32_t ch = 0;
    const int begin =
        m_encoding->decodePreviousValid(&ch, m_text.data, m_text.byteLength, m_text.alignToUnit(pos.offset));
    pos = begin < 0 ? StringPos::start : StringPos{pos.index - 1, begin};
    return static_cast<int>(ch);
}

int CString::charAt(int index) const {
    return charAt(getPosition(index));
}

// Does not check the range; charAtChecked() does and returns 0 outside it.
int CString::charAt(StringPos pos) const {
    std::uint32_t ch = 0;
    m_encoding->decodeNextValid(&ch, m_text.data, m_text.byteLength, pos.offset);
    return static_cast<int>(ch);
}

int CString::charAtChecked(int index) const {
    return charAtChecked(getPosition(index));
}

int CString::charAtChecked(StringPos pos) const {
    return pos.index >= 0 && pos.index < m_text.length ? charAt(pos) : 0;
}

int CString::hashCode() const {
    std::uint32_t hash = 0;
    // Hashes characters, not bytes. The mask keeps the result non-negative; "ab" gives 97, then
    // 776 ^ 24 ^ 98 = 882.
    for (CCharCursor cursor(m_text); !cursor.atEnd(); cursor.next())
        hash = ((hash << 3) ^ (hash >> 2) ^ cursor.getChar()) & 0x7FFFFFFF;
    return static_cast<int>(hash);
}

P<IString> CString::toTerminated() const {
    if (m_terminated)
        return self();
    // The copy constructor always copies, and copies count as terminated.
    return make<CString>(*this);
}

} // namespace vimo
