#pragma once

#include "core/containers/TSimpleHashTable.h"
#include "data/IValueList.h"
#include "strings/String.h"

namespace vimo {

class CValueList final : public CObject, public IValueList {
public:
    explicit CValueList(bool caseSensitive) : m_isCaseSensitive(caseSensitive) {}
    explicit CValueList(const IValueList* other) { assign(other); }

    CValueList(const CValueList&) = delete;
    CValueList& operator=(const CValueList&) = delete;

    bool isCaseSensitive() const override { return m_isCaseSensitive; }
    bool contains(const String& name) const override;
    P<IBase> get(const String& name) const override;
    bool getBool(const String& name, bool defaultValue) const override;
    int getInt(const String& name, int defaultValue) const override;
    std::int64_t getInt64(const String& name, std::int64_t defaultValue) const override;
    float getFloat(const String& name, float defaultValue) const override;
    double getDouble(const String& name, double defaultValue) const override;
    String getString(const String& name, const String& defaultValue) const override;
    P<IURI> getURI(const String& name, IURI* defaultValue) const override;
    P<IValueList> getValueList(const String& name, IValueList* defaultValue) const override;
    P<IArray> getValueListArray(const String& name) const override;
    bool set(const String& name, IBase* value) override;
    bool setInt(const String& name, int value) override;
    bool setInt64(const String& name, std::int64_t value) override;
    bool setBool(const String& name, bool value) override;
    bool setDouble(const String& name, double value) override;
    bool setFloat(const String& name, float value) override;
    bool setValueList(const String& name, IValueList* value) override { return set(name, value); }
    bool setArray(const String& name, IArray* value) override { return set(name, value); }
    bool setValueListArray(const String& name, const IArray* value) override;
    bool remove(const String& name) override;
    void clear() override { m_table->clear(); }
    P<IConstEnum> getNames() const override;
    P<IValueList> clone() const override;
    void assign(const IValueList* other) override;

private:
    class CNameEnum;

    struct Entry {
        String name;
        P<IBase> value;
    };

    using Table = TSimpleHashTable<String, Entry>;

    String toKey(const String& name) const;

    /// Shared with the name enumerations, which may thus outlive the list.
    const P<Table> m_table = make<Table>();
    bool m_isCaseSensitive = true;
};

} // namespace vimo
