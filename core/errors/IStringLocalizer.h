#pragma once

#include "core/object/GlobalObject.h"
#include "strings/String.h"

namespace vimo {

/// Translates the texts that users see, by ids that are compared exactly. Any thread may use it.
class IStringLocalizer : public virtual IBase {
public:
    /// Forgets every text; the fallback stays.
    virtual void clear() = 0;

    /// Who is asked for the ids that this localizer has no text for; may be null.
    virtual void setFallback(IStringLocalizer* fallback) = 0;

    /// A null text counts as none; an empty one is a text.
    virtual void setText(const String& id, const String& text) = 0;

    virtual String localize(const String& id, const String& defaultText) const = 0;
};

template <>
P<IStringLocalizer>* createGlobalObject<IStringLocalizer>(P<IStringLocalizer>* empty);

/// The text that the module's localizer has for the id, else the default.
inline String localize(const String& id, const String& defaultText) {
    return getGlobalObject<IStringLocalizer>()->localize(id, defaultText);
}

} // namespace vimo
