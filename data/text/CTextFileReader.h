#pragma once

#include "core/object/CObject.h"
#include "data/streams/IStream.h"
#include "data/text/ITextFileReader.h"
#include "strings/CStringLineTokenizerEnum.h"

namespace vimo {

/// How to decode a text that has no byte-order mark. UTF-16 and UTF-32 are little-endian.
enum class ETextEncoding { codePage, latin1, utf8, utf16, utf32 };

/// Reads a whole file or stream at construction, and keeps it open while it lives. A byte-order mark of UTF-16 or
/// UTF-32 selects that encoding, any other mark UTF-8. The text is a string in the encoding that it was read in.
class CTextFileReader final : public CObject, public ITextFileReader {
public:
    /// Others may read and write the file meanwhile.
    CTextFileReader(const IURI* file, ETextEncoding encoding);
    CTextFileReader(IInStream* source, ETextEncoding encoding);

    bool hasMoreLines() const override { return lines().hasMore(); }
    void rewind() override { m_lines.reset(); }
    String readLine() override;
    String readRemainingText() override;
    int getLineCount() const override;
    String getText() const override { return m_text; }

    /// Whether any byte follows the mark. The text may be empty all the same, since invalid characters do not count.
    bool hasContent() const { return m_hasContent; }

private:
    CStringLineTokenizerEnum& lines() const;

    const P<IInStream> m_source;
    String m_text = String::empty();
    bool m_hasContent = false;

    /// Made on demand: it copies the text, which most callers take whole.
    mutable P<CStringLineTokenizerEnum> m_lines;
};

} // namespace vimo
