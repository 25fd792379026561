#include "strings/encodings/CUTF8CharEncoding.h"

#include "strings/encodings/CodePoints.h"
#include "strings/encodings/TCharEncodingImpl.h"

namespace vimo {

struct UTF8Codec : TCodec<std::uint8_t, 4> {
    static constexpr std::uint32_t kTag = kUTF8Tag;
    static constexpr const char* kName = "UTF-8";

    static int decode(std::uint32_t& codePoint, const std::uint8_t* bytes, int available) {
        const std::uint8_t lead = bytes[0];
        if (lead < 0x80) [[likely]] {
            codePoint = lead;
            return 1;
        }

        const int size = utf8SequenceLength(lead);
        if (size == -1 || size > available || lead == 0xC0)
            return 0;
        std::uint32_t value = lead & (0x7F >> size);
        for (int i = 1; i < size; ++i) {
            if ((bytes[i] & 0xC0) != 0x80)
                return 0;
            value = value << 6 | (bytes[i] & 0x3F);
        }
        if (value > kMaxCodePoint)
            return 0;
        codePoint = value;
        return size;
    }

    static int encode(std::uint32_t codePoint, std::uint8_t* bytes) {
        if (codePoint < 0x80) [[likely]]
            return storeUnit(codePoint, bytes);
        if (codePoint > kMaxCodePoint)
            return 0;

        const int size = codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
        for (int i = size - 1; i > 0; --i, codePoint >>= 6)
            storeUnit(0x80 | (codePoint & 0x3F), bytes + i);
        storeUnit(0xFF00 >> size | codePoint, bytes);
        return size;
    }
};

template class TCharEncoding<UTF8Codec>;

} // namespace vimo
