/*
 * Drives the in-memory streams through reads, writes, seeks and closing, and judges them by bytes,
 * size and position. Each test builds its own stream, and its steps depend on each other, because
 * every call starts where the last one left the position. Failing calls are followed by a plain
 * one that shows what state they left behind. The string streams at the end build on the same
 * ideas, but the output one still accepts writes after a close.
 */
#include "data/streams/CMemoryIOStream.h"

#include "core/errors/ObjectErrors.h"
#include "core/errors/URIErrors.h"
#include "data/streams/CStringInStream.h"
#include "data/streams/CStringOutStream.h"
#include "data/uri/CURI.h"
#include "tests/support/MemoryStreams.h"
#include "tests/support/TestText.h"

#include <climits>

namespace vimo::test {
namespace {

TEST(MemoryStream, WritesOverAndBehindItsBytes) {
    CMemoryIOStream stream;
    EXPECT_TRUE(stream.isEndOfStream());
    EXPECT_EQ(readBytes(stream, 1), "");

    stream.write("abcde", 5);
    stream.seekFromBegin(2);
    stream.write("X", 1);
    EXPECT_EQ(stream.getSize(), 5);
    // Position 4 of 5, so the two bytes replace "e" and append one more, which makes the size 6.
    stream.seekFromEnd(-1);
    EXPECT_EQ(stream.writeSome("YZ", 2), 2);
    EXPECT_EQ(bytesOf(stream), "abXdYZ");
    stream.seekFromCurrent(-4);
    EXPECT_EQ(readBytes(stream, 10), "XdYZ");
}

TEST(MemoryStream, DoublesTheSharedBlockAndMayCopyFromIt) {
    const P<IMemoryBlock> block = blockOf(std::string(100, 'a'));
    CMemoryIOStream stream(block);
    stream.seekFromBegin(99);
    stream.write("b", 1);
    // The write ended exactly at byte 100, and the capacity has doubled already while the size
    // stays at 100.
    EXPECT_EQ(block->getCapacity(), 200);
    EXPECT_EQ(block->getSize(), 100);

    stream.write(block->getData(), 100);
    const std::string half = std::string(99, 'a') + 'b';
    // The block must grow beyond 200 bytes here while the source pointer still points into it, so
    // the bytes have to survive the move.
    stream.write(block->getData(), 100);
    EXPECT_EQ(bytesOf(stream), half + half + half);

    // Shrinking the shared block leaves the position at 300, far behind the new end. That must
    // count as the end and not give a negative remainder.
    block->setSize(1);
    EXPECT_EQ(readBytes(stream, 1), "");
    EXPECT_TRUE(stream.isEndOfStream());
}

TEST(MemoryStream, AShortfallStaysConsumed) {
    CMemoryIOStream stream(blockOf("abcd"));
    char buffer[8];
    EXPECT_THROW(stream.readExact(buffer, 5), CEndOfStreamError);
    EXPECT_EQ(stream.getPosition(), 4);
    stream.seekFromBegin(1);
    EXPECT_THROW(stream.skipExact(4), CEndOfStreamError);
    // The failed skip used up the three bytes that were left, so going back three from 4 lands on
    // 1 again.
    stream.seekFromCurrent(-3);
    EXPECT_EQ(stream.skip(INT_MAX), 3);
}

TEST(MemoryStream, RejectsCountsAndPositionsOutOfRange) {
    CMemoryIOStream stream(blockOf("abcd"));
    stream.skip(1);
    char buffer[1];
    EXPECT_THROW(stream.read(buffer, -1), CInvalidArgError);
    EXPECT_THROW(stream.skip(-1), CInvalidArgError);
    EXPECT_THROW(stream.write(buffer, -1), CInvalidArgError);
    // From position 1 the end would be 1 + INT_MAX, which overflows an int. The check must come
    // before any copying, as the buffer holds one byte.
    EXPECT_THROW(stream.write(buffer, INT_MAX), CInvalidArgError);
    EXPECT_THROW(stream.seekFromBegin(5), CInvalidArgError);
    // Cut to 32 bits this offset would be 0, a valid position.
    EXPECT_THROW(stream.seekFromBegin(0x100000000), CInvalidArgError);
    EXPECT_THROW(stream.seekFromEnd(-5), CInvalidArgError);
    EXPECT_THROW(stream.seekFromCurrent(INT64_MAX), CInvalidArgError);
    EXPECT_EQ(readBytes(stream, 8), "bcd");
}

TEST(MemoryStream, ReturnsToItsOwnMarkersOnly) {
    struct ForeignMarker : CObject, IStreamMarker {
        void placeholder() override {}
    } foreign;

    CMemoryIOStream stream(blockOf("abcd"));
    stream.skip(1);
    const P<IStreamMarker> marker = stream.createMarker();
    stream.skip(2);
    // Both failures must leave the stream usable, since the real marker is applied right after
    // them.
    EXPECT_THROW(stream.resetToMarker(&foreign), CCastError);
    EXPECT_THROW(stream.resetToMarker(nullptr), CCastError);
    stream.resetToMarker(marker.get());
    EXPECT_EQ(stream.getPosition(), 1);
}

TEST(MemoryStream, OnlyAnswersQuestionsOnceClosed) {
    CMemoryIOStream stream(blockOf("abcd"), make<CURI>("mem:a").get());
    const P<IStreamMarker> marker = stream.createMarker();
    stream.skip(1);
    stream.close();

    EXPECT_THROW(readBytes(stream, 1), CStreamClosedError);
    EXPECT_THROW(stream.write("a", 1), CStreamClosedError);
    EXPECT_THROW(stream.flush(), CStreamClosedError);
    EXPECT_THROW(stream.seekFromEnd(0), CStreamClosedError);
    EXPECT_THROW(stream.createMarker(), CStreamClosedError);
    EXPECT_THROW(stream.resetToMarker(marker.get()), CStreamClosedError);

    EXPECT_TRUE(stream.isClosed());
    EXPECT_EQ(stream.getPosition(), 1);
    EXPECT_EQ(stream.getURI()->getDescription(), L"mem:a");
    // Clearing still works on a closed stream and resets size and position together.
    stream.clear();
    EXPECT_EQ(stream.getSize(), 0);
    EXPECT_EQ(stream.getPosition(), 0);
}

TEST(StringInStream, ReadsACopyWithoutTheTerminator) {
    char text[] = "ab";
    CStringInStream narrow(text);
    text[0] = 'x';
    EXPECT_EQ(readBytes(narrow, 8), "ab");

    CStringInStream wide(L"a€");
    EXPECT_EQ(wide.getSize(), 4);
    EXPECT_FALSE(wide.getURI());
    // Two bytes per UTF-16 unit: behind the "a" lies U+20AC, low byte first.
    wide.skipExact(2);
    EXPECT_EQ(readBytes(wide, 8), "\xAC\x20");
    wide.close();
    EXPECT_THROW(wide.skip(1), CStreamClosedError);
}

TEST(StringOutStream, GivesWhatWasWrittenWhateverItsCapacity) {
    // Both capacities are below the five bytes written, so the buffer has to grow.
    for (const int capacity : {0, 2}) {
        CStringOutStream stream(capacity);
        EXPECT_FALSE(stream.toString()->isNull());
        stream.write("abc", 3);
        stream.close();
        stream.writeSome("de", 2);
        EXPECT_TRUE(stream.isClosed());
        EXPECT_EQ(stream.getSize(), 5);
        EXPECT_EQ(stream.toString(), L"abcde");
    }
}

} // namespace
} // namespace vimo::test
