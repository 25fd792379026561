#include "strings/engine/Patterns.h"

#include <algorithm>
#include <limits>

namespace vimo {

Match CTextPattern::findNext(CCharCursor& cursor, EmptyText empty) const {
    return findWithin(cursor, std::numeric_limits<int>::max(), empty);
}

Match CTextPattern::findWithin(CCharCursor& cursor, int window, EmptyText empty) const {
    if (m_chars.atEnd())
        return empty == EmptyText::Found ? Match{cursor.getPosition(), cursor.getPosition()} : Match{};

    const std::uint32_t first = m_chars.getChar();
    int candidates = std::min(window, cursor.getRemaining() - m_chars.getRemaining() + 1);
    for (; candidates > 0 && !cursor.atEnd(); --candidates, cursor.next()) {
        if (cursor.getChar() != first)
            continue;
        const StringPos begin = cursor.getPosition();
        if (cursor.consume(m_chars))
            return {begin, cursor.getPosition()};
        cursor.seek(begin);
    }
    return {};
}

Match CTextPattern::findLast(const TextView& text, StringPos limit) const {
    if (m_chars.atEnd())
        return {.begin = text.clamp(limit)};

    const int lastIndex = text.length - m_chars.getRemaining();
    return {.begin = findLastChar(text, m_mapping, limit, [&](std::uint32_t ch, StringPos pos) {
                return ch == m_chars.getChar() && pos.index <= lastIndex && open(text, pos).consume(m_chars);
            })};
}

// Searching the whole rest for each entry in turn would scan it again after every match for an entry that never occurs.
// Windows that double in size keep each entry's search within twice the distance to the nearest match.
Match CListPattern::findNext(CCharCursor& cursor, EmptyText empty) const {
    constexpr int kMaxWindow = 1 << 30;
    for (int window = CCharCursor::kBlockSize;; window = std::min(window, kMaxWindow / 2) * 2) {
        if (const Match match = findWithin(cursor, window, empty)) {
            cursor.seek(match.end);
            return match;
        }
        for (int i = 0; i < window && !cursor.atEnd(); ++i)
            cursor.next();
        if (cursor.atEnd())
            return {};
    }
}

Match CListPattern::findWithin(const CCharCursor& cursor, int window, EmptyText empty) const {
    Match best;
    for (int i = 0; i < m_count && window > 0; ++i) {
        CCharCursor scout = cursor;
        if (const Match match = getEntry(i).findWithin(scout, window, empty)) {
            best = {match.begin, match.end, i};
            window = match.begin.index - cursor.getPosition().index;
        }
    }
    return best;
}

Match CListPattern::findLast(const TextView& text, StringPos limit) const {
    Match best;
    for (int i = 0; i < m_count; ++i) {
        if (const Match match = getEntry(i).findLast(text, limit); match.begin.index > best.begin.index)
            best = {.begin = match.begin, .which = i};
    }
    return best;
}

CSetPattern::CSetPattern(const TextView& set, Case mapping) : CPattern(mapping), m_chars(set, mapping) {
    for (CCharCursor member = m_chars; !member.atEnd(); member.next())
        m_filter[member.getChar() % kFilterSize] = true;
}

Match CSetPattern::findNext(CCharCursor& cursor, EmptyText) const {
    while (!cursor.atEnd()) {
        const StringPos begin = cursor.getPosition();
        const int which = indexOf(cursor.getChar());
        cursor.next();
        if (which != -1)
            return {begin, cursor.getPosition(), which};
    }
    return {};
}

Match CSetPattern::findLast(const TextView& text, StringPos limit) const {
    Match match;
    match.begin = findLastChar(text, m_mapping, limit, [&](std::uint32_t ch, StringPos) {
        const int which = indexOf(ch);
        if (which != -1)
            match.which = which;
        return which != -1;
    });
    return match;
}

StringPos CSetPattern::findFirstOther(const TextView& text) const {
    for (CCharCursor cursor = open(text); !cursor.atEnd(); cursor.next()) {
        if (indexOf(cursor.getChar()) == -1)
            return cursor.getPosition();
    }
    return StringPos::npos;
}

StringPos CSetPattern::findLastOther(const TextView& text) const {
    return findLastChar(text, m_mapping, StringPos::npos,
                        [this](std::uint32_t ch, StringPos) { return indexOf(ch) == -1; });
}

int CSetPattern::indexOf(std::uint32_t ch) const {
    if (!m_filter[ch % kFilterSize])
        return -1;
    for (CCharCursor member = m_chars; !member.atEnd(); member.next()) {
        if (member.getChar() == ch)
            return member.getPosition().index;
    }
    return -1;
}

} // namespace vimo
