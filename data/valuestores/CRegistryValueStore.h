#pragma once

#include "core/object/CObject.h"
#include "core/win32/Handles.h"
#include "data/valuestores/IValueCheck.h"
#include "data/valuestores/IValueStore.h"

#include <optional>

namespace vimo {
struct StoreCopy;
}

namespace vimo::win32 {

/// A registry key as a value store; its sub keys are the sections. Nothing is buffered, and Windows enforces the mode.
///
/// Strings are `REG_SZ`, 32-bit integers and flags `REG_DWORD`, 64-bit integers `REG_QWORD`, doubles and binary values
/// `REG_BINARY`. A value of another type gives the default. But the getters of numbers and flags raise `CError` for a
/// value that is longer than their type, except `getInt` for a `REG_QWORD`.
///
/// What the registry could not give back raises `CInvalidArgError` before anything changes, and names the entry: a name
/// that holds U+0000, where Windows would cut it off, and one of a value longer than the registry takes (16,383
/// characters). `openSection` with `kWrite` also refuses a name of a key that is empty, holds "\\" or is longer than
/// 255 characters.
class CRegistryValueStore final : public CObject, public IValueStore, public IValueCheck {
public:
    /// With `kWrite` a missing key is created. Without, it gives an empty store that refuses every change.
    CRegistryValueStore(HKEY base, const String& subKey, int mode, bool view64 = false);

    void load(IInStream* source) override;
    void store(IOutStream* target) const override;
    int getMode() const override { return m_mode; }

    void setString(const String& name, const String& value) override;
    void setInt(const String& name, int value) override;
    void setInt64(const String& name, std::int64_t value) override;
    void setBool(const String& name, bool value) override;
    void setDouble(const String& name, double value) override;
    void storeBinary(const String& name, const IMemoryBlock* block) override;
    void storeBinary(const String& name, const void* data, int size) override;

    String getString(const String& name, const String& defaultValue, bool* found = nullptr) const override;
    int getInt(const String& name, int defaultValue, bool* found = nullptr) const override;
    std::int64_t getInt64(const String& name, std::int64_t defaultValue, bool* found = nullptr) const override;
    bool getBool(const String& name, bool defaultValue, bool* found = nullptr) const override;
    double getDouble(const String& name, double defaultValue, bool* found = nullptr) const override;
    P<IMemoryBlock> loadBinary(const String& name, const P<IMemoryBlock>& defaultValue,
                               bool* found = nullptr) const override;

    P<IValueStore> openSection(const String& name, int mode) override { return openKey(name, mode); }
    bool hasValue(const String& name) const override;
    bool hasSection(const String& name) const override;
    P<IConstEnum> getValueNames() const override;
    P<IConstEnum> getSectionNames() const override;

    /// What is missing raises `CFileNotFoundError`.
    void removeValue(const String& name) override;

    /// A name that would mean this key itself raises `CInvalidArgError`.
    void removeSection(const String& name) override;

    void flush() override {}
    void reload() override {}

    /// Also carries `REG_EXPAND_SZ`, unexpanded, and `REG_DWORD_BIG_ENDIAN`. Other types, and numbers of the wrong
    /// size, are left out. The target may lie below this key. Where the target tells that it cannot hold an entry,
    /// that error is raised before anything is copied.
    void assignTo(IValueStore* target) const override;

    /// Writes a value of any registry type. A store without a key, or without `kWrite`, raises the access-denied
    /// error.
    virtual void setValue(const String& name, DWORD type, const void* data, int size);

    /// Refuse what the setters and `openSection` refuse, and two names that differ only in case, which the
    /// registry takes for one.
    void checkValue(std::span<const String> path, const String& name, const StoredValue& value) const override;
    void checkSection(std::span<const String> path, const String& name) const override;
    void checkNames(std::span<const String> path, std::span<const String> values,
                    std::span<const String> sections) const override;

    /// Opens a key, which it first creates with its ancestors if it is missing.
    virtual RegistryKey createKey(HKEY base, const String& subKey, REGSAM access) const;

private:
    P<CRegistryValueStore> openKey(const String& name, int mode) const;

    /// The rules by which the setters, `openSection` and the check before a copy refuse, naming the entry by `entry`.
    void checkValueName(const String& entry, const String& name) const;
    void checkKeyName(const String& entry, const String& name) const;
    void requireWrite() const;

    /// Null when there is no such value of that type.
    P<IMemoryBlock> readBytes(const String& name, DWORD type) const;

    /// A value of the `toleratedType` counts as absent even if it is too long.
    template <class T>
    std::optional<T> readFixed(const String& name, DWORD type, std::optional<DWORD> toleratedType = {}) const;

    /// All is read before anything is written: a target below this key would otherwise be copied into itself for
    /// ever.
    StoreCopy readCopy() const;

    RegistryKey m_key;
    const int m_mode;
};

} // namespace vimo::win32
