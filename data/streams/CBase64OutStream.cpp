#include "data/streams/CBase64OutStream.h"

#include "data/streams/PooledStream.h"
#include "strings/Base64Digits.h"

namespace vimo {

CBase64OutStream::CBase64OutStream(P<IOutStream> target, P<IMemoryManager> pool)
    : TStreamWrapper(std::move(target)), m_pool(poolOrPrivate(std::move(pool))),
      m_collected(makePooledStream(*m_pool)) {}

CBase64OutStream::~CBase64OutStream() {
    try {
        flush();
    } catch (...) {
        // The target may be closed or full by now, and nobody is left to tell.
    }
}

void CBase64OutStream::flush() {
    const P<IMemoryBlock> bytes = m_collected->getMemoryBlock();
    const int length = base64::countDigits(bytes->getSize());
    const P<IMemoryBlock> text = m_pool->getBlock(length + 1);
    base64::writeDigits(bytes->getData(), bytes->getSize(), reinterpret_cast<char*>(text->getData()));
    text->getData()[length] = 0;

    inner().write(text->getData(), text->getSize());
    inner().flush();
}

} // namespace vimo
