#include "data/variants/CVariantMap.h"

#include "core/object/Cast.h"
#include "data/CArray.h"
#include "data/variants/CVariant.h"
#include "strings/CTextBuilder.h"

namespace vimo {

CVariantMap::CVariantMap(const CVariantMap& other) : IBase(other), CObject(other), IVariant(other) {
    for (const auto& [key, value] : other)
        m_entries.emplace_hint(m_entries.end(), key, value->clone());
}

P<IVariant> CVariantMap::get(const String& key) const {
    const auto entry = m_entries.find(key);
    return entry != m_entries.end() ? entry->second : nullptr;
}

template <class Variant, class T>
T CVariantMap::getScalar(const String& key, const T& defaultValue) const {
    const P<IVariant> stored = get(key);
    const Variant* value = tryCast<Variant>(stored);
    return value ? value->get() : defaultValue;
}

String CVariantMap::getString(const String& key, const String& defaultValue) const {
    return getScalar<CVariantString>(key, defaultValue);
}

std::int64_t CVariantMap::getInt64(const String& key, std::int64_t defaultValue) const {
    return getScalar<CVariantInt64>(key, defaultValue);
}

bool CVariantMap::getBool(const String& key, bool defaultValue) const {
    return getScalar<CVariantBoolean>(key, defaultValue);
}

double CVariantMap::getDouble(const String& key, double defaultValue) const {
    return getScalar<CVariantDouble>(key, defaultValue);
}

P<CVariantMap> CVariantMap::getMap(const String& key, CVariantMap* defaultValue) const {
    const P<IVariant> stored = get(key);
    CVariantMap* value = tryCast<CVariantMap>(stored);
    return value ? value : defaultValue;
}

void CVariantMap::set(const String& key, IVariant* value) {
    // Printed maps come back with their keys in order, and then this takes one comparison.
    m_entries.insert_or_assign(m_entries.end(), key, value);
}

void CVariantMap::setString(const String& key, const String& value) {
    set(key, make<CVariantString>(value).get());
}

void CVariantMap::setInt64(const String& key, std::int64_t value) {
    set(key, make<CVariantInt64>(value).get());
}

void CVariantMap::setBool(const String& key, bool value) {
    set(key, make<CVariantBoolean>(value).get());
}

void CVariantMap::setDouble(const String& key, double value) {
    set(key, make<CVariantDouble>(value).get());
}

void CVariantMap::remove(const String& key) {
    m_entries.erase(key);
}

P<IArray> CVariantMap::getKeys() const {
    // Sized once: an array grows by a fixed step, so adding one by one takes quadratic time.
    P<IArray> keys = make<CArray>();
    keys->setCount(static_cast<int>(m_entries.size()));
    int index = 0;
    for (const auto& [key, value] : m_entries)
        keys->set(index++, key.get());
    return keys;
}

String CVariantMap::toString() const {
    CTextBuilder text;
    for (const auto& [key, value] : m_entries) {
        text.appendUTF8("Key: ");
        text.append(key);
        text.appendUTF8("\nValue: ");
        text.append(value->toString());
        text.appendChar('\n');
    }
    return text.toString();
}

P<IVariant> CVariantMap::clone() const {
    return make<CVariantMap>(*this);
}

} // namespace vimo
