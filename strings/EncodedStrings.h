#pragma once

#include "strings/CString.h"

#include <type_traits>

// The string classes of the single encodings. They only choose the encoding: `data` must not be null, a length of -1 is
// measured, and a string that refers to or adopts its data is terminated exactly when its byte length was measured.
// The constructors that take a string re-encode it.

namespace vimo {

/// Narrow text in the process's code page.
class CCPString : public CString {
public:
    explicit CCPString(const char* data, int byteLength = -1, int length = -1, int mode = BufferMode::Copy);
    explicit CCPString(const IString* source);
};

class CUTF8String : public CString {
public:
    explicit CUTF8String(const char* data, int byteLength = -1, int length = -1, int mode = BufferMode::Copy);
    explicit CUTF8String(const IString* source);
};

/// UTF-16 given as raw memory.
class CUTF16String : public CString {
public:
    explicit CUTF16String(const void* data, int byteLength = -1, int length = -1, int mode = BufferMode::Copy);
};

/// UTF-16 given as `wchar_t` text.
class CWCharString : public CString {
public:
    explicit CWCharString(const wchar_t* data, int byteLength = -1, int length = -1, int mode = BufferMode::Copy);
    explicit CWCharString(const IString* source);
};

class CUTF32String : public CString {
public:
    explicit CUTF32String(const unsigned int* data, int count = -1, int mode = BufferMode::Copy);
};

class CLatin1String : public CString {
public:
    explicit CLatin1String(const char* data, int length = -1, int mode = BufferMode::Copy);
    explicit CLatin1String(const IString* source);
};

/// The null string of an encoding: empty and terminated like any other, but `isNull`.
template <class Element, class Base>
class TNullString final : public Base {
public:
    TNullString() : Base(reinterpret_cast<const Unit*>(kEmpty)) {}

    bool isNull() const override { return true; }

private:
    using Unit = std::conditional_t<std::is_same_v<Element, unsigned char>, char, Element>;

    /// Two elements, since UTF-16 given as bytes ends with two.
    static constexpr Element kEmpty[2] = {};
};

} // namespace vimo
