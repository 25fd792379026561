/*
 * Shorthands that look up the singleton on each call and use its throwing `open...`, so callers
 * need no null check.
 */
#include "data/streams/IStreamManager.h"

namespace vimo {

P<IInStream> openInStream(const IURI* uri, int shareMode) {
    return getGlobalObject<IStreamManager>()->openInStream(uri, shareMode);
}

P<IOutStream> openOutStream(const IURI* uri, int shareMode, int openMode, bool deleteOnClose) {
    return getGlobalObject<IStreamManager>()->openOutStream(uri, shareMode, openMode, deleteOnClose);
}

} // namespace vimo
