#include "data/valuestores/xml/CXmlOutlineChecker.h"

#include <memory>
#include <string_view>

namespace vimo {

namespace {

constexpr TiXmlEncoding kEncoding = TIXML_ENCODING_UTF8;

} // namespace

const char* CXmlOutlineChecker::check(const std::string& text) {
    for (const char* position = SkipWhiteSpace(text.c_str(), kEncoding); position && *position;) {
        const char* const behind = skipContent(position);
        if (m_depth > kMaxDepth || (!behind && !m_hasSeenElement))
            return position;
        position = SkipWhiteSpace(behind, kEncoding);
    }

    // TinyXML stops at a zero byte, and the root may lie behind it.
    const std::size_t zero = text.find('\0');
    return !m_hasSeenElement && zero != std::string::npos ? &text[zero] : nullptr;
}

const char* CXmlOutlineChecker::skipContent(const char* position) {
    const std::unique_ptr<TiXmlNode> node(Identify(position, kEncoding));
    if (!node)
        return m_depth > 0 ? TiXmlText("").Parse(position, nullptr, kEncoding) : nullptr;
    if (node->ToElement())
        return skipStartTag(position);

    // A damaged start tag is read as markup of an unknown kind, and its element's attributes would be dropped.
    if (!m_hasSeenElement && position[1] != '!' && position[1] != '?')
        return nullptr;

    // So is an end tag on its own.
    if (position[1] == '/' && m_depth > 0)
        --m_depth;
    const char* const behind = node->Parse(position, nullptr, kEncoding);
    return behind && std::string_view(position, behind).ends_with(node->ToComment() ? "-->" : ">") ? behind : nullptr;
}

const char* CXmlOutlineChecker::skipStartTag(const char* position) {
    m_hasSeenElement = true;
    ++m_depth;

    position = SkipWhiteSpace(position + 1, kEncoding);
    TiXmlString name;
    position = SkipWhiteSpace(ReadName(position, &name, kEncoding), kEncoding);
    while (position && *position && *position != '/' && *position != '>')
        position = SkipWhiteSpace(TiXmlAttribute().Parse(position, nullptr, kEncoding), kEncoding);

    if (position && *position == '/' && m_depth <= kMaxDepth) {
        --m_depth;
        ++position;
    }
    return position && *position == '>' ? position + 1 : nullptr;
}

} // namespace vimo
