#pragma once

#include "strings/String.h"

#include <initializer_list>
#include <string_view>

namespace vimo {

/// The text with every occurrence of the placeholder replaced by the value. No character of the value is lost,
/// whatever the encoding of the text.
String fillPlaceholder(const String& text, const String& placeholder, const String& value);

/// The localised text of an id, or the default text, with one placeholder filled.
String localizeAndFill(const String& id, const String& defaultText, const String& placeholder, const String& value);

struct Placeholder {
    std::wstring_view name;
    String value;
};

/// The same with several placeholders. They are filled in one pass, so a value may hold the name of another.
String localizeAndFill(const String& id, const String& defaultText, std::initializer_list<Placeholder> placeholders);

} // namespace vimo
