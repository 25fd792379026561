/*
 * Chooses the classes behind the core's global objects. Each specialisation of
 * `createGlobalObject` fills the holder it is given and returns the same pointer.
 */
#include "core/errors/CStringLocalizer.h"
#include "core/log/CLogManager.h"
#include "core/threading/CSignalImpl.h"
#include "core/threading/CSimpleThreadLocalStorage.h"
#include "core/threading/CThreadLocalStorage.h"
#include "core/threading/CThreadManager.h"

namespace vimo {

// Keyed by the interface, so another implementation can be put in here without touching the code
// that asks for it.
template <>
P<IStringLocalizer>* createGlobalObject<IStringLocalizer>(P<IStringLocalizer>* empty) {
    *empty = make<CStringLocalizer>();
    return empty;
}

template <>
P<ILogManager>* createGlobalObject<ILogManager>(P<ILogManager>* empty) {
    *empty = make<CLogManager>();
    return empty;
}

// The global object is the factory, not a signal.
template <>
P<ISignalFactory>* createGlobalObject<ISignalFactory>(P<ISignalFactory>* empty) {
    *empty = make<win32::CSignalFactory>();
    return empty;
}

template <>
P<IThreadManager>* createGlobalObject<IThreadManager>(P<IThreadManager>* empty) {
    *empty = make<win32::CThreadManager>();
    return empty;
}

template <>
P<ISimpleThreadLocalStorageFactory>*
createGlobalObject<ISimpleThreadLocalStorageFactory>(P<ISimpleThreadLocalStorageFactory>* empty) {
    *empty = make<win32::CSimpleThreadLocalStorageFactory>();
    return empty;
}

// This one and the next are keyed by the class itself, with no interface in between.
template <>
P<CThreadLocalStorageManager>* createGlobalObject<CThreadLocalStorageManager>(P<CThreadLocalStorageManager>* empty) {
    *empty = make<CThreadLocalStorageManager>();
    return empty;
}

template <>
P<CThreadLocalStorage>* createGlobalObject<CThreadLocalStorage>(P<CThreadLocalStorage>* empty) {
    *empty = make<CThreadLocalStorage>();
    return empty;
}

} // namespace vimo
