#include "strings/encodings/CCPCharEncoding.h"

#include "core/errors/ObjectErrors.h"
#include "core/win32/SystemCalls.h"
#include "strings/encodings/CodePoints.h"
#include "strings/encodings/TCharEncodingImpl.h"

#include <array>
#include <climits>
#include <cstdlib>

namespace vimo {

namespace {

using ByteTable = std::array<wchar_t, 256>;

// The ANSI code page of a process never changes, so Windows is asked once for each byte.
const ByteTable& getByteTable() {
    static const ByteTable table = [] {
        ByteTable result;
        for (std::size_t byte = 0; byte < result.size(); ++byte)
            result[byte] = win32::ansiCharToWide(static_cast<char>(byte));
        return result;
    }();
    return table;
}

} // namespace

struct CPCodec : TCodec<std::uint8_t, 1> {
    static constexpr std::uint32_t kTag = kCodePageTag;
    static constexpr const char* kName = "CodePage";
    static constexpr int kBufferSize = MB_LEN_MAX;

    int decode(std::uint32_t& codePoint, const std::uint8_t* bytes, int) const {
        codePoint = table[*bytes];
        return kUnitSize;
    }

    static int encode(std::uint32_t codePoint, std::uint8_t* bytes) {
        // ASCII is the same in every locale.
        if (codePoint < 0x80) [[likely]]
            return storeUnit(codePoint, bytes);
        if (codePoint >= kFirstSupplementary)
            return 0;

        // A conversion that fails may still write.
        char converted[kBufferSize];
        const int size = std::max(std::wctomb(converted, static_cast<wchar_t>(codePoint)), 0);
        std::copy_n(converted, size, bytes);
        return size;
    }

    const ByteTable& table = getByteTable();
};

template class TCharEncoding<CPCodec>;

int CCPCharEncoding::getMaxCharSize() const {
    return static_cast<int>(MB_CUR_MAX);
}

int CCPCharEncoding::getPreviousCharOffset(const void*, int, int) const {
    throw CMethodNotImplementedError();
}

int CCPCharEncoding::decodeBefore(std::uint32_t*, const void*, int, int) const {
    throw CMethodNotImplementedError();
}

int CCPCharEncoding::decodePreviousValid(std::uint32_t*, const void*, int, int) const {
    throw CMethodNotImplementedError();
}

int CCPCharEncoding::decodeBackward(std::uint32_t*, int, int*, const void*, int, int, int*) const {
    throw CMethodNotImplementedError();
}

} // namespace vimo
