#pragma once

#include "strings/String.h"

namespace vimo {

/// The text with every occurrence of the placeholder replaced by the value. No character of the value is lost,
/// whatever the encoding of the text.
String fillPlaceholder(const String& text, const String& placeholder, const String& value);

/// The localised text of an id, or the default text, with one placeholder filled.
String localizeAndFill(const String& id, const String& defaultText, const String& placeholder, const String& value);

} // namespace vimo
