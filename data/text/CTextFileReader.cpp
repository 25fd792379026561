/*
 * Reads a whole source into memory, decodes it once and then hands out its lines. The constructor
 * does all the input: it copies the bytes, detects a byte order mark, and decodes what follows
 * into `m_text`. `readLine` and `readRemainingText` share one lazily made tokenizer and so one
 * reading place, while `getLineCount` uses its own.
 */
#include "data/text/CTextFileReader.h"

#include "core/errors/CException.h"
#include "data/streams/CMemoryIOStream.h"
#include "data/streams/IStreamManager.h"
#include "data/text/ByteOrderMark.h"
#include "strings/CTextBuilder.h"
#include "strings/StringEncoding.h"

#include <algorithm>

namespace vimo {

namespace {

constexpr int kCopyBufferSize = 64 * 1024;

// Reverses each full unit in place and leaves an incomplete one at the end alone: of 5 bytes with
// a unit of 2, the last stays as it is.
void swapByteOrder(char* bytes, int size, int unitSize) {
    for (int offset = 0; size - offset >= unitSize; offset += unitSize)
        std::reverse(bytes + offset, bytes + offset + unitSize);
}

String decode(const char* bytes, int size, ETextEncoding encoding) {
    switch (encoding) {
    case ETextEncoding::latin1:
        return makeLatin1String(bytes, size);
    case ETextEncoding::utf8:
        return makeUTF8String(bytes, size);
    case ETextEncoding::utf16:
        return makeUTF16String(bytes, size);
    case ETextEncoding::utf32:
        // Counted in units of four bytes, so a remainder is dropped: 10 bytes give 2 units.
        return makeUTF32String(bytes, size / 4);
    default:
        return makeCodePageString(bytes, size);
    }
}

// A mark overrules `encoding`, which counts only when there is none. Big-endian text is swapped
// within the caller's buffer and then decoded as little-endian.
String decodeBehindMark(char* bytes, int size, EByteOrderMark mark, ETextEncoding encoding) {
    switch (mark) {
    case EByteOrderMark::none:
        return decode(bytes, size, encoding);
    case EByteOrderMark::utf16BE:
        swapByteOrder(bytes, size, 2);
        [[fallthrough]];
    case EByteOrderMark::utf16LE:
        return decode(bytes, size, ETextEncoding::utf16);
    case EByteOrderMark::utf32BE:
        swapByteOrder(bytes, size, 4);
        [[fallthrough]];
    case EByteOrderMark::utf32LE:
        return decode(bytes, size, ETextEncoding::utf32);
    default:
        return decode(bytes, size, ETextEncoding::utf8);
    }
}

} // namespace

// The temporary stream lives until the delegated constructor has finished, long enough to be read
// to its end.
CTextFileReader::CTextFileReader(const IURI* file, ETextEncoding encoding)
    : CTextFileReader(openInStream(file, ShareMode::ReadWrite).get(), encoding) {}

CTextFileReader::CTextFileReader(IInStream* source, ETextEncoding encoding) : m_source(source) {
    const P<CMemoryIOStream> copy = make<CMemoryIOStream>();
    // Copies from the source's current position. The null arguments let the copy allocate its own
    // buffer and run without a way to cancel.
    copy->copyFrom(source, nullptr, kCopyBufferSize, nullptr);
    const P<IMemoryBlock> block = copy->getMemoryBlock();
    if (block->getSize() == 0)
        return;

    const EByteOrderMark mark = detectByteOrderMark(block->getData(), block->getSize());
    const int markLength = getByteOrderMarkLength(mark);
    const int size = block->getSize() - markLength;
    m_text = decodeBehindMark(reinterpret_cast<char*>(block->getData()) + markLength, size, mark, encoding);
    // Measured behind the mark: a file of just the three `utf8` mark bytes has size 0 and so no
    // content.
    m_hasContent = size > 0;
}

// Running out is an error, not an empty string, because an empty string is also what a blank line
// gives.
String CTextFileReader::readLine() {
    if (!hasMoreLines())
        throw CException(L"Error readline. No more lines to read");
    return lines().next();
}

// Goes on behind the lines already read and uses up the rest, so a second call returns an empty
// text.
String CTextFileReader::readRemainingText() {
    CTextBuilder text;
    while (hasMoreLines()) {
        if (!text.view().empty())
            text.appendChar('\n');
        text.append(lines().next());
    }
    return text.toString();
}

int CTextFileReader::getLineCount() const {
    int count = 0;
    // A separate tokenizer counts from the start of the text, so the result includes lines already
    // read and the reading place stays.
    for (CStringLineTokenizerEnum all(m_text); all.hasMore(); all.next())
        ++count;
    return count;
}

// Made on first use and then kept, since it holds the reading place between calls.
CStringLineTokenizerEnum& CTextFileReader::lines() const {
    if (!m_lines)
        m_lines = make<CStringLineTokenizerEnum>(m_text);
    return *m_lines;
}

} // namespace vimo
