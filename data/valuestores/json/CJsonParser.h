#pragma once

#include "data/streams/CParserBase.h"
#include "data/valuestores/json/CJsonParserError.h"
#include "data/variants/IVariant.h"

#include <string>

namespace vimo {

/// Turns JSON text into a tree of variants.
///
/// The document is the first array or object in the text; whatever stands before or behind it is ignored. A number is
/// a `CVariantInt64` if it is whole, fits, has only zeros as its fraction and an exponent of -1, 0 or 1; any other is a
/// `CVariantDouble`. Malformed values throw `CJsonParserError`; missing punctuation and a text that ends early throw
/// `CParseError`, or `CEndOfStreamError` within "true" or "false".
class CJsonParser final : public CParserBase {
public:
    /// Parse a file, or the rest of a stream that holds a file's bytes. Without a byte-order mark they are UTF-8 if
    /// they are well-formed as such, else text in the ANSI code page. No bytes, or only a mark, give null.
    static P<IVariant> parseFile(const IURI* file);
    static P<IVariant> parseFileContent(IInStream* bytes);

    /// An empty text gives a null pointer.
    static P<IVariant> parseString(const String& text);

    /// Parses a stream of UTF-16 units. A `CPeekableInStream` is left right behind the document; any other stream is
    /// read further ahead.
    static P<IVariant> parseDocument(IInStream* units);

private:
    explicit CJsonParser(IInStream* units);

    P<IVariant> parseValue(int depth);
    P<IVariant> parseObject(int depth);
    P<IVariant> parseArray(int depth);
    P<IVariant> parseNumber();
    P<IVariant> parseBoolean();
    P<IVariant> parseNull();
    String parseQuoted();
    wchar_t parseEscape();
    wchar_t parseHexUnit();
    void readDigits(std::string& digits);

    /// Kept from one string to the next, to save allocations.
    std::wstring m_text;
};

} // namespace vimo
