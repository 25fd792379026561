// CString: trimming, replacing and case conversion.

#include "strings/CString.h"

#include "strings/engine/CStringBuffer.h"
#include "strings/engine/Patterns.h"

namespace vimo {

// Works out the half-open range to keep and cuts it out in one step. For "  ab " and a set holding
// the space, the first other character is at 2 and the last at 3, so the range is 2 to 4 and the
// result is "ab".
P<IString> CString::trimEnds(const CSetPattern& set, Ends ends) const {
    // An end that is not to be trimmed takes the text's own boundary, so no scan runs from that
    // side.
    const StringPos from = ends == Ends::End ? StringPos::start : set.findFirstOther(m_text);
    // findLastOther() gives the position where the last kept character begins. Skipping one
    // character turns it into an exclusive end, whatever number of bytes that character takes.
    const StringPos to = ends == Ends::Start ? m_text.end() : m_text.skip(set.findLastOther(m_text), 1);
    // A text made up only of set characters has nothing to keep. With Ends::End only the second
    // test can notice this, because from is then fixed at the start; skip() therefore has to pass
    // npos on. The result refers to a literal of static lifetime, so nothing is copied or freed.
    if (from == StringPos::npos || to == StringPos::npos)
        return make<CString>("", 0, BufferMode::Refer);
    return substring(from, to);
}

// Runs over the matches twice: first to count them and add up sizes, then to fill a buffer
// reserved once. Replacing "--" with "+" in the 7 bytes of Latin-1 "a--b--c" finds 2 matches,
// keeps 7 - 4 = 3 bytes and reserves 3 + 2 * 1 = 5 for "a+b+c".
P<IString> CString::replaceMatches(const CPattern& pattern, const TextView& with) const {
    // Each pass opens its own cursor at the beginning of the text. Both passes must see the same
    // matches, as the size from the first is what the second fills. Empty search texts are
    // ignored, since a match that consumes nothing has nothing to replace.
    const auto forEachMatch = [&](auto visit) {
        CCharCursor cursor = pattern.open(m_text);
        while (const Match match = pattern.findNext(cursor, EmptyText::Ignored))
            visit(match);
    };

    int matches = 0;
    // Starts with the whole text and loses the bytes of each match. Matches must not overlap, or
    // shared bytes would be subtracted twice.
    int keptBytes = m_text.byteLength;
    forEachMatch([&](const Match& match) {
        ++matches;
        keptBytes -= match.end.offset - match.begin.offset;
    });
    // Without a match the string itself is returned, so a caller may get back the same object.
    // Testing this before measuring the replacement also avoids a change of encoding when nothing
    // is replaced.
    if (matches == 0)
        return self();

    // When the replacement does not fit this encoding completely, the work starts again on a UTF-8
    // copy. The positions found so far are byte offsets in the current encoding, so they cannot be
    // reused there. If no copy is returned, the work goes on in the current encoding.
    const EncodedSize inserted = measureEncoded(with, *m_encoding);
    if (const P<CString> utf8 = inserted.complete ? nullptr : copyInUTF8())
        return utf8->replaceMatches(pattern, with);

    // The product is formed in 64 bits. With 100000 matches and 30000 inserted bytes it is
    // 3000000000, which an int cannot hold.
    CStringBuffer buffer(m_text.encoding, keptBytes + std::int64_t{matches} * checkedByteLength(inserted.bytes));
    // Marks the end of the last match handled, which is where the next kept piece begins.
    StringPos copied = StringPos::start;
    forEachMatch([&](const Match& match) {
        // Kept pieces already have the buffer's encoding and are copied as bytes. The replacement
        // may have another one, so it is appended character by character.
        buffer.appendBytes(m_text.slice(copied, match.begin));
        buffer.appendChars(with);
        copied = match.end;
    });
    // Adds the tail after the last match, such as the "c" in "a--b--c".
    buffer.appendBytes(m_text.slice(copied, m_text.end()));
    return make<CString>(std::move(buffer));
}

// Returns the string itself when the mapping changes nothing, and otherwise builds a mapped copy.
P<IString> CString::convertCase(Case mapping) const {
    // Compares the text with its own mapped form, without building that form first.
    if (compareChars(CCharCursor(m_text), CCharCursor(m_text, mapping)) == 0)
        return self();

    const EncodedSize size = measureEncoded(m_text, *m_encoding, mapping);
    // A mapped character may be missing from the current encoding. The uppercase of ÿ is U+0178,
    // for example, which Latin-1 lacks.
    if (const P<CString> utf8 = size.complete ? nullptr : copyInUTF8())
        return utf8->convertCase(mapping);

    CStringBuffer buffer(m_text.encoding, size.bytes);
    buffer.appendChars(m_text, mapping);
    return make<CString>(std::move(buffer));
}

P<IString> CString::trim(int ch) const {
    return trimEnds(CSetPattern(TextView::ofChar(ch), Case::Exact), Ends::Both);
}

// Trimming 'x' from "xXaX" gives "a" here, while the exact trim() stops at the first capital and
// gives "XaX".
P<IString> CString::trimNoCase(int ch) const {
    return trimEnds(CSetPattern(TextView::ofChar(ch), Case::Folded), Ends::Both);
}

P<IString> CString::trimStart(int ch) const {
    return trimEnds(CSetPattern(TextView::ofChar(ch), Case::Exact), Ends::Start);
}

P<IString> CString::trimStartNoCase(int ch) const {
    return trimEnds(CSetPattern(TextView::ofChar(ch), Case::Folded), Ends::Start);
}

P<IString> CString::trimEnd(int ch) const {
    return trimEnds(CSetPattern(TextView::ofChar(ch), Case::Exact), Ends::End);
}

P<IString> CString::trimEndNoCase(int ch) const {
    return trimEnds(CSetPattern(TextView::ofChar(ch), Case::Folded), Ends::End);
}

// The array is an unordered set, not a text: '-' and ' ' together reduce "- a -" to "a".
P<IString> CString::trim(TCharArray<wchar_t>& set) const {
    return trimEnds(CSetPattern(set, Case::Exact), Ends::Both);
}

P<IString> CString::trim(TCharArray<char>& set) const {
    return trimEnds(CSetPattern(set, Case::Exact), Ends::Both);
}

P<IString> CString::trim(TCharArray<unsigned int>& set) const {
    return trimEnds(CSetPattern(set, Case::Exact), Ends::Both);
}

P<IString> CString::trimNoCase(TCharArray<wchar_t>& set) const {
    return trimEnds(CSetPattern(set, Case::Folded), Ends::Both);
}

P<IString> CString::trimNoCase(TCharArray<char>& set) const {
    return trimEnds(CSetPattern(set, Case::Folded), Ends::Both);
}

P<IString> CString::trimNoCase(TCharArray<unsigned int>& set) const {
    return trimEnds(CSetPattern(set, Case::Folded), Ends::Both);
}

P<IString> CString::trimStart(TCharArray<wchar_t>& set) const {
    return trimEnds(CSetPattern(set, Case::Exact), Ends::Start);
}

P<IString> CString::trimStart(TCharArray<char>& set) const {
    return trimEnds(CSetPattern(set, Case::Exact), Ends::Start);
}

P<IString> CString::trimStart(TCharArray<unsigned int>& set) const {
    return trimEnds(CSetPattern(set, Case::Exact), Ends::Start);
}

P<IString> CString::trimStartNoCase(TCharArray<wchar_t>& set) const {
    return trimEnds(CSetPattern(set, Case::Folded), Ends::Start);
}

P<IString> CString::trimStartNoCase(TCharArray<char>& set) const {
    return trimEnds(CSetPattern(set, Case::Folded), Ends::Start);
}

P<IString> CString::trimStartNoCase(TCharArray<unsigned int>& set) const {
    return trimEnds(CSetPattern(set, Case::Folded), Ends::Start);
}

P<IString> CString::trimEnd(TCharArray<wchar_t>& set) const {
    return trimEnds(CSetPattern(set, Case::Exact), Ends::End);
}

P<IString> CString::trimEnd(TCharArray<char>& set) const {
    return trimEnds(CSetPattern(set, Case::Exact), Ends::End);
}

P<IString> CString::trimEnd(TCharArray<unsigned int>& set) const {
    return trimEnds(CSetPattern(set, Case::Exact), Ends::End);
}

P<IString> CString::trimEndNoCase(TCharArray<wchar_t>& set) const {
    return trimEnds(CSetPattern(set, Case::Folded), Ends::End);
}

P<IString> CString::trimEndNoCase(TCharArray<char>& set) const {
    return trimEnds(CSetPattern(set, Case::Folded), Ends::End);
}

P<IString> CString::trimEndNoCase(TCharArray<unsigned int>& set) const {
    return trimEnds(CSetPattern(set, Case::Folded), Ends::End);
}

P<IString> CString::replace(const wchar_t* text, const wchar_t* with) const {
    return replaceMatches(CTextPattern(text, Case::Exact), with);
}

P<IString> CString::replace(const char* text, const char* with) const {
    return replaceMatches(CTextPattern(text, Case::Exact), with);
}

P<IString> CString::replace(const IString* text, const IString* with) const {
    return replaceMatches(CTextPattern(text, Case::Exact), with);
}

// The two characters may differ in encoded size, so this takes the same measuring path as whole
// texts.
P<IString> CString::replace(int ch, int with) const {
    return replaceMatches(CTextPattern(TextView::ofChar(ch), Case::Exact), TextView::ofChar(with));
}

// Folding affects the search only. The replacement goes in as given, so "Cat cat" with "cat" and
// "dog" becomes "dog dog".
P<IString> CString::replaceNoCase(const wchar_t* text, const wchar_t* with) const {
    return replaceMatches(CTextPattern(text, Case::Folded), with);
}

P<IString> CString::replaceNoCase(const char* text, const char* with) const {
    return replaceMatches(CTextPattern(text, Case::Folded), with);
}

P<IString> CString::replaceNoCase(const IString* text, const IString* with) const {
    return replaceMatches(CTextPattern(text, Case::Folded), with);
}

P<IString> CString::replaceNoCase(int ch, int with) const {
    return replaceMatches(CTextPattern(TextView::ofChar(ch), Case::Folded), TextView::ofChar(with));
}

// Every entry of the list gets the same replacement; which entry matched is not looked at.
P<IString> CString::replaceAny(TStringArray<const wchar_t*>& list, const wchar_t* with) const {
    return replaceMatches(CListPattern(list, Case::Exact), with);
}

P<IString> CString::replaceAny(TStringArray<const char*>& list, const char* with) const {
    return replaceMatches(CListPattern(list, Case::Exact), with);
}

P<IString> CString::replaceAny(TStringArray<const IString*>& list, const IString* with) const {
    return replaceMatches(CListPattern(list, Case::Exact), with);
}

// Each matching character is replaced on its own, so a run of members is not merged: "a,;b" with
// both marks in the set receives the replacement twice.
P<IString> CString::replaceAnyOf(TCharArray<wchar_t>& set, const IString* with) const {
    return replaceMatches(CSetPattern(set, Case::Exact), with);
}

P<IString> CString::replaceAnyOf(TCharArray<char>& set, const IString* with) const {
    return replaceMatches(CSetPattern(set, Case::Exact), with);
}

P<IString> CString::replaceAnyOf(TCharArray<unsigned int>& set, const IString* with) const {
    return replaceMatches(CSetPattern(set, Case::Exact), with);
}

P<IString> CString::replaceAnyOf(TCharArray<wchar_t>& set, int with) const {
    return replaceMatches(CSetPattern(set, Case::Exact), TextView::ofChar(with));
}

P<IString> CString::replaceAnyOf(TCharArray<char>& set, int with) const {
    return replaceMatches(CSetPattern(set, Case::Exact), TextView::ofChar(with));
}

P<IString> CString::replaceAnyOf(TCharArray<unsigned int>& set, int with) const {
    return replaceMatches(CSetPattern(set, Case::Exact), TextView::ofChar(with));
}

P<IString> CString::replaceAnyNoCase(TStringArray<const wchar_t*>& list, const wchar_t* with) const {
    return replaceMatches(CListPattern(list, Case::Folded), with);
}

P<IString> CString::replaceAnyNoCase(TStringArray<const char*>& list, const char* with) const {
    return replaceMatches(CListPattern(list, Case::Folded), with);
}

P<IString> CString::replaceAnyNoCase(TStringArray<const IString*>& list, const IString* with) const {
    return replaceMatches(CListPattern(list, Case::Folded), with);
}

P<IString> CString::replaceAnyOfNoCase(TCharArray<wchar_t>& set, const IString* with) const {
    return replaceMatches(CSetPattern(set, Case::Folded), with);
}

P<IString> CString::replaceAnyOfNoCase(TCharArray<char>& set, const IString* with) const {
    return replaceMatches(CSetPattern(set, Case::Folded), with);
}

P<IString> CString::replaceAnyOfNoCase(TCharArray<unsigned int>& set, const IString* with) const {
    return replaceMatches(CSetPattern(set, Case::Folded), with);
}

P<IString> CString::replaceAnyOfNoCase(TCharArray<wchar_t>& set, int with) const {
    return replaceMatches(CSetPattern(set, Case::Folded), TextView::ofChar(with));
}

P<IString> CString::replaceAnyOfNoCase(TCharArray<char>& set, int with) const {
    return replaceMatches(CSetPattern(set, Case::Folded), TextView::ofChar(with));
}

P<IString> CString::replaceAnyOfNoCase(TCharArray<unsigned int>& set, int with) const {
    return replaceMatches(CSetPattern(set, Case::Folded), TextView::ofChar(with));
}

// A text that is already in lower case comes back as the same object.
P<IString> CString::toLowerCase() const {
    return convertCase(Case::Lower);
}

P<IString> CString::toUpperCase() const {
    return convertCase(Case::Upper);
}

} // namespace vimo
