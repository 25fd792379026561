#include "strings/engine/CCharCursor.h"

namespace vimo {

bool CCharCursor::consume(CCharCursor other) {
    for (; !other.atEnd(); other.next(), next()) {
        if (atEnd() || getChar() != other.getChar())
            return false;
    }
    return true;
}

void CCharCursor::seek(StringPos pos) {
    const int inBlock = pos.index - m_blockIndex;
    if (inBlock >= 0 && inBlock < m_count)
        m_current = inBlock;
    else
        decodeBlock(pos);
}

void CCharCursor::decodeBlock(StringPos start) {
    m_blockIndex = start.index;
    m_current = 0;
    const int end = m_text.encoding->decodeForward(m_chars, kBlockSize, &m_count, m_text.data, m_text.byteLength,
                                                   start.offset, m_offsets);
    m_offsets[m_count] = end;
    if (m_mapping != Case::Exact) {
        for (int i = 0; i < m_count; ++i)
            m_chars[i] = mapCase(m_chars[i], m_mapping);
    }
}

int compareChars(CCharCursor left, CCharCursor right, int count) {
    for (int matched = 0; matched != count; ++matched, left.next(), right.next()) {
        if (right.atEnd())
            return left.atEnd() ? 0 : 1;
        if (left.atEnd())
            return -1;
        if (left.getChar() != right.getChar())
            return left.getChar() < right.getChar() ? -1 : 1;
    }
    return 0;
}

} // namespace vimo
