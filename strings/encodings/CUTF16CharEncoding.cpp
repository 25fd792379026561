#include "strings/encodings/CUTF16CharEncoding.h"

#include "strings/encodings/CodePoints.h"
#include "strings/encodings/TCharEncodingImpl.h"

namespace vimo {

struct UTF16Codec : TCodec<std::uint16_t, 2> {
    static constexpr std::uint32_t kTag = kUTF16Tag;
    static constexpr const char* kName = "UTF-16";
    static constexpr bool kFindsSplitChar = true;

    static int decode(std::uint32_t& codePoint, const std::uint8_t* bytes, int available) {
        const Unit first = loadUnit(bytes);
        if (!isSurrogate(first)) [[likely]] {
            codePoint = first;
            return kUnitSize;
        }

        if (!isHighSurrogate(first) || available < kMaxCharSize)
            return 0;
        const Unit second = loadUnit(bytes + kUnitSize);
        if (!isLowSurrogate(second))
            return 0;
        codePoint = joinSurrogates(first, second);
        return kMaxCharSize;
    }

    static int encode(std::uint32_t codePoint, std::uint8_t* bytes) {
        if (codePoint < kFirstSupplementary) [[likely]]
            return isSurrogate(codePoint) ? 0 : storeUnit(codePoint, bytes);
        if (codePoint > kMaxCodePoint)
            return 0;
        storeUnit(highSurrogateOf(codePoint), bytes);
        storeUnit(lowSurrogateOf(codePoint), bytes + kUnitSize);
        return kMaxCharSize;
    }
};

template class TCharEncoding<UTF16Codec>;

int CUTF16CharEncoding::decodeBefore(std::uint32_t* codePoint, const void* data, int length, int offset) const {
    if (offset > 0 && TCodecReader<UTF16Codec>(data, length).unitBoundary(offset) == offset) {
        const int start = offset - UTF16Codec::kUnitSize;
        const std::uint32_t unit = UTF16Codec::loadUnit(static_cast<const std::uint8_t*>(data) + start);
        if (isHighSurrogate(unit)) {
            *codePoint = unit;
            return start;
        }
    }
    return TCharEncoding::decodeBefore(codePoint, data, length, offset);
}

} // namespace vimo
