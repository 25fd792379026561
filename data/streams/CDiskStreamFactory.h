#pragma once

#include "data/streams/CStreamFactoryBase.h"

namespace vimo::win32 {

/// Serves the URIs that have the scheme "file" or none. All of its streams are seekable.
class CDiskStreamFactory : public CStreamFactoryBase {
public:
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
};

} // namespace vimo::win32
