/*
 * Declares one immutable string class: a view of some bytes, the encoding that gives them meaning
 * and two flags, all fixed at construction. The public overloads differ in the type of the other
 * text and in whether a place is an index or a StringPos, while the private operations know only
 * StringPos, TextView and patterns. Since the text cannot change, operations such as append and
 * replace hand back a P<IString>, and a walk or a token loop keeps its progress in the caller's
 * StringPos. The bytes may belong to the string or to somebody else, so their lifetime depends on
 * the mode it was built with.
 */
#pragma once

#include "core/object/CObject.h"
#include "strings/IString.h"
#include "strings/engine/TextView.h"

namespace vimo {

// These classes appear below only as references, so a declaration is enough and their headers need
// not be included here.
class CPattern;
class CSetPattern;
class CStringBuffer;
// Declared without its values, a scoped enum has int as its underlying type and can already be
// passed by value. The definition must not name another underlying type.
enum class Case;

/// What a new string does with the bytes it is given. The constructors take the mode as a plain number, and treat
/// any number but `Adopt` and `Refer` as `Copy`.
namespace BufferMode {
// A plain enum converts to the constructors' int parameter without a cast; the namespace keeps
// names as short as Copy from spreading.
enum : int {
    Copy = 0,  ///< Copies them and adds a terminator.
    // The block has to come from new[]. If the constructor throws, no destructor runs and the
    // caller still has to free it.
    Adopt = 1, ///< Frees them with array delete, once its constructor has succeeded.
    Refer = 2, ///< Uses them where they are; they must outlive the string unchanged.
};
} // namespace BufferMode

/// The implementation of `IString` for every encoding. Each overload only names a view or a pattern and a case policy;
/// the work is done by the private operations below and the classes in engine/. Its code is in CString.cpp and in the
/// files named CString.TOPIC.cpp; CStringFormat.cpp, CStringTokenizerEnum.cpp and the other CStringNAME files hold
/// classes of their own.
class CString : public CObject, public IString {
public:
    /// A byte length of -1 is measured up to the terminator, a length of -1 is counted.
    CString(const void* data, int byteLength, int length, bool terminated, const ICharEncoding* encoding, int mode);

    /// A terminated copy of the bytes.
    CString(const CString& other);

    /// The characters of `source` in another encoding, without those that the encoding lacks.
    CString(const IString* source, const ICharEncoding* encoding);

    /// Latin-1 text; a length of -1 is measured.
    CString(const char* data, int length, int mode);

    /// Takes over a buffer that has been filled.
    explicit CString(CStringBuffer&& buffer);

    // When the string owns its bytes, a pointer got from getData must not be used after this, and
    // neither must a `Refer` string built on that pointer.
    ~CString() override;

    // The 254 operations of IString are spread over files by topic, each group in its own.

    // Comparison: CString.Compare.cpp.

    /// Strings compare by code points; other objects sort by their type and are never equal to a string.
    int compareTo(const IBase* other) const override;

    // Positions, characters and the hash: CString.cpp.

    StringPos getPosition(int index) const override;

    // The position comes in by value, so the caller's own stays put and the moved one is the
    // result. nextChar and prevChar take a reference instead and move the caller's.
    StringPos advance(StringPos pos, int count) const override;

    // The answer depends on the encoding. In Shift-JIS, for example, a second byte can look like a
    // first one, so the start of the previous character cannot be told from the bytes just before
    // a position.
    bool canDecodeBackward() const override;

    // The string holds no cursor: the position belongs to the caller, so several walks can run
    // over one string at the same time.
    int nextChar(StringPos& pos) const override;

    int prevChar(StringPos& pos) const override;

    // An int counts characters from the start and must be turned into a position first. Where
    // characters differ in size, that can mean walking there from the start, so a loop over a long
    // text is better written with nextChar.
    int charAt(int index) const override;
    int charAt(StringPos pos) const override;
    int charAtChecked(int index) const override;
    int charAtChecked(StringPos pos) const override;

    // Strings of different encodings can be equal by code points, so a hash that is to agree with
    // compareTo has to come from the characters and not the bytes: U+00E9 is one byte in Latin-1
    // and two in UTF-8.
    int hashCode() const override;

    // Comparison, continued: CString.Compare.cpp.

    int compare(const wchar_t* text, StringPos start, int count = -1) const override;
    // Only the int overloads have a default start; if the StringPos ones had it too, compare(text)
    // would be ambiguous. The second argument is the start, so compare(text, 5) begins at index 5,
    // and a count of 5 from the beginning is written compare(text, 0, 5).
    int compare(const wchar_t* text, int start = 0, int count = -1) const override;
    // A bare nullptr fits the wchar_t, char and IString pointers equally well, so a call with it
    // does not compile. A null argument needs a typed pointer.
    int compare(const char* text, StringPos start, int count = -1) const override;
    // Default arguments are taken from the static type in the call, not from the override that
    // runs. Those here must match the ones in IString, or the same call would mean something else
    // through a P<IString>.
    int compare(const char* text, int start = 0, int count = -1) const override;
    int compare(const IString* text, StringPos start, int count = -1) const override;
    int compare(const IString* text, int start = 0, int count = -1) const override;
    // A name declared in this class hides the overloads of that name in IString. An overload added
    // there has to be declared here as well before it can be called on a CString.
    int compareNoCase(const wchar_t* text, StringPos start, int count = -1) const override;
    int compareNoCase(const wchar_t* text, int start = 0, int count = -1) const override;
    int compareNoCase(const char* text, StringPos start, int count = -1) const override;
    int compareNoCase(const char* text, int start = 0, int count = -1) const override;
    int compareNoCase(const IString* text, StringPos start, int count = -1) const override;
    int compareNoCase(const IString* text, int start = 0, int count = -1) const override;

    // Collation takes no start or count. To collate a part of this string, cut it out with
    // substring first.
    int collate(const wchar_t* text) const override;
    int collate(const char* text) const override;
    int collate(const IString* text) const override;
    int collateNoCase(const wchar_t* text) const override;
    int collateNoCase(const char* text) const override;
    int collateNoCase(const IString* text) const override;

    // True means a match here, while compare reports one as 0, so exchanging one call for the
    // other turns the test round.
    bool equals(const wchar_t* text, StringPos start, int count = -1) const override;
    bool equals(const wchar_t* text, int start = 0, int count = -1) const override;
    bool equals(const char* text, StringPos start, int count = -1) const override;
    bool equals(const char* text, int start = 0, int count = -1) const override;
    bool equals(const IString* text, StringPos start, int count = -1) const override;
    bool equals(const IString* text, int start = 0, int count = -1) const override;
    bool equalsNoCase(const wchar_t* text, StringPos start, int count = -1) const override;
    bool equalsNoCase(const wchar_t* text, int start = 0, int count = -1) const override;
    bool equalsNoCase(const char* text, StringPos start, int count = -1) const override;
    bool equalsNoCase(const char* text, int start = 0, int count = -1) const override;
    bool equalsNoCase(const IString* text, StringPos start, int count = -1) const override;
    bool equalsNoCase(const IString* text, int start = 0, int count = -1) const override;

    // There is no count, unlike in equals: `text` is taken whole, and only the place in this
    // string can be chosen.
    bool startsWith(const wchar_t* text, StringPos start) const override;
    bool startsWith(const wchar_t* text, int start = 0) const override;
    bool startsWith(const char* text, StringPos start) const override;
    bool startsWith(const char* text, int start = 0) const override;
    bool startsWith(const IString* text, StringPos start) const override;
    bool startsWith(const IString* text, int start = 0) const override;
    bool startsWithNoCase(const wchar_t* text, StringPos start) const override;
    bool startsWithNoCase(const wchar_t* text, int start = 0) const override;
    bool startsWithNoCase(const char* text, StringPos start) const override;
    bool startsWithNoCase(const char* text, int start = 0) const override;
    bool startsWithNoCase(const IString* text, StringPos start) const override;
    bool startsWithNoCase(const IString* text, int start = 0) const override;

    // No start either, since the place follows from the two ends. A text longer than this string
    // cannot match.
    bool endsWith(const wchar_t* text) const override;
    bool endsWith(const char* text) const override;
    bool endsWith(const IString* text) const override;
    bool endsWithNoCase(const wchar_t* text) const override;
    bool endsWithNoCase(const char* text) const override;
    bool endsWithNoCase(const IString* text) const override;

    // Search: CString.Search.cpp.

    StringPos find(int ch, StringPos start) const override;
    // The int is wide enough for any code point, such as 0x1F600. A plain char argument is
    // promoted to it, and where char is signed, the Latin-1 byte 0xE9 arrives as -23 unless it is
    // cast to unsigned char first.
    StringPos find(int ch, int start = 0) const override;
    StringPos find(const wchar_t* text, StringPos start) const override;
    StringPos find(const wchar_t* text, int start = 0) const override;
    StringPos find(const char* text, StringPos start) const override;
    StringPos find(const char* text, int start = 0) const override;
    StringPos find(const IString* text, StringPos start) const override;
    StringPos find(const IString* text, int start = 0) const override;
    StringPos findNoCase(int ch, StringPos start) const override;
    StringPos findNoCase(int ch, int start = 0) const override;
    StringPos findNoCase(const wchar_t* text, StringPos start) const override;
    StringPos findNoCase(const wchar_t* text, int start = 0) const override;
    StringPos findNoCase(const char* text, StringPos start) const override;
    StringPos findNoCase(const char* text, int start = 0) const override;
    StringPos findNoCase(const IString* text, StringPos start) const override;
    StringPos findNoCase(const IString* text, int start = 0) const override;

    // The list is a non-const reference, so it has to be a named variable; a temporary does not
    // bind. `which` is null by default and must be tested before anything is written through it.
    StringPos findAny(TStringArray<const wchar_t*>& list, StringPos start, int* which = nullptr) const override;
    StringPos findAny(TStringArray<const wchar_t*>& list, int start = 0, int* which = nullptr) const override;
    // The elements are raw pointers, so the texts behind them have to stay alive until the call
    // returns.
    StringPos findAny(TStringArray<const char*>& list, StringPos start, int* which = nullptr) const override;
    StringPos findAny(TStringArray<const char*>& list, int start = 0, int* which = nullptr) const override;
    StringPos findAny(TStringArray<const IString*>& list, StringPos start, int* which = nullptr) const override;
    StringPos findAny(TStringArray<const IString*>& list, int start = 0, int* which = nullptr) const override;
    // A set holds single characters, a list whole texts. With "ab" in a list the two letters must
    // stand together; with a and b in a set either one is enough.
    StringPos findFirstOf(TCharArray<wchar_t>& set, StringPos start, int* which = nullptr) const override;
    StringPos findFirstOf(TCharArray<wchar_t>& set, int start = 0, int* which = nullptr) const override;
    StringPos findFirstOf(TCharArray<char>& set, StringPos start, int* which = nullptr) const override;
    StringPos findFirstOf(TCharArray<char>& set, int start = 0, int* which = nullptr) const override;
    // Elements of unsigned int can hold any code point. Where wchar_t has 16 bits, as on Windows,
    // U+1F600 does not fit into one element of a wchar_t set.
    StringPos findFirstOf(TCharArray<unsigned int>& set, StringPos start, int* which = nullptr) const override;
    StringPos findFirstOf(TCharArray<unsigned int>& set, int start = 0, int* which = nullptr) const override;
    StringPos findAnyNoCase(TStringArray<const wchar_t*>& list, StringPos start, int* which = nullptr) const override;
    StringPos findAnyNoCase(TStringArray<const wchar_t*>& list, int start = 0, int* which = nullptr) const override;
    StringPos findAnyNoCase(TStringArray<const char*>& list, StringPos start, int* which = nullptr) const override;
    StringPos findAnyNoCase(TStringArray<const char*>& list, int start = 0, int* which = nullptr) const override;
    StringPos findAnyNoCase(TStringArray<const IString*>& list, StringPos start, int* which = nullptr) const override;
    StringPos findAnyNoCase(TStringArray<const IString*>& list, int start = 0, int* which = nullptr) const override;
    StringPos findFirstOfNoCase(TCharArray<wchar_t>& set, StringPos start, int* which = nullptr) const override;
    StringPos findFirstOfNoCase(TCharArray<wchar_t>& set, int start = 0, int* which = nullptr) const override;
    StringPos findFirstOfNoCase(TCharArray<char>& set, StringPos start, int* which = nullptr) const override;
    StringPos findFirstOfNoCase(TCharArray<char>& set, int start = 0, int* which = nullptr) const override;
    StringPos findFirstOfNoCase(TCharArray<unsigned int>& set, StringPos start, int* which = nullptr) const override;
    StringPos findFirstOfNoCase(TCharArray<unsigned int>& set, int start = 0, int* which = nullptr) const override;

    StringPos findLast(const wchar_t* text, StringPos start) const override;
    // The default is -1 and not 0 as in find, because the end has no fixed index and 0 already
    // names the first character. findLast(text, 0) is therefore not the same call as
    // findLast(text).
    StringPos findLast(const wchar_t* text, int start = -1) const override;
    StringPos findLast(const char* text, StringPos start) const override;
    StringPos findLast(const char* text, int start = -1) const override;
    StringPos findLast(const IString* text, StringPos start) const override;
    StringPos findLast(const IString* text, int start = -1) const override;
    StringPos findLast(int ch, StringPos start) const override;
    StringPos findLast(int ch, int start = -1) const override;
    StringPos findLastNoCase(const wchar_t* text, StringPos start) const override;
    StringPos findLastNoCase(const wchar_t* text, int start = -1) const override;
    StringPos findLastNoCase(const char* text, StringPos start) const override;
    StringPos findLastNoCase(const char* text, int start = -1) const override;
    StringPos findLastNoCase(const IString* text, StringPos start) const override;
    StringPos findLastNoCase(const IString* text, int start = -1) const override;
    StringPos findLastNoCase(int ch, StringPos start) const override;
    StringPos findLastNoCase(int ch, int start = -1) const override;

    StringPos findLastAny(TStringArray<const wchar_t*>& list, StringPos start, int* which = nullptr) const override;
    // `which` stands behind the start, so a caller who wants it together with the default start
    // has to write that out: findLastAny(list, -1, &which).
    StringPos findLastAny(TStringArray<const wchar_t*>& list, int start = -1, int* which = nullptr) const override;
    StringPos findLastAny(TStringArray<const char*>& list, StringPos start, int* which = nullptr) const override;
    StringPos findLastAny(TStringArray<const char*>& list, int start = -1, int* which = nullptr) const override;
    StringPos findLastAny(TStringArray<const IString*>& list, StringPos start, int* which = nullptr) const override;
    StringPos findLastAny(TStringArray<const IString*>& list, int start = -1, int* which = nullptr) const override;
    StringPos findLastOf(TCharArray<wchar_t>& set, StringPos start, int* which = nullptr) const override;
    StringPos findLastOf(TCharArray<wchar_t>& set, int start = -1, int* which = nullptr) const override;
    StringPos findLastOf(TCharArray<char>& set, StringPos start, int* which = nullptr) const override;
    StringPos findLastOf(TCharArray<char>& set, int start = -1, int* which = nullptr) const override;
    StringPos findLastOf(TCharArray<unsigned int>& set, StringPos start, int* which = nullptr) const override;
    StringPos findLastOf(TCharArray<unsigned int>& set, int start = -1, int* which = nullptr) const override;
    StringPos findLastAnyNoCase(TStringArray<const wchar_t*>& list, StringPos start,
                                int* which = nullptr) const override;
    StringPos findLastAnyNoCase(TStringArray<const wchar_t*>& list, int start = -1,
                                int* which = nullptr) const override;
    StringPos findLastAnyNoCase(TStringArray<const char*>& list, StringPos start, int* which = nullptr) const override;
    StringPos findLastAnyNoCase(TStringArray<const char*>& list, int start = -1, int* which = nullptr) const override;
    StringPos findLastAnyNoCase(TStringArray<const IString*>& list, StringPos start,
                                int* which = nullptr) const override;
    StringPos findLastAnyNoCase(TStringArray<const IString*>& list, int start = -1,
                                int* which = nullptr) const override;
    StringPos findLastOfNoCase(TCharArray<wchar_t>& set, StringPos start, int* which = nullptr) const override;
    StringPos findLastOfNoCase(TCharArray<wchar_t>& set, int start = -1, int* which = nullptr) const override;
    StringPos findLastOfNoCase(TCharArray<char>& set, StringPos start, int* which = nullptr) const override;
    StringPos findLastOfNoCase(TCharArray<char>& set, int start = -1, int* which = nullptr) const override;
    StringPos findLastOfNoCase(TCharArray<unsigned int>& set, StringPos start, int* which = nullptr) const override;
    StringPos findLastOfNoCase(TCharArray<unsigned int>& set, int start = -1, int* which = nullptr) const override;

    // Building: CString.Build.cpp.

    P<IString> substring(StringPos from, StringPos to = StringPos::npos) const override;
    // The open end is -1 here and StringPos::npos above, so substring(from) can be called with
    // either kind of start.
    P<IString> substring(int from, int to = -1) const override;

    // The method is const and the text is in the result: a statement such as s->append(text) whose
    // result is dropped leaves s as it was.
    P<IString> append(const wchar_t* text) const override;
    P<IString> append(const char* text) const override;
    P<IString> append(const IString* text) const override;
    // A loop that adds piece after piece this way can copy the growing text again at each step.
    // For many pieces, fill a CStringBuffer and let the constructor above take it over.
    P<IString> prepend(const wchar_t* text) const override;
    P<IString> prepend(const char* text) const override;
    P<IString> prepend(const IString* text) const override;

    // `count` characters from `start` make way for `text`: on "abcd", start 1, count 2 and the
    // text "x" give "axd". A count of 0 makes it an insertion, an empty text a removal.
    P<IString> splice(StringPos start, int count, const wchar_t* text) const override;
    P<IString> splice(int start, int count, const wchar_t* text) const override;
    P<IString> splice(StringPos start, int count, const char* text) const override;
    P<IString> splice(int start, int count, const char* text) const override;
    P<IString> splice(StringPos start, int count, const IString* text) const override;
    P<IString> splice(int start, int count, const IString* text) const override;

    // Tokens and counts: CString.Tokens.cpp.

    P<IString> nextToken(StringPos& pos, const wchar_t* delimiter) const override;
    // `pos` is all the state of a token loop. It has to be handed to the next call as the last one
    // left it, and loops over the same string need one each.
    P<IString> nextToken(StringPos& pos, const char* delimiter) const override;
    P<IString> nextToken(StringPos& pos, const IString* delimiter) const override;
    // A single character as delimiter. In "a, b" the character ',' leaves the blank with the
    // second token, whereas the text ", " takes it away.
    P<IString> nextToken(StringPos& pos, int delimiter) const override;
    P<IString> nextTokenNoCase(StringPos& pos, const wchar_t* delimiter) const override;
    P<IString> nextTokenNoCase(StringPos& pos, const char* delimiter) const override;
    P<IString> nextTokenNoCase(StringPos& pos, const IString* delimiter) const override;
    P<IString> nextTokenNoCase(StringPos& pos, int delimiter) const override;
    P<IString> nextTokenAny(StringPos& pos, TStringArray<const wchar_t*>& list, int* which = nullptr) const override;
    P<IString> nextTokenAny(StringPos& pos, TStringArray<const char*>& list, int* which = nullptr) const override;
    P<IString> nextTokenAny(StringPos& pos, TStringArray<const IString*>& list, int* which = nullptr) const override;
    P<IString> nextTokenAnyOf(StringPos& pos, TCharArray<wchar_t>& set, int* which = nullptr) const override;
    P<IString> nextTokenAnyOf(StringPos& pos, TCharArray<char>& set, int* which = nullptr) const override;
    P<IString> nextTokenAnyOf(StringPos& pos, TCharArray<unsigned int>& set, int* which = nullptr) const override;
    P<IString> nextTokenAnyNoCase(StringPos& pos, TStringArray<const wchar_t*>& list,
                                  int* which = nullptr) const override;
    P<IString> nextTokenAnyNoCase(StringPos& pos, TStringArray<const char*>& list, int* which = nullptr) const override;
    P<IString> nextTokenAnyNoCase(StringPos& pos, TStringArray<const IString*>& list,
                                  int* which = nullptr) const override;
    P<IString> nextTokenAnyOfNoCase(StringPos& pos, TCharArray<wchar_t>& set, int* which = nullptr) const override;
    P<IString> nextTokenAnyOfNoCase(StringPos& pos, TCharArray<char>& set, int* which = nullptr) const override;
    P<IString> nextTokenAnyOfNoCase(StringPos& pos, TCharArray<unsigned int>& set, int* which = nullptr) const override;

    // Counting has no start and covers the whole string. For a part of it, cut that out with
    // substring first.
    int count(const wchar_t* text) const override;
    int count(const char* text) const override;
    int count(const IString* text) const override;
    int count(int ch) const override;
    int countNoCase(const wchar_t* text) const override;
    int countNoCase(const char* text) const override;
    int countNoCase(const IString* text) const override;
    int countNoCase(int ch) const override;
    // The result is one total for the list, not a number for each element. A tally by element
    // takes a loop over findAny with `which`.
    int countAny(TStringArray<const wchar_t*>& list) const override;
    int countAny(TStringArray<const char*>& list) const override;
    int countAny(TStringArray<const IString*>& list) const override;
    int countAnyOf(TCharArray<wchar_t>& set) const override;
    int countAnyOf(TCharArray<char>& set) const override;
    int countAnyOf(TCharArray<unsigned int>& set) const override;
    int countAnyNoCase(TStringArray<const wchar_t*>& list) const override;
    int countAnyNoCase(TStringArray<const char*>& list) const override;
    int countAnyNoCase(TStringArray<const IString*>& list) const override;
    int countAnyOfNoCase(TCharArray<wchar_t>& set) const override;
    int countAnyOfNoCase(TCharArray<char>& set) const override;
    int countAnyOfNoCase(TCharArray<unsigned int>& set) const override;

    // Trimming, replacing and case conversion: CString.Replace.cpp.

    P<IString> trim(int ch) const override;
    // No trim overload has a default character. Callers who mean blanks have to say so, and need a
    // set if tabs and line ends are to go as well.
    P<IString> trimNoCase(int ch) const override;
    P<IString> trimStart(int ch) const override;
    P<IString> trimStartNoCase(int ch) const override;
    P<IString> trimEnd(int ch) const override;
    P<IString> trimEndNoCase(int ch) const override;
    // Only characters and sets of them can be trimmed, not whole texts, which is why trimEnds
    // takes a CSetPattern and not any CPattern.
    P<IString> trim(TCharArray<wchar_t>& set) const override;
    P<IString> trim(TCharArray<char>& set) const override;
    P<IString> trim(TCharArray<unsigned int>& set) const override;
    P<IString> trimNoCase(TCharArray<wchar_t>& set) const override;
    P<IString> trimNoCase(TCharArray<char>& set) const override;
    P<IString> trimNoCase(TCharArray<unsigned int>& set) const override;
    P<IString> trimStart(TCharArray<wchar_t>& set) const override;
    P<IString> trimStart(TCharArray<char>& set) const override;
    P<IString> trimStart(TCharArray<unsigned int>& set) const override;
    P<IString> trimStartNoCase(TCharArray<wchar_t>& set) const override;
    P<IString> trimStartNoCase(TCharArray<char>& set) const override;
    P<IString> trimStartNoCase(TCharArray<unsigned int>& set) const override;
    P<IString> trimEnd(TCharArray<wchar_t>& set) const override;
    P<IString> trimEnd(TCharArray<char>& set) const override;
    P<IString> trimEnd(TCharArray<unsigned int>& set) const override;
    P<IString> trimEndNoCase(TCharArray<wchar_t>& set) const override;
    P<IString> trimEndNoCase(TCharArray<char>& set) const override;
    P<IString> trimEndNoCase(TCharArray<unsigned int>& set) const override;

    // The text and its replacement have the same type, and no overload mixes them. A char text and
    // an IString must be brought to one form first.
    P<IString> replace(const wchar_t* text, const wchar_t* with) const override;
    P<IString> replace(const char* text, const char* with) const override;
    P<IString> replace(const IString* text, const IString* with) const override;
    P<IString> replace(int ch, int with) const override;
    P<IString> replaceNoCase(const wchar_t* text, const wchar_t* with) const override;
    P<IString> replaceNoCase(const char* text, const char* with) const override;
    P<IString> replaceNoCase(const IString* text, const IString* with) const override;
    P<IString> replaceNoCase(int ch, int with) const override;
    // One replacement serves the whole list. Separate calls are not the same as an exchange, since
    // a later call also sees what an earlier one put in: on "ab", replacing a by b and then b by a
    // gives "aa".
    P<IString> replaceAny(TStringArray<const wchar_t*>& list, const wchar_t* with) const override;
    P<IString> replaceAny(TStringArray<const char*>& list, const char* with) const override;
    P<IString> replaceAny(TStringArray<const IString*>& list, const IString* with) const override;
    P<IString> replaceAnyOf(TCharArray<wchar_t>& set, const IString* with) const override;
    P<IString> replaceAnyOf(TCharArray<char>& set, const IString* with) const override;
    P<IString> replaceAnyOf(TCharArray<unsigned int>& set, const IString* with) const override;
    // A literal 0 picks this overload, being an exact match for int, and not the one above with a
    // null IString pointer.
    P<IString> replaceAnyOf(TCharArray<wchar_t>& set, int with) const override;
    P<IString> replaceAnyOf(TCharArray<char>& set, int with) const override;
    P<IString> replaceAnyOf(TCharArray<unsigned int>& set, int with) const override;
    P<IString> replaceAnyNoCase(TStringArray<const wchar_t*>& list, const wchar_t* with) const override;
    P<IString> replaceAnyNoCase(TStringArray<const char*>& list, const char* with) const override;
    P<IString> replaceAnyNoCase(TStringArray<const IString*>& list, const IString* with) const override;
    P<IString> replaceAnyOfNoCase(TCharArray<wchar_t>& set, const IString* with) const override;
    P<IString> replaceAnyOfNoCase(TCharArray<char>& set, const IString* with) const override;
    P<IString> replaceAnyOfNoCase(TCharArray<unsigned int>& set, const IString* with) const override;
    P<IString> replaceAnyOfNoCase(TCharArray<wchar_t>& set, int with) const override;
    P<IString> replaceAnyOfNoCase(TCharArray<char>& set, int with) const override;
    P<IString> replaceAnyOfNoCase(TCharArray<unsigned int>& set, int with) const override;

    // Callers should not count on the encoding of the result. The capital of U+00FF is U+0178,
    // which Latin-1 lacks, and copyInUTF8 exists for a change that meets such a character.
    P<IString> toLowerCase() const override;
    P<IString> toUpperCase() const override;

    // The text itself: here, and toTerminated in CString.cpp.

    bool isNull() const override { return false; }
    // There is no test for null here, so each constructor has to leave `m_encoding` set.
    std::uint32_t getEncodingTag() const override { return m_encoding->getTag(); }
    // This asks the virtual getEncodingTag and not the field, so a derived class that overrides
    // that method changes both answers.
    bool hasEncodingTag(std::uint32_t tag) const override { return tag == getEncodingTag(); }
    // The caller gets a P of its own and can keep the encoding after the string is gone.
    P<ICharEncoding> getEncoding() const override { return m_encoding; }

    // Read from the view without decoding anything. It counts characters, not bytes: U+00E9 alone
    // in UTF-8 has the length 1 and the byte length 2.
    int getLength() const override { return m_text.length; }
    // Empty is not null: isNull is false even for a CString without characters. Code that takes
    // any IString may need both tests.
    bool isEmpty() const override { return m_text.length == 0; }

    // This must be true before getData goes to code that looks for a terminator. A slice that ends
    // inside the bytes of another string has none at its end.
    bool isTerminated() const override { return m_terminated; }

    // Keep the result in a variable while its data is in use. In toTerminated()->getData() the
    // temporary P is gone at the end of the full expression, and the text may go with it.
    P<IString> toTerminated() const override;

    // The pointer has no type because the unit depends on the encoding; compare the encoding tag
    // before casting it. It carries no ownership.
    const void* getData() const override { return m_text.data; }
    // Counted in bytes, so it suits copying memory. For a number of wchar_t elements it has to be
    // divided by their size.
    int getByteLength() const override { return m_text.byteLength; }

private:
    // Lets the single operation trimEnds serve trim, trimStart and trimEnd.
    enum class Ends { Start, End, Both };

    /// The object that a slice of this string has to keep alive.
    virtual const IBase* getByteOwner() const { return this; }

    // The operations are const while P<IString> refers to a non-const object, hence the cast. It
    // lets an operation that changes nothing return this very string in place of a copy.
    P<IString> self() const { return const_cast<CString*>(this); }

    /// A UTF-8 copy, on which a change starts over when this string's encoding lacks a new character; null if this
    /// string is UTF-8 already.
    P<CString> copyInUTF8() const;

    // From here on places are StringPos only, so an overload that was given an index has to
    // convert it with getPosition before it calls one of these.
    int compareText(const TextView& text, Case mapping, StringPos start, int count) const;
    bool equalsText(const TextView& text, Case mapping, StringPos start, int count) const;
    // No count is needed, because the length of `text` says how far to look.
    bool hasTextAt(const TextView& text, Case mapping, StringPos start) const;
    bool endsWithText(const TextView& text, Case mapping) const;
    // The pattern comes in as const, so one pattern object can be used for all steps of a loop
    // that looks for match after match.
    StringPos findFirstMatch(const CPattern& pattern, StringPos start, int* which = nullptr) const;
    StringPos findLastMatch(const CPattern& pattern, StringPos limit, int* which = nullptr) const;
    // `text` can be in another encoding than this string and hold characters that this one lacks,
    // which is the case copyInUTF8 is meant for.
    P<IString> spliceText(StringPos start, int count, const TextView& text) const;
    P<IString> takeToken(StringPos& pos, const CPattern& delimiter, int* which = nullptr) const;
    int countMatches(const CPattern& pattern) const;
    P<IString> trimEnds(const CSetPattern& set, Ends ends) const;
    // `with` is a single view used for all matches. A replacement given as a character has to be
    // put into text form first.
    P<IString> replaceMatches(const CPattern& pattern, const TextView& with) const;
    // Takes the same Case type as the comparisons; toLowerCase and toUpperCase need to differ only
    // in the value they pass.
    P<IString> convertCase(Case mapping) const;

    // Const fields rule out assignment, so a CString can be copied into a new object but not
    // overwritten. Fields are initialized in the order of declaration, whatever order a
    // constructor lists them in, so the value of an earlier one must not be computed from a later
    // one.
    const TextView m_text;
    const bool m_terminated;
    // The mode itself is not stored. This flag is what remains of it to tell bytes that have to be
    // freed from bytes that were only referred to.
    const bool m_owned;
    const P<ICharEncoding> m_encoding; ///< Keeps the encoding of `m_text` alive.
};

} // namespace vimo
