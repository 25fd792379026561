#pragma once

#include "strings/encodings/TCharEncoding.h"

namespace vimo {

struct CPCodec;
extern template class TCharEncoding<CPCodec>;

/// Narrow text of the process. Each byte is decoded alone, by the system's ANSI code page; characters are encoded by
/// the run-time library's current locale. It cannot be read backward.
class CCPCharEncoding final : public TCharEncoding<CPCodec> {
public:
    int getMaxCharSize() const override;
    bool canDecodeBackward() const override { return false; }
    int getPreviousCharOffset(const void* data, int length, int offset) const override;
    int decodeBefore(std::uint32_t* codePoint, const void* data, int length, int offset) const override;
    int decodePreviousValid(std::uint32_t* codePoint, const void* data, int length, int offset) const override;
    int decodeBackward(std::uint32_t* codePoints, int max, int* count, const void* data, int length, int offset,
                       int* offsets) const override;
};

template <>
P<CCPCharEncoding>* createGlobalObject<CCPCharEncoding>(P<CCPCharEncoding>* empty);

} // namespace vimo
