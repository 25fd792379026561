#include "data/streams/CDiskStreamFactory.h"
#include "data/streams/CStreamManager.h"
#include "data/uri/CPathes.h"

namespace vimo {

template <>
P<IPathes> createGlobalObject<IPathes>() {
    return make<win32::CPathes>();
}

template <>
P<IStreamManager> createGlobalObject<IStreamManager>() {
    P<IStreamManager> manager = make<CStreamManager>();
    manager->addStreamFactory(make<win32::CDiskStreamFactory>().get());
    return manager;
}

} // namespace vimo
