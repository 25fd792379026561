#pragma once

#include "strings/encodings/TCharEncoding.h"

namespace vimo {

struct UTF32Codec;
extern template class TCharEncoding<UTF32Codec>;

/// Little-endian UTF-32. Every 32-bit value is a character.
class CUTF32CharEncoding final : public TCharEncoding<UTF32Codec> {};

template <>
P<CUTF32CharEncoding>* createGlobalObject<CUTF32CharEncoding>(P<CUTF32CharEncoding>* empty);

} // namespace vimo
