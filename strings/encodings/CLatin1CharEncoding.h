#pragma once

#include "strings/encodings/TCharEncoding.h"

namespace vimo {

struct Latin1Codec;
extern template class TCharEncoding<Latin1Codec>;

/// One byte for each of the code points 0 to 255. Any other character is written as "?".
class CLatin1CharEncoding final : public TCharEncoding<Latin1Codec> {};

template <>
P<CLatin1CharEncoding>* createGlobalObject<CLatin1CharEncoding>(P<CLatin1CharEncoding>* empty);

} // namespace vimo
