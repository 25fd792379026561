#pragma once

#include "core/object/GlobalObject.h"
#include "data/streams/IStreamFactory.h"

namespace vimo {

/// A factory that asks the registered ones in turn and takes the first stream it gets. Any thread may call it; it
/// holds its lock while a factory opens. The singleton starts with the factory for disk files.
class IStreamManager : public virtual IStreamFactory {
public:
    /// Appends a factory, even one that is registered already, and keeps a reference to it.
    virtual void addStreamFactory(IStreamFactory* factory) = 0;

    /// Removes the first entry for that object, if there is one.
    virtual void removeStreamFactory(IStreamFactory* factory) = 0;
};

template <>
P<IStreamManager>* createGlobalObject<IStreamManager>(P<IStreamManager>* empty);

/// `openInStream` of the singleton.
P<IInStream> openInStream(const IURI* uri, int shareMode);

/// `openOutStream` of the singleton.
P<IOutStream> openOutStream(const IURI* uri, int shareMode, int openMode, bool deleteOnClose);

} // namespace vimo
