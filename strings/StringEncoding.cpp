/*
 * Creates strings in each supported encoding, converts between encodings and hands out the shared
 * null and empty strings. The creating functions go through `makeOrNull`, so a null pointer gives
 * the null string of the requested encoding instead of an error. The conversions go through
 * `convert`, which builds a new string only when the encoding tag differs.
 */
#include "strings/StringEncoding.h"

#include "core/object/GlobalObject.h"
#include "strings/EncodedStrings.h"
#include "strings/encodings/CUTF8CharEncoding.h"
#include "strings/encodings/CodePoints.h"

#include <cwchar>
#include <memory>

namespace vimo {
namespace {

using NullGetter = String (*)();

// The getter is passed as a function, so the null string is fetched only when `data` is null.
template <class Class, class Data, class... Args>
String makeOrNull(NullGetter getNull, const Data* data, Args... args) {
    return data ? String(P<IString>(make<Class>(data, args...))) : getNull();
}

template <class Class, class Unit>
String adopt(NullGetter getNull, Unit* buffer) {
    // Frees the buffer if creating the string throws. Once the string exists it owns the buffer,
    // and `release` prevents a second deletion. The buffer must therefore come from `new[]`.
    std::unique_ptr<Unit[]> untilAdopted(buffer);
    const String string = makeOrNull<Class>(getNull, buffer, -1, -1, BufferMode::Adopt);
    untilAdopted.release();
    return string;
}

template <class Class>
String convert(const String& string, std::uint32_t tag, NullGetter getNull) {
    // A string already in the target encoding, null or not, skips conversion and only has its
    // termination seen to.
    if (string->hasEncodingTag(tag))
        return string.toTerminated();
    // Nullness survives the conversion: a null string becomes the target's null string, not an
    // empty one.
    return string->isNull() ? getNull() : String(P<IString>(make<Class>(string.get())));
}

String toWCharStringUpToZero(const String& string) {
    if (string->isNull())
        return getNullWCharString();
    const String utf16 = toUTF16String(string);
    const auto* units = static_cast<const wchar_t*>(utf16->getData());
    // Cuts the text at its first zero. The byte length divided by the unit size bounds the search:
    // 10 bytes of two-byte units allow 5 steps. `utf16` must stay alive until the units have been
    // copied.
    return makeWCharString(units, static_cast<int>(wcsnlen(units, utf16->getByteLength() / sizeof(wchar_t))));
}

} // namespace

String makeCodePageString(const char* data, int byteLength) {
    return makeOrNull<CCPString>(getNullCPString, data, byteLength);
}

String makeLatin1String(const char* data, int length) {
    return makeOrNull<CLatin1String>(getNullLatin1String, data, length);
}

String makeUTF8String(const char* data, int byteLength) {
    return makeOrNull<CUTF8String>(getNullUTF8String, data, byteLength);
}

String makeUTF16String(const void* data, int byteLength) {
    return makeOrNull<CUTF16String>(getNullUTF16String, data, byteLength);
}

String makeUTF32String(const void* data, int charCount) {
    return makeOrNull<CUTF32String>(getNullUTF32String, static_cast<const unsigned int*>(data), charCount);
}

String makeWCharString(const wchar_t* data, int charCount) {
    return makeOrNull<CWCharString>(getNullWCharString, data, byteLengthOf<wchar_t>(charCount));
}

String makeWCharStringView(const wchar_t* data, int charCount) {
    // The string refers to the caller's characters, which must outlive it and stay unchanged.
    return makeOrNull<CWCharString>(getNullWCharString, data, byteLengthOf<wchar_t>(charCount), -1, BufferMode::Refer);
}

String adoptCodePageString(char* buffer) {
    return adopt<CCPString>(getNullCPString, buffer);
}

String adoptWCharString(wchar_t* buffer) {
    return adopt<CWCharString>(getNullWCharString, buffer);
}

String makeWCharStringFromUTF16(const void* data, int byteLength) {
    return toWCharStringUpToZero(makeUTF16String(data, byteLength));
}

String makeWCharStringFromUTF8(const char* data, int byteLength) {
    return toWCharStringUpToZero(makeUTF8String(data, byteLength));
}

String toCodePageString(const String& string) {
    return convert<CCPString>(string, kCodePageTag, getNullCPString);
}

String toLatin1String(const String& string) {
    return convert<CLatin1String>(string, kLatin1Tag, getNullLatin1String);
}

String toUTF8String(const String& string) {
    return convert<CUTF8String>(string, kUTF8Tag, getNullUTF8String);
}

String toUTF16String(const String& string) {
    return convert<CWCharString>(string, kUTF16Tag, getNullUTF16String);
}

String getNullCPString() {
    return getGlobalObject<IString, createNullCPString>();
}

String getNullUTF8String() {
    return getGlobalObject<IString, createNullUTF8String>();
}

String getNullUTF16String() {
    return getGlobalObject<IString, createNullUTF16String>();
}

String getNullWCharString() {
    return getGlobalObject<IString, createNullWCharString>();
}

String getNullUTF32String() {
    return getGlobalObject<IString, createNullUTF32String>();
}

String getNullLatin1String() {
    return getGlobalObject<IString, createNullLatin1String>();
}

String getEmptyString() {
    return getGlobalObject<IString, createEmptyString>();
}

// `length` must be the real byte count: zero or a negative number skips the loop and answers true.
// Zero bytes count as ordinary ASCII.
bool isWellFormedUTF8(const char* bytes, int length) {
    const P<CUTF8CharEncoding>& utf8 = getGlobalObject<CUTF8CharEncoding>();
    for (int offset = 0; offset < length;) {
        std::uint32_t codePoint = static_cast<std::uint8_t>(bytes[offset]);
        if (codePoint < 0x80) {
            ++offset;
            continue;
        }
        const int next = utf8->decodeAt(&codePoint, bytes, length, offset);
        // Comparing sizes rejects overlong forms: were C0 80 decoded to 0, it would span 2 bytes
        // where 1 is enough. Surrogates need their own test, since ED A0 80 has the proper length
        // for U+D800.
        if (next == -1 || next - offset != utf8->getEncodedSize(codePoint) || isSurrogate(codePoint))
            return false;
        offset = next;
    }
    return true;
}

} // namespace vimo
