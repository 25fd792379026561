#include "data/streams/CStreamFactoryBase.h"

#include "core/errors/URIErrors.h"

namespace vimo {
namespace {

template <class Stream>
P<Stream> require(P<Stream> stream, const IURI* uri) {
    if (!stream)
        throw CFileNotFoundError(uri);
    return stream;
}

} // namespace

P<IInStream> CStreamFactoryBase::openInStream(const IURI* uri, int shareMode) {
    return require(tryOpenInStream(uri, shareMode), uri);
}

P<IResetableInStream> CStreamFactoryBase::openResetableInStream(const IURI* uri, int shareMode) {
    return require(tryOpenResetableInStream(uri, shareMode), uri);
}

P<ISeekableInStream> CStreamFactoryBase::openSeekableInStream(const IURI* uri, int shareMode) {
    return require(tryOpenSeekableInStream(uri, shareMode), uri);
}

P<IOutStream> CStreamFactoryBase::openOutStream(const IURI* uri, int shareMode, int openMode, bool deleteOnClose) {
    return require(tryOpenOutStream(uri, shareMode, openMode, deleteOnClose), uri);
}

P<IResetableOutStream> CStreamFactoryBase::openResetableOutStream(const IURI* uri, int shareMode, int openMode,
                                                                  bool deleteOnClose) {
    return require(tryOpenResetableOutStream(uri, shareMode, openMode, deleteOnClose), uri);
}

P<ISeekableOutStream> CStreamFactoryBase::openSeekableOutStream(const IURI* uri, int shareMode, int openMode,
                                                                bool deleteOnClose) {
    return require(tryOpenSeekableOutStream(uri, shareMode, openMode, deleteOnClose), uri);
}

P<IIOStream> CStreamFactoryBase::openIOStream(const IURI* uri, int shareMode, int openMode, bool deleteOnClose) {
    return require(tryOpenIOStream(uri, shareMode, openMode, deleteOnClose), uri);
}

P<IResetableIOStream> CStreamFactoryBase::openResetableIOStream(const IURI* uri, int shareMode, int openMode,
                                                                bool deleteOnClose) {
    return require(tryOpenResetableIOStream(uri, shareMode, openMode, deleteOnClose), uri);
}

P<ISeekableIOStream> CStreamFactoryBase::openSeekableIOStream(const IURI* uri, int shareMode, int openMode,
                                                              bool deleteOnClose) {
    return require(tryOpenSeekableIOStream(uri, shareMode, openMode, deleteOnClose), uri);
}

} // namespace vimo
