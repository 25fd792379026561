/*
 * Turns a text into an input stream by copying its bytes into a memory block and reading from
 * that, so the caller's text may go away after construction.
 */
#include "data/streams/CStringInStream.h"

#include "core/errors/ObjectErrors.h"
#include "core/memory/CMemoryBlock.h"
#include "data/streams/CMemoryIOStream.h"

#include <utility>

namespace vimo {

namespace {

P<IInStream> streamOverCopy(const void* bytes, std::size_t size) {
    // Memory blocks take an `int` size, so anything above 2147483647 bytes is refused before the
    // cast could change it.
    if (!std::in_range<int>(size))
        throw CInvalidArgError(L"text", L"CStringInStream::CStringInStream");
    return make<CMemoryIOStream>(make<CMemoryBlock>(static_cast<int>(size), bytes));
}

} // namespace

CStringInStream::CStringInStream(std::string_view text) : TStreamWrapper(streamOverCopy(text.data(), text.size())) {}

CStringInStream::CStringInStream(std::wstring_view text)
    : TStreamWrapper(streamOverCopy(text.data(), text.size() * sizeof(wchar_t))) {}

} // namespace vimo
