/*
 * Creates the global character encodings. Each is keyed by its own class rather than by a shared
 * interface, so code picks an encoding by naming its type, and each type has a holder of its own.
 */
#include "strings/encodings/CCPCharEncoding.h"
#include "strings/encodings/CLatin1CharEncoding.h"
#include "strings/encodings/CUTF16CharEncoding.h"
#include "strings/encodings/CUTF32CharEncoding.h"
#include "strings/encodings/CUTF8CharEncoding.h"

namespace vimo {

template <>
P<CCPCharEncoding>* createGlobalObject<CCPCharEncoding>(P<CCPCharEncoding>* empty) {
    *empty = make<CCPCharEncoding>();
    return empty;
}

template <>
P<CUTF8CharEncoding>* createGlobalObject<CUTF8CharEncoding>(P<CUTF8CharEncoding>* empty) {
    *empty = make<CUTF8CharEncoding>();
    return empty;
}

template <>
P<CUTF16CharEncoding>* createGlobalObject<CUTF16CharEncoding>(P<CUTF16CharEncoding>* empty) {
    *empty = make<CUTF16CharEncoding>();
    return empty;
}

template <>
P<CUTF32CharEncoding>* createGlobalObject<CUTF32CharEncoding>(P<CUTF32CharEncoding>* empty) {
    *empty = make<CUTF32CharEncoding>();
    return empty;
}

// A further encoding needs a specialisation of the same shape: fill the holder, then return its
// pointer.
template <>
P<CLatin1CharEncoding>* createGlobalObject<CLatin1CharEncoding>(P<CLatin1CharEncoding>* empty) {
    *empty = make<CLatin1CharEncoding>();
    return empty;
}

} // namespace vimo
