#pragma once

#include "strings/IString.h"

namespace vimo {

/// The handle in which text is passed around. It always holds a string; an absent value is a null string (`isNull`).
/// All operations of `IString` are reached through `->`.
class String {
public:
    /// The UTF-8 null string, which a null pointer gives too.
    String();
    String(P<IString> string);
    String(const IString* string);

    /// Refers to the text without copying it: for literals and constants only. Narrow text is read in the code page.
    String(const char* text);
    String(const wchar_t* text);

    /// There is no move, which would leave a handle without a string.
    String(const String&) noexcept = default;
    String& operator=(const String&) noexcept = default;

    /// A string over a copy of zero-terminated code-page text, UTF-16 text or code points. Null gives a null string.
    static String copyOf(const char* text);
    static String copyOf(const wchar_t* text);
    static String copyOf(const unsigned int* text);

    /// The empty string, which is not null.
    static String empty();

    IString* get() const noexcept { return m_string.get(); }
    IString* operator->() const noexcept { return m_string.get(); }

    /// Equal code points, in any encodings. A null string equals an empty one.
    bool operator==(const String& other) const noexcept { return m_string->equals(other.get()); }
    bool operator==(const wchar_t* text) const noexcept { return m_string->equals(text ? text : L""); }

    /// Here, as in `IString`, narrow text is read as Latin-1.
    String operator+(const char* text) const { return m_string->append(text); }
    String operator+(const wchar_t* text) const { return m_string->append(text); }
    String operator+(const String& text) const { return append(text); }
    String& operator+=(const char* text) { return *this = *this + text; }
    String& operator+=(const wchar_t* text) { return *this = *this + text; }
    String& operator+=(const String& text) { return *this = *this + text; }

    String append(const String& text) const { return m_string->append(text.get()); }
    String prepend(const char* text) const { return m_string->prepend(text); }
    String prepend(const wchar_t* text) const { return m_string->prepend(text); }
    String replace(const String& text, const String& with) const { return m_string->replace(text.get(), with.get()); }
    String substring(StringPos from, StringPos to = StringPos::npos) const { return m_string->substring(from, to); }
    String substring(int from, int to = -1) const { return m_string->substring(from, to); }
    String splice(StringPos start, int count, const String& text) const {
        return m_string->splice(start, count, text.get());
    }
    String trim(int ch) const { return m_string->trim(ch); }
    String trimEndNoCase(TCharArray<wchar_t>& set) const { return m_string->trimEndNoCase(set); }
    String toLowerCase() const { return m_string->toLowerCase(); }
    String toTerminated() const { return m_string->toTerminated(); }

private:
    P<IString> m_string;
};

/// The result has the encoding of `string`.
inline String operator+(const char* text, const String& string) {
    return string.prepend(text);
}

inline String operator+(const wchar_t* text, const String& string) {
    return string.prepend(text);
}

} // namespace vimo
