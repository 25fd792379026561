#include "data/valuestores/CRegistryValueStoreFactory.h"
#include "data/valuestores/CValueStoreManager.h"

namespace vimo {

template <>
P<IValueStoreManager> createGlobalObject<IValueStoreManager>() {
    P<IValueStoreManager> manager = make<CValueStoreManager>();
    manager->addValueStoreFactory(make<win32::CRegistryValueStoreFactory>().get());
    return manager;
}

} // namespace vimo
