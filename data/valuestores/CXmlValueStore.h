#pragma once

#include "data/valuestores/IValueCheck.h"
#include "data/valuestores/IValueStore.h"
#include "data/valuestores/xml/CXmlStoreFile.h"

#include <string>
#include <vector>

namespace vimo {

/// A value store in an XML file: values are attributes, sections child elements. Every change rewrites the file.
/// Setting and removing raise `CFileAccessDeniedError` without `kWrite`; whether `openSection` may create depends on
/// the mode that it is given. Any mode may read.
///
/// All values are text: doubles as the shortest number that gives back the same double, flags as "true" and "false",
/// binary values in base64. The getters of numbers give 0 for an empty text and raise `CParseError` for one that is no
/// number.
///
/// The file is UTF-8. One without a mark that is not well-formed as such is read in the ANSI code page. Control
/// characters are written as character references, such as "&#x09;" and "&#x01;". XML 1.0 allows those of tab and
/// line breaks only: other readers may reject a file with another, such as U+0001, but this store reads it back.
///
/// In the file, "__L__" goes in front of a name that begins with a digit or "-", and each blank becomes "__32__".
/// What could not be read back raises `CInvalidArgError` before anything changes, and names the entry: a name that
/// is no XML name once it is escaped, or that would come back as another (one that holds "__L__" or "__32__", or
/// makes one up with what its escaping adds, such as "__L" and a blank); U+0000; a double that is not finite; and a
/// section beyond the depth that a file may have. Existing files are read as they are.
///
/// A section finds its element by its path, so it follows a `reload` of the root. While the element is missing, the
/// section is empty and every change raises `CInvalidObjectStateError`.
class CXmlValueStore final : public CObject, public IValueStore, public IValueCheck {
public:
    /// The escaped names of the elements below the root, in UTF-8.
    using Path = std::vector<std::string>;

    /// A file that is missing is created by the first change; a malformed one raises `CParseError`.
    CXmlValueStore(const IURI* uri, int mode) : CXmlValueStore(make<CXmlStoreFile>(uri), {}, mode) {}

    /// A section, for `openSection`.
    CXmlValueStore(P<CXmlStoreFile> file, Path path, int mode)
        : m_file(std::move(file)), m_path(std::move(path)), m_mode(mode) {}

    void load(IInStream* source) override;
    void store(IOutStream* target) const override;
    int getMode() const override { return m_mode; }

    void setString(const String& name, const String& value) override;
    void setInt(const String& name, int value) override;
    void setInt64(const String& name, std::int64_t value) override;
    void setBool(const String& name, bool value) override;
    void setDouble(const String& name, double value) override;

    /// Only the form with a byte range is supported.
    void storeBinary(const String& name, const IMemoryBlock* block) override;
    void storeBinary(const String& name, const void* data, int size) override;

    String getString(const String& name, const String& defaultValue, bool* found = nullptr) const override;
    int getInt(const String& name, int defaultValue, bool* found = nullptr) const override;
    std::int64_t getInt64(const String& name, std::int64_t defaultValue, bool* found = nullptr) const override;
    bool getBool(const String& name, bool defaultValue, bool* found = nullptr) const override;
    double getDouble(const String& name, double defaultValue, bool* found = nullptr) const override;
    P<IMemoryBlock> loadBinary(const String& name, const P<IMemoryBlock>& defaultValue,
                               bool* found = nullptr) const override;

    P<IValueStore> openSection(const String& name, int mode) override;
    bool hasValue(const String& name) const override { return findText(name) != nullptr; }
    bool hasSection(const String& name) const override { return findSection(name) != nullptr; }
    P<IConstEnum> getValueNames() const override;
    P<IConstEnum> getSectionNames() const override;
    void removeValue(const String& name) override;
    void removeSection(const String& name) override;
    void flush() override { m_file->flush(); }

    /// Does nothing in a section.
    void reload() override;

    void assignTo(IValueStore* target) const override;

    /// Refuse what the setters and `openSection` refuse, and binary values, which come to a copy in memory blocks.
    void checkValue(std::span<const String> path, const String& name, const StoredValue& value) const override;
    void checkSection(std::span<const String> path, const String& name) const override;
    void checkNames(std::span<const String> path, std::span<const String> values,
                    std::span<const String> sections) const override;

private:
    /// These give null for what is missing.
    TiXmlElement* findElement() const;
    TiXmlElement* findSection(const String& name) const;
    const char* findText(const String& name) const;

    /// Both throw while the element is missing; the second also checks the mode.
    TiXmlElement& getElement() const;
    TiXmlElement& getElementToChange() const;

    template <class T, class Parse>
    T read(const String& name, const T& defaultValue, bool* found, Parse parse) const;

    /// What every setter does, and the rules by which they, `openSection` and the check before a copy refuse.
    void set(const String& name, const StoredValue& value);

    /// A text as TinyXML takes it, and a name as it stands in the file.
    std::string toXmlText(const String& text) const;
    std::string toXmlName(const String& name) const;

    /// These refuse what the file would not give back, naming it by `entry`: a value, the name of a new value, and
    /// that of a new section at `depth`, the root's children at 1.
    std::string toXmlText(const String& entry, const StoredValue& value) const;
    std::string toNewXmlName(const String& entry, const String& name) const;
    std::string toNewSectionName(const String& entry, const String& name, std::ptrdiff_t depth) const;

    const P<CXmlStoreFile> m_file;
    const Path m_path;
    const int m_mode;
};

} // namespace vimo
