#include "strings/encodings/CLatin1CharEncoding.h"

#include "strings/encodings/TCharEncodingImpl.h"

namespace vimo {

struct Latin1Codec : TCodec<std::uint8_t, 1> {
    static constexpr std::uint32_t kTag = kLatin1Tag;
    static constexpr const char* kName = "Latin-1";

    static int decode(std::uint32_t& codePoint, const std::uint8_t* bytes, int) {
        codePoint = *bytes;
        return kUnitSize;
    }

    static int encode(std::uint32_t codePoint, std::uint8_t* bytes) {
        return storeUnit(codePoint <= 0xFF ? codePoint : '?', bytes);
    }
};

template class TCharEncoding<Latin1Codec>;

} // namespace vimo
