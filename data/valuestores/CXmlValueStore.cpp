#include "data/valuestores/CXmlValueStore.h"

#include "core/errors/ObjectErrors.h"
#include "core/errors/URIErrors.h"
#include "data/valuestores/NameEnum.h"
#include "data/valuestores/StoreCopy.h"
#include "data/valuestores/StoredDouble.h"
#include "data/valuestores/StoredValue.h"
#include "data/valuestores/xml/CXmlOutlineChecker.h"
#include "data/valuestores/xml/XmlText.h"
#include "strings/Base64.h"
#include "strings/Numbers.h"
#include "strings/UTF8Text.h"
#include "strings/WideText.h"
#include "strings/encodings/CodePoints.h"

#include <charconv>
#include <cmath>

namespace vimo {

namespace {

/// Why XML cannot hold the text, or null, with `bytes` its UTF-8 form.
const char* findTextFault(const String& text, std::string& bytes) {
    // XML has no form for half a pair of surrogates, and dropping it would change the text.
    if (hasLoneSurrogate(WideText(text).view()))
        return "text with half a surrogate pair";
    bytes = toWellFormedUTF8(text);
    if (bytes.find('\0') != std::string::npos)
        return "text with a zero character";
    return nullptr;
}

String fromXmlName(const char* xmlName) {
    return unescapeXmlName(makeUTF8String(xmlName));
}

/// A strict decimal number, which is an error also when it lies beyond the type's range.
template <class Integer>
Integer parseStoredInteger(const String& text) {
    if (text->isEmpty())
        return 0;
    // Throws for anything but an optional sign and digits, but would wrap a number that is too large.
    parseInt64Strict(text);
    const UTF8Text digits(text);
    std::string_view view = digits.view();
    if (view.starts_with('+'))
        view.remove_prefix(1);
    Integer value{};
    if (std::from_chars(view.data(), view.data() + view.size(), value).ec != std::errc())
        throw CParseError(L"Error parsing integer.");
    return value;
}

} // namespace

void CXmlValueStore::load(IInStream*) {
    throw CMethodNotImplementedError("CXmlValueStore::load", this);
}

void CXmlValueStore::store(IOutStream*) const {
    throw CMethodNotImplementedError("CXmlValueStore::store", this);
}

void CXmlValueStore::assignTo(IValueStore*) const {
    throw CMethodNotImplementedError("CXmlValueStore::assignTo", this);
}

void CXmlValueStore::checkValue(std::span<const String> path, const String& name, const StoredValue& value) const {
    // Below the root, the copy makes the sections itself, with write access.
    if (path.empty())
        getElementToChange();
    const String entry = quoteEntry(path, name);
    toNewXmlName(entry, name);
    toXmlText(entry, value);
}

void CXmlValueStore::checkSection(std::span<const String> path, const String& name) const {
    if (path.empty())
        getElement();
    toNewSectionName(quoteEntry(path, name), name, std::ssize(m_path) + std::ssize(path) + 1);
}

void CXmlValueStore::checkNames(std::span<const String>, std::span<const String>, std::span<const String>) const {
    // Names that could come together in the file are refused one by one, since they do not come back as they are.
}

void CXmlValueStore::set(const String& name, const StoredValue& value) {
    TiXmlElement& element = getElementToChange();
    const String entry = quoteEntry({}, name);
    const std::string xmlName = toNewXmlName(entry, name);
    element.SetAttribute(xmlName.c_str(), toXmlText(entry, value).c_str());
    m_file->commit();
}

void CXmlValueStore::setString(const String& name, const String& value) {
    set(name, value);
}

void CXmlValueStore::setInt(const String& name, int value) {
    set(name, value);
}

void CXmlValueStore::setInt64(const String& name, std::int64_t value) {
    set(name, value);
}

void CXmlValueStore::setBool(const String& name, bool value) {
    set(name, value);
}

void CXmlValueStore::setDouble(const String& name, double value) {
    set(name, value);
}

void CXmlValueStore::storeBinary(const String&, const IMemoryBlock*) {
    throw CMethodNotImplementedError({}, this);
}

void CXmlValueStore::storeBinary(const String& name, const void* data, int size) {
    if (size < 0)
        throw CInvalidArgError("size", "storeBinary", this);
    set(name, base64Encode(static_cast<const std::uint8_t*>(data), size));
}

template <class T, class Parse>
T CXmlValueStore::read(const String& name, const T& defaultValue, bool* found, Parse parse) const {
    const char* const text = findText(name);
    return storedOrDefault(text ? std::optional<T>(parse(makeUTF8String(text))) : std::nullopt, defaultValue, found);
}

String CXmlValueStore::getString(const String& name, const String& defaultValue, bool* found) const {
    return read(name, defaultValue, found, [](const String& text) { return text; });
}

int CXmlValueStore::getInt(const String& name, int defaultValue, bool* found) const {
    return read(name, defaultValue, found, parseStoredInteger<int>);
}

std::int64_t CXmlValueStore::getInt64(const String& name, std::int64_t defaultValue, bool* found) const {
    return read(name, defaultValue, found, parseStoredInteger<std::int64_t>);
}

bool CXmlValueStore::getBool(const String& name, bool defaultValue, bool* found) const {
    return read(name, defaultValue, found, [](const String& text) { return text == L"true"; });
}

double CXmlValueStore::getDouble(const String& name, double defaultValue, bool* found) const {
    return read(name, defaultValue, found, [](const String& text) {
        if (text->isEmpty())
            return 0.0;
        const std::optional<double> stored = readStoredDouble(UTF8Text(text).view());
        return stored ? *stored : parseDoubleStrict(text);
    });
}

P<IMemoryBlock> CXmlValueStore::loadBinary(const String& name, const P<IMemoryBlock>& defaultValue, bool* found) const {
    return read(name, defaultValue, found,
                [](const String& text) { return base64Decode(UTF8Text(text).c_str(), text->getByteLength()); });
}

P<IValueStore> CXmlValueStore::openSection(const String& name, int mode) {
    Path path = m_path;
    path.push_back(toXmlName(name));
    if (!findSection(name)) {
        if (!(mode & kWrite))
            return nullptr;
        TiXmlElement& element = getElement();
        element.InsertEndChild(TiXmlElement(toNewSectionName(quoteEntry({}, name), name, std::ssize(path)).c_str()));
        m_file->commit();
    }
    return make<CXmlValueStore>(m_file, std::move(path), mode);
}

P<IConstEnum> CXmlValueStore::getValueNames() const {
    std::vector<String> names;
    if (const TiXmlElement* element = findElement()) {
        for (const TiXmlAttribute* attribute = element->FirstAttribute(); attribute; attribute = attribute->Next())
            names.push_back(fromXmlName(attribute->Name()));
    }
    return makeNameEnum(names);
}

P<IConstEnum> CXmlValueStore::getSectionNames() const {
    std::vector<String> names;
    if (const TiXmlElement* element = findElement()) {
        for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
            names.push_back(fromXmlName(child->Value()));
    }
    return makeNameEnum(names);
}

void CXmlValueStore::removeValue(const String& name) {
    getElementToChange().RemoveAttribute(toXmlName(name).c_str());
    m_file->commit();
}

void CXmlValueStore::removeSection(const String& name) {
    TiXmlElement& element = getElementToChange();
    if (TiXmlElement* section = findSection(name)) {
        element.RemoveChild(section);
        m_file->commit();
    }
}

void CXmlValueStore::reload() {
    if (m_path.empty())
        m_file->reload();
}

TiXmlElement* CXmlValueStore::findElement() const {
    TiXmlElement* element = &m_file->getRoot();
    for (auto name = m_path.begin(); element && name != m_path.end(); ++name)
        element = element->FirstChildElement(name->c_str());
    return element;
}

TiXmlElement* CXmlValueStore::findSection(const String& name) const {
    TiXmlElement* const element = findElement();
    return element ? element->FirstChildElement(toXmlName(name).c_str()) : nullptr;
}

const char* CXmlValueStore::findText(const String& name) const {
    const TiXmlElement* const element = findElement();
    return element ? element->Attribute(toXmlName(name).c_str()) : nullptr;
}

TiXmlElement& CXmlValueStore::getElementToChange() const {
    if (!(m_mode & kWrite))
        throw CFileAccessDeniedError("No write access", m_file->getURI());
    return getElement();
}

TiXmlElement& CXmlValueStore::getElement() const {
    TiXmlElement* const element = findElement();
    if (!element)
        throw CInvalidObjectStateError("the section no longer exists", this);
    return *element;
}

std::string CXmlValueStore::toXmlText(const String& text) const {
    std::string bytes;
    if (const char* fault = findTextFault(text, bytes))
        throw CInvalidArgError(fault, {}, this);
    return bytes;
}

std::string CXmlValueStore::toXmlText(const String& entry, const StoredValue& value) const {
    return std::visit(
        [&]<class T>(const T& stored) -> std::string {
            if constexpr (std::is_same_v<T, String>) {
                std::string bytes;
                if (const char* fault = findTextFault(stored, bytes))
                    throw CInvalidArgError(String(fault) + L" in " + entry, {}, this);
                return bytes;
            } else if constexpr (std::is_same_v<T, bool>) {
                return stored ? "true" : "false";
            } else if constexpr (std::is_same_v<T, double>) {
                if (!std::isfinite(stored))
                    throw CInvalidArgError(String(L"the value ") + entry + L", which is not finite", {}, this);
                return formatStoredDouble(stored);
            } else if constexpr (std::is_integral_v<T>) {
                return std::to_string(stored);
            } else {
                // Binary values come to a copy in blocks, which this store does not take.
                throw CMethodNotImplementedError(String(L"storeBinary of the value ") + entry, this);
            }
        },
        value);
}

std::string CXmlValueStore::toXmlName(const String& name) const {
    return toXmlText(escapeXmlName(name));
}

std::string CXmlValueStore::toNewXmlName(const String& entry, const String& name) const {
    const String escaped = escapeXmlName(name);
    std::string bytes;
    // A name that holds a mark of the escaping, or makes one up with the marks that it gets, would come back as
    // another, and would take the place of that other's value.
    if (!isXmlName(escaped) || !(unescapeXmlName(escaped) == name) || findTextFault(escaped, bytes))
        throw CInvalidArgError(String(L"the name ") + entry, {}, this);
    return bytes;
}

std::string CXmlValueStore::toNewSectionName(const String& entry, const String& name, std::ptrdiff_t depth) const {
    std::string xmlName = toNewXmlName(entry, name);
    if (depth >= CXmlOutlineChecker::kMaxDepth)
        throw CInvalidArgError(String(L"the section ") + entry + L", nested too deeply", {}, this);
    return xmlName;
}

} // namespace vimo
