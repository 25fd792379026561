#pragma once

#include "strings/String.h"

#include <string>

namespace vimo {

/// The text without its invalid characters. Nothing else may reach TinyXML, which steps over a character by the length
/// that its first byte claims: over a closing quote, or over the end of the text.
std::string toWellFormedUTF8(const String& text);

/// The name under which a value or section stands in the file: "__L__" goes in front of a leading digit or "-", and
/// each blank becomes "__32__".
String escapeXmlName(const String& name);

/// The way back, which drops "__L__" wherever it stands.
String unescapeXmlName(const String& name);

/// Whether XML allows this name for an element or attribute, and TinyXML reads it back as it is.
bool isXmlName(const String& name);

} // namespace vimo
