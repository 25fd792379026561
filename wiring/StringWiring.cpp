#include "strings/EncodedStrings.h"
#include "strings/StringEncoding.h"

namespace vimo {

P<IString>* createNullCPString(P<IString>* empty) {
    *empty = make<TNullString<unsigned char, CCPString>>();
    return empty;
}

P<IString>* createNullUTF8String(P<IString>* empty) {
    *empty = make<TNullString<unsigned char, CUTF8String>>();
    return empty;
}

P<IString>* createNullUTF16String(P<IString>* empty) {
    *empty = make<TNullString<unsigned char, CUTF16String>>();
    return empty;
}

P<IString>* createNullWCharString(P<IString>* empty) {
    *empty = make<TNullString<wchar_t, CWCharString>>();
    return empty;
}

P<IString>* createNullUTF32String(P<IString>* empty) {
    *empty = make<TNullString<unsigned int, CUTF32String>>();
    return empty;
}

P<IString>* createNullLatin1String(P<IString>* empty) {
    *empty = make<TNullString<char, CLatin1String>>();
    return empty;
}

P<IString>* createEmptyString(P<IString>* empty) {
    *empty = make<CUTF8String>("", -1, -1, BufferMode::Refer);
    return empty;
}

} // namespace vimo
