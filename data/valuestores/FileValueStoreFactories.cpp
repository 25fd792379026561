#include "data/valuestores/FileValueStoreFactories.h"

#include "data/uri/IURI.h"
#include "data/valuestores/CJsonValueStore.h"
#include "data/valuestores/CXmlValueStore.h"

namespace vimo {

namespace {

template <class Store>
P<IValueStore> openIfServed(const IURI* uri, int mode, const String& extension) {
    return uri->hasScheme("file") && uri->hasExtension(extension) ? make<Store>(uri, mode) : nullptr;
}

} // namespace

P<IValueStore> CXmlValueStoreFactory::createValueStore(const IURI* uri, int mode) {
    return openIfServed<CXmlValueStore>(uri, mode, ".xml");
}

P<IValueStore> CJsonValueStoreFactory::createValueStore(const IURI* uri, int mode) {
    return openIfServed<CJsonValueStore>(uri, mode, ".json");
}

} // namespace vimo
