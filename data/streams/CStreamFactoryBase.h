#pragma once

#include "core/object/CObject.h"
#include "data/streams/IStreamFactory.h"

namespace vimo {

/// The half of a factory that is always the same: each `open...` is its `tryOpen...`, with an error in place of null.
class CStreamFactoryBase : public CObject, public virtual IStreamFactory {
public:
    P<IInStream> openInStream(const IURI* uri, int shareMode) final;
    P<IResetableInStream> openResetableInStream(const IURI* uri, int shareMode) final;
    P<ISeekableInStream> openSeekableInStream(const IURI* uri, int shareMode) final;
    P<IOutStream> openOutStream(const IURI* uri, int shareMode, int openMode, bool deleteOnClose) final;
    P<IResetableOutStream> openResetableOutStream(const IURI* uri, int shareMode, int openMode,
                                                  bool deleteOnClose) final;
    P<ISeekableOutStream> openSeekableOutStream(const IURI* uri, int shareMode, int openMode, bool deleteOnClose) final;
    P<IIOStream> openIOStream(const IURI* uri, int shareMode, int openMode, bool deleteOnClose) final;
    P<IResetableIOStream> openResetableIOStream(const IURI* uri, int shareMode, int openMode, bool deleteOnClose) final;
    P<ISeekableIOStream> openSeekableIOStream(const IURI* uri, int shareMode, int openMode, bool deleteOnClose) final;
};

} // namespace vimo
