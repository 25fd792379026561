/*
 * Implements the stream manager as an ordered list of factories behind one mutex. Each
 * `tryOpen...` hands the matching `IStreamFactory` member to `askFactories`, which tries the
 * factories in the order they were added and returns the first stream it gets. The throwing
 * `open...` calls come from `CStreamFactoryBase`, which puts an error in place of null.
 */
#include "data/streams/CStreamManager.h"

#include "core/containers/Registrations.h"

#include <algorithm>

namespace vimo {

// The new entry goes to the end, so a factory added earlier wins when two of them serve the same
// URI.
void CStreamManager::addStreamFactory(IStreamFactory* factory) {
    const CScopedLock lock(m_mutex);
    m_factories.emplace_back(factory);
}

void CStreamManager::removeStreamFactory(IStreamFactory* factory) {
    // Declared before the lock, so it is destroyed after the lock is released. If this was the
    // last reference, the factory's destructor runs without the mutex held.
    P<IStreamFactory> removed;
    const CScopedLock lock(m_mutex);
    removed = takeRegistration(m_factories, factory);
}

// `Args` is deduced both from the member pointer and from the values, and the two must agree
// exactly. The call through the pointer is virtual, so each factory's own override runs.
template <class Stream, class... Args>
P<Stream> CStreamManager::askFactories(P<Stream> (IStreamFactory::*tryOpen)(Args...), Args... args) {
    // Held until a stream is found or the list ends, so a slow open keeps other threads waiting
    // here.
    const CScopedLock lock(m_mutex);
    // By index and with a reference of its own, since the lock lets a factory change the list while it is asked.
    for (std::size_t i = 0; i < m_factories.size(); ++i) { // NOLINT(modernize-loop-convert): the list may change
        const P<IStreamFactory> factory = m_factories[i];
        // Null moves on to the next factory, while an exception ends the search. With three
        // factories, if the first gives null and the second a stream, the third is not asked.
        if (P<Stream> stream = (*factory.*tryOpen)(args...))
            return stream;
    }
    return nullptr;
}

// Asks for exactly this kind of stream; no other `tryOpen...` is tried in its place when all
// factories give null.
P<IInStream> CStreamManager::tryOpenInStream(const IURI* uri, int shareMode) {
    return askFactories(&IStreamFactory::tryOpenInStream, uri, shareMode);
}

P<IResetableInStream> CStreamManager::tryOpenResetableInStream(const IURI* uri, int shareMode) {
    return askFactories(&IStreamFactory::tryOpenResetableInStream, uri, shareMode);
}

P<ISeekableInStream> CStreamManager::tryOpenSeekableInStream(const IURI* uri, int shareMode) {
    return askFactories(&IStreamFactory::tryOpenSeekableInStream, uri, shareMode);
}

// The modes are passed on unchecked, so judging their values is left to the factory that serves
// the URI.
P<IOutStream> CStreamManager::tryOpenOutStream(const IURI* uri, int shareMode, int openMode, bool deleteOnClose) {
    return askFactories(&IStreamFactory::tryOpenOutStream, uri, shareMode, openMode, deleteOnClose);
}

P<IResetableOutStream> CStreamManager::tryOpenResetableOutStream(const IURI* uri, int shareMode, int openMode,
                                                                 bool deleteOnClose) {
    return askFactories(&IStreamFactory::tryOpenResetableOutStream, uri, shareMode, openMode, deleteOnClose);
}

P<ISeekableOutStream> CStreamManager::tryOpenSeekableOutStream(const IURI* uri, int shareMode, int openMode,
                                                               bool deleteOnClose) {
    return askFactories(&IStreamFactory::tryOpenSeekableOutStream, uri, shareMode, openMode, deleteOnClose);
}

P<IIOStream> CStreamManager::tryOpenIOStream(const IURI* uri, int shareMode, int openMode, bool deleteOnClose) {
    return askFactories(&IStreamFactory::tryOpenIOStream, uri, shareMode, openMode, deleteOnClose);
}

P<IResetableIOStream> CStreamManager::tryOpenResetableIOStream(const IURI* uri, int shareMode, int openMode,
                                                               bool deleteOnClose) {
    return askFactories(&IStreamFactory::tryOpenResetableIOStream, uri, shareMode, openMode, deleteOnClose);
}

P<ISeekableIOStream> CStreamManager::tryOpenSeekableIOStream(const IURI* uri, int shareMode, int openMode,
                                                             bool deleteOnClose) {
    return askFactories(&IStreamFactory::tryOpenSeekableIOStream, uri, shareMode, openMode, deleteOnClose);
}

} // namespace vimo
