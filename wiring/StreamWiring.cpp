#include "data/streams/CDiskStreamFactory.h"
#include "data/streams/CStreamManager.h"
#include "data/uri/CPathes.h"

namespace vimo {

template <>
P<IPathes>* createGlobalObject<IPathes>(P<IPathes>* empty) {
    *empty = make<win32::CPathes>();
    return empty;
}

template <>
P<IStreamManager>* createGlobalObject<IStreamManager>(P<IStreamManager>* empty) {
    P<IStreamManager> manager = make<CStreamManager>();
    manager->addStreamFactory(make<win32::CDiskStreamFactory>().get());
    *empty = std::move(manager);
    return empty;
}

} // namespace vimo
