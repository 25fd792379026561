#include "core/threading/CMutexFactory.h"

#include <cstddef>
#include <new>

namespace vimo {

P<IMutexFactory> createMutexFactory() {
    return make<win32::CMutexFactory>();
}

P<IMutexFactory> getMutexFactory() {
    // The factory owns nothing and lives in the module's image, where it needs no destructor: a singleton that wants
    // a lock while it dies still finds it, and nothing is left on the heap.
    alignas(win32::CMutexFactory) static std::byte storage[sizeof(win32::CMutexFactory)];
    static IMutexFactory* const factory = new (storage) win32::CMutexFactory;
    return factory;
}

P<IMutex> createMutex() {
    return getMutexFactory()->createMutex();
}

} // namespace vimo
