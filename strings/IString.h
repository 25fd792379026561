#pragma once

#include "core/object/IComparable.h"
#include "core/object/P.h"
#include "strings/StringArguments.h"

#include <cstdint>

namespace vimo {

class ICharEncoding;

/// An immutable text: encoded bytes and their encoding. Any thread may use one. Hold it in a `String`.
///
/// - All operations work on code points, whatever the encodings of the two sides. The `NoCase` forms fold both sides
///   to lowercase. Operations that only read allocate nothing, except those that collate.
/// - A text argument is never null. `const wchar_t*` is read as UTF-16 and `const char*` as Latin-1.
/// - A start is a position of this string or a character index. A forward search from outside the string finds
///   nothing; to the other operations such a start is the end of the string.
/// - `which`, if given, receives the index of the list entry or set character that was found, or -1.
/// - A result keeps this string's encoding, unless that cannot hold a new character: then it is UTF-8. Latin-1 holds
///   every character, as "?" if need be; values above U+10FFFF are left out of UTF-8. A result of 2 GB or more raises
///   `COutOfmemoryException`.
///
/// Strings cross the module boundary: the order of the operations is a binary contract.
class IString : public IComparable {
public:
    /// The position of the character at `index`; `npos` for -1. Its offset is -1 when the string is too short.
    virtual StringPos getPosition(int index) const = 0;

    /// The position `count` characters further on (or back); `npos` when that lies outside the string.
    virtual StringPos advance(StringPos pos, int count) const = 0;

    /// False for code-page strings, whose `prevChar` throws `CMethodNotImplementedError`.
    virtual bool canDecodeBackward() const = 0;

    /// The character at `pos`, which moves behind it. At the end: 0, and `pos` stays.
    virtual int nextChar(StringPos& pos) const = 0;

    /// The character before `pos`, which moves onto it. At the start: 0, and `pos` stays.
    virtual int prevChar(StringPos& pos) const = 0;

    /// The character at a position, or 0. Only the checked forms look at a position's index.
    virtual int charAt(int index) const = 0;
    virtual int charAt(StringPos pos) const = 0;
    virtual int charAtChecked(int index) const = 0;
    virtual int charAtChecked(StringPos pos) const = 0;

    /// Never negative, and the same for equal characters in any encoding.
    virtual int hashCode() const = 0;

    /// -1, 0 or 1 as this string from `start` sorts before, with or after the text, by unsigned code points. At most
    /// `count` characters are compared; -1 sets no limit.
    virtual int compare(const wchar_t* text, StringPos start, int count = -1) const = 0;
    virtual int compare(const wchar_t* text, int start = 0, int count = -1) const = 0;
    virtual int compare(const char* text, StringPos start, int count = -1) const = 0;
    virtual int compare(const char* text, int start = 0, int count = -1) const = 0;
    virtual int compare(const IString* text, StringPos start, int count = -1) const = 0;
    virtual int compare(const IString* text, int start = 0, int count = -1) const = 0;
    virtual int compareNoCase(const wchar_t* text, StringPos start, int count = -1) const = 0;
    virtual int compareNoCase(const wchar_t* text, int start = 0, int count = -1) const = 0;
    virtual int compareNoCase(const char* text, StringPos start, int count = -1) const = 0;
    virtual int compareNoCase(const char* text, int start = 0, int count = -1) const = 0;
    virtual int compareNoCase(const IString* text, StringPos start, int count = -1) const = 0;
    virtual int compareNoCase(const IString* text, int start = 0, int count = -1) const = 0;

    /// The order in the run-time library's current locale. Here alone a narrow text is read in the code page.
    virtual int collate(const wchar_t* text) const = 0;
    virtual int collate(const char* text) const = 0;
    virtual int collate(const IString* text) const = 0;
    virtual int collateNoCase(const wchar_t* text) const = 0;
    virtual int collateNoCase(const char* text) const = 0;
    virtual int collateNoCase(const IString* text) const = 0;

    /// Whether `compare` gives 0.
    virtual bool equals(const wchar_t* text, StringPos start, int count = -1) const = 0;
    virtual bool equals(const wchar_t* text, int start = 0, int count = -1) const = 0;
    virtual bool equals(const char* text, StringPos start, int count = -1) const = 0;
    virtual bool equals(const char* text, int start = 0, int count = -1) const = 0;
    virtual bool equals(const IString* text, StringPos start, int count = -1) const = 0;
    virtual bool equals(const IString* text, int start = 0, int count = -1) const = 0;
    virtual bool equalsNoCase(const wchar_t* text, StringPos start, int count = -1) const = 0;
    virtual bool equalsNoCase(const wchar_t* text, int start = 0, int count = -1) const = 0;
    virtual bool equalsNoCase(const char* text, StringPos start, int count = -1) const = 0;
    virtual bool equalsNoCase(const char* text, int start = 0, int count = -1) const = 0;
    virtual bool equalsNoCase(const IString* text, StringPos start, int count = -1) const = 0;
    virtual bool equalsNoCase(const IString* text, int start = 0, int count = -1) const = 0;

    virtual bool startsWith(const wchar_t* text, StringPos start) const = 0;
    virtual bool startsWith(const wchar_t* text, int start = 0) const = 0;
    virtual bool startsWith(const char* text, StringPos start) const = 0;
    virtual bool startsWith(const char* text, int start = 0) const = 0;
    virtual bool startsWith(const IString* text, StringPos start) const = 0;
    virtual bool startsWith(const IString* text, int start = 0) const = 0;
    virtual bool startsWithNoCase(const wchar_t* text, StringPos start) const = 0;
    virtual bool startsWithNoCase(const wchar_t* text, int start = 0) const = 0;
    virtual bool startsWithNoCase(const char* text, StringPos start) const = 0;
    virtual bool startsWithNoCase(const char* text, int start = 0) const = 0;
    virtual bool startsWithNoCase(const IString* text, StringPos start) const = 0;
    virtual bool startsWithNoCase(const IString* text, int start = 0) const = 0;

    virtual bool endsWith(const wchar_t* text) const = 0;
    virtual bool endsWith(const char* text) const = 0;
    virtual bool endsWith(const IString* text) const = 0;
    virtual bool endsWithNoCase(const wchar_t* text) const = 0;
    virtual bool endsWithNoCase(const char* text) const = 0;
    virtual bool endsWithNoCase(const IString* text) const = 0;

    /// The first occurrence at or behind `start`, or `npos`. An empty text is found at `start`.
    virtual StringPos find(int ch, StringPos start) const = 0;
    virtual StringPos find(int ch, int start = 0) const = 0;
    virtual StringPos find(const wchar_t* text, StringPos start) const = 0;
    virtual StringPos find(const wchar_t* text, int start = 0) const = 0;
    virtual StringPos find(const char* text, StringPos start) const = 0;
    virtual StringPos find(const char* text, int start = 0) const = 0;
    virtual StringPos find(const IString* text, StringPos start) const = 0;
    virtual StringPos find(const IString* text, int start = 0) const = 0;
    virtual StringPos findNoCase(int ch, StringPos start) const = 0;
    virtual StringPos findNoCase(int ch, int start = 0) const = 0;
    virtual StringPos findNoCase(const wchar_t* text, StringPos start) const = 0;
    virtual StringPos findNoCase(const wchar_t* text, int start = 0) const = 0;
    virtual StringPos findNoCase(const char* text, StringPos start) const = 0;
    virtual StringPos findNoCase(const char* text, int start = 0) const = 0;
    virtual StringPos findNoCase(const IString* text, StringPos start) const = 0;
    virtual StringPos findNoCase(const IString* text, int start = 0) const = 0;

    /// The first occurrence of any text of a list (the earlier entry wins a tie), or of any character of a set.
    virtual StringPos findAny(TStringArray<const wchar_t*>& list, StringPos start, int* which = nullptr) const = 0;
    virtual StringPos findAny(TStringArray<const wchar_t*>& list, int start = 0, int* which = nullptr) const = 0;
    virtual StringPos findAny(TStringArray<const char*>& list, StringPos start, int* which = nullptr) const = 0;
    virtual StringPos findAny(TStringArray<const char*>& list, int start = 0, int* which = nullptr) const = 0;
    virtual StringPos findAny(TStringArray<const IString*>& list, StringPos start, int* which = nullptr) const = 0;
    virtual StringPos findAny(TStringArray<const IString*>& list, int start = 0, int* which = nullptr) const = 0;
    virtual StringPos findFirstOf(TCharArray<wchar_t>& set, StringPos start, int* which = nullptr) const = 0;
    virtual StringPos findFirstOf(TCharArray<wchar_t>& set, int start = 0, int* which = nullptr) const = 0;
    virtual StringPos findFirstOf(TCharArray<char>& set, StringPos start, int* which = nullptr) const = 0;
    virtual StringPos findFirstOf(TCharArray<char>& set, int start = 0, int* which = nullptr) const = 0;
    virtual StringPos findFirstOf(TCharArray<unsigned int>& set, StringPos start, int* which = nullptr) const = 0;
    virtual StringPos findFirstOf(TCharArray<unsigned int>& set, int start = 0, int* which = nullptr) const = 0;
    virtual StringPos findAnyNoCase(TStringArray<const wchar_t*>& list, StringPos start,
                                    int* which = nullptr) const = 0;
    virtual StringPos findAnyNoCase(TStringArray<const wchar_t*>& list, int start = 0, int* which = nullptr) const = 0;
    virtual StringPos findAnyNoCase(TStringArray<const char*>& list, StringPos start, int* which = nullptr) const = 0;
    virtual StringPos findAnyNoCase(TStringArray<const char*>& list, int start = 0, int* which = nullptr) const = 0;
    virtual StringPos findAnyNoCase(TStringArray<const IString*>& list, StringPos start,
                                    int* which = nullptr) const = 0;
    virtual StringPos findAnyNoCase(TStringArray<const IString*>& list, int start = 0, int* which = nullptr) const = 0;
    virtual StringPos findFirstOfNoCase(TCharArray<wchar_t>& set, StringPos start, int* which = nullptr) const = 0;
    virtual StringPos findFirstOfNoCase(TCharArray<wchar_t>& set, int start = 0, int* which = nullptr) const = 0;
    virtual StringPos findFirstOfNoCase(TCharArray<char>& set, StringPos start, int* which = nullptr) const = 0;
    virtual StringPos findFirstOfNoCase(TCharArray<char>& set, int start = 0, int* which = nullptr) const = 0;
    virtual StringPos findFirstOfNoCase(TCharArray<unsigned int>& set, StringPos start, int* which = nullptr) const = 0;
    virtual StringPos findFirstOfNoCase(TCharArray<unsigned int>& set, int start = 0, int* which = nullptr) const = 0;

    /// The last occurrence that begins at or before `start`, or `npos`; -1 and `npos` set no limit.
    virtual StringPos findLast(const wchar_t* text, StringPos start) const = 0;
    virtual StringPos findLast(const wchar_t* text, int start = -1) const = 0;
    virtual StringPos findLast(const char* text, StringPos start) const = 0;
    virtual StringPos findLast(const char* text, int start = -1) const = 0;
    virtual StringPos findLast(const IString* text, StringPos start) const = 0;
    virtual StringPos findLast(const IString* text, int start = -1) const = 0;
    virtual StringPos findLast(int ch, StringPos start) const = 0;
    virtual StringPos findLast(int ch, int start = -1) const = 0;
    virtual StringPos findLastNoCase(const wchar_t* text, StringPos start) const = 0;
    virtual StringPos findLastNoCase(const wchar_t* text, int start = -1) const = 0;
    virtual StringPos findLastNoCase(const char* text, StringPos start) const = 0;
    virtual StringPos findLastNoCase(const char* text, int start = -1) const = 0;
    virtual StringPos findLastNoCase(const IString* text, StringPos start) const = 0;
    virtual StringPos findLastNoCase(const IString* text, int start = -1) const = 0;
    virtual StringPos findLastNoCase(int ch, StringPos start) const = 0;
    virtual StringPos findLastNoCase(int ch, int start = -1) const = 0;

    /// The last occurrence of any text of a list (the earlier entry wins a tie), or of any character of a set.
    virtual StringPos findLastAny(TStringArray<const wchar_t*>& list, StringPos start, int* which = nullptr) const = 0;
    virtual StringPos findLastAny(TStringArray<const wchar_t*>& list, int start = -1, int* which = nullptr) const = 0;
    virtual StringPos findLastAny(TStringArray<const char*>& list, StringPos start, int* which = nullptr) const = 0;
    virtual StringPos findLastAny(TStringArray<const char*>& list, int start = -1, int* which = nullptr) const = 0;
    virtual StringPos findLastAny(TStringArray<const IString*>& list, StringPos start, int* which = nullptr) const = 0;
    virtual StringPos findLastAny(TStringArray<const IString*>& list, int start = -1, int* which = nullptr) const = 0;
    virtual StringPos findLastOf(TCharArray<wchar_t>& set, StringPos start, int* which = nullptr) const = 0;
    virtual StringPos findLastOf(TCharArray<wchar_t>& set, int start = -1, int* which = nullptr) const = 0;
    virtual StringPos findLastOf(TCharArray<char>& set, StringPos start, int* which = nullptr) const = 0;
    virtual StringPos findLastOf(TCharArray<char>& set, int start = -1, int* which = nullptr) const = 0;
    virtual StringPos findLastOf(TCharArray<unsigned int>& set, StringPos start, int* which = nullptr) const = 0;
    virtual StringPos findLastOf(TCharArray<unsigned int>& set, int start = -1, int* which = nullptr) const = 0;
    virtual StringPos findLastAnyNoCase(TStringArray<const wchar_t*>& list, StringPos start,
                                        int* which = nullptr) const = 0;
    virtual StringPos findLastAnyNoCase(TStringArray<const wchar_t*>& list, int start = -1,
                                        int* which = nullptr) const = 0;
    virtual StringPos findLastAnyNoCase(TStringArray<const char*>& list, StringPos start,
                                        int* which = nullptr) const = 0;
    virtual StringPos findLastAnyNoCase(TStringArray<const char*>& list, int start = -1,
                                        int* which = nullptr) const = 0;
    virtual StringPos findLastAnyNoCase(TStringArray<const IString*>& list, StringPos start,
                                        int* which = nullptr) const = 0;
    virtual StringPos findLastAnyNoCase(TStringArray<const IString*>& list, int start = -1,
                                        int* which = nullptr) const = 0;
    virtual StringPos findLastOfNoCase(TCharArray<wchar_t>& set, StringPos start, int* which = nullptr) const = 0;
    virtual StringPos findLastOfNoCase(TCharArray<wchar_t>& set, int start = -1, int* which = nullptr) const = 0;
    virtual StringPos findLastOfNoCase(TCharArray<char>& set, StringPos start, int* which = nullptr) const = 0;
    virtual StringPos findLastOfNoCase(TCharArray<char>& set, int start = -1, int* which = nullptr) const = 0;
    virtual StringPos findLastOfNoCase(TCharArray<unsigned int>& set, StringPos start, int* which = nullptr) const = 0;
    virtual StringPos findLastOfNoCase(TCharArray<unsigned int>& set, int start = -1, int* which = nullptr) const = 0;

    /// A slice that shares this string's bytes and is not terminated. `to` is excluded; -1 and `npos` mean the end.
    /// A range that reaches outside the string is cut to it.
    virtual P<IString> substring(StringPos from, StringPos to = StringPos::npos) const = 0;
    virtual P<IString> substring(int from, int to = -1) const = 0;

    virtual P<IString> append(const wchar_t* text) const = 0;
    virtual P<IString> append(const char* text) const = 0;
    virtual P<IString> append(const IString* text) const = 0;
    virtual P<IString> prepend(const wchar_t* text) const = 0;
    virtual P<IString> prepend(const char* text) const = 0;
    virtual P<IString> prepend(const IString* text) const = 0;

    /// A copy with the text in place of `count` characters from `start`; -1 replaces all that follow.
    virtual P<IString> splice(StringPos start, int count, const wchar_t* text) const = 0;
    virtual P<IString> splice(int start, int count, const wchar_t* text) const = 0;
    virtual P<IString> splice(StringPos start, int count, const char* text) const = 0;
    virtual P<IString> splice(int start, int count, const char* text) const = 0;
    virtual P<IString> splice(StringPos start, int count, const IString* text) const = 0;
    virtual P<IString> splice(int start, int count, const IString* text) const = 0;

    /// The piece from `pos` to the next delimiter, behind which `pos` moves. Behind the last piece `pos` is `npos`, and
    /// the next call gives a null pointer. Empty pieces count. An empty delimiter delimits nothing.
    virtual P<IString> nextToken(StringPos& pos, const wchar_t* delimiter) const = 0;
    virtual P<IString> nextToken(StringPos& pos, const char* delimiter) const = 0;
    virtual P<IString> nextToken(StringPos& pos, const IString* delimiter) const = 0;
    virtual P<IString> nextToken(StringPos& pos, int delimiter) const = 0;
    virtual P<IString> nextTokenNoCase(StringPos& pos, const wchar_t* delimiter) const = 0;
    virtual P<IString> nextTokenNoCase(StringPos& pos, const char* delimiter) const = 0;
    virtual P<IString> nextTokenNoCase(StringPos& pos, const IString* delimiter) const = 0;
    virtual P<IString> nextTokenNoCase(StringPos& pos, int delimiter) const = 0;
    virtual P<IString> nextTokenAny(StringPos& pos, TStringArray<const wchar_t*>& list, int* which = nullptr) const = 0;
    virtual P<IString> nextTokenAny(StringPos& pos, TStringArray<const char*>& list, int* which = nullptr) const = 0;
    virtual P<IString> nextTokenAny(StringPos& pos, TStringArray<const IString*>& list, int* which = nullptr) const = 0;
    virtual P<IString> nextTokenAnyOf(StringPos& pos, TCharArray<wchar_t>& set, int* which = nullptr) const = 0;
    virtual P<IString> nextTokenAnyOf(StringPos& pos, TCharArray<char>& set, int* which = nullptr) const = 0;
    virtual P<IString> nextTokenAnyOf(StringPos& pos, TCharArray<unsigned int>& set, int* which = nullptr) const = 0;
    virtual P<IString> nextTokenAnyNoCase(StringPos& pos, TStringArray<const wchar_t*>& list,
                                          int* which = nullptr) const = 0;
    virtual P<IString> nextTokenAnyNoCase(StringPos& pos, TStringArray<const char*>& list,
                                          int* which = nullptr) const = 0;
    virtual P<IString> nextTokenAnyNoCase(StringPos& pos, TStringArray<const IString*>& list,
                                          int* which = nullptr) const = 0;
    virtual P<IString> nextTokenAnyOfNoCase(StringPos& pos, TCharArray<wchar_t>& set, int* which = nullptr) const = 0;
    virtual P<IString> nextTokenAnyOfNoCase(StringPos& pos, TCharArray<char>& set, int* which = nullptr) const = 0;
    virtual P<IString> nextTokenAnyOfNoCase(StringPos& pos, TCharArray<unsigned int>& set,
                                            int* which = nullptr) const = 0;

    /// The number of occurrences, taken from the left without overlap. An empty text has none.
    virtual int count(const wchar_t* text) const = 0;
    virtual int count(const char* text) const = 0;
    virtual int count(const IString* text) const = 0;
    virtual int count(int ch) const = 0;
    virtual int countNoCase(const wchar_t* text) const = 0;
    virtual int countNoCase(const char* text) const = 0;
    virtual int countNoCase(const IString* text) const = 0;
    virtual int countNoCase(int ch) const = 0;
    virtual int countAny(TStringArray<const wchar_t*>& list) const = 0;
    virtual int countAny(TStringArray<const char*>& list) const = 0;
    virtual int countAny(TStringArray<const IString*>& list) const = 0;
    virtual int countAnyOf(TCharArray<wchar_t>& set) const = 0;
    virtual int countAnyOf(TCharArray<char>& set) const = 0;
    virtual int countAnyOf(TCharArray<unsigned int>& set) const = 0;
    virtual int countAnyNoCase(TStringArray<const wchar_t*>& list) const = 0;
    virtual int countAnyNoCase(TStringArray<const char*>& list) const = 0;
    virtual int countAnyNoCase(TStringArray<const IString*>& list) const = 0;
    virtual int countAnyOfNoCase(TCharArray<wchar_t>& set) const = 0;
    virtual int countAnyOfNoCase(TCharArray<char>& set) const = 0;
    virtual int countAnyOfNoCase(TCharArray<unsigned int>& set) const = 0;

    /// A slice without the given characters at its ends; an empty Latin-1 string when nothing is left.
    virtual P<IString> trim(int ch) const = 0;
    virtual P<IString> trimNoCase(int ch) const = 0;
    virtual P<IString> trimStart(int ch) const = 0;
    virtual P<IString> trimStartNoCase(int ch) const = 0;
    virtual P<IString> trimEnd(int ch) const = 0;
    virtual P<IString> trimEndNoCase(int ch) const = 0;
    virtual P<IString> trim(TCharArray<wchar_t>& set) const = 0;
    virtual P<IString> trim(TCharArray<char>& set) const = 0;
    virtual P<IString> trim(TCharArray<unsigned int>& set) const = 0;
    virtual P<IString> trimNoCase(TCharArray<wchar_t>& set) const = 0;
    virtual P<IString> trimNoCase(TCharArray<char>& set) const = 0;
    virtual P<IString> trimNoCase(TCharArray<unsigned int>& set) const = 0;
    virtual P<IString> trimStart(TCharArray<wchar_t>& set) const = 0;
    virtual P<IString> trimStart(TCharArray<char>& set) const = 0;
    virtual P<IString> trimStart(TCharArray<unsigned int>& set) const = 0;
    virtual P<IString> trimStartNoCase(TCharArray<wchar_t>& set) const = 0;
    virtual P<IString> trimStartNoCase(TCharArray<char>& set) const = 0;
    virtual P<IString> trimStartNoCase(TCharArray<unsigned int>& set) const = 0;
    virtual P<IString> trimEnd(TCharArray<wchar_t>& set) const = 0;
    virtual P<IString> trimEnd(TCharArray<char>& set) const = 0;
    virtual P<IString> trimEnd(TCharArray<unsigned int>& set) const = 0;
    virtual P<IString> trimEndNoCase(TCharArray<wchar_t>& set) const = 0;
    virtual P<IString> trimEndNoCase(TCharArray<char>& set) const = 0;
    virtual P<IString> trimEndNoCase(TCharArray<unsigned int>& set) const = 0;

    /// A copy with `with` in place of every occurrence that the `count` family counts; this same object when there is
    /// none.
    virtual P<IString> replace(const wchar_t* text, const wchar_t* with) const = 0;
    virtual P<IString> replace(const char* text, const char* with) const = 0;
    virtual P<IString> replace(const IString* text, const IString* with) const = 0;
    virtual P<IString> replace(int ch, int with) const = 0;
    virtual P<IString> replaceNoCase(const wchar_t* text, const wchar_t* with) const = 0;
    virtual P<IString> replaceNoCase(const char* text, const char* with) const = 0;
    virtual P<IString> replaceNoCase(const IString* text, const IString* with) const = 0;
    virtual P<IString> replaceNoCase(int ch, int with) const = 0;
    virtual P<IString> replaceAny(TStringArray<const wchar_t*>& list, const wchar_t* with) const = 0;
    virtual P<IString> replaceAny(TStringArray<const char*>& list, const char* with) const = 0;
    virtual P<IString> replaceAny(TStringArray<const IString*>& list, const IString* with) const = 0;
    virtual P<IString> replaceAnyOf(TCharArray<wchar_t>& set, const IString* with) const = 0;
    virtual P<IString> replaceAnyOf(TCharArray<char>& set, const IString* with) const = 0;
    virtual P<IString> replaceAnyOf(TCharArray<unsigned int>& set, const IString* with) const = 0;
    virtual P<IString> replaceAnyOf(TCharArray<wchar_t>& set, int with) const = 0;
    virtual P<IString> replaceAnyOf(TCharArray<char>& set, int with) const = 0;
    virtual P<IString> replaceAnyOf(TCharArray<unsigned int>& set, int with) const = 0;
    virtual P<IString> replaceAnyNoCase(TStringArray<const wchar_t*>& list, const wchar_t* with) const = 0;
    virtual P<IString> replaceAnyNoCase(TStringArray<const char*>& list, const char* with) const = 0;
    virtual P<IString> replaceAnyNoCase(TStringArray<const IString*>& list, const IString* with) const = 0;
    virtual P<IString> replaceAnyOfNoCase(TCharArray<wchar_t>& set, const IString* with) const = 0;
    virtual P<IString> replaceAnyOfNoCase(TCharArray<char>& set, const IString* with) const = 0;
    virtual P<IString> replaceAnyOfNoCase(TCharArray<unsigned int>& set, const IString* with) const = 0;
    virtual P<IString> replaceAnyOfNoCase(TCharArray<wchar_t>& set, int with) const = 0;
    virtual P<IString> replaceAnyOfNoCase(TCharArray<char>& set, int with) const = 0;
    virtual P<IString> replaceAnyOfNoCase(TCharArray<unsigned int>& set, int with) const = 0;

    /// Maps each character to one character, whatever the locale; this same object when none changes.
    virtual P<IString> toLowerCase() const = 0;
    virtual P<IString> toUpperCase() const = 0;

    /// True for the null strings, which stand for an absent value. They are empty; other empty strings are not null.
    virtual bool isNull() const = 0;
    virtual std::uint32_t getEncodingTag() const = 0;
    virtual bool hasEncodingTag(std::uint32_t tag) const = 0;
    virtual P<ICharEncoding> getEncoding() const = 0;

    /// The number of characters. Bytes that form no valid character are not counted.
    virtual int getLength() const = 0;
    virtual bool isEmpty() const = 0;

    /// Whether an encoded zero follows the bytes, so that `getData` can be handed to C functions.
    virtual bool isTerminated() const = 0;

    /// This same object when it is terminated, else a terminated copy.
    virtual P<IString> toTerminated() const = 0;

    /// The encoded bytes, valid while the string lives, and their number without a terminator.
    virtual const void* getData() const = 0;
    virtual int getByteLength() const = 0;
};

} // namespace vimo
