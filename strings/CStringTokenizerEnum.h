#pragma once

#include "core/object/CObject.h"
#include "strings/String.h"

#include <string>

namespace vimo {

/// Splits a text at a delimiter. It works on a copy, which ends at the text's first zero character. A delimiter at
/// the very end starts no further token.
class CStringTokenizerEnum final : public CObject {
public:
    CStringTokenizerEnum(const String& text, wchar_t delimiter);

    bool hasMoreTokens() const noexcept { return m_position < m_text.size(); }

    /// The next token as a `wchar_t` string; the null string for an empty token, and behind the last.
    String nextToken();

private:
    const std::wstring m_text;
    const wchar_t m_delimiter;
    std::size_t m_position = 0;
};

} // namespace vimo
