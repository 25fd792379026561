/*
 * Tests a stream that can look ahead of its read position over a source that only moves forward,
 * and the parser base that works on top of it. Two positions matter throughout: the one that reads
 * consume from, and a peek position that runs ahead of it until another operation resets it. A
 * long random run compares both with a simple model, and the other tests pin down shortfalls,
 * searching and error texts.
 */
#include "data/streams/CPeekableInStream.h"

#include "core/errors/ObjectErrors.h"
#include "core/errors/URIErrors.h"
#include "core/threading/ISignal.h"
#include "data/streams/CParserBase.h"
#include "data/streams/CStringInStream.h"
#include "tests/support/MemoryStreams.h"
#include "tests/support/TestText.h"

#include <climits>
#include <random>

namespace vimo::test {
namespace {

// Asks for count bytes and cuts the text to what the peek delivered, so a shortfall shows as a
// shorter string.
std::string peekBytes(IPeekableInStream& stream, int count) {
    std::string bytes(static_cast<std::size_t>(count), '\0');
    bytes.resize(static_cast<std::size_t>(stream.peek(bytes.data(), count)));
    return bytes;
}

TEST(PeekableStream, PeeksGoOnUntilSomethingEndsThem) {
    const P<CMemoryIOStream> source = streamOf("1234");
    CPeekableInStream stream(source);
    EXPECT_EQ(peekBytes(stream, 2), "12");
    // Peeking has really taken two bytes from the source, so its position runs ahead of the
    // stream's own.
    EXPECT_EQ(source->getPosition(), 2);
    EXPECT_EQ(peekBytes(stream, 3), "34");
    EXPECT_EQ(stream.getPeekPosition(), 4);

    // Asking for the end also ends the peek, which is why the next one starts at "1" again. The
    // calls of getPosition and resetPeek below do the same.
    EXPECT_FALSE(stream.isEndOfStream());
    EXPECT_EQ(peekBytes(stream, 1), "1");
    EXPECT_EQ(stream.getPosition(), 0);
    EXPECT_EQ(peekBytes(stream, 1), "1");
    stream.resetPeek();
    EXPECT_EQ(peekBytes(stream, 1), "1");

    // The four bytes taken from the source are dropped unread. The source is exhausted, so the
    // position jumps to 4 and the end is reached.
    stream.discardLookAhead();
    EXPECT_TRUE(stream.isEndOfStream());
    EXPECT_EQ(stream.getPosition(), 4);
}

TEST(PeekableStream, DeliversEveryByteOnceInAnyMixOfOperations) {
    // The fixed seed makes every run repeat the same sequence.
    std::mt19937 random(1);
    std::string bytes(2'000'000, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());

    CPeekableInStream stream(streamOf(bytes));
    for (std::size_t position = 0, peeked = 0; position < bytes.size();) {
        // Counts are mostly 0 to 9, with about one in eight drawn from up to 39,999, to mix tiny
        // steps with large ones.
        const int count = static_cast<int>(random() % (random() % 8 ? 10 : 40'000));
        const unsigned operation = random() % 4;
        // A peek continues behind the bytes already peeked, the other operations start at the read
        // position. Near the end substr shortens the text, which gives the expected shortfall too.
        const std::string expected = bytes.substr(position + (operation == 0 ? peeked : 0), count);
        peeked = operation == 0 ? peeked + expected.size() : 0;
        if (operation == 0) {
            ASSERT_TRUE(peekBytes(stream, count) == expected);
        } else if (operation == 1) {
            const auto ahead = stream.lookAhead(count);
            // The look-ahead may hold more than was asked for, so only its beginning is compared.
            // It consumes nothing but does end the peek.
            ASSERT_TRUE(std::string(ahead.begin(), ahead.end()).starts_with(expected));
        } else {
            ASSERT_TRUE(operation == 2 ? readBytes(stream, count) == expected
                                       : stream.skip(count) == std::ssize(expected));
            position += expected.size();
        }
        // Holds after each step, and asking for the peek position does not itself disturb a
        // running peek.
        ASSERT_EQ(stream.getPeekPosition(), static_cast<std::int64_t>(position + peeked));
    }
    EXPECT_TRUE(stream.isEndOfStream());
}

TEST(PeekableStream, ReportsShortfallsAndNegativeCounts) {
    CPeekableInStream stream(streamOf("1234"));
    char buffer[4] = {};
    stream.peek(buffer, 1);
    EXPECT_THROW(stream.peek(buffer, -1), CInvalidArgError);
    EXPECT_THROW(stream.read(buffer, -1), CInvalidArgError);
    EXPECT_THROW(stream.skipExact(-1), CInvalidArgError);

    // Starts at "1" although that byte was peeked before. The zeroed buffer supplies the
    // terminator for the comparison.
    stream.readExact(buffer, 2);
    EXPECT_STREQ(buffer, "12");
    stream.peek(buffer, 1);
    EXPECT_THROW(stream.readExact(buffer, 3), CEndOfStreamError);
    // Two bytes were left when three were demanded, and the failed read consumed them.
    EXPECT_THROW(stream.skipExact(1), CEndOfStreamError);
}

TEST(PeekableStream, FindsAPatternWithinTheLookAhead) {
    // The limit counts the whole match: "34" starts at 3 and ends at 5, so 4 is one too few. The
    // "3" at index 1 is a false start, and an empty pattern matches at once.
    const std::tuple<const char*, int, int> cases[] = {
        {"34", 5, 3}, {"34", 4, -1}, {"13", 2, 0}, {"56", INT_MAX, -1}, {"", 0, 0}};
    for (const auto& [pattern, maxLookAhead, expected] : cases) {
        CPeekableInStream stream(streamOf("13234"));
        EXPECT_EQ(stream.find(blockOf(pattern).get(), maxLookAhead, nullptr), expected) << pattern;
        EXPECT_EQ(peekBytes(stream, 1), "1");
    }

    CPeekableInStream stream(streamOf("13234"));
    const P<ISignal> cancel = getGlobalObject<ISignalFactory>()->createSignal();
    peekBytes(stream, 1);
    // The search starts at the peek position, so the match at index 3 is reported as 2, and "3234"
    // fits the limit of 4 exactly.
    EXPECT_EQ(stream.find(blockOf("34").get(), 4, cancel.get()), 2);
    cancel->set();
    // Five bytes would reach the match, so the -1 comes from the signal alone.
    EXPECT_EQ(stream.find(blockOf("34").get(), 5, cancel.get()), -1);
}

struct Parser : CParserBase {
    explicit Parser(const wchar_t* text) { setStream(make<CPeekableInStream>(make<CStringInStream>(text))); }
};

TEST(ParserBase, WalksOverUnits) {
    Parser parser(L" \t\r\nTu09€");
    parser.skipBlanks();
    parser.expectCharIgnoreCase(L't');
    parser.expectCharIgnoreCase(L'U');
    // These questions look without consuming, so all three see the same "0".
    EXPECT_TRUE(parser.isNextZero() && parser.isNextDigit() && !parser.isNextNonZeroDigit());
    parser.skipChars(1);
    EXPECT_TRUE(!parser.isNextZero() && parser.isNextDigit() && parser.isNextNonZeroDigit());
    EXPECT_EQ(Parser::digitValue(parser.readChar(), true), 9);
    EXPECT_EQ(Parser::digitValue(parser.peekChar(), false), -1);
    parser.expectChar(L'€');
    // At the end the digit question answers false and does not throw.
    EXPECT_FALSE(parser.hasMore() || parser.isNextDigit());
}

TEST(ParserBase, SaysWhatWentWrong) {
    EXPECT_EQ(messageOf<CParseError>([] { Parser(L"").peekChar(); }), "unexpected end of stream");
    EXPECT_EQ(messageOf<CParseError>([] { Parser(L"").expectChar(L'x'); }), "unexspected end of stream");
    // The reported 2 is the byte position behind the first two-byte character, not a character
    // index.
    EXPECT_EQ(messageOf<CParseError>([] { Parser(L"€ab").expectCharIgnoreCase(L'x'); }),
              "Expected char 'x' not found at postion 2 - found '€'");
    EXPECT_EQ(messageOf<CParseError>([] { Parser(L"  ").skipBlanks(); }),
              "end of stream found while advancing ignored chars");
    EXPECT_EQ(messageOf<CParseError>([] { Parser::digitValue(L'a', true); }), "not a number value");
    // Doubled in 32 bits, INT_MIN wraps to 0, so a check made only after converting characters to
    // bytes would let it pass.
    EXPECT_THROW(Parser(L"a").skipChars(INT_MIN), CInvalidArgError);
}

} // namespace
} // namespace vimo::test
