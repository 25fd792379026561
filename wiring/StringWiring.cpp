#include "strings/EncodedStrings.h"
#include "strings/StringEncoding.h"

namespace vimo {

P<IString> createNullCPString() {
    return make<TNullString<unsigned char, CCPString>>();
}

P<IString> createNullUTF8String() {
    return make<TNullString<unsigned char, CUTF8String>>();
}

P<IString> createNullUTF16String() {
    return make<TNullString<unsigned char, CUTF16String>>();
}

P<IString> createNullWCharString() {
    return make<TNullString<wchar_t, CWCharString>>();
}

P<IString> createNullUTF32String() {
    return make<TNullString<unsigned int, CUTF32String>>();
}

P<IString> createNullLatin1String() {
    return make<TNullString<char, CLatin1String>>();
}

P<IString> createEmptyString() {
    return make<CUTF8String>("", -1, -1, BufferMode::Refer);
}

} // namespace vimo
