#include "strings/encodings/CUTF32CharEncoding.h"

#include "strings/encodings/TCharEncodingImpl.h"

namespace vimo {

struct UTF32Codec : TCodec<std::uint32_t, 1> {
    static constexpr std::uint32_t kTag = kUTF32Tag;
    static constexpr const char* kName = "UTF-32";

    static int decode(std::uint32_t& codePoint, const std::uint8_t* bytes, int) {
        codePoint = loadUnit(bytes);
        return kUnitSize;
    }

    static int encode(std::uint32_t codePoint, std::uint8_t* bytes) { return storeUnit(codePoint, bytes); }
};

template class TCharEncoding<UTF32Codec>;

} // namespace vimo
