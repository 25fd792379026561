#include "data/valuestores/CRegistryValueStoreFactory.h"
#include "data/valuestores/CValueStoreManager.h"
#include "data/valuestores/FileValueStoreFactories.h"

namespace vimo {

template <>
P<IValueStoreManager>* createGlobalObject<IValueStoreManager>(P<IValueStoreManager>* empty) {
    P<IValueStoreManager> manager = make<CValueStoreManager>();
    manager->addValueStoreFactory(make<win32::CRegistryValueStoreFactory>().get());
    manager->addValueStoreFactory(make<CXmlValueStoreFactory>().get());
    manager->addValueStoreFactory(make<CJsonValueStoreFactory>().get());
    *empty = std::move(manager);
    return empty;
}

} // namespace vimo
