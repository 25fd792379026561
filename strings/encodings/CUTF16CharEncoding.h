#pragma once

#include "strings/encodings/TCharEncoding.h"

namespace vimo {

struct UTF16Codec;
extern template class TCharEncoding<UTF16Codec>;

/// Little-endian UTF-16, the encoding of `wchar_t` text. Lone surrogates are invalid.
class CUTF16CharEncoding final : public TCharEncoding<UTF16Codec> {
public:
    /// Unlike the decoders that skip, this one and `getPreviousCharOffset` take a lone high surrogate for a character.
    int decodeBefore(std::uint32_t* codePoint, const void* data, int length, int offset) const override;
};

template <>
P<CUTF16CharEncoding>* createGlobalObject<CUTF16CharEncoding>(P<CUTF16CharEncoding>* empty);

} // namespace vimo
