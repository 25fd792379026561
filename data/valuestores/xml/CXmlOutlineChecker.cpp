#include "data/valuestores/xml/CXmlOutlineChecker.h"

#include <memory>
#include <string_view>

namespace vimo {

namespace {

constexpr TiXmlEncoding kEncoding = TIXML_ENCODING_UTF8;

} // namespace

const char* CXmlOutlineChecker::check(const char* text) {
    for (const char* position = SkipWhiteSpace(text, kEncoding); position && *position;) {
        const char* const behind = skipContent(position);
        if (m_depth > kMaxDepth || (!behind && !m_hasSeenElement))
            return position;
        position = SkipWhiteSpace(behind, kEncoding);
    }
    return nullptr;
}

const char* CXmlOutlineChecker::skipContent(const char* position) {
    const std::unique_ptr<TiXmlNode> node(Identify(position, kEncoding));
    if (!node)
        return m_depth > 0 ? TiXmlText("").Parse(position, nullptr, kEncoding) : nullptr;
    if (node->ToElement())
        return skipStartTag(position);

    // On its own, an end tag is read as markup of an unknown kind.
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
