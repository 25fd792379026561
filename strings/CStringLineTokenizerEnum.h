#pragma once

#include "strings/CStringTokenizerEnum.h"

namespace vimo {

/// Splits a text into lines at its line feeds. Carriage returns are dropped wherever they stand.
class CStringLineTokenizerEnum final : public CObject {
public:
    explicit CStringLineTokenizerEnum(const String& text) : m_lines(text.replace(L"\r", L""), L'\n') {}

    bool hasMore() const noexcept { return m_lines.hasMoreTokens(); }

    /// The null string for an empty line, and behind the last.
    String next() { return m_lines.nextToken(); }

private:
    CStringTokenizerEnum m_lines;
};

} // namespace vimo
