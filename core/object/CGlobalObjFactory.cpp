#include "core/object/CGlobalObjFactory.h"

#include <utility>

namespace vimo {

namespace {

/// How often the teardown releases one singleton: once for its life, and once more if a destructor revives it.
constexpr int kMaxReleases = 2;

constinit std::atomic<bool> tornDown = false;

// Statics die in reverse order of their birth. Making the factory ahead of the others lets its singletons outlive
// every one of them, and has the creation lock ready before a second thread can want it.
struct EarlyStart {
    EarlyStart() { CGlobalObjFactory::getInstance(); }
};
[[gnu::init_priority(200)]] const EarlyStart earlyStart;

} // namespace

/// Owns the factory, and tears it down from the exit list.
class CGlobalObjFactory::FactoryHolder {
public:
    ~FactoryHolder() {
        factory->tearDown();
        tornDown = true;
    }

    const P<CGlobalObjFactory> factory = P<CGlobalObjFactory>::adopt(new CGlobalObjFactory);
};

P<CGlobalObjFactory> CGlobalObjFactory::getInstance() {
    if (tornDown)
        return nullptr;
    static const FactoryHolder holder;
    return holder.factory;
}

const CMutex& CGlobalObjFactory::getCreationMutex() {
    return getInstance()->m_creationLock;
}

void CGlobalObjFactory::createOnce(Key& key) {
    const P<CGlobalObjFactory> factory = getInstance();
    if (!factory) {
        // Only the thread that unloads the module is left, and nobody who could release the object.
        key.create();
        key.m_ready = true;
        return;
    }

    const CScopedLock lock(factory->m_creationLock);
    if (key.isReady())
        return;
    key.create();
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
