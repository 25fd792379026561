#include "data/streams/CBase64InStream.h"

#include "data/streams/PooledStream.h"
#include "strings/Base64Digits.h"

namespace vimo {

namespace {

constexpr int kCopyBufferSize = 1024;
constexpr std::uint8_t kInvalidDigit = 0x80;

} // namespace

CBase64InStream::CBase64InStream(P<IInStream> source, P<IMemoryManager> pool)
    : TStreamWrapper(std::move(source)), m_pool(poolOrPrivate(std::move(pool))), m_decoded(makePooledStream(*m_pool)) {}

template <class Take>
int CBase64InStream::deliver(int count, Take take) {
    int done = 0;
    while (done < count && !isEndOfStream()) {
        if (m_decoded->isEndOfStream())
            decodeRest();
        const int taken = take(done, count - done);
        done += taken;
        m_delivered += taken;
    }
    return done;
}

int CBase64InStream::read(void* buffer, int count) {
    return deliver(
        count, [&](int done, int rest) { return m_decoded->read(static_cast<std::uint8_t*>(buffer) + done, rest); });
}

int CBase64InStream::skip(int count) {
    return deliver(count, [this](int, int rest) { return m_decoded->skip(rest); });
}

bool CBase64InStream::isEndOfStream() const {
    return inner().isEndOfStream() && m_decoded->isEndOfStream();
}

void CBase64InStream::decodeRest() {
    m_decoded->clear();
    const P<CMemoryIOStream> copy = makePooledStream(*m_pool);
    copy->copyFrom(&inner(), nullptr, kCopyBufferSize, nullptr);

    const P<IMemoryBlock> copied = copy->getMemoryBlock();
    std::string_view text(reinterpret_cast<const char*>(copied->getData()),
                          static_cast<std::size_t>(copied->getSize()));
    text = text.substr(0, text.find('\0'));

    const P<IMemoryBlock> decoded = m_decoded->getMemoryBlock();
    decoded->setSize(base64::countBytes(text));
    base64::readDigits(text, kInvalidDigit, decoded->getData());
}

} // namespace vimo
