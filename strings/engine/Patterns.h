#pragma once

#include "strings/engine/CCharCursor.h"

#include <bitset>

namespace vimo {

/// An occurrence of a pattern; false if there is none.
struct Match {
    StringPos begin = StringPos::npos;
    StringPos end = StringPos::npos;
    int which = -1; ///< The index of the list entry or set character.

    explicit operator bool() const noexcept { return begin.index != -1; }
};

/// An empty text occurs everywhere. A search reports that; whatever goes on behind each match has to ignore it.
enum class EmptyText { Found, Ignored };

/// Something to look for, with or without case folding. Patterns live on the stack and allocate nothing.
class CPattern {
public:
    /// A cursor over a text to search, which reads it as this pattern needs it.
    CCharCursor open(const TextView& text, StringPos start = StringPos::start) const {
        return CCharCursor(text, m_mapping, start);
    }

    /// The next occurrence, behind which the cursor moves. The cost is in proportion to the distance covered, so a
    /// walk over all occurrences is linear in the text.
    virtual Match findNext(CCharCursor& cursor, EmptyText empty) const = 0;

    /// Where the last occurrence at or before `limit` begins; an index of -1 sets no limit. Its end is not reported.
    virtual Match findLast(const TextView& text, StringPos limit) const = 0;

protected:
    explicit CPattern(Case mapping) : m_mapping(mapping) {}
    CPattern(const CPattern&) = default;
    ~CPattern() = default;

    const Case m_mapping;
};

/// One text, or one character.
class CTextPattern final : public CPattern {
public:
    CTextPattern(const TextView& text, Case mapping) : CPattern(mapping), m_chars(text, mapping) {}

    Match findNext(CCharCursor& cursor, EmptyText empty) const override;
    Match findLast(const TextView& text, StringPos limit) const override;

    /// Like `findNext`, for an occurrence that begins within the next `window` characters.
    Match findWithin(CCharCursor& cursor, int window, EmptyText empty) const;

private:
    const CCharCursor m_chars;
};

/// Any text of a list. Of several that begin at the same character, the first in the list wins.
class CListPattern final : public CPattern {
public:
    template <class Entry>
    CListPattern(TStringArray<Entry>& list, Case mapping)
        : CPattern(mapping), m_entries(list.entries), m_count(resolveCount(list.entries, list.count)),
          m_viewEntry([](const void* entries, int i) { return TextView(static_cast<const Entry*>(entries)[i]); }) {}

    Match findNext(CCharCursor& cursor, EmptyText empty) const override;
    Match findLast(const TextView& text, StringPos limit) const override;

private:
    CTextPattern getEntry(int i) const { return {m_viewEntry(m_entries, i), m_mapping}; }
    Match findWithin(const CCharCursor& cursor, int window, EmptyText empty) const;

    const void* m_entries;
    int m_count;
    TextView (*m_viewEntry)(const void* entries, int i);
};

/// Any character of a set.
class CSetPattern final : public CPattern {
public:
    CSetPattern(const TextView& set, Case mapping);

    Match findNext(CCharCursor& cursor, EmptyText empty) const override;
    Match findLast(const TextView& text, StringPos limit) const override;

    /// The first, and the last, character of a text that is not in the set; `npos` if there is none.
    StringPos findFirstOther(const TextView& text) const;
    StringPos findLastOther(const TextView& text) const;

private:
    static constexpr std::size_t kFilterSize = 256;

    int indexOf(std::uint32_t ch) const;

    const CCharCursor m_chars;
    std::bitset<kFilterSize> m_filter; ///< The low bytes of the members: most other characters need no walk.
};

} // namespace vimo
