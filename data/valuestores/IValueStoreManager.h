#pragma once

#include "core/object/GlobalObject.h"
#include "data/valuestores/IValueStore.h"

namespace vimo {

class IURI;

class IValueStoreFactory : public virtual IBase {
public:
    /// Null when this factory does not serve the URI. Errors of opening pass out.
    virtual P<IValueStore> createValueStore(const IURI* uri, int mode) = 0;
};

/// A factory that asks the registered ones in turn and takes the first store it gets. Any thread may call it; it holds
/// its lock while a factory opens. The singleton starts with the factories for the registry, XML and JSON.
class IValueStoreManager : public IValueStoreFactory {
public:
    /// Appends a factory, even one that is registered already, and keeps a reference to it.
    virtual void addValueStoreFactory(IValueStoreFactory* factory) = 0;

    /// Removes the first entry for that object, if there is one.
    virtual void removeValueStoreFactory(IValueStoreFactory* factory) = 0;
};

template <>
P<IValueStoreManager>* createGlobalObject<IValueStoreManager>(P<IValueStoreManager>* empty);

} // namespace vimo
