// CString: tokens and counts.

#include "strings/CString.h"

#include "strings/engine/Patterns.h"

namespace vimo {

// Cuts off the text up to the next delimiter and moves pos behind that delimiter, so pos carries
// all the state between calls. For "a,,b" and a comma, starting at 0, the tokens are "a" with pos
// at 2, an empty one with pos at 3, and "b". Empty tokens are kept. After the last token pos has
// index -1, and a further call returns null.
P<IString> CString::takeToken(StringPos& pos, const CPattern& delimiter, int* which) const {
    Match match;
    P<IString> token;
    // Index -1 is the end mark left by the call that returned the last token. Token then stays
    // null, which callers can tell from an empty token.
    if (pos.index != -1) {
        CCharCursor cursor = delimiter.open(m_text, pos);
        // An empty delimiter must not match: its end would equal its beginning, pos would stand
        // still and a loop over the tokens would not finish.
        match = delimiter.findNext(cursor, EmptyText::Ignored);
        // When no delimiter is left, the failed match supplies the end, and the rest of the text
        // becomes the token. This line needs the old pos, so it has to come before the update.
        token = substring(pos, match.begin);
        pos = match.end;
    }
    // Written on every path, including the last token and the call after it, where it takes the
    // value of a Match without a hit.
    if (which)
        *which = match.which;
    return token;
}

// Each findNext() call moves the shared cursor past a match, so the loop needs no step of its own.
// Empty texts are ignored, because they would match without moving it. "a-b-c" contains "-" twice.
int CString::countMatches(const CPattern& pattern) const {
    int matches = 0;
    for (CCharCursor cursor = pattern.open(m_text); pattern.findNext(cursor, EmptyText::Ignored);)
        ++matches;
    return matches;
}

// Start with the first position and pass the same variable again until null comes back. Changing
// pos in between changes where the next token begins.
P<IString> CString::nextToken(StringPos& pos, const wchar_t* delimiter) const {
    return takeToken(pos, CTextPattern(delimiter, Case::Exact));
}

P<IString> CString::nextToken(StringPos& pos, const char* delimiter) const {
    return takeToken(pos, CTextPattern(delimiter, Case::Exact));
}

// The whole text is one delimiter: with "::", the text "a::b:c" splits into "a" and "b:c".
P<IString> CString::nextToken(StringPos& pos, const IString* delimiter) const {
    return takeToken(pos, CTextPattern(delimiter, Case::Exact));
}

P<IString> CString::nextToken(StringPos& pos, int delimiter) const {
    return takeToken(pos, CTextPattern(TextView::ofChar(delimiter), Case::Exact));
}

// Case is ignored in the delimiter only; tokens are cut from the text unchanged.
P<IString> CString::nextTokenNoCase(StringPos& pos, const wchar_t* delimiter) const {
    return takeToken(pos, CTextPattern(delimiter, Case::Folded));
}

P<IString> CString::nextTokenNoCase(StringPos& pos, const char* delimiter) const {
    return takeToken(pos, CTextPattern(delimiter, Case::Folded));
}

P<IString> CString::nextTokenNoCase(StringPos& pos, const IString* delimiter) const {
    return takeToken(pos, CTextPattern(delimiter, Case::Folded));
}

P<IString> CString::nextTokenNoCase(StringPos& pos, int delimiter) const {
    return takeToken(pos, CTextPattern(TextView::ofChar(delimiter), Case::Folded));
}

// Any entry ends the token, and which tells the caller the one that did. This matters when the
// delimiters have different meanings.
P<IString> CString::nextTokenAny(StringPos& pos, TStringArray<const wchar_t*>& list, int* which) const {
    return takeToken(pos, CListPattern(list, Case::Exact), which);
}

P<IString> CString::nextTokenAny(StringPos& pos, TStringArray<const char*>& list, int* which) const {
    return takeToken(pos, CListPattern(list, Case::Exact), which);
}

P<IString> CString::nextTokenAny(StringPos& pos, TStringArray<const IString*>& list, int* which) const {
    return takeToken(pos, CListPattern(list, Case::Exact), which);
}

// Every character of the set is a delimiter by itself. With ',' and ' ', "a, b" gives "a", an
// empty token and "b".
P<IString> CString::nextTokenAnyOf(StringPos& pos, TCharArray<wchar_t>& set, int* which) const {
    return takeToken(pos, CSetPattern(set, Case::Exact), which);
}

P<IString> CString::nextTokenAnyOf(StringPos& pos, TCharArray<char>& set, int* which) const {
    return takeToken(pos, CSetPattern(set, Case::Exact), which);
}

P<IString> CString::nextTokenAnyOf(StringPos& pos, TCharArray<unsigned int>& set, int* which) const {
    return takeToken(pos, CSetPattern(set, Case::Exact), which);
}

P<IString> CString::nextTokenAnyNoCase(StringPos& pos, TStringArray<const wchar_t*>& list, int* which) const {
    return takeToken(pos, CListPattern(list, Case::Folded), which);
}

P<IString> CString::nextTokenAnyNoCase(StringPos& pos, TStringArray<const char*>& list, int* which) const {
    return takeToken(pos, CListPattern(list, Case::Folded), which);
}

P<IString> CString::nextTokenAnyNoCase(StringPos& pos, TStringArray<const IString*>& list, int* which) const {
    return takeToken(pos, CListPattern(list, Case::Folded), which);
}

P<IString> CString::nextTokenAnyOfNoCase(StringPos& pos, TCharArray<wchar_t>& set, int* which) const {
    return takeToken(pos, CSetPattern(set, Case::Folded), which);
}

P<IString> CString::nextTokenAnyOfNoCase(StringPos& pos, TCharArray<char>& set, int* which) const {
    return takeToken(pos, CSetPattern(set, Case::Folded), which);
}

P<IString> CString::nextTokenAnyOfNoCase(StringPos& pos, TCharArray<unsigned int>& set, int* which) const {
    return takeToken(pos, CSetPattern(set, Case::Folded), which);
}

// Takes one pass over the text and changes nothing. An empty text counts as 0.
int CString::count(const wchar_t* text) const {
    return countMatches(CTextPattern(text, Case::Exact));
}

int CString::count(const char* text) const {
    return countMatches(CTextPattern(text, Case::Exact));
}

int CString::count(const IString* text) const {
    return countMatches(CTextPattern(text, Case::Exact));
}

int CString::count(int ch) const {
    return countMatches(CTextPattern(TextView::ofChar(ch), Case::Exact));
}

// "Ab aB" contains "ab" twice here, but not at all for count().
int CString::countNoCase(const wchar_t* text) const {
    return countMatches(CTextPattern(text, Case::Folded));
}

int CString::countNoCase(const char* text) const {
    return countMatches(CTextPattern(text, Case::Folded));
}

int CString::countNoCase(const IString* text) const {
    return countMatches(CTextPattern(text, Case::Folded));
}

int CString::countNoCase(int ch) const {
    return countMatches(CTextPattern(TextView::ofChar(ch), Case::Folded));
}

// Returns one total for all entries. Separate numbers need a count() call for each.
int CString::countAny(TStringArray<const wchar_t*>& list) const {
    return countMatches(CListPattern(list, Case::Exact));
}

int CString::countAny(TStringArray<const char*>& list) const {
    return countMatches(CListPattern(list, Case::Exact));
}

int CString::countAny(TStringArray<const IString*>& list) const {
    return countMatches(CListPattern(list, Case::Exact));
}

// Counts occurrences, not distinct members: "a,b,c" with ',' and ';' in the set gives 2.
int CString::countAnyOf(TCharArray<wchar_t>& set) const {
    return countMatches(CSetPattern(set, Case::Exact));
}

int CString::countAnyOf(TCharArray<char>& set) const {
    return countMatches(CSetPattern(set, Case::Exact));
}

int CString::countAnyOf(TCharArray<unsigned int>& set) const {
    return countMatches(CSetPattern(set, Case::Exact));
}

int CString::countAnyNoCase(TStringArray<const wchar_t*>& list) const {
    return countMatches(CListPattern(list, Case::Folded));
}

int CString::countAnyNoCase(TStringArray<const char*>& list) const {
    return countMatches(CListPattern(list, Case::Folded));
}

int CString::countAnyNoCase(TStringArray<const IString*>& list) const {
    return countMatches(CListPattern(list, Case::Folded));
}

// Upper and lower case forms of a member add to the same total.
int CString::countAnyOfNoCase(TCharArray<wchar_t>& set) const {
    return countMatches(CSetPattern(set, Case::Folded));
}

int CString::countAnyOfNoCase(TCharArray<char>& set) const {
    return countMatches(CSetPattern(set, Case::Folded));
}

int CString::countAnyOfNoCase(TCharArray<unsigned int>& set) const {
    return countMatches(CSetPattern(set, Case::Folded));
}

} // namespace vimo
