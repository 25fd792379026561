#include "data/valuestores/CValueStoreManager.h"

#include "core/containers/Registrations.h"

namespace vimo {

P<IValueStore> CValueStoreManager::createValueStore(const IURI* uri, int mode) {
    const CScopedLock lock(m_mutex);
    // By index and with a reference of its own: a factory may add and remove factories while it is asked.
    for (std::size_t index = 0; index < m_factories.size(); ++index) { // NOLINT(modernize-loop-convert)
        const P<IValueStoreFactory> factory = m_factories[index];
        if (P<IValueStore> store = factory->createValueStore(uri, mode))
            return store;
    }
    return nullptr;
}

void CValueStoreManager::addValueStoreFactory(IValueStoreFactory* factory) {
    const CScopedLock lock(m_mutex);
    m_factories.emplace_back(factory);
}

void CValueStoreManager::removeValueStoreFactory(IValueStoreFactory* factory) {
    P<IValueStoreFactory> removed;
    const CScopedLock lock(m_mutex);
    removed = takeRegistration(m_factories, factory);
}

} // namespace vimo
