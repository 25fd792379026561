#pragma once

#include "strings/encodings/TCharEncoding.h"

namespace vimo {

struct CPCodec;
extern template class TCharEncoding<CPCodec>;

/// Narrow text of the process, in the system's ANSI code page both ways: single bytes, the pairs of a double-byte code
/// page, or UTF-8 where that is the code page. A character that the code page lacks is left out; none is replaced by
/// a look-alike. It cannot be read backward.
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
