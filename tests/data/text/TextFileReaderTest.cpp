/*
 * Follows text from raw bytes to lines: first the recognition of a leading byte order mark, then
 * the decoding that it selects, then the handing out of lines. A mark takes precedence over the
 * encoding that the caller passes. The last test reads from a file on disk while a writer still
 * holds it.
 */
#include "data/text/CTextFileReader.h"

#include "core/errors/URIErrors.h"
#include "data/streams/IStreamManager.h"
#include "data/text/ByteOrderMark.h"
#include "tests/support/MemoryStreams.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestText.h"

namespace vimo::test {
namespace {

using namespace std::string_literals;

TEST(ByteOrderMark, IsKnownOnlyWhenComplete) {
    // The index of each entry is its enum value. Entries with zero bytes need the s suffix, as a
    // plain literal would end at the first zero.
    const std::string marks[] = {
        "",   "\xEF\xBB\xBF", "\xFE\xFF",         "\xFF\xFE",     "\0\0\xFE\xFF"s, "\xFF\xFE\0\0"s,
        "+/", "\xF7\x64\x4C", "\xDD\x73\x66\x73", "\x0E\xFE\xFF", "\xFB\xEE",      "\x84\x31\x95\x33"};
    for (int code = 1; code < std::ssize(marks); ++code) {
        const auto mark = static_cast<EByteOrderMark>(code);
        const int length = static_cast<int>(marks[code].size());
        EXPECT_EQ(getByteOrderMarkLength(mark), length) << code;
        // The added letters fill short marks up to four bytes. Being non-zero, they also keep FF
        // FE from turning into the longer FF FE 00 00.
        EXPECT_EQ(detectByteOrderMark((marks[code] + "ab").data(), 4), mark) << code;
        // One byte short means no mark, except that FF FE 00 still begins with the complete
        // two-byte mark.
        EXPECT_EQ(detectByteOrderMark(marks[code].data(), length - 1),
                  mark == EByteOrderMark::utf32LE ? EByteOrderMark::utf16LE : EByteOrderMark::none)
            << code;
    }
    EXPECT_EQ(getByteOrderMarkLength(static_cast<EByteOrderMark>(12)), -1);
}

TEST(TextFileReader, DecodesByTheMarkOrElseAsTheCallerSays) {
    using enum ETextEncoding;
    // Rows with latin1 and a mark show that the mark wins. An encoding value outside the known
    // ones acts like codePage. Left-over bytes that fill no whole unit, such as the final "x" of
    // the utf32 row, are dropped.
    const std::tuple<std::string, ETextEncoding, const wchar_t*> cases[] = {
        {"", utf16, L""},
        {"a\x80", codePage, L"a€"},
        {"a\x80", static_cast<ETextEncoding>(9), L"a€"},
        {"a\x80", latin1, L"a\x80"},
        {"a€", ETextEncoding::utf8, L"a€"},
        {"a\0\xAC\x20"s, utf16, L"a€"},
        {"a\0\0\0\x01\xF6\x01\0x"s, utf32, L"a😁"},
        {"\xEF\xBB\xBF", latin1, L""},
        {"\xEF\xBB\xBF€", latin1, L"€"},
        {"\xFB\xEE€", latin1, L"€"},
        {"\xFF\xFE\xAC\x20", latin1, L"€"},
        {"\xFE\xFF\x20\xAC\x20", latin1, L"€"},
        {"\xFF\xFE\0\0\x01\xF6\x01\0"s, latin1, L"😁"},
        {"\0\0\xFE\xFF\0\x01\xF6\x01\0"s, latin1, L"😁"}};
    for (const auto& [bytes, encoding, expected] : cases) {
        const String text = CTextFileReader(streamOf(bytes).get(), encoding).getText();
        EXPECT_EQ(text, String(expected)) << testing::PrintToString(bytes);
        EXPECT_FALSE(text->isNull());
    }
}

TEST(TextFileReader, HandsOutLines) {
    CTextFileReader reader(streamOf("a\r\n\n\nb€\n\nc\n").get(), ETextEncoding::utf8);
    EXPECT_EQ(reader.readLine(), L"a");
    // The lines are "a", two empty ones, "b€", an empty one and "c". The final break opens no
    // seventh line.
    EXPECT_EQ(reader.getLineCount(), 6);
    // Empty lines at the front and the last break are left out, those in between stay. The call
    // uses up the lines.
    EXPECT_EQ(reader.readRemainingText(), L"b€\n\nc");
    EXPECT_FALSE(reader.hasMoreLines());
    EXPECT_EQ(messageOf([&] { reader.readLine(); }), "Error readline. No more lines to read");
    reader.rewind();
    EXPECT_EQ(reader.readLine(), L"a");
}

TEST(TextFileReader, ReadsAFileThatIsOpenForWriting) {
    const ScratchFolder scratch;
    const P<IURI> file = scratch.uri(L"text");
    EXPECT_THROW(CTextFileReader(file.get(), ETextEncoding::utf8), CFileNotFoundError);

    const P<IOutStream> writer = openOutStream(file.get(), ShareMode::Read, OpenMode::CreateAlways, false);
    writer->write("abc", 3);
    // Without the flush the bytes could still sit in the writer, which stays open while the reader
    // opens the same file.
    writer->flush();
    EXPECT_EQ(CTextFileReader(file.get(), ETextEncoding::utf8).getText(), L"abc");
}

} // namespace
} // namespace vimo::test
