#pragma once

#include <string>
#include <tinyxml.h>

namespace vimo {

/// Finds, without recursion, four faults of a UTF-8 text that TinyXML does not report: nesting that would overflow the
/// stack while it parses, damage that hides the root element, so that the file would pass for empty, elements or text
/// behind the root, which a rewrite would drop, and content that it would print in a form that spoils the file.
///
/// It leaves all but the elements' brackets to TinyXML's own readers, so that the two cannot disagree about where a
/// tag is. Some of those are reserved to nodes, which is why it is one.
class CXmlOutlineChecker final : private TiXmlElement {
public:
    /// The root element is at depth 1.
    static constexpr int kMaxDepth = 512;

    /// Where the fault begins; null when there is none, or one that TinyXML reports first.
    static const char* findFault(const std::string& text) { return CXmlOutlineChecker().check(text); }

private:
    CXmlOutlineChecker() : TiXmlElement("") {}

    const char* check(const std::string& text);

    /// Each gives the position behind what it skipped, or null if that is malformed.
    const char* skipContent(const char* position);
    const char* skipText(const char* position);
    const char* skipStartTag(const char* position);

    void checkPrintable(const TiXmlString& text);
    void checkPrintable(const TiXmlDeclaration& declaration);

    int m_depth = 0;
    bool m_hasSeenElement = false;
    bool m_isPrintable = true;
};

} // namespace vimo
