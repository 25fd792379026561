#include "data/streams/CDiskStreamFactory.h"

#include "data/streams/OneWayDiskStreams.h"
#include "data/uri/IPathes.h"

namespace vimo::win32 {

P<IInStream> CDiskStreamFactory::tryOpenInStream(const IURI* uri, int shareMode) {
    return tryOpenSeekableInStream(uri, shareMode);
}

P<IResetableInStream> CDiskStreamFactory::tryOpenResetableInStream(const IURI* uri, int shareMode) {
    return tryOpenSeekableInStream(uri, shareMode);
}

P<ISeekableInStream> CDiskStreamFactory::tryOpenSeekableInStream(const IURI* uri, int shareMode) {
    return isFileURI(uri) ? make<CDiskInStream>(uri, shareMode) : nullptr;
}

P<IOutStream> CDiskStreamFactory::tryOpenOutStream(const IURI* uri, int shareMode, int openMode, bool deleteOnClose) {
    return tryOpenSeekableOutStream(uri, shareMode, openMode, deleteOnClose);
}

P<IResetableOutStream> CDiskStreamFactory::tryOpenResetableOutStream(const IURI* uri, int shareMode, int openMode,
                                                                     bool deleteOnClose) {
    return tryOpenSeekableOutStream(uri, shareMode, openMode, deleteOnClose);
}

P<ISeekableOutStream> CDiskStreamFactory::tryOpenSeekableOutStream(const IURI* uri, int shareMode, int openMode,
                                                                   bool deleteOnClose) {
    return isFileURI(uri) ? make<CDiskOutStream>(uri, shareMode, openMode, deleteOnClose) : nullptr;
}

P<IIOStream> CDiskStreamFactory::tryOpenIOStream(const IURI* uri, int shareMode, int openMode, bool deleteOnClose) {
    return tryOpenSeekableIOStream(uri, shareMode, openMode, deleteOnClose);
}

P<IResetableIOStream> CDiskStreamFactory::tryOpenResetableIOStream(const IURI* uri, int shareMode, int openMode,
                                                                   bool deleteOnClose) {
    return tryOpenSeekableIOStream(uri, shareMode, openMode, deleteOnClose);
}

P<ISeekableIOStream> CDiskStreamFactory::tryOpenSeekableIOStream(const IURI* uri, int shareMode, int openMode,
                                                                 bool deleteOnClose) {
    return isFileURI(uri) ? make<CDiskIOStream>(uri, shareMode, openMode, FileAccess::ReadWrite, deleteOnClose)
                          : nullptr;
}

} // namespace vimo::win32
