#include "core/object/CGlobalObjFactory.h"

#include <cstdlib>
#include <new>
#include <utility>

namespace vimo {

namespace {

/// How often the teardown releases one singleton: once for its life, and once more if a destructor revives it.
constexpr int kMaxReleases = 2;

// Statics die in reverse order of their birth. Making the factory ahead of the others lets its singletons outlive
// every one of them, and has the creation lock ready before a second thread can want it.
struct EarlyStart {
    EarlyStart() { CGlobalObjFactory::getInstance(); }
};
[[gnu::init_priority(200)]] const EarlyStart earlyStart;

// The module's factory holder, in bytes that no destructor frees: it is asked for even after the teardown, and then
// answers null.
alignas(CGlobalObjFactory::FactoryHolder) constinit std::byte
    factoryHolder[sizeof(CGlobalObjFactory::FactoryHolder)] = {};

} // namespace

const CGlobalObjFactory::FactoryHolder& CGlobalObjFactory::getInstance() {
    [[maybe_unused]] static const int made = [] {
        new (factoryHolder) FactoryHolder{P<CGlobalObjFactory>::adopt(new CGlobalObjFactory)};
        // The exit list runs this after the destructors of every static made later.
        return std::atexit([] {
            auto& holder = const_cast<FactoryHolder&>(getInstance());
            holder.factory->tearDown();
            // The holder is null before the factory dies, so that nobody is handed it in the meantime.
            holder.factory.reset();
        });
    }();
    return *std::launder(reinterpret_cast<const FactoryHolder*>(factoryHolder));
}

const CMutex& CGlobalObjFactory::getCreationMutex() {
    return getInstance().factory->m_creationLock;
}

void CGlobalObjFactory::createOnce(Key& key, Filler filler, const void* creator) {
    const P<CGlobalObjFactory> factory = getInstance().factory;
    if (!factory) {
        // Only the thread that unloads the module is left, and nobody who could release the object.
        filler(key, creator);
        key.m_ready = true;
        return;
    }

    const CScopedLock lock(factory->m_creationLock);
    if (key.isReady())
        return;
    filler(key, creator);
    if (++key.m_creations <= kMaxReleases)
        key.m_createdBefore = std::exchange(factory->m_newest, &key);
    key.m_ready = true;
}

// No lock: when a process ends, its other threads are killed wherever they stand, perhaps inside a creator.
void CGlobalObjFactory::tearDown() noexcept {
    while (Key* key = m_newest) {
        m_newest = key->m_createdBefore;
        key->m_ready = false;
        key->destroy();
    }
}

} // namespace vimo
