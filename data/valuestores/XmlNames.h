#pragma once

#include "strings/String.h"

namespace vimo {

/// The name under which a value or section stands in the file: "__L__" goes in front of a leading digit or "-", and
/// each blank becomes "__32__".
String escapeXmlName(const String& name);

/// The way back, which drops "__L__" wherever it stands.
String unescapeXmlName(const String& name);

/// Whether XML allows this name for an element or attribute, and TinyXML reads it back as it is.
bool isXmlName(const String& name);

} // namespace vimo
