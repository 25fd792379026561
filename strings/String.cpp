/*
 * Builds the handles so that `m_string` is never a null pointer, which the unchecked `->` relies
 * on. The constructors from pointers end in the one taking `P<IString>`, which puts the shared
 * UTF-8 null string in place of a null pointer.
 */
#include "strings/String.h"

#include "core/object/GlobalObject.h"
#include "strings/EncodedStrings.h"
#include "strings/StringEncoding.h"

namespace vimo {

String::String() : m_string(getGlobalObject<IString, createNullUTF8String>()) {}

String::String(P<IString> string)
    : m_string(string ? std::move(string) : P(getGlobalObject<IString, createNullUTF8String>())) {}

// No operation changes a string, so nothing is lost with the const.
String::String(const IString* string) : String(P<IString>(const_cast<IString*>(string))) {}

String::String(const char* text)
    : String(P<IString>(text ? make<CCPString>(text, -1, -1, BufferMode::Refer) : nullptr)) {}

// Null wide text becomes the null string of the `wchar_t` encoding, not the UTF-8 one.
String::String(const wchar_t* text) : String(makeWCharStringView(text)) {}

String String::copyOf(const char* text) {
    return makeCodePageString(text);
}

String String::copyOf(const wchar_t* text) {
    return makeWCharString(text);
}

String String::copyOf(const unsigned int* text) {
    return makeUTF32String(text);
}

String String::empty() {
    return getEmptyString();
}

} // namespace vimo
