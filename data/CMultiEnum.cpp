/*
 * Chains several enumerations into one. They are first added, then read: the first call of any
 * reading method locks the list, so that neither the total nor the position can shift under a
 * reader. `hasMore` alone moves on to the next enumeration, and `takeNext` relies on it.
 */
#include "data/CMultiEnum.h"

#include "core/errors/IStringLocalizer.h"
#include "core/errors/ObjectErrors.h"

namespace vimo {

namespace {

// The interface that the enumeration derives from picks the overload, and with it the wording.
String getAddLockedText(const IEnum&) {
    return localize("vimo.CMultiEnum.addLocked",
                    "No more sub enums can be added to a multi enum after one of its IEnum methods has been called.");
}

String getAddLockedText(const IConstEnum&) {
    return localize(
        "vimo.CConstMultiEnum.addLocked",
        "No more sub enums can be added to a multi enum after one of its IConstEnum methods has been called.");
}

} // namespace

template <class Interface>
void TMultiEnum<Interface>::add(const P<Interface>& enumeration) {
    if (m_isLocked)
        throw CInvalidObjectStateError(getAddLockedText(*this), this);

    constexpr int kUnknown = IConstEnum::kUnknownCount;
    // Asked before anything is stored, so a count that throws leaves this object as it was.
    const int count = enumeration->getCount();
    m_enumerations.push_back(enumeration);
    // Unknown is final: counts of 2, unknown and 3 give unknown, not 5.
    m_total = count == kUnknown || m_total == kUnknown ? kUnknown : m_total + count;
}

template <class Interface>
bool TMultiEnum<Interface>::hasMore() {
    m_isLocked = true;
    // Skips exhausted and empty enumerations, several in a row if need be.
    while (m_current < m_enumerations.size() && !m_enumerations[m_current]->hasMore())
        ++m_current;
    return m_current < m_enumerations.size();
}

template <class Interface>
int TMultiEnum<Interface>::getCount() {
    m_isLocked = true;
    return m_total;
}

template <class Interface>
void TMultiEnum<Interface>::reset() {
    m_isLocked = true;
    m_current = 0;
    for (const P<Interface>& enumeration : m_enumerations)
        enumeration->reset();
}

template <class Interface>
typename TEnum<Interface>::Element TMultiEnum<Interface>::takeNext() {
    // Also moves to an enumeration that has elements, so callers may take the next one without
    // asking `hasMore` first.
    if (!hasMore())
        throw CEndOfEnumError(this);
    return m_enumerations[m_current]->next();
}

// The method bodies are visible only here, so another interface would need its own instantiation
// in this place.
template class TMultiEnum<IEnum>;
template class TMultiEnum<IConstEnum>;

} // namespace vimo
