#include "data/valuestores/xml/CXmlOutlineChecker.h"

#include "strings/StringEncoding.h"

#include <cstring>
#include <memory>
#include <string_view>

namespace vimo {

namespace {

constexpr TiXmlEncoding kEncoding = TIXML_ENCODING_UTF8;

} // namespace

const char* CXmlOutlineChecker::check(const std::string& text) {
    for (const char* position = SkipWhiteSpace(text.c_str(), kEncoding); position && *position;) {
        const char* const behind = skipContent(position);
        if (m_depth > kMaxDepth || !m_isPrintable || (!behind && (!m_hasSeenElement || m_depth == 0)))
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
        return m_depth > 0 ? skipText(position) : nullptr;
    // TinyXML would read a second element, or text, behind the root and drop it when the file is written.
    if (node->ToElement())
        return m_hasSeenElement && m_depth == 0 ? nullptr : skipStartTag(position);

    // A damaged start tag is read as markup of an unknown kind, and its element's attributes would be dropped.
    if (!m_hasSeenElement && position[1] != '!' && position[1] != '?')
        return nullptr;

    // So is an end tag on its own.
    if (position[1] == '/' && m_depth > 0)
        --m_depth;
    const char* const behind = node->Parse(position, nullptr, kEncoding);
    if (node->ToDeclaration() && m_depth > 0)
        checkPrintable(*node->ToDeclaration());
    return behind && std::string_view(position, behind).ends_with(node->ToComment() ? "-->" : ">") ? behind : nullptr;
}

const char* CXmlOutlineChecker::skipText(const char* position) {
    TiXmlText text("");
    position = text.Parse(position, nullptr, kEncoding);
    checkPrintable(text.ValueTStr());
    return position;
}

const char* CXmlOutlineChecker::skipStartTag(const char* position) {
    m_hasSeenElement = true;
    ++m_depth;

    position = SkipWhiteSpace(position + 1, kEncoding);
    TiXmlString name;
    position = SkipWhiteSpace(ReadName(position, &name, kEncoding), kEncoding);
    while (position && *position && *position != '/' && *position != '>') {
        TiXmlAttribute attribute;
        position = SkipWhiteSpace(attribute.Parse(position, nullptr, kEncoding), kEncoding);
        TiXmlString printed;
        attribute.Print(nullptr, 0, &printed);
        checkPrintable(printed);
    }

    if (position && *position == '/' && m_depth <= kMaxDepth) {
        --m_depth;
        ++position;
    }
    return position && *position == '>' ? position + 1 : nullptr;
}

// A reference to a number that is no character, like "&#xD800;", is printed as bytes that are no UTF-8. The next
// reader would then take the whole file for text in the code page.
void CXmlOutlineChecker::checkPrintable(const TiXmlString& text) {
    m_isPrintable &= isWellFormedUTF8(text.data(), static_cast<int>(text.size()));
}

// Its values are printed between double quotes, with nothing escaped.
void CXmlOutlineChecker::checkPrintable(const TiXmlDeclaration& declaration) {
    for (const char* value : {declaration.Version(), declaration.Encoding(), declaration.Standalone()}) {
        m_isPrintable &= !std::strpbrk(value, "\"&");
        checkPrintable(TiXmlString(value));
    }
}

} // namespace vimo
