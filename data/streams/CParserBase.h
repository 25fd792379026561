#pragma once

#include "core/object/CObject.h"
#include "data/streams/CPeekableInStream.h"

#include <cstring>
#include <optional>

namespace vimo {

/// The character functions of a parser that reads UTF-16 units with one unit of look-ahead. They throw `CParseError`.
/// Those that run for every character are inline and work in the stream's buffer.
class CParserBase : public CObject {
public:
    bool hasMore() { return !m_stream->lookAhead(1).empty(); }

    /// The next unit, which is not consumed; throws at the end.
    wchar_t peekChar() {
        const std::optional<wchar_t> unit = tryPeekChar();
        if (!unit) [[unlikely]]
            throwUnexpectedEnd();
        return *unit;
    }

    /// Consumes the next unit; throws at the end.
    wchar_t readChar() {
        const wchar_t unit = peekChar();
        m_stream->skipExact(kUnitSize);
        return unit;
    }

    /// Consumes the next unit if it is `ch`.
    bool skipIfNext(wchar_t ch) {
        if (tryPeekChar() != ch)
            return false;
        m_stream->skipExact(kUnitSize);
        return true;
    }

    /// Consumes the next unit, and throws unless it is `ch`.
    void expectChar(wchar_t ch) {
        if (!skipIfNext(ch)) [[unlikely]]
            throwMismatch(ch);
    }
    void expectCharIgnoreCase(wchar_t ch);

    /// Skips blanks, tabs and line breaks; throws if nothing else follows them.
    void skipBlanks();
    void skipChars(int count);

    /// The value of a decimal digit. Any other unit throws or gives -1.
    static int digitValue(wchar_t unit, bool throwIfNotDigit = false);

    /// False at the end.
    bool isNextZero() { return isNextWithin(L'0', L'0'); }
    bool isNextDigit() { return isNextWithin(L'0', L'9'); }
    bool isNextNonZeroDigit() { return isNextWithin(L'1', L'9'); }

protected:
    static constexpr int kUnitSize = sizeof(wchar_t);

    /// A parser sets the stream before it calls anything else.
    void setStream(P<CPeekableInStream> stream) noexcept { m_stream = std::move(stream); }
    CPeekableInStream& getStream() const noexcept { return *m_stream; }

private:
    std::optional<wchar_t> tryPeekChar() {
        const std::span<const std::uint8_t> bytes = m_stream->lookAhead(kUnitSize);
        if (bytes.size() < kUnitSize) [[unlikely]]
            return std::nullopt;
        wchar_t unit;
        std::memcpy(&unit, bytes.data(), kUnitSize);
        return unit;
    }

    bool isNextWithin(wchar_t first, wchar_t last) {
        const std::optional<wchar_t> unit = tryPeekChar();
        return unit && *unit >= first && *unit <= last;
    }

    [[noreturn]] static void throwUnexpectedEnd();
    [[noreturn]] void throwMismatch(wchar_t expected);

    P<CPeekableInStream> m_stream;
};

} // namespace vimo
