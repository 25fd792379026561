#include "core/object/CGlobalObjFactory.h"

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

// Raw storage, never destroyed: the holder is asked for even after the teardown, and then answers null.
alignas(CGlobalObjFactory::FactoryHolder) constinit std::byte
    holderStorage[sizeof(CGlobalObjFactory::FactoryHolder)] = {};

CGlobalObjFactory::FactoryHolder& storedHolder() noexcept {
    return *std::launder(reinterpret_cast<CGlobalObjFactory::FactoryHolder*>(holderStorage));
}

} // namespace

/// Makes the factory, and tears it down from the exit list.
class CGlobalObjFactory::Lifetime {
public:
    Lifetime() { new (holderStorage) FactoryHolder{P<CGlobalObjFactory>::adopt(new CGlobalObjFactory)}; }

    ~Lifetime() {
        FactoryHolder& holder = storedHolder();
        holder.factory->tearDown();
        // The holder is null before the factory dies, so that nobody is handed it in the meantime.
        holder.factory.reset();
    }
};

const CGlobalObjFactory::FactoryHolder& CGlobalObjFactory::getInstance() {
    [[maybe_unused]] static const Lifetime lifetime;
    return storedHolder();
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
