#include "strings/encodings/CCPCharEncoding.h"
#include "strings/encodings/CLatin1CharEncoding.h"
#include "strings/encodings/CUTF16CharEncoding.h"
#include "strings/encodings/CUTF32CharEncoding.h"
#include "strings/encodings/CUTF8CharEncoding.h"

namespace vimo {

template <>
P<CCPCharEncoding> createGlobalObject<CCPCharEncoding>() {
    return make<CCPCharEncoding>();
}

template <>
P<CUTF8CharEncoding> createGlobalObject<CUTF8CharEncoding>() {
    return make<CUTF8CharEncoding>();
}

template <>
P<CUTF16CharEncoding> createGlobalObject<CUTF16CharEncoding>() {
    return make<CUTF16CharEncoding>();
}

template <>
P<CUTF32CharEncoding> createGlobalObject<CUTF32CharEncoding>() {
    return make<CUTF32CharEncoding>();
}

template <>
P<CLatin1CharEncoding> createGlobalObject<CLatin1CharEncoding>() {
    return make<CLatin1CharEncoding>();
}

} // namespace vimo
