#include "data/valuestores/CValueStoreManager.h"

namespace vimo {

P<IValueStore> CValueStoreManager::createValueStore(const IURI* uri, int mode) {
    const CScopedLock lock(m_mutex);
    // By index and with a reference of its own: a factory may add and remove factories while it is asked.
    for (int index = 0; index < m_factories.getCount(); ++index) {
        const P<IValueStoreFactory> factory = m_factories[index];
        if (P<IValueStore> store = factory->createValueStore(uri, mode))
            return store;
    }
    return nullptr;
}

void CValueStoreManager::addValueStoreFactory(IValueStoreFactory* factory) {
    const CScopedLock lock(m_mutex);
    m_factories.append(factory);
}

void CValueStoreManager::removeValueStoreFactory(IValueStoreFactory* factory) {
    const CScopedLock lock(m_mutex);
    m_factories.remove(factory);
}

} // namespace vimo
