#pragma once

#include "core/object/CObject.h"
#include "core/object/GlobalObject.h"
#include "strings/encodings/ICharEncoding.h"

namespace vimo {

/// The operations of an encoding, written once over a codec that knows a single character. The definitions, and what
/// a codec offers, are in TCharEncodingImpl.h, which only the encodings' own source files include.
template <class Codec>
class TCharEncoding : public CObject, public ICharEncoding {
public:
    std::uint32_t getTag() const override;
    const char* getName() const override;
    int getMaxCharSize() const override;
    int encode(std::uint32_t codePoint, std::uint8_t* buffer, int bufferLength, int offset) const override;
    int getEncodedSize(std::uint32_t codePoint) const override;
    int getCharSizeAt(const void* data, int length, int offset) const override;
    int countChars(const void* data, int length, int offset) const override;
    int getTerminatedLength(const void* data) const override;
    int getOffsetOfChar(const void* data, int length, int n) const override;
    int findValidChar(const void* data, int length, int offset) const override;
    int decodeAt(std::uint32_t* codePoint, const void* data, int length, int offset) const override;
    int decodeNextValid(std::uint32_t* codePoint, const void* data, int length, int offset) const override;
    bool canDecodeBackward() const override;
    int getPreviousCharOffset(const void* data, int length, int offset) const override;
    int decodeBefore(std::uint32_t* codePoint, const void* data, int length, int offset) const override;
    int decodePreviousValid(std::uint32_t* codePoint, const void* data, int length, int offset) const override;
    int decodeForward(std::uint32_t* codePoints, int max, int* count, const void* data, int length, int offset,
                      int* offsets) const override;
    int decodeBackward(std::uint32_t* codePoints, int max, int* count, const void* data, int length, int offset,
                       int* offsets) const override;
};

} // namespace vimo
