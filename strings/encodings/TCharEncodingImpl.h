#pragma once

#include "core/errors/CException.h"
#include "strings/encodings/TCharEncoding.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace vimo {

/// The base of the codecs. Each operation of an encoding makes one codec and calls it inline for every character.
/// A codec adds:
///
///     kTag, kName
///     int decode(std::uint32_t& codePoint, const std::uint8_t* bytes, int available)  // 0 if invalid or cut off
///     int encode(std::uint32_t codePoint, std::uint8_t* bytes)                        // 0 if it cannot be encoded
///
/// Both answer the character's size. `decode` has at least one unit available, `encode` room for `kBufferSize` bytes.
template <class UnitType, int MaxUnits>
struct TCodec {
    using Unit = UnitType;

    static constexpr int kUnitSize = sizeof(Unit);
    static constexpr int kMaxCharSize = MaxUnits * kUnitSize;
    static constexpr int kBufferSize = kMaxCharSize;

    /// Every whole unit is a valid character.
    static constexpr bool kFixedWidth = MaxUnits == 1;

    /// Whether a walk backward from inside a character finds that character.
    static constexpr bool kFindsSplitChar = false;

    /// Text comes from files and foreign buffers, so units need not be aligned.
    static Unit loadUnit(const std::uint8_t* bytes) {
        Unit unit;
        std::memcpy(&unit, bytes, sizeof unit);
        return unit;
    }

    static int storeUnit(std::uint32_t value, std::uint8_t* bytes) {
        const auto unit = static_cast<Unit>(value);
        std::memcpy(bytes, &unit, sizeof unit);
        return kUnitSize;
    }
};

/// Walks one buffer with a codec. It holds the bounds checks, so that no codec has to.
template <class Codec>
class TCodecReader {
public:
    TCodecReader(const void* data, int length) : m_bytes(static_cast<const std::uint8_t*>(data)), m_length(length) {}

    /// The size of the valid character that starts at `start` and lies before `end`, or 0.
    int decodeWithin(std::uint32_t& codePoint, int start, int end) const {
        return start >= 0 && end - start >= Codec::kUnitSize ? m_codec.decode(codePoint, m_bytes + start, end - start)
                                                             : 0;
    }

    /// Moves `offset` to the next valid character and answers its size; 0 if there is none.
    int findNext(std::uint32_t& codePoint, int& offset) const {
        for (; offset >= 0 && m_length - offset >= Codec::kUnitSize; offset += Codec::kUnitSize) {
            if (const int size = m_codec.decode(codePoint, m_bytes + offset, m_length - offset)) [[likely]]
                return size;
        }
        return 0;
    }

    /// The offset behind the next valid character, or -1.
    int decodeNext(std::uint32_t& codePoint, int offset) const {
        const int size = findNext(codePoint, offset);
        return size ? offset + size : -1;
    }

    /// The start of the last valid character before `offset`, or -1.
    int decodePrevious(std::uint32_t& codePoint, int offset) const {
        const int boundary = unitBoundary(offset);
        const int end = Codec::kFindsSplitChar ? m_length : boundary;
        for (int start = boundary - Codec::kUnitSize; start >= 0; start -= Codec::kUnitSize) {
            if (decodeWithin(codePoint, start, end))
                return start;
        }
        return -1;
    }

    /// The end of the last whole unit before `offset`; 0 for an offset outside the buffer.
    int unitBoundary(int offset) const {
        return offset >= 0 && offset <= m_length ? offset - offset % Codec::kUnitSize : 0;
    }

private:
    const Codec m_codec{};
    const std::uint8_t* const m_bytes;
    const int m_length;
};

template <class Codec>
std::uint32_t TCharEncoding<Codec>::getTag() const {
    return Codec::kTag;
}

template <class Codec>
const char* TCharEncoding<Codec>::getName() const {
    return Codec::kName;
}

template <class Codec>
int TCharEncoding<Codec>::getMaxCharSize() const {
    return Codec::kMaxCharSize;
}

template <class Codec>
int TCharEncoding<Codec>::encode(std::uint32_t codePoint, std::uint8_t* buffer, int bufferLength, int offset) const {
    if (offset < 0 || offset >= bufferLength)
        return offset;
    const int room = bufferLength - offset;
    if (room >= Codec::kBufferSize) [[likely]]
        return offset + Codec::encode(codePoint, buffer + offset);

    std::uint8_t scratch[Codec::kBufferSize];
    const int size = Codec::encode(codePoint, scratch);
    if (size > room)
        return offset;
    std::copy_n(scratch, size, buffer + offset);
    return offset + size;
}

template <class Codec>
int TCharEncoding<Codec>::getEncodedSize(std::uint32_t codePoint) const {
    std::uint8_t scratch[Codec::kBufferSize];
    return Codec::encode(codePoint, scratch);
}

template <class Codec>
int TCharEncoding<Codec>::getCharSizeAt(const void* data, int length, int offset) const {
    std::uint32_t codePoint;
    const int size = TCodecReader<Codec>(data, length).decodeWithin(codePoint, offset, length);
    return size ? size : -1;
}

template <class Codec>
int TCharEncoding<Codec>::countChars(const void* data, int length, int offset) const {
    if constexpr (Codec::kFixedWidth) {
        return offset >= 0 && offset < length ? (length - offset) / Codec::kUnitSize : 0;
    } else {
        const TCodecReader<Codec> reader(data, length);
        int count = 0;
        // NOLINTNEXTLINE(bugprone-infinite-loop): each round declares `size` anew, and `offset` moves on
        for (std::uint32_t codePoint; const int size = reader.findNext(codePoint, offset); offset += size)
            ++count;
        return count;
    }
}

template <class Codec>
int TCharEncoding<Codec>::getTerminatedLength(const void* data) const {
    std::size_t length = 0;
    if constexpr (Codec::kUnitSize == 1) {
        length = std::strlen(static_cast<const char*>(data));
    } else {
        while (Codec::loadUnit(static_cast<const std::uint8_t*>(data) + length) != 0)
            length += Codec::kUnitSize;
    }
    if (length > std::numeric_limits<int>::max())
        throw COutOfmemoryException();
    return static_cast<int>(length);
}

template <class Codec>
int TCharEncoding<Codec>::getOffsetOfChar(const void* data, int length, int n) const {
    if (n < 0 || n > length / Codec::kUnitSize)
        return -1;
    if constexpr (Codec::kFixedWidth) {
        return n * Codec::kUnitSize;
    } else {
        const TCodecReader<Codec> reader(data, length);
        int offset = 0;
        for (std::uint32_t codePoint; n > 0 && offset != -1; --n)
            offset = reader.decodeNext(codePoint, offset);
        return offset;
    }
}

template <class Codec>
int TCharEncoding<Codec>::findValidChar(const void* data, int length, int offset) const {
    std::uint32_t codePoint;
    return TCodecReader<Codec>(data, length).findNext(codePoint, offset) ? offset : -1;
}

template <class Codec>
int TCharEncoding<Codec>::decodeAt(std::uint32_t* codePoint, const void* data, int length, int offset) const {
    const int size = TCodecReader<Codec>(data, length).decodeWithin(*codePoint, offset, length);
    return size ? offset + size : -1;
}

template <class Codec>
int TCharEncoding<Codec>::decodeNextValid(std::uint32_t* codePoint, const void* data, int length, int offset) const {
    return TCodecReader<Codec>(data, length).decodeNext(*codePoint, offset);
}

template <class Codec>
bool TCharEncoding<Codec>::canDecodeBackward() const {
    return true;
}

template <class Codec>
int TCharEncoding<Codec>::getPreviousCharOffset(const void* data, int length, int offset) const {
    for (int end = TCodecReader<Codec>(data, length).unitBoundary(offset); end > 0; end -= Codec::kUnitSize) {
        std::uint32_t codePoint;
        if (const int start = decodeBefore(&codePoint, data, length, end); start != -1)
            return start;
    }
    return -1;
}

template <class Codec>
int TCharEncoding<Codec>::decodeBefore(std::uint32_t* codePoint, const void* data, int length, int offset) const {
    const TCodecReader<Codec> reader(data, length);
    if (reader.unitBoundary(offset) != offset)
        return -1;
    for (int size = Codec::kUnitSize; size <= Codec::kMaxCharSize; size += Codec::kUnitSize) {
        if (std::uint32_t decoded = 0; reader.decodeWithin(decoded, offset - size, offset) == size) {
            *codePoint = decoded;
            return offset - size;
        }
    }
    return -1;
}

template <class Codec>
int TCharEncoding<Codec>::decodePreviousValid(std::uint32_t* codePoint, const void* data, int length,
                                              int offset) const {
    return TCodecReader<Codec>(data, length).decodePrevious(*codePoint, offset);
}

template <class Codec>
int TCharEncoding<Codec>::decodeForward(std::uint32_t* codePoints, int max, int* count, const void* data, int length,
                                        int offset, int* offsets) const {
    const TCodecReader<Codec> reader(data, length);
    int decoded = 0;
    for (; decoded < max; ++decoded) {
        if (offsets)
            offsets[decoded] = offset;
        const int next = reader.decodeNext(codePoints[decoded], offset);
        if (next == -1)
            break;
        offset = next;
    }
    *count = decoded;
    return offset;
}

template <class Codec>
int TCharEncoding<Codec>::decodeBackward(std::uint32_t* codePoints, int max, int* count, const void* data, int length,
                                         int offset, int* offsets) const {
    const TCodecReader<Codec> reader(data, length);
    int decoded = 0;
    for (; decoded < max; ++decoded) {
        const int start = reader.decodePrevious(codePoints[decoded], offset);
        if (start == -1)
            break;
        if (offsets)
            offsets[decoded] = start;
        offset = start;
    }
    *count = decoded;
    return offset;
}

} // namespace vimo
