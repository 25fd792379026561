#include "core/errors/ErrorTexts.h"

#include "core/errors/IStringLocalizer.h"
#include "strings/StringEncoding.h"

namespace vimo {

String fillPlaceholder(const String& text, const String& placeholder, const String& value) {
    return toUTF16String(text).replace(placeholder, value);
}

String localizeAndFill(const String& id, const String& defaultText, const String& placeholder, const String& value) {
    return fillPlaceholder(localize(id, defaultText), placeholder, value);
}

} // namespace vimo
