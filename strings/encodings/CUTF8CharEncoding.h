#pragma once

#include "strings/encodings/TCharEncoding.h"

namespace vimo {

struct UTF8Codec;
extern template class TCharEncoding<UTF8Codec>;

/// UTF-8, read leniently: encoded surrogates, the lead byte C1 and overlong three- and four-byte forms are accepted.
class CUTF8CharEncoding final : public TCharEncoding<UTF8Codec> {};

template <>
P<CUTF8CharEncoding>* createGlobalObject<CUTF8CharEncoding>(P<CUTF8CharEncoding>* empty);

/// The length of the sequence that a lead byte announces; -1 for a byte that leads none.
constexpr int utf8SequenceLength(std::uint8_t lead) {
    if (lead < 0x80)
        return 1;
    if (lead < 0xC0 || lead >= 0xF8)
        return -1;
    return lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

} // namespace vimo
