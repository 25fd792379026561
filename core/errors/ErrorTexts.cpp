#include "core/errors/ErrorTexts.h"

#include "core/errors/IStringLocalizer.h"
#include "strings/StringEncoding.h"
#include "strings/WideText.h"

#include <algorithm>
#include <string>

namespace vimo {

String fillPlaceholder(const String& text, const String& placeholder, const String& value) {
    return toUTF16String(text).replace(placeholder, value);
}

String localizeAndFill(const String& id, const String& defaultText, const String& placeholder, const String& value) {
    return fillPlaceholder(localize(id, defaultText), placeholder, value);
}

String localizeAndFill(const String& id, const String& defaultText, std::initializer_list<Placeholder> placeholders) {
    const WideText text(localize(id, defaultText));
    std::wstring result;
    for (std::wstring_view rest = text.view(); !rest.empty();) {
        const auto found = std::find_if(placeholders.begin(), placeholders.end(), [&](const Placeholder& placeholder) {
            return rest.starts_with(placeholder.name);
        });
        if (found != placeholders.end())
            result += WideText(found->value).view();
        else
            result += rest.front();
        rest.remove_prefix(found != placeholders.end() ? found->name.size() : 1);
    }
    return fromWide(result);
}

} // namespace vimo
