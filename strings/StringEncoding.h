#pragma once

#include "strings/String.h"

namespace vimo {

/// Strings over a copy of raw text. A length of -1 means zero-terminated; null data gives the encoding's null string.
String makeCodePageString(const char* data, int byteLength = -1);
String makeLatin1String(const char* data, int length = -1);
String makeUTF8String(const char* data, int byteLength = -1);
String makeUTF16String(const void* data, int byteLength = -1);
String makeUTF32String(const void* data, int charCount = -1);
String makeWCharString(const wchar_t* data, int charCount = -1);

/// Refers to the caller's characters, which must outlive the string and its slices.
String makeWCharStringView(const wchar_t* data, int charCount = -1);

/// Take over a zero-terminated buffer that came from `new[]`, even when they throw.
String adoptCodePageString(char* buffer);
String adoptWCharString(wchar_t* buffer);

/// The text up to its first zero character, as a terminated `wchar_t` string.
String makeWCharStringFromUTF16(const void* data, int byteLength = -1);
String makeWCharStringFromUTF8(const char* data, int byteLength = -1);

/// The string in the named encoding and zero-terminated, so that `getData` can be handed to C functions; the same
/// object when it is both already. Null stays null. Characters that the encoding lacks are left out, except that
/// Latin-1 writes "?".
String toCodePageString(const String& string);
String toLatin1String(const String& string);
String toUTF8String(const String& string);
String toUTF16String(const String& string);

/// Stricter than the decoder: no overlong forms and no surrogates, which text in a code page may well look like.
bool isWellFormedUTF8(const char* bytes, int length);

/// The shared null string of each encoding, and the shared empty string, which is not null.
String getNullCPString();
String getNullUTF8String();
String getNullUTF16String();
String getNullWCharString();
String getNullUTF32String();
String getNullLatin1String();
String getEmptyString();

/// The creators of those singletons. Each stores its string in the empty pointer it is given, and returns that pointer.
P<IString>* createNullCPString(P<IString>* empty);
P<IString>* createNullUTF8String(P<IString>* empty);
P<IString>* createNullUTF16String(P<IString>* empty);
P<IString>* createNullWCharString(P<IString>* empty);
P<IString>* createNullUTF32String(P<IString>* empty);
P<IString>* createNullLatin1String(P<IString>* empty);
P<IString>* createEmptyString(P<IString>* empty);

} // namespace vimo
