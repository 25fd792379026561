// CString: searching forward and backward for characters, texts, lists of texts and sets.

#include "strings/CString.h"

#include "strings/engine/Patterns.h"

namespace vimo {
namespace {

// Turns a match into the position that callers get. A failed search arrives as an empty Match and
// takes the same path, so the index is overwritten then too and keeps no value from an earlier
// call.
StringPos report(const Match& match, int* which) {
    // Null means that the caller does not want to know which alternative matched.
    if (which)
        *which = match.which;
    return match.begin;
}

} // namespace

// Shared path of the forward searches. The wrappers differ only in the pattern they build and in
// how they state the start.
StringPos CString::findFirstMatch(const CPattern& pattern, StringPos start, int* which) const {
    CCharCursor cursor = pattern.open(m_text, start);
    // The cursor is read only if start lies in the text; otherwise an empty Match is reported.
    // Unlike replacing, counting and splitting into tokens, a search treats an empty text as
    // something that can be found, because it stops after one match and cannot loop on it.
    return report(m_text.contains(start) ? pattern.findNext(cursor, EmptyText::Found) : Match{}, which);
}

// Shared path of the backward searches. What the wrappers call start is the limit of the search
// here. It is handed to the pattern without a range check, in contrast to findFirstMatch(), so
// handling of the limit is left to findLast().
StringPos CString::findLastMatch(const CPattern& pattern, StringPos limit, int* which) const {
    return report(pattern.findLast(m_text, limit), which);
}

// The character is wrapped as a text of one character, so it needs no search code of its own. The
// pattern is a temporary that lives until the whole return expression is done, which is long
// enough because only a position leaves the search.
StringPos CString::find(int ch, StringPos start) const {
    return findFirstMatch(CTextPattern(TextView::ofChar(ch), Case::Exact), start);
}

// getPosition() has to derive the byte offset for the index, counting from the beginning of the
// text. A caller that already holds a StringPos saves this step by using the other overload.
StringPos CString::find(int ch, int start) const {
    return find(ch, getPosition(start));
}

// The search includes start itself. To go on after a hit, pass a position behind it, for instance
// from advance(); passing the returned position again finds the same match.
StringPos CString::find(const wchar_t* text, StringPos start) const {
    return findFirstMatch(CTextPattern(text, Case::Exact), start);
}

// This is no recursion: getPosition() returns a StringPos, so overload resolution picks the
// variant above. The other int variants work in the same way and depend on that return type.
StringPos CString::find(const wchar_t* text, int start) const {
    return find(text, getPosition(start));
}

StringPos CString::find(const char* text, StringPos start) const {
    return findFirstMatch(CTextPattern(text, Case::Exact), start);
}

// In "abcb", a search for "b" from index 1 gives position 1, and from index 2 it gives position 3.
StringPos CString::find(const char* text, int start) const {
    return find(text, getPosition(start));
}

StringPos CString::find(const IString* text, StringPos start) const {
    return findFirstMatch(CTextPattern(text, Case::Exact), start);
}

// A negative index is not clamped to 0. getPosition() turns it into a position with offset -1, and
// the range check in findFirstMatch() decides what becomes of it.
StringPos CString::find(const IString* text, int start) const {
    return find(text, getPosition(start));
}

// Only the comparison ignores case. The position returned belongs to the unchanged text, so it can
// be used with the other methods of this string.
StringPos CString::findNoCase(int ch, StringPos start) const {
    return findFirstMatch(CTextPattern(TextView::ofChar(ch), Case::Folded), start);
}

StringPos CString::findNoCase(int ch, int start) const {
    return findNoCase(ch, getPosition(start));
}

// Folding is left to the pattern, so no converted copy of this string is built here.
StringPos CString::findNoCase(const wchar_t* text, StringPos start) const {
    return findFirstMatch(CTextPattern(text, Case::Folded), start);
}

StringPos CString::findNoCase(const wchar_t* text, int start) const {
    return findNoCase(text, getPosition(start));
}

StringPos CString::findNoCase(const char* text, StringPos start) const {
    return findFirstMatch(CTextPattern(text, Case::Folded), start);
}

StringPos CString::findNoCase(const char* text, int start) const {
    return findNoCase(text, getPosition(start));
}

StringPos CString::findNoCase(const IString* text, StringPos start) const {
    return findFirstMatch(CTextPattern(text, Case::Folded), start);
}

StringPos CString::findNoCase(const IString* text, int start) const {
    return findNoCase(text, getPosition(start));
}

// Looks for all entries in a single search and returns the match found first in the text, not the
// first entry that occurs somewhere. The index of the matching entry goes to which.
StringPos CString::findAny(TStringArray<const wchar_t*>& list, StringPos start, int* which) const {
    return findFirstMatch(CListPattern(list, Case::Exact), start, which);
}

// The index only replaces the start position; which is passed through and filled by the StringPos
// variant.
StringPos CString::findAny(TStringArray<const wchar_t*>& list, int start, int* which) const {
    return findAny(list, getPosition(start), which);
}

StringPos CString::findAny(TStringArray<const char*>& list, StringPos start, int* which) const {
    return findFirstMatch(CListPattern(list, Case::Exact), start, which);
}

StringPos CString::findAny(TStringArray<const char*>& list, int start, int* which) const {
    return findAny(list, getPosition(start), which);
}

StringPos CString::findAny(TStringArray<const IString*>& list, StringPos start, int* which) const {
    return findFirstMatch(CListPattern(list, Case::Exact), start, which);
}

StringPos CString::findAny(TStringArray<const IString*>& list, int start, int* which) const {
    return findAny(list, getPosition(start), which);
}

// Each array element stands for one character, and any of them ends the search. In "xab" a set of
// 'b' and 'q' matches at 2, whereas findAny() with the texts "ab" and "q" matches at 1.
StringPos CString::findFirstOf(TCharArray<wchar_t>& set, StringPos start, int* which) const {
    return findFirstMatch(CSetPattern(set, Case::Exact), start, which);
}

StringPos CString::findFirstOf(TCharArray<wchar_t>& set, int start, int* which) const {
    return findFirstOf(set, getPosition(start), which);
}

StringPos CString::findFirstOf(TCharArray<char>& set, StringPos start, int* which) const {
    return findFirstMatch(CSetPattern(set, Case::Exact), start, which);
}

StringPos CString::findFirstOf(TCharArray<char>& set, int start, int* which) const {
    return findFirstOf(set, getPosition(start), which);
}

// The element type selects the overload and is passed on to CSetPattern as it is; the search
// itself is the same for all three.
StringPos CString::findFirstOf(TCharArray<unsigned int>& set, StringPos start, int* which) const {
    return findFirstMatch(CSetPattern(set, Case::Exact), start, which);
}

StringPos CString::findFirstOf(TCharArray<unsigned int>& set, int start, int* which) const {
    return findFirstOf(set, getPosition(start), which);
}

// Folding applies to every entry of the list. A search that needs exact case for some entries has
// to be split in two.
StringPos CString::findAnyNoCase(TStringArray<const wchar_t*>& list, StringPos start, int* which) const {
    return findFirstMatch(CListPattern(list, Case::Folded), start, which);
}

StringPos CString::findAnyNoCase(TStringArray<const wchar_t*>& list, int start, int* which) const {
    return findAnyNoCase(list, getPosition(start), which);
}

StringPos CString::findAnyNoCase(TStringArray<const char*>& list, StringPos start, int* which) const {
    return findFirstMatch(CListPattern(list, Case::Folded), start, which);
}

StringPos CString::findAnyNoCase(TStringArray<const char*>& list, int start, int* which) const {
    return findAnyNoCase(list, getPosition(start), which);
}

StringPos CString::findAnyNoCase(TStringArray<const IString*>& list, StringPos start, int* which) const {
    return findFirstMatch(CListPattern(list, Case::Folded), start, which);
}

StringPos CString::findAnyNoCase(TStringArray<const IString*>& list, int start, int* which) const {
    return findAnyNoCase(list, getPosition(start), which);
}

// A letter in the set stands for both of its cases, so listing 'a' is enough to stop at 'A'.
StringPos CString::findFirstOfNoCase(TCharArray<wchar_t>& set, StringPos start, int* which) const {
    return findFirstMatch(CSetPattern(set, Case::Folded), start, which);
}

StringPos CString::findFirstOfNoCase(TCharArray<wchar_t>& set, int start, int* which) const {
    return findFirstOfNoCase(set, getPosition(start), which);
}

StringPos CString::findFirstOfNoCase(TCharArray<char>& set, StringPos start, int* which) const {
    return findFirstMatch(CSetPattern(set, Case::Folded), start, which);
}

StringPos CString::findFirstOfNoCase(TCharArray<char>& set, int start, int* which) const {
    return findFirstOfNoCase(set, getPosition(start), which);
}

StringPos CString::findFirstOfNoCase(TCharArray<unsigned int>& set, StringPos start, int* which) const {
    return findFirstMatch(CSetPattern(set, Case::Folded), start, which);
}

StringPos CString::findFirstOfNoCase(TCharArray<unsigned int>& set, int start, int* which) const {
    return findFirstOfNoCase(set, getPosition(start), which);
}

// Searches backward with start as the limit, so the result is the last match that this limit
// allows. The position returned is still where the match begins, not where it ends.
StringPos CString::findLast(const wchar_t* text, StringPos start) const {
    return findLastMatch(CTextPattern(text, Case::Exact), start);
}

// An index outside the text gets no check on this path: a negative one reaches the pattern as a
// position with offset -1.
StringPos CString::findLast(const wchar_t* text, int start) const {
    return findLast(text, getPosition(start));
}

StringPos CString::findLast(const char* text, StringPos start) const {
    return findLastMatch(CTextPattern(text, Case::Exact), start);
}

StringPos CString::findLast(const char* text, int start) const {
    return findLast(text, getPosition(start));
}

StringPos CString::findLast(const IString* text, StringPos start) const {
    return findLastMatch(CTextPattern(text, Case::Exact), start);
}

StringPos CString::findLast(const IString* text, int start) const {
    return findLast(text, getPosition(start));
}

// Uses the same one-character text as find(), so both directions agree on what counts as a match.
StringPos CString::findLast(int ch, StringPos start) const {
    return findLastMatch(CTextPattern(TextView::ofChar(ch), Case::Exact), start);
}

StringPos CString::findLast(int ch, int start) const {
    return findLast(ch, getPosition(start));
}

// Backward counterpart of findNoCase(): the same folded pattern, handed to findLastMatch()
// instead.
StringPos CString::findLastNoCase(const wchar_t* text, StringPos start) const {
    return findLastMatch(CTextPattern(text, Case::Folded), start);
}

StringPos CString::findLastNoCase(const wchar_t* text, int start) const {
    return findLastNoCase(text, getPosition(start));
}

StringPos CString::findLastNoCase(const char* text, StringPos start) const {
    return findLastMatch(CTextPattern(text, Case::Folded), start);
}

StringPos CString::findLastNoCase(const char* text, int start) const {
    return findLastNoCase(text, getPosition(start));
}

StringPos CString::findLastNoCase(const IString* text, StringPos start) const {
    return findLastMatch(CTextPattern(text, Case::Folded), start);
}

StringPos CString::findLastNoCase(const IString* text, int start) const {
    return findLastNoCase(text, getPosition(start));
}

StringPos CString::findLastNoCase(int ch, StringPos start) const {
    return findLastMatch(CTextPattern(TextView::ofChar(ch), Case::Folded), start);
}

StringPos CString::findLastNoCase(int ch, int start) const {
    return findLastNoCase(ch, getPosition(start));
}

// Here the match nearest the limit wins, whatever its place in the list. As in findAny(), which
// receives the index of that entry.
StringPos CString::findLastAny(TStringArray<const wchar_t*>& list, StringPos start, int* which) const {
    return findLastMatch(CListPattern(list, Case::Exact), start, which);
}

StringPos CString::findLastAny(TStringArray<const wchar_t*>& list, int start, int* which) const {
    return findLastAny(list, getPosition(start), which);
}

StringPos CString::findLastAny(TStringArray<const char*>& list, StringPos start, int* which) const {
    return findLastMatch(CListPattern(list, Case::Exact), start, which);
}

StringPos CString::findLastAny(TStringArray<const char*>& list, int start, int* which) const {
    return findLastAny(list, getPosition(start), which);
}

// The list is only read through the pattern during the call; the result holds no link to it.
StringPos CString::findLastAny(TStringArray<const IString*>& list, StringPos start, int* which) const {
    return findLastMatch(CListPattern(list, Case::Exact), start, which);
}

StringPos CString::findLastAny(TStringArray<const IString*>& list, int start, int* which) const {
    return findLastAny(list, getPosition(start), which);
}

// Finds a single character of the set, so the match spans one character, and which tells the
// members apart.
StringPos CString::findLastOf(TCharArray<wchar_t>& set, StringPos start, int* which) const {
    return findLastMatch(CSetPattern(set, Case::Exact), start, which);
}

StringPos CString::findLastOf(TCharArray<wchar_t>& set, int start, int* which) const {
    return findLastOf(set, getPosition(start), which);
}

StringPos CString::findLastOf(TCharArray<char>& set, StringPos start, int* which) const {
    return findLastMatch(CSetPattern(set, Case::Exact), start, which);
}

StringPos CString::findLastOf(TCharArray<char>& set, int start, int* which) const {
    return findLastOf(set, getPosition(start), which);
}

StringPos CString::findLastOf(TCharArray<unsigned int>& set, StringPos start, int* which) const {
    return findLastMatch(CSetPattern(set, Case::Exact), start, which);
}

StringPos CString::findLastOf(TCharArray<unsigned int>& set, int start, int* which) const {
    return findLastOf(set, getPosition(start), which);
}

// Differs from findLastAny() only in the folded comparison. The value in which still counts
// entries of the list as the caller passed it.
StringPos CString::findLastAnyNoCase(TStringArray<const wchar_t*>& list, StringPos start, int* which) const {
    return findLastMatch(CListPattern(list, Case::Folded), start, which);
}

StringPos CString::findLastAnyNoCase(TStringArray<const wchar_t*>& list, int start, int* which) const {
    return findLastAnyNoCase(list, getPosition(start), which);
}

StringPos CString::findLastAnyNoCase(TStringArray<const char*>& list, StringPos start, int* which) const {
    return findLastMatch(CListPattern(list, Case::Folded), start, which);
}

StringPos CString::findLastAnyNoCase(TStringArray<const char*>& list, int start, int* which) const {
    return findLastAnyNoCase(list, getPosition(start), which);
}

StringPos CString::findLastAnyNoCase(TStringArray<const IString*>& list, StringPos start, int* which) const {
    return findLastMatch(CListPattern(list, Case::Folded), start, which);
}

StringPos CString::findLastAnyNoCase(TStringArray<const IString*>& list, int start, int* which) const {
    return findLastAnyNoCase(list, getPosition(start), which);
}

// With 'x' in the set, a backward search through "aXb" that covers the whole text stops at 1.
StringPos CString::findLastOfNoCase(TCharArray<wchar_t>& set, StringPos start, int* which) const {
    return findLastMatch(CSetPattern(set, Case::Folded), start, which);
}

StringPos CString::findLastOfNoCase(TCharArray<wchar_t>& set, int start, int* which) const {
    return findLastOfNoCase(set, getPosition(start), which);
}

StringPos CString::findLastOfNoCase(TCharArray<char>& set, StringPos start, int* which) const {
    return findLastMatch(CSetPattern(set, Case::Folded), start, which);
}

StringPos CString::findLastOfNoCase(TCharArray<char>& set, int start, int* which) const {
    return findLastOfNoCase(set, getPosition(start), which);
}

StringPos CString::findLastOfNoCase(TCharArray<unsigned int>& set, StringPos start, int* which) const {
    return findLastMatch(CSetPattern(set, Case::Folded), start, which);
}

// The index counts characters, not bytes or array units; getPosition() finds the matching offset.
StringPos CString::findLastOfNoCase(TCharArray<unsigned int>& set, int start, int* which) const {
    return findLastOfNoCase(set, getPosition(start), which);
}

} // namespace vimo
