#include "strings/encodings/CCPCharEncoding.h"

#include "core/errors/ObjectErrors.h"
#include "core/win32/SystemCalls.h"
#include "strings/encodings/TCharEncodingImpl.h"

namespace vimo {

struct CPCodec : TCodec<std::uint8_t, win32::kMaxANSICharSize> {
    static constexpr std::uint32_t kTag = kCodePageTag;
    static constexpr const char* kName = "CodePage";

    // ASCII is the same in every code page.
    static int decode(std::uint32_t& codePoint, const std::uint8_t* bytes, int available) {
        if (*bytes < 0x80) [[likely]] {
            codePoint = *bytes;
            return kUnitSize;
        }
        return win32::decodeANSIChar(codePoint, bytes, available);
    }

    static int encode(std::uint32_t codePoint, std::uint8_t* bytes) {
        if (codePoint < 0x80) [[likely]]
            return storeUnit(codePoint, bytes);
        return win32::encodeANSIChar(codePoint, bytes);
    }
};

template class TCharEncoding<CPCodec>;

int CCPCharEncoding::getMaxCharSize() const {
    return win32::getANSIMaxCharSize();
}

int CCPCharEncoding::getPreviousCharOffset(const void*, int, int) const {
    throw CMethodNotImplementedError();
}

int CCPCharEncoding::decodeBefore(std::uint32_t*, const void*, int, int) const {
    throw CMethodNotImplementedError();
}

int CCPCharEncoding::decodePreviousValid(std::uint32_t*, const void*, int, int) const {
    throw CMethodNotImplementedError();
}

int CCPCharEncoding::decodeBackward(std::uint32_t*, int, int*, const void*, int, int, int*) const {
    throw CMethodNotImplementedError();
}

} // namespace vimo
