#pragma once

#include "strings/StringEncoding.h"

#include <string_view>

namespace vimo {

/// A string as zero-terminated UTF-8 bytes, valid while this object lives; copied only if it is not that already.
class UTF8Text {
public:
    explicit UTF8Text(const String& text) : m_text(toUTF8String(text)) {}

    const char* c_str() const { return static_cast<const char*>(m_text->getData()); }
    std::string_view view() const { return {c_str(), static_cast<std::size_t>(m_text->getByteLength())}; }

private:
    String m_text;
};

} // namespace vimo
