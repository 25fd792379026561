#include "strings/EncodedStrings.h"

#include "strings/encodings/CCPCharEncoding.h"
#include "strings/encodings/CLatin1CharEncoding.h"
#include "strings/encodings/CUTF16CharEncoding.h"
#include "strings/encodings/CUTF32CharEncoding.h"
#include "strings/encodings/CUTF8CharEncoding.h"

namespace vimo {

CCPString::CCPString(const char* data, int byteLength, int length, int mode)
    : CString(data, byteLength, length, byteLength == -1, getGlobalObject<CCPCharEncoding>().get(), mode) {}

CCPString::CCPString(const IString* source) : CString(source, getGlobalObject<CCPCharEncoding>().get()) {}

CUTF8String::CUTF8String(const char* data, int byteLength, int length, int mode)
    : CString(data, byteLength, length, byteLength == -1, getGlobalObject<CUTF8CharEncoding>().get(), mode) {}

CUTF8String::CUTF8String(const IString* source) : CString(source, getGlobalObject<CUTF8CharEncoding>().get()) {}

CUTF16String::CUTF16String(const void* data, int byteLength, int length, int mode)
    : CString(data, byteLength, length, byteLength == -1, getGlobalObject<CUTF16CharEncoding>().get(), mode) {}

CWCharString::CWCharString(const wchar_t* data, int byteLength, int length, int mode)
    : CString(data, byteLength, length, byteLength == -1, getGlobalObject<CUTF16CharEncoding>().get(), mode) {}

CWCharString::CWCharString(const IString* source) : CString(source, getGlobalObject<CUTF16CharEncoding>().get()) {}

CUTF32String::CUTF32String(const unsigned int* data, int count, int mode)
    : CString(data, byteLengthOf<unsigned int>(count), count, count == -1, getGlobalObject<CUTF32CharEncoding>().get(),
              mode) {}

CLatin1String::CLatin1String(const char* data, int length, int mode) : CString(data, length, mode) {}

CLatin1String::CLatin1String(const IString* source) : CString(source, getGlobalObject<CLatin1CharEncoding>().get()) {}

} // namespace vimo
