#pragma once

#include "core/object/CObject.h"
#include "data/variants/IVariant.h"

#include <string>

namespace vimo {

class CVariantArray;
class CVariantMap;

/// Turns a tree of variants into JSON text that `CJsonParser` reads back.
///
/// In strings, the control characters U+0000 to U+001F are escaped, with a letter where JSON has one and as "\u001F"
/// otherwise, and so is half a surrogate pair; U+007F and all else is written as it is.
///
/// A double is written as the shortest number that reads back as the same double, whatever the locale; infinity is
/// written as 1e999, and NaN, for which there is no number, as null. A variant of an unknown class gives no text. A
/// tree that is deeper than the parser allows throws `CJsonParserError`.
class CJsonPrinter final : public CObject {
public:
    /// Pretty text has each member and element on a line of its own, indented by tabs; compact text has no blanks.
    explicit CJsonPrinter(bool pretty) : m_pretty(pretty) {}

    String printValue(const IVariant* value);

private:
    void appendValue(const IVariant* value, int depth);
    void appendObject(const CVariantMap& map, int depth);
    void appendArray(const CVariantArray& array, int depth);
    void appendQuoted(const String& text);
    void appendHexEscape(wchar_t unit);
    void appendDouble(double value);
    void appendNumber(std::string_view digits);

    void beginContainer(wchar_t bracket, int depth);
    void beginItem(bool isFirst, int depth);
    void endContainer(wchar_t bracket, int depth);

    const bool m_pretty;
    std::wstring m_text;
};

String printJson(const IVariant* value, bool pretty);

} // namespace vimo
