#pragma once

#include "core/object/CObject.h"
#include "data/variants/IVariant.h"

#include <cstdint>
#include <map>

namespace vimo {

class IArray;

/// Variants, none of them null, by string key. Keys are case-sensitive and kept in the order of their code points.
class CVariantMap final : public CObject, public IVariant {
public:
    CVariantMap() = default;

    /// A deep copy.
    CVariantMap(const CVariantMap& other);
    CVariantMap& operator=(const CVariantMap&) = delete;

    /// Null when the key is absent.
    P<IVariant> get(const String& key) const;

    /// The typed getters convert nothing: a value of any other class gives the default.
    String getString(const String& key, const String& defaultValue) const;
    std::int64_t getInt64(const String& key, std::int64_t defaultValue) const;
    bool getBool(const String& key, bool defaultValue) const;
    double getDouble(const String& key, double defaultValue) const;
    P<CVariantMap> getMap(const String& key, CVariantMap* defaultValue = nullptr) const;

    /// Adds the key, or replaces its value.
    void set(const String& key, IVariant* value);
    void setString(const String& key, const String& value);
    void setInt64(const String& key, std::int64_t value);
    void setBool(const String& key, bool value);
    void setDouble(const String& key, double value);

    void remove(const String& key);

    /// A new array of the keys, as `IString` objects, in order.
    P<IArray> getKeys() const;

    /// The pairs of key and value, in order: `for (const auto& [key, value] : *map)`.
    auto begin() const noexcept { return m_entries.begin(); }
    auto end() const noexcept { return m_entries.end(); }

    /// A line "Key: ..." and a line "Value: ..." for each entry.
    String toString() const override;
    P<IVariant> clone() const override;

private:
    struct KeyOrder {
        bool operator()(const String& a, const String& b) const { return a->compare(b.get(), StringPos::start) < 0; }
    };

    template <class Variant, class T>
    T getScalar(const String& key, const T& defaultValue) const;

    std::map<String, P<IVariant>, KeyOrder> m_entries;
};

} // namespace vimo
