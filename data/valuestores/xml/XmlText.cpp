#include "data/valuestores/xml/XmlText.h"

#include "strings/UTF8Text.h"

#include <algorithm>
#include <span>

namespace vimo {

namespace {

constexpr const char* kLeadMark = "__L__";
constexpr const char* kBlankMark = "__32__";

struct Range {
    int first;
    int last;
};

// The name characters of XML 1.0, except that TinyXML takes neither ":" nor U+FEFF as the first.
constexpr Range kAllowedAnywhere[] = {{'A', 'Z'},       {'_', '_'},       {'a', 'z'},       {0xC0, 0xD6},
                                      {0xD8, 0xF6},     {0xF8, 0x2FF},    {0x370, 0x37D},   {0x37F, 0x1FFF},
                                      {0x200C, 0x200D}, {0x2070, 0x218F}, {0x2C00, 0x2FEF}, {0x3001, 0xD7FF},
                                      {0xF900, 0xFDCF}, {0xFDF0, 0xFEFE}, {0xFF00, 0xFFFD}, {0x10000, 0xEFFFF}};
constexpr Range kAllowedBehindFirst[] = {{'-', '.'},     {'0', ':'},       {0xB7, 0xB7},
                                         {0x300, 0x36F}, {0x203F, 0x2040}, {0xFEFF, 0xFEFF}};

bool isIn(std::span<const Range> ranges, int character) {
    return std::ranges::any_of(ranges,
                               [=](Range range) { return character >= range.first && character <= range.last; });
}

} // namespace

std::string toWellFormedUTF8(const String& text) {
    // By way of UTF-16, since a string that claims to be UTF-8 would be handed through as it is.
    return std::string(UTF8Text(toUTF16String(text)).view());
}

String escapeXmlName(const String& name) {
    const int first = name->isEmpty() ? 0 : name->charAt(0);
    const bool needsLead = first == '-' || (first >= '0' && first <= '9');
    return (needsLead ? kLeadMark + name : name).replace(" ", kBlankMark);
}

String unescapeXmlName(const String& name) {
    return name.replace(kLeadMark, String::empty()).replace(kBlankMark, " ");
}

bool isXmlName(const String& name) {
    for (StringPos position = StringPos::start; position.index < name->getLength();) {
        const bool isFirst = position.index == 0;
        const int character = name->nextChar(position);
        if (!isIn(kAllowedAnywhere, character) && (isFirst || !isIn(kAllowedBehindFirst, character)))
            return false;
    }
    return !name->isEmpty();
}

} // namespace vimo
