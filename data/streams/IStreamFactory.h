#pragma once

#include "data/streams/IStream.h"

namespace vimo {

/// What others may do with a file while a stream has it open.
enum class ShareMode {
    None = 0,
    Read = 1,
    ReadWrite = 2, ///< They may delete it, too.
};

enum class OpenMode {
    OpenExisting = 1,
    CreateAlways = 2, ///< Truncates a file that exists.
    OpenAlways = 3,   ///< Keeps a file that exists, and creates one that does not.
};

/// Opens the resource that a URI names as one of nine kinds of stream. Input streams need an existing resource.
///
/// For a URI that this factory does not serve, `tryOpen...` gives null and `open...` throws `CFileNotFoundError`. Both
/// throw when the factory serves the URI and the resource cannot be opened.
class IStreamFactory : public virtual IBase {
public:
    virtual P<IInStream> tryOpenInStream(const IURI* uri, ShareMode shareMode) = 0;
    virtual P<IInStream> openInStream(const IURI* uri, ShareMode shareMode) = 0;

    virtual P<IResetableInStream> tryOpenResetableInStream(const IURI* uri, ShareMode shareMode) = 0;
    virtual P<IResetableInStream> openResetableInStream(const IURI* uri, ShareMode shareMode) = 0;

    virtual P<ISeekableInStream> tryOpenSeekableInStream(const IURI* uri, ShareMode shareMode) = 0;
    virtual P<ISeekableInStream> openSeekableInStream(const IURI* uri, ShareMode shareMode) = 0;

    virtual P<IOutStream> tryOpenOutStream(const IURI* uri, ShareMode shareMode, OpenMode openMode,
                                           bool deleteOnClose) = 0;
    virtual P<IOutStream> openOutStream(const IURI* uri, ShareMode shareMode, OpenMode openMode,
                                        bool deleteOnClose) = 0;

    virtual P<IResetableOutStream> tryOpenResetableOutStream(const IURI* uri, ShareMode shareMode, OpenMode openMode,
                                                             bool deleteOnClose) = 0;
    virtual P<IResetableOutStream> openResetableOutStream(const IURI* uri, ShareMode shareMode, OpenMode openMode,
                                                          bool deleteOnClose) = 0;

    virtual P<ISeekableOutStream> tryOpenSeekableOutStream(const IURI* uri, ShareMode shareMode, OpenMode openMode,
                                                           bool deleteOnClose) = 0;
    virtual P<ISeekableOutStream> openSeekableOutStream(const IURI* uri, ShareMode shareMode, OpenMode openMode,
                                                        bool deleteOnClose) = 0;

    virtual P<IIOStream> tryOpenIOStream(const IURI* uri, ShareMode shareMode, OpenMode openMode,
                                         bool deleteOnClose) = 0;
    virtual P<IIOStream> openIOStream(const IURI* uri, ShareMode shareMode, OpenMode openMode, bool deleteOnClose) = 0;

    virtual P<IResetableIOStream> tryOpenResetableIOStream(const IURI* uri, ShareMode shareMode, OpenMode openMode,
                                                           bool deleteOnClose) = 0;
    virtual P<IResetableIOStream> openResetableIOStream(const IURI* uri, ShareMode shareMode, OpenMode openMode,
                                                        bool deleteOnClose) = 0;

    virtual P<ISeekableIOStream> tryOpenSeekableIOStream(const IURI* uri, ShareMode shareMode, OpenMode openMode,
                                                         bool deleteOnClose) = 0;
    virtual P<ISeekableIOStream> openSeekableIOStream(const IURI* uri, ShareMode shareMode, OpenMode openMode,
                                                      bool deleteOnClose) = 0;
};

} // namespace vimo
