#pragma once

#include "core/object/IBase.h"

#include <cstdint>

namespace vimo {

/// The tag whose four bytes in memory are the four letters.
constexpr std::uint32_t makeEncodingTag(const char (&letters)[5]) {
    return static_cast<std::uint32_t>(letters[0] | letters[1] << 8 | letters[2] << 16 | letters[3] << 24);
}

inline constexpr std::uint32_t kCodePageTag = makeEncodingTag("CDPG");
inline constexpr std::uint32_t kUTF8Tag = makeEncodingTag("UTF8");
inline constexpr std::uint32_t kUTF16Tag = makeEncodingTag("UF16");
inline constexpr std::uint32_t kUTF32Tag = makeEncodingTag("UF32");
inline constexpr std::uint32_t kLatin1Tag = makeEncodingTag("LAT1");

/// Turns bytes into Unicode code points and back. Encodings are immutable singletons that any thread may use.
///
/// `length` is the size of `data` in bytes, and offsets count bytes from `data`. Invalid or cut-off bytes are no
/// error: they are skipped, or answered with -1, as is an offset outside the buffer. An operation that answers -1
/// leaves `*codePoint` alone.
class ICharEncoding : public virtual IBase {
public:
    virtual std::uint32_t getTag() const = 0;
    virtual const char* getName() const = 0;

    /// The most bytes that one character can take.
    virtual int getMaxCharSize() const = 0;

    /// Writes a character at `offset` and returns the offset behind it; `offset` itself if the character cannot be
    /// encoded or does not fit.
    virtual int encode(std::uint32_t codePoint, std::uint8_t* buffer, int bufferLength, int offset) const = 0;

    /// 0 for a character that cannot be encoded.
    virtual int getEncodedSize(std::uint32_t codePoint) const = 0;

    /// The size of the valid character that starts at `offset`, or -1.
    virtual int getCharSizeAt(const void* data, int length, int offset) const = 0;

    /// The number of valid characters from `offset` to the end.
    virtual int countChars(const void* data, int length, int offset) const = 0;

    /// The number of bytes before the terminating zero unit.
    virtual int getTerminatedLength(const void* data) const = 0;

    /// The offset behind the first `n` valid characters; -1 if there are fewer.
    virtual int getOffsetOfChar(const void* data, int length, int n) const = 0;

    /// The first offset at or after `offset` where a valid character starts, or -1.
    virtual int findValidChar(const void* data, int length, int offset) const = 0;

    /// Decodes the character at `offset` and returns the offset behind it, or -1.
    virtual int decodeAt(std::uint32_t* codePoint, const void* data, int length, int offset) const = 0;

    /// Decodes the first valid character at or after `offset` and returns the offset behind it, or -1.
    virtual int decodeNextValid(std::uint32_t* codePoint, const void* data, int length, int offset) const = 0;

    /// If false, the four operations that walk backward throw `CMethodNotImplementedError`.
    virtual bool canDecodeBackward() const = 0;

    /// The start of the character before `offset`, or -1.
    virtual int getPreviousCharOffset(const void* data, int length, int offset) const = 0;

    /// Decodes the character that ends exactly at `offset` and returns its start, or -1.
    virtual int decodeBefore(std::uint32_t* codePoint, const void* data, int length, int offset) const = 0;

    /// Decodes the last valid character that starts before `offset` and returns its start, or -1.
    virtual int decodePreviousValid(std::uint32_t* codePoint, const void* data, int length, int offset) const = 0;

    /// Decodes up to `max` valid characters and returns the offset behind the last, `offset` if there was none.
    /// `offsets` (may be null) receives where the search for each character began, also for one that found nothing.
    virtual int decodeForward(std::uint32_t* codePoints, int max, int* count, const void* data, int length, int offset,
                              int* offsets) const = 0;

    /// Decodes up to `max` valid characters before `offset`, the nearest first, and returns the start of the last one
    /// decoded, `offset` if there was none. `offsets` (may be null) receives the start of each.
    virtual int decodeBackward(std::uint32_t* codePoints, int max, int* count, const void* data, int length, int offset,
                               int* offsets) const = 0;
};

} // namespace vimo
