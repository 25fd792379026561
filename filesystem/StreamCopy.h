#pragma once

#include "data/streams/IStream.h"

#include <functional>

namespace vimo {

/// Copies the rest of a stream, and waits for one that has nothing to give yet. After each read `mayGoOn` gets the
/// number of bytes read; if it answers false these are not written, and the result is false.
bool copyStream(IInStream& source, IOutStream& target, int bufferSize, const std::function<bool(int)>& mayGoOn);

} // namespace vimo
