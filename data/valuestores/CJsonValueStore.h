#pragma once

#include "core/object/CObject.h"
#include "data/valuestores/IValueCheck.h"
#include "data/valuestores/IValueStore.h"

namespace vimo {

class CVariantMap;
class IURI;

/// A value store in a JSON file: values are the scalar members of an object, sections its nested objects. The mode is
/// enforced, with `CFileAccessDeniedError`. Changes stay in memory until the root store is flushed; the file is then
/// written in UTF-8 without a mark, one member to a line. Binary values are not supported.
///
/// A section shares its object with its parent until `load` or `reload` replaces the content of either. Values and
/// sections share one set of names: the operations on values also list, find and remove sections.
class CJsonValueStore final : public CObject, public IValueStore, public IValueCheck {
public:
    /// Starts empty without `kRead`, without a file, and when the file holds no object.
    CJsonValueStore(const IURI* uri, int mode);

    /// A section that lies `depth` levels below the root, for `openSection`.
    CJsonValueStore(P<CVariantMap> map, int mode, int depth);

    ~CJsonValueStore() override;

    /// Also parts the store from its file, unless it fails.
    void load(IInStream* source) override;
    void store(IOutStream* target) const override;
    int getMode() const override { return m_mode; }

    void setString(const String& name, const String& value) override;
    void setInt(const String& name, int value) override { setInt64(name, value); }
    void setInt64(const String& name, std::int64_t value) override;
    void setBool(const String& name, bool value) override;

    /// The file keeps every digit, and a whole number comes back from it as an integer. NaN, which it cannot keep,
    /// raises `CInvalidArgError`.
    void setDouble(const String& name, double value) override;

    void storeBinary(const String& name, const IMemoryBlock* block) override;
    void storeBinary(const String& name, const void* data, int size) override;

    String getString(const String& name, const String& defaultValue, bool* found = nullptr) const override;

    /// An integer beyond 32 bits gives the default.
    int getInt(const String& name, int defaultValue, bool* found = nullptr) const override;
    std::int64_t getInt64(const String& name, std::int64_t defaultValue, bool* found = nullptr) const override;

    /// Also reads a string, which is true only if it is "true".
    bool getBool(const String& name, bool defaultValue, bool* found = nullptr) const override;

    /// Also reads an integer.
    double getDouble(const String& name, double defaultValue, bool* found = nullptr) const override;

    P<IMemoryBlock> loadBinary(const String& name, const P<IMemoryBlock>& defaultValue,
                               bool* found = nullptr) const override;

    /// A section that exists can only be opened with `kRead`. A new one replaces any value of its name; one that
    /// lies too deep to be read back raises `CJsonParserError`.
    P<IValueStore> openSection(const String& name, int mode) override;

    bool hasValue(const String& name) const override;
    bool hasSection(const String& name) const override;
    P<IConstEnum> getValueNames() const override;
    P<IConstEnum> getSectionNames() const override;
    void removeValue(const String& name) override;
    void removeSection(const String& name) override { removeValue(name); }

    /// Only a root store that still has its file writes.
    void flush() override;
    void reload() override;

    /// Leaves out nulls and arrays. Where the target tells that it cannot hold an entry, that error is raised before
    /// anything is copied.
    void assignTo(IValueStore* target) const override;

    /// Refuse binary values, NaN, a section too deep, a change without `kWrite`, a value and a section of one name,
    /// since the section would replace the value, and two names that differ only in half a surrogate pair, which the
    /// object takes for one key.
    void checkValue(std::span<const String> path, const String& name, const StoredValue& value) const override;
    void checkSection(std::span<const String> path, const String& name) const override;
    void checkNames(std::span<const String> path, std::span<const String> values,
                    std::span<const String> sections) const override;

private:
    /// `entry` names the value or section in the error.
    void checkDouble(const String& entry, double value) const;
    void checkDepth(const String& entry, int depth) const;

    void requireRead(int mode) const;
    void requireWrite() const;

    CVariantMap& getMapToChange();

    /// The value of that name if it is a `Variant`.
    template <class Variant>
    auto read(const String& name) const;

    const int m_mode;
    const int m_depth = 0;

    /// Null in a section, and after `load`.
    P<IURI> m_uri;
    P<CVariantMap> m_root;
};

} // namespace vimo
