#pragma once

#include "data/streams/IStream.h"

namespace vimo {

/// What others may do with a file while a stream has it open. The operations take these codes as plain numbers; any
/// other number is refused with `CInvalidArgError`.
namespace ShareMode {
enum : int {
    None = 0,
    Read = 1,
    ReadWrite = 2, ///< They may delete it, too.
};
} // namespace ShareMode

/// How an output stream meets the file that is there, or is not. Any other number, 0 among them, is refused with
/// `CInvalidArgError`.
namespace OpenMode {
enum : int {
    OpenExisting = 1,
    CreateAlways = 2, ///< Truncates a file that exists.
    OpenAlways = 3,   ///< Keeps a file that exists, and creates one that does not.
};
} // namespace OpenMode

/// Opens the resource that a URI names as one of nine kinds of stream. Input streams need an existing resource.
///
/// For a URI that this factory does not serve, `tryOpen...` gives null and `open...` throws `CFileNotFoundError`. Both
/// throw when the factory serves the URI and the resource cannot be opened.
class IStreamFactory : public virtual IBase {
public:
    virtual P<IInStream> tryOpenInStream(const IURI* uri, int shareMode) = 0;
    virtual P<IInStream> openInStream(const IURI* uri, int shareMode) = 0;

    virtual P<IResetableInStream> tryOpenResetableInStream(const IURI* uri, int shareMode) = 0;
    virtual P<IResetableInStream> openResetableInStream(const IURI* uri, int shareMode) = 0;

    virtual P<ISeekableInStream> tryOpenSeekableInStream(const IURI* uri, int shareMode) = 0;
    virtual P<ISeekableInStream> openSeekableInStream(const IURI* uri, int shareMode) = 0;

    virtual P<IOutStream> tryOpenOutStream(const IURI* uri, int shareMode, int openMode, bool deleteOnClose) = 0;
    virtual P<IOutStream> openOutStream(const IURI* uri, int shareMode, int openMode, bool deleteOnClose) = 0;

    virtual P<IResetableOutStream> tryOpenResetableOutStream(const IURI* uri, int shareMode, int openMode,
                                                             bool deleteOnClose) = 0;
    virtual P<IResetableOutStream> openResetableOutStream(const IURI* uri, int shareMode, int openMode,
                                                          bool deleteOnClose) = 0;

    virtual P<ISeekableOutStream> tryOpenSeekableOutStream(const IURI* uri, int shareMode, int openMode,
                                                           bool deleteOnClose) = 0;
    virtual P<ISeekableOutStream> openSeekableOutStream(const IURI* uri, int shareMode, int openMode,
                                                        bool deleteOnClose) = 0;

    virtual P<IIOStream> tryOpenIOStream(const IURI* uri, int shareMode, int openMode, bool deleteOnClose) = 0;
    virtual P<IIOStream> openIOStream(const IURI* uri, int shareMode, int openMode, bool deleteOnClose) = 0;

    virtual P<IResetableIOStream> tryOpenResetableIOStream(const IURI* uri, int shareMode, int openMode,
                                                           bool deleteOnClose) = 0;
    virtual P<IResetableIOStream> openResetableIOStream(const IURI* uri, int shareMode, int openMode,
                                                        bool deleteOnClose) = 0;

    virtual P<ISeekableIOStream> tryOpenSeekableIOStream(const IURI* uri, int shareMode, int openMode,
                                                         bool deleteOnClose) = 0;
    virtual P<ISeekableIOStream> openSeekableIOStream(const IURI* uri, int shareMode, int openMode,
                                                      bool deleteOnClose) = 0;
};

} // namespace vimo
