/*
 * Checks the JSON parser and printer against literal texts and against each other. Small helpers
 * turn UTF-8 text into a variant tree and a tree back into UTF-8, so that a test compares plain
 * strings and need not walk a tree. Tables pair an input with the value, text or exception message
 * it must give. Single values are parsed as the element of an array, because a document only
 * begins at a bracket. Later tests feed the output of one side to the other, which ties both to
 * one depth limit, compatible escapes and a number notation that survives the round trip.
 */
#include "core/errors/URIErrors.h"
#include "core/object/Cast.h"
#include "data/streams/CStringInStream.h"
#include "data/valuestores/json/CJsonParser.h"
#include "data/valuestores/json/CJsonPrinter.h"
#include "data/variants/CVariant.h"
#include "data/variants/CVariantArray.h"
#include "tests/support/MemoryStreams.h"
#include "tests/support/ScopedLocale.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestText.h"

#include <cmath>

namespace vimo::test {
namespace {

using namespace std::string_literals;

P<IVariant> parsed(const std::string& text) {
    return CJsonParser::parseString(fromUTF8(text));
}

std::string printed(const P<IVariant>& value, bool pretty = false) {
    return utf8(printJson(value.get(), pretty));
}

/// The value that a text gives as an array's element, if it is a `Variant`.
template <class Variant>
auto parsedAs(const std::string& text) -> std::optional<decltype(std::declval<Variant>().get())> {
    // A bare "5" is no document, since the parser skips everything before the first bracket.
    // Wrapped as "[5]" it becomes element 0.
    const P<IVariant> array = parsed('[' + text + ']');
    const P<IVariant> element = cast<CVariantArray>(array)->get(0);
    // A value of another class ends in nullopt, which equals no expected number, so the callers
    // check the class of the result along with its value.
    if (const Variant* value = tryCast<Variant>(element))
        return value->get();
    return std::nullopt;
}

TEST(JsonParser, AcceptsItsLenientGrammar) {
    const std::pair<const char*, const char*> cases[] = {
        {"var x = { \"b\" :\t[ 1 ,\r\n{ } , [ ] ] , \"a\" : \"\" } ; [", R"({"a":"","b":[1,{},[]]})"},
        {R"({"a":1,"a":2})", R"({"a":2})"},
        {"[true,false,null,NULL,nUlL]", "[true,false,null,null,null]"},
        {R"(["\/\u00e9\U20AC\ud83d\uDE01"])", R"(["/é€😁"])"},
        {"[\"a\nb\x01\"]", "[\"a\\nb\\u0001\"]"}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(printed(parsed(text)), expected);
    // An empty text is no error but gives a null pointer, so callers must check before they use
    // the result.
    EXPECT_FALSE(parsed(""));
}

TEST(JsonParser, MakesIntegersOfWholeNumbersWithSmallExponents) {
    // The value decides, not the notation: "-5.000" has only zeros behind its point, and "120E-+1"
    // is 120 / 10 = 12. The last case has more digits than 64 bits can hold, yet its exponent
    // brings it back to exactly INT64_MAX, so overflow may only be judged after the exponent is
    // applied. A lone "-" counts as 0.
    const std::pair<const char*, std::int64_t> cases[] = {{"5", 5},
                                                          {"-5.000", -5},
                                                          {"12e1", 120},
                                                          {"120E-+1", 12},
                                                          {"-", 0},
                                                          {"-0", 0},
                                                          {"0e-1", 0},
                                                          {"7.e", 7},
                                                          {"9007199254740993", 9007199254740993},
                                                          {"9223372036854775807", INT64_MAX},
                                                          {"-9223372036854775808", INT64_MIN},
                                                          {"92233720368547758070e-1", INT64_MAX}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(parsedAs<CVariantInt64>(text), expected) << text;
}

TEST(JsonParser, MakesTheNearestDoubleOfOtherNumbers) {
    // 400 zeros go far beyond the range of a double, which ends near 1.8e308. "1", the zeros and
    // "e-400" must still give 1, which fails if the digits are converted before the exponent is
    // taken into account.
    const std::string zeros(400, '0');
    // An explicit plus in the exponent makes a double even of a whole number: "1e+2" is the double
    // 100, while "12e1" above is an integer. 9223372036854775808 is one more than INT64_MAX and so
    // becomes the double 2^63. Exponents too long for any integer type must end in infinity or
    // zero and not wrap around.
    const std::pair<std::string, double> cases[] = {{"5.5", 5.5},
                                                    {"1e+2", 100},
                                                    {"1.5e1", 15},
                                                    {"5e-1", 0.5},
                                                    {"5.000001", 5.000001},
                                                    {"-.3", -0.3},
                                                    {"-e5", 0},
                                                    {"9223372036854775808", 0x1p63},
                                                    {"-9223372036854775809", -0x1p63},
                                                    {"922337203685477581e1", 0x1p63},
                                                    {"1.7976931348623157e308", 1.7976931348623157e308},
                                                    {"5e-324", 5e-324},
                                                    {"1" + zeros + "e-400", 1},
                                                    {"1e99999999999999999999", HUGE_VAL},
                                                    {"-1" + zeros + "e-2", -HUGE_VAL},
                                                    {"1e-99999999999999999999", 0},
                                                    {"0." + zeros + "1e2", 0},
                                                    {"0e99999999999999999999", 0}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(parsedAs<CVariantDouble>(text), expected) << text;
}

TEST(JsonParser, RejectsMalformedValues) {
    // The messages are compared letter by letter, spelling included, so a change to their wording
    // must be made here as well. Booleans are case-sensitive, unlike null. A position counts bytes
    // of UTF-16 text up to and including the wrong character: in "[nil]" the 'i' is the third
    // character, hence 3 * 2 = 6.
    const std::pair<const char*, const char*> cases[] = {
        {"[1,]", "unknown object for parse value"},
        {"[+1]", "unknown object for parse value"},
        {R"(["\€"])", "unknown char in excaped string: €"},
        {R"(["\u123)", "stream size to small for reading unicode char"},
        {R"(["\u12g4"])", "could not parse unicode escaped string"},
        {R"(["\)", "unexspected end of stream"},
        {"[True]", "could not parse boolean value"},
        {"[falsy]", "could not parse boolean value"},
        {"[nil]", "Expected char 'u' not found at postion 6 - found 'i'"}};
    for (const auto& c : cases)
        EXPECT_EQ(messageOf<CJsonParserError>([&] { parsed(c.first); }), c.second) << c.first;
    EXPECT_EQ(CJsonParserError("a").getTitle(), L"JSONParser Error");
}

TEST(JsonParser, RejectsMissingPunctuation) {
    // A leading 0 ends the number, so the 1 in "[01]" stands where a bracket or comma belongs. A
    // trailing comma in an object fails on the missing quote of the next key.
    const std::pair<const char*, const char*> cases[] = {
        {"no bracket", "unexpected end of stream"},
        {R"(["a)", "unexpected end of stream"},
        {"[1, ", "end of stream found while advancing ignored chars"},
        {"[01]", "Expected char ']' not found at postion 6 - found '1'"},
        {R"({"a"1})", "Expected char ':' not found at postion 10 - found '1'"},
        {R"({"a":1,})", "Expected char '\"' not found at postion 16 - found '}'"},
        {R"({"a":1])", "Expected char '}' not found at postion 14 - found ']'"}};
    for (const auto& c : cases)
        EXPECT_EQ(messageOf<CParseError>([&] { parsed(c.first); }), c.second) << c.first;
    EXPECT_THROW(parsed("[tru"), CEndOfStreamError);

    // The document is pure ASCII, its escapes being written out, so a cut at any byte leaves valid
    // text. The loop starts at 1 because the empty text is accepted.
    const std::string document = R"({"a":[-1.5e+3,true,false,null,"\u00e9\n"]})";
    for (std::size_t length = 1; length < document.size(); ++length)
        EXPECT_THROW(parsed(document.substr(0, length)), CError) << length;
}

TEST(JsonParser, LeavesAPeekableStreamBehindTheDocument) {
    CPeekableInStream stream(make<CStringInStream>(L"[1] [2]"));
    EXPECT_EQ(printed(CJsonParser::parseDocument(&stream)), "[1]");
    // Three characters of two bytes each: the parser stops right behind the closing bracket and
    // leaves the space unread. The next call then skips that space and finds the second document.
    EXPECT_EQ(stream.getPosition(), 6);
    EXPECT_EQ(printed(CJsonParser::parseDocument(&stream)), "[2]");
}

TEST(JsonParser, ReadsBytesWithoutAMarkAsUTF8IfTheyAreWellFormed) {
    // One malformed sequence makes the whole text fall back to one character per byte: C3 A4 alone
    // would be "ä", but the stray E4 behind it turns the pair into "Ã¤". An overlong form (C1 A9)
    // and an encoded surrogate (ED A9 A9) count as malformed too. In the last case \000 takes
    // three octal digits, so the 1 after it is a character of its own.
    const std::pair<std::string, const char*> cases[] = {{"[\"ä€😁\"]", "[\"ä€😁\"]"},
                                                         {"[\"\xC3\xA4\xE4\"]", "[\"Ã¤ä\"]"},
                                                         {"[\"\xC1\xA9\"]", "[\"Á©\"]"},
                                                         {"[\"\xED\xA9\xA9\"]", "[\"í©©\"]"},
                                                         {"\xFF\xFE[\0001\0]\0"s, "[1]"}};
    const ScratchFolder scratch;
    for (const auto& [bytes, expected] : cases) {
        scratch.write(L"a.json", bytes);
        EXPECT_EQ(printed(CJsonParser::parseFile(scratch.uri(L"a.json").get())), expected);
        EXPECT_EQ(printed(CJsonParser::parseFileContent(streamOf(bytes).get())), expected);
    }
}

TEST(Json, ParserAndPrinterShareOneDepthLimit) {
    const std::string deepest = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
    const P<IVariant> tree = parsed(deepest);
    EXPECT_EQ(printed(tree), deepest);

    const P<CVariantArray> deeper = make<CVariantArray>();
    // One array around the deepest accepted tree is one level too many, for the printer here and
    // for the parser below.
    deeper->add(tree.get());
    EXPECT_THROW(printed(deeper), CJsonParserError);
    EXPECT_THROW(parsed('[' + deepest + ']'), CJsonParserError);

    // Objects are held to the limit like arrays. The text opens 100,000 of them, each as the value
    // of an empty key, and closes none.
    std::string objects;
    for (int i = 0; i < 100'000; ++i)
        objects += "{\"\":";
    EXPECT_THROW(parsed(objects), CJsonParserError);
}

TEST(Json, EveryCharacterSurvivesPrintingAndParsing) {
    std::u32string codePoints;
    // This covers the whole basic plane and the first 4,096 characters beyond it, which take two
    // UTF-16 units each. Surrogates are left out as they are no characters by themselves.
    for (char32_t codePoint = 0; codePoint < 0x11000; ++codePoint) {
        if (codePoint < 0xD800 || codePoint > 0xDFFF)
            codePoints += codePoint;
    }
    const String text = makeUTF32String(codePoints.data(), static_cast<int>(codePoints.size()));
    // The comparison is inside EXPECT_TRUE so that a failure does not print some 67,000
    // characters.
    EXPECT_TRUE(parsedAs<CVariantString>(printed(make<CVariantString>(text))) == text);

    // The text holds the short escapes and comes back unchanged, with the slash unescaped.
    const std::string escapes = R"({"\"\\":"\b\f\n\r\t\u0000/"})";
    EXPECT_EQ(printed(parsed(escapes)), escapes);
    EXPECT_EQ(parsedAs<CVariantString>("\"a\0b\""s), fromUTF8("a\0b"s));
}

TEST(JsonPrinter, IndentsPrettyTextWithTabs) {
    EXPECT_EQ(printed(parsed(R"({"b":[1,{}],"a":"x"})"), true),
              "{\n\t\"a\": \"x\",\n\t\"b\": [\n\t\t1,\n\t\t{\n\n\t\t}\n\t]\n}");
}

TEST(JsonPrinter, WritesOnlyNumbersThatCanBeReadBackUnderAnyLocale) {
    // German writes a decimal comma. A 0.5 printed as "0,5" would be read back as the two elements
    // 0 and 5.
    const ScopedLocale locale("German");
    // "-0" would be read as the integer 0 and lose its sign, so negative zero gets an exponent
    // that keeps it a double. JSON has no infinity, but 1e999 overflows to it on reading. NaN has
    // no such text and becomes null. 16777217 is 2^24 + 1, which a float could not hold.
    const std::pair<double, std::string> cases[] = {{5, "5"},
                                                    {0.5, "0.5"},
                                                    {1.0 / 3, "0.3333333333333333"},
                                                    {3.14159265, "3.14159265"},
                                                    {1234567, "1234567"},
                                                    {16777217, "16777217"},
                                                    {123.456789, "123.456789"},
                                                    {-0.0, "-0e2"},
                                                    {1e20, "1e+20"},
                                                    {-1.5e-7, "-1.5e-07"},
                                                    {HUGE_VAL, "1e999"},
                                                    {-HUGE_VAL, "-1e999"},
                                                    {NAN, "null"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(printed(make<CVariantDouble>(value)), text);
        EXPECT_EQ(printed(parsed('[' + text + ']')), '[' + text + ']');
    }
}

// Derives from a variant class without being one of the known final types. Its text is empty and
// its clone is null, so a printer that relied on either could not print the expected number.
template <class Base>
struct TForeignVariant final : Base {
    using Base::Base;
    String toString() const override { return {}; }
    P<IVariant> clone() const override { return nullptr; }
};

TEST(JsonPrinter, PrintsTheOtherIntegerClassesSignedAndUnknownOnesNotAtAll) {
    EXPECT_EQ(printed(make<TForeignVariant<CVariantInt32>>(-7)), "-7");
    // All 64 bits set read as a signed number are -1.
    EXPECT_EQ(printed(make<TForeignVariant<CVariantUInt64>>(UINT64_MAX)), "-1");
    EXPECT_EQ(printed(make<TForeignVariant<CVariant<char>>>('a')), "");
}

} // namespace
} // namespace vimo::test
