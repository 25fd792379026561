#pragma once

#include "data/valuestores/IValueStore.h"
#include "data/valuestores/ValueCheck.h"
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
/// The file is UTF-8. One without a mark that is not well-formed as such is read in the ANSI code page.
///
/// What could not be read back raises `CInvalidArgError` before anything changes: a name that is no XML name once it
/// is escaped, U+0000, a double that is not finite, and a section beyond the depth that a file may have.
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

    /// Refuses binary values, which come to a copy in memory blocks, names that XML has no form for, and texts that
    /// `setString` refuses.
    void checkValue(const String& path, const String& name, StoredType type, const String* text) const override;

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

    /// A text as TinyXML takes it; a name as it stands in the file; and that for a name which is about to be added.
    std::string toXmlText(const String& text) const;
    std::string toXmlName(const String& name) const;
    std::string toNewXmlName(const String& name) const;

    const P<CXmlStoreFile> m_file;
    const Path m_path;
    const int m_mode;
};

} // namespace vimo
