/*
 * Declares the manager that joins two roles: `CStreamFactoryBase` supplies the final `open...`
 * methods and `IStreamManager` the registration. Both inherit `IStreamFactory` virtually, so there
 * is one factory base, and the `open...` bodies also serve callers that hold an `IStreamManager`.
 * This class only has to add the list and the `tryOpen...` methods.
 */
#pragma once

#include "core/threading/CMutex.h"
#include "data/streams/CStreamFactoryBase.h"
#include "data/streams/IStreamManager.h"

#include <vector>

namespace vimo {

/// A stream manager that starts without factories.
class CStreamManager final : public CStreamFactoryBase, public IStreamManager {
public:
    void addStreamFactory(IStreamFactory* factory) override;
    void removeStreamFactory(IStreamFactory* factory) override;

    P<IInStream> tryOpenInStream(const IURI* uri, int shareMode) override;
    P<IResetableInStream> tryOpenResetableInStream(const IURI* uri, int shareMode) override;
    P<ISeekableInStream> tryOpenSeekableInStream(const IURI* uri, int shareMode) override;
    P<IOutStream> tryOpenOutStream(const IURI* uri, int shareMode, int openMode, bool deleteOnClose) override;
    P<IResetableOutStream> tryOpenResetableOutStream(const IURI* uri, int shareMode, int openMode,
                                                     bool deleteOnClose) override;
    P<ISeekableOutStream> tryOpenSeekableOutStream(const IURI* uri, int shareMode, int openMode,
                                                   bool deleteOnClose) override;
    P<IIOStream> tryOpenIOStream(const IURI* uri, int shareMode, int openMode, bool deleteOnClose) override;
    P<IResetableIOStream> tryOpenResetableIOStream(const IURI* uri, int shareMode, int openMode,
                                                   bool deleteOnClose) override;
    P<ISeekableIOStream> tryOpenSeekableIOStream(const IURI* uri, int shareMode, int openMode,
                                                 bool deleteOnClose) override;

private:
    // Defined in the .cpp file, which therefore has to hold every use of it.
    template <class Stream, class... Args>
    P<Stream> askFactories(P<Stream> (IStreamFactory::*tryOpen)(Args...), Args... args);

    // Guards `m_factories`. It is held while factories run, so the same thread must be able to
    // take it again when a factory calls back.
    CMutex m_mutex;
    // In the order of asking. An entry keeps its factory alive, and a factory added twice has two
    // entries.
    std::vector<P<IStreamFactory>> m_factories;
};

} // namespace vimo
