/*
 * Holds the one copy loop behind both `copyTo` and `copyFrom`, so that a stream class gets them by
 * implementing only the primitive operations.
 */
#include "data/streams/IStream.h"

#include "core/errors/ObjectErrors.h"
#include "core/threading/ISignal.h"
#include "core/threading/IThread.h"

#include <memory>

namespace vimo {
namespace {

void copyRest(IInStream& source, IOutStream& target, void* buffer, int bufferSize, ISignal* cancel) {
    // With no room to read into, the loop would never get to the end.
    if (bufferSize < 1)
        throw CInvalidArgError(L"bufferSize");
    // Owns the buffer only if the caller gave none, and frees it even when a read or write throws.
    std::unique_ptr<char[]> ownBuffer;
    if (!buffer) {
        ownBuffer = std::make_unique_for_overwrite<char[]>(bufferSize);
        buffer = ownBuffer.get();
    }

    // `cancel` is looked at between pieces only, so a read in progress is not cut short.
    while (!source.isEndOfStream() && !(cancel && cancel->isSet())) {
        const int count = source.read(buffer, bufferSize);
        if (count < 0)
            throw CException(L"Input stream read error");
        // Nothing read, yet not at the end: give way to other threads and ask again. Otherwise
        // just `count` bytes are written: 10 bytes through a buffer of 4 go out as 4, 4 and 2.
        if (count == 0)
            getGlobalObject<IThreadManager>()->yield(true);
        else
            target.write(buffer, count);
    }
}

} // namespace

void IInStream::copyTo(IOutStream* target, void* buffer, int bufferSize, ISignal* cancel) {
    copyRest(*this, *target, buffer, bufferSize, cancel);
}

void IOutStream::copyFrom(IInStream* source, void* buffer, int bufferSize, ISignal* cancel) {
    copyRest(*source, *this, buffer, bufferSize, cancel);
}

} // namespace vimo
