#pragma once

#include "strings/UnicodeCharTable.h"
#include "strings/engine/TextView.h"

namespace vimo {

/// What happens to each character as it is read.
enum class Case { Exact, Lower, Upper, Folded = Lower };

inline std::uint32_t mapCase(std::uint32_t codePoint, Case mapping) noexcept {
    if (mapping == Case::Exact)
        return codePoint;
    const int ch = static_cast<int>(codePoint);
    return static_cast<std::uint32_t>(mapping == Case::Lower ? UnicodeCharTable::toLower(ch)
                                                             : UnicodeCharTable::toUpper(ch));
}

/// Walks forward over the valid characters of a text. It decodes a block at a time into itself, so it allocates
/// nothing, and a copy is a bookmark.
class CCharCursor {
public:
    static constexpr int kBlockSize = 16;

    /// A start outside the text is its end.
    explicit CCharCursor(const TextView& text, Case mapping = Case::Exact, StringPos start = StringPos::start)
        : m_text(text), m_mapping(mapping) {
        decodeBlock(text.clamp(start));
    }

    bool atEnd() const noexcept { return m_current == m_count; }

    /// These two must not be called at the end.
    std::uint32_t getChar() const noexcept { return m_chars[m_current]; }
    void next() {
        if (++m_current == kBlockSize)
            decodeBlock(getPosition());
    }

    StringPos getPosition() const noexcept { return {m_blockIndex + m_current, m_offsets[m_current]}; }

    /// How many characters the text's length leaves from here on.
    int getRemaining() const noexcept { return m_text.length - getPosition().index; }

    /// Moves behind the characters that `other` has left, if this text goes on with exactly those. If it does not, the
    /// result is false and the cursor stands at the first difference.
    bool consume(CCharCursor other);

    /// Moves to a position that this cursor, or a copy of it, has reported.
    void seek(StringPos pos);

private:
    void decodeBlock(StringPos start);

    TextView m_text;
    Case m_mapping;
    int m_blockIndex = 0;
    int m_count = 0;
    int m_current = 0;
    std::uint32_t m_chars[kBlockSize] = {};
    int m_offsets[kBlockSize + 1] = {}; ///< One more, for the end of the block.
};

/// -1, 0 or 1 as the rest of one text sorts before, with or after the rest of another, over at most `count` characters
/// (-1: all).
int compareChars(CCharCursor left, CCharCursor right, int count = -1);

/// The last position, at or before `limit`, whose character `accepts(character, position)` approves; else `npos`.
/// An index of -1 sets no limit.
template <class Predicate>
StringPos findLastChar(const TextView& text, Case mapping, StringPos limit, Predicate accepts) {
    const bool limited = limit.index != -1 && limit.index < text.length;
    const StringPos end = limited ? text.skip(limit, 1) : text.end();

    if (!text.encoding->canDecodeBackward()) {
        StringPos last = StringPos::npos;
        for (CCharCursor cursor(text, mapping); !cursor.atEnd() && cursor.getPosition().index < end.index;
             cursor.next()) {
            if (accepts(cursor.getChar(), cursor.getPosition()))
                last = cursor.getPosition();
        }
        return last;
    }

    std::uint32_t chars[CCharCursor::kBlockSize];
    int offsets[CCharCursor::kBlockSize];
    int count = CCharCursor::kBlockSize;
    for (int index = end.index, offset = text.alignToUnit(end.offset); index > 0 && count > 0;) {
        offset = text.encoding->decodeBackward(chars, CCharCursor::kBlockSize, &count, text.data, text.byteLength,
                                               offset, offsets);
        for (int i = 0; i < count && index > 0; ++i) {
            const StringPos pos{--index, offsets[i]};
            if (accepts(mapCase(chars[i], mapping), pos))
                return pos;
        }
    }
    return StringPos::npos;
}

} // namespace vimo
