#pragma once

#include "core/object/CGlobalObjFactory.h"

namespace vimo {

/// Makes the singleton of type `T`. The header of `T` declares the specialisation, and `wiring/` defines it.
template <class T>
P<T> createGlobalObject() = delete;

/// The module's singleton of type `T`, made on first request and kept until the module unloads. Any thread may ask,
/// and so may a creator. If the creator throws, the exception reaches the caller and the next request tries again.
///
/// Each creator has a singleton of its own, so naming one gives a further singleton of the same type.
template <class T, P<T> (*Create)() = createGlobalObject<T>>
const P<T>& getGlobalObject() {
    static constinit CGlobalObjFactory::TKey<T, Create> key;
    return key.getOrCreate();
}

} // namespace vimo
