#pragma once

#include "core/containers/TSimpleHashTable.h"
#include "core/errors/IStringLocalizer.h"
#include "core/threading/CMutex.h"

namespace vimo {

/// A localizer over a table that the application fills.
class CStringLocalizer final : public CObject, public IStringLocalizer {
public:
    void clear() override;
    void setFallback(IStringLocalizer* fallback) override;
    void setText(const String& id, const String& text) override;
    String localize(const String& id, const String& defaultText) const override;

private:
    CMutex m_mutex;
    TSimpleHashTable<String, String> m_texts;
    P<IStringLocalizer> m_fallback;
};

} // namespace vimo
