/*
 * Collects written bytes in a growing memory block and decodes that block on request. The wrapper
 * base keeps the memory stream alive, and `m_bytes` refers to the block behind it.
 */
#include "data/streams/CStringOutStream.h"

#include "core/memory/CMemoryBlock.h"
#include "data/streams/CMemoryIOStream.h"
#include "strings/StringEncoding.h"

namespace vimo {

namespace {

constexpr int kDefaultCapacity = 65535;

} // namespace

CStringOutStream::CStringOutStream(int initialCapacity)
    : CStringOutStream(
          make<CMemoryIOStream>(make<CMemoryBlock>(initialCapacity ? initialCapacity : kDefaultCapacity))) {}

// Takes the finished stream as a parameter so that the base and `m_bytes` are set from the same
// object.
CStringOutStream::CStringOutStream(const P<CMemoryIOStream>& buffer)
    : TStreamWrapper(buffer), m_bytes(*buffer->getMemoryBlock()) {
    // The block is created at its full capacity; without this, that capacity would count as
    // written content.
    buffer->clear();
}

String CStringOutStream::toString() const {
    return makeCodePageString(reinterpret_cast<const char*>(m_bytes.getData()), m_bytes.getSize());
}

} // namespace vimo
