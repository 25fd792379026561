#include "core/errors/CStringLocalizer.h"

namespace vimo {

void CStringLocalizer::clear() {
    const CScopedLock lock(m_mutex);
    m_texts.clear();
}

void CStringLocalizer::setFallback(IStringLocalizer* fallback) {
    const CScopedLock lock(m_mutex);
    m_fallback = fallback;
}

void CStringLocalizer::setText(const String& id, const String& text) {
    const CScopedLock lock(m_mutex);
    m_texts.set(id, text);
}

String CStringLocalizer::localize(const String& id, const String& defaultText) const {
    const CScopedLock lock(m_mutex);
    if (const auto* node = m_texts.find(id); node && !node->value->isNull())
        return node->value;
    return m_fallback ? m_fallback->localize(id, defaultText) : defaultText;
}

} // namespace vimo
