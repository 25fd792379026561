#pragma once

#include "core/object/CGlobalObjFactory.h"

namespace vimo {

/// Makes the singleton of type `T` into the empty pointer it is given, and returns that pointer. The header of `T`
/// declares the specialisation, and `wiring/` defines it.
template <class T>
P<T>* createGlobalObject(P<T>* empty) = delete;

/// The module's singleton of type `T`, made on first request and kept until the module unloads. Any thread may ask,
/// and so may a creator. If the creator throws, the exception reaches the caller and the next request tries again.
///
/// Each creator has a singleton of its own, so naming one gives a further singleton of the same type.
template <class T, CGlobalObjFactory::Creator<T> Create = createGlobalObject<T>>
const P<T>& getGlobalObject() {
    static constinit CGlobalObjFactory::TKey<T> key;
    return CGlobalObjFactory::getOrCreate<T>(&key, Create);
}

/// A creator that stores what `Make` returns.
template <class T, P<T> (*Make)()>
P<T>* createWith(P<T>* empty) {
    *empty = Make();
    return empty;
}

/// The singleton that a function which returns the new object makes, such as `make<T>`.
template <class T, P<T> (*Make)()>
const P<T>& getGlobalObject() {
    return getGlobalObject<T, createWith<T, Make>>();
}

} // namespace vimo
