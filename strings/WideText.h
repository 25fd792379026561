#pragma once

#include "strings/String.h"
#include "strings/StringEncoding.h"

#include <string_view>

namespace vimo {

/// A string as the zero-terminated UTF-16 text that Windows wants; it is copied only if it is not that already.
/// The text is valid while this object lives: `CreateMutexW(nullptr, FALSE, WideText(name).c_str())`.
class WideText {
public:
    explicit WideText(const String& text) : m_text(toUTF16String(text)) {}

    const wchar_t* c_str() const { return static_cast<const wchar_t*>(m_text->getData()); }
    std::wstring_view view() const { return {c_str(), m_text->getByteLength() / sizeof(wchar_t)}; }

private:
    String m_text;
};

/// A string over a copy of UTF-16 text; never the null string.
inline String fromWide(std::wstring_view text) {
    return makeWCharString(text.empty() ? L"" : text.data(), static_cast<int>(text.size()));
}

} // namespace vimo
