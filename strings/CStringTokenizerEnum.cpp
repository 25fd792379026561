#include "strings/CStringTokenizerEnum.h"

#include "strings/WideText.h"

#include <algorithm>

namespace vimo {

CStringTokenizerEnum::CStringTokenizerEnum(const String& text, wchar_t delimiter)
    : m_text(WideText(text).c_str()), m_delimiter(delimiter) {}

String CStringTokenizerEnum::nextToken() {
    const std::wstring_view rest = std::wstring_view(m_text).substr(m_position);
    const std::wstring_view token = rest.substr(0, rest.find(m_delimiter));
    m_position += std::min(token.size() + 1, rest.size());
    return token.empty() ? String() : fromWide(token);
}

} // namespace vimo
