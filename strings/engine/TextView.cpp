#include "strings/engine/TextView.h"

#include "core/errors/ObjectErrors.h"
#include "strings/encodings/CLatin1CharEncoding.h"
#include "strings/encodings/CUTF16CharEncoding.h"
#include "strings/encodings/CUTF32CharEncoding.h"

#include <algorithm>
#include <limits>
#include <string>

namespace vimo {
namespace {

/// Leaves room to fill up a cut-off code unit and to add a terminator.
constexpr int kMaxByteLength = std::numeric_limits<int>::max() - 2 * static_cast<int>(sizeof(char32_t));

template <class Encoding, class Unit>
TextView viewOf(const Unit* units, std::size_t count) {
    const int byteLength = checkedByteLength(static_cast<std::int64_t>(count) * static_cast<int>(sizeof(Unit)));
    return {units, byteLength, -1, getGlobalObject<Encoding>().get()};
}

} // namespace

TextView::TextView(const void* bytes, int byteCount, int charCount, const ICharEncoding* bytesEncoding)
    : data(static_cast<const std::uint8_t*>(bytes)), byteLength(byteCount),
      length(charCount == -1 ? bytesEncoding->countChars(bytes, byteCount, 0) : charCount), encoding(bytesEncoding) {}

TextView::TextView(const wchar_t* text)
    : TextView(viewOf<CUTF16CharEncoding>(text, std::char_traits<wchar_t>::length(text))) {}

TextView::TextView(const char* text)
    : TextView(viewOf<CLatin1CharEncoding>(text, std::char_traits<char>::length(text))) {}

// The string keeps its encoding alive.
TextView::TextView(const IString* text)
    : TextView(text->getData(), text->getByteLength(), text->getLength(), text->getEncoding().get()) {}

TextView::TextView(TCharArray<wchar_t>& set)
    : TextView(viewOf<CUTF16CharEncoding>(set.chars, resolveCount(set.chars, set.count))) {}

TextView::TextView(TCharArray<char>& set)
    : TextView(viewOf<CLatin1CharEncoding>(set.chars, resolveCount(set.chars, set.count))) {}

TextView::TextView(TCharArray<unsigned int>& set)
    : TextView(viewOf<CUTF32CharEncoding>(set.chars, resolveCount(set.chars, set.count))) {}

TextView TextView::ofChar(const int& codePoint) {
    return viewOf<CUTF32CharEncoding>(&codePoint, 1);
}

StringPos TextView::skip(StringPos pos, int count) const {
    if (!contains(pos) || count > length - pos.index)
        return StringPos::npos;
    const int bytesLeft = byteLength - pos.offset;
    const bool oneBytePerChar = bytesLeft == length - pos.index;
    const int distance = oneBytePerChar ? count : encoding->getOffsetOfChar(data + pos.offset, bytesLeft, count);
    return distance < 0 ? StringPos::npos : StringPos{pos.index + count, pos.offset + distance};
}

int TextView::alignToUnit(int offset) const {
    return offset - offset % getUnitSize(*encoding);
}

TextView TextView::slice(StringPos from, StringPos to) const {
    const int bytes = std::max(to.offset - from.offset, 0);
    return {data + from.offset, bytes, std::clamp(to.index - from.index, 0, bytes), encoding};
}

int getUnitSize(const ICharEncoding& encoding) {
    return std::max(encoding.getEncodedSize(0), 1);
}

int checkedByteLength(std::int64_t bytes) {
    if (bytes < 0)
        throw CInvalidArgError(L"byteLength");
    if (bytes > kMaxByteLength)
        throw COutOfmemoryException();
    return static_cast<int>(bytes);
}

} // namespace vimo
