#include "data/valuestores/CJsonValueStore.h"

#include "core/errors/ObjectErrors.h"
#include "core/errors/URIErrors.h"
#include "core/object/Cast.h"
#include "data/streams/IStreamManager.h"
#include "data/uri/IPathes.h"
#include "data/valuestores/NameEnum.h"
#include "data/valuestores/StoreCopy.h"
#include "data/valuestores/StoreFile.h"
#include "data/valuestores/StoredValue.h"
#include "data/valuestores/json/CJsonParser.h"
#include "data/valuestores/json/CJsonPrinter.h"
#include "data/variants/CVariant.h"
#include "data/variants/CVariantMap.h"
#include "strings/StringEncoding.h"

#include <algorithm>
#include <cmath>

namespace vimo {

namespace {

P<CVariantMap> toRoot(const P<IVariant>& document) {
    const P<CVariantMap> map = tryCast<CVariantMap>(document);
    return map ? map : make<CVariantMap>();
}

String printAsUTF8(const CVariantMap& root) {
    return toUTF8String(printJson(&root, /*pretty=*/true));
}

void writeText(IOutStream& target, const String& text) {
    target.write(text->getData(), text->getByteLength());
    target.flush();
}

/// The entries of an object as a copy makes them; nulls and arrays are left out.
StoreCopy copyOf(const CVariantMap& map) {
    StoreCopy copy;
    const auto add = [&]<class T>(const String& name, const T& value) {
        copy.values.push_back({name, StoredValue(std::in_place_type<T>, value)});
    };
    for (const auto& [name, value] : map) {
        if (const auto* unsignedInteger = tryCast<CVariantUInt64>(value))
            add(name, static_cast<std::int64_t>(unsignedInteger->get()));
        else if (const auto* integer = tryCast<CVariantInt64>(value))
            add(name, integer->get());
        else if (const auto* text = tryCast<CVariantString>(value))
            add(name, text->get());
        else if (const auto* real = tryCast<CVariantDouble>(value))
            add(name, real->get());
        else if (const auto* flag = tryCast<CVariantBoolean>(value))
            add(name, flag->get());
        else if (const auto* section = tryCast<CVariantMap>(value))
            copy.sections.push_back({name, copyOf(*section)});
    }
    return copy;
}

} // namespace

CJsonValueStore::CJsonValueStore(const IURI* uri, int mode)
    : m_mode(mode), m_uri(uri->clone()), m_root(make<CVariantMap>()) {
    reload();
}

CJsonValueStore::CJsonValueStore(P<CVariantMap> map, int mode, int depth)
    : m_mode(mode), m_depth(depth), m_root(std::move(map)) {}

CJsonValueStore::~CJsonValueStore() = default;

void CJsonValueStore::load(IInStream* source) {
    m_root = toRoot(CJsonParser::parseFileContent(source));
    m_uri.reset();
}

void CJsonValueStore::reload() {
    if (!m_uri || !(m_mode & kRead))
        return;
    const bool exists = getGlobalObject<IPathes>()->exists(m_uri.get());
    m_root = toRoot(exists ? CJsonParser::parseFile(m_uri.get()) : nullptr);
}

void CJsonValueStore::store(IOutStream* target) const {
    writeText(*target, printAsUTF8(*m_root));
}

void CJsonValueStore::flush() {
    requireWrite();
    if (!m_uri)
        return;

    // The text is complete before the file is written.
    const String text = printAsUTF8(*m_root);
    writeStoreFile(m_uri.get(),
                   {static_cast<const char*>(text->getData()), static_cast<std::size_t>(text->getByteLength())});
}

void CJsonValueStore::setString(const String& name, const String& value) {
    getMapToChange().setString(name, value);
}

void CJsonValueStore::setInt64(const String& name, std::int64_t value) {
    getMapToChange().setInt64(name, value);
}

void CJsonValueStore::setBool(const String& name, bool value) {
    getMapToChange().setBool(name, value);
}

void CJsonValueStore::setDouble(const String& name, double value) {
    CVariantMap& map = getMapToChange();
    checkDouble(quoteEntry({}, name), value);
    map.setDouble(name, value);
}

void CJsonValueStore::storeBinary(const String& name, const IMemoryBlock*) {
    storeBinary(name, nullptr, 0);
}

void CJsonValueStore::storeBinary(const String&, const void*, int) {
    requireWrite();
    throw CException("Not implemented");
}

template <class Variant>
auto CJsonValueStore::read(const String& name) const {
    requireRead(m_mode);
    const P<IVariant> value = m_root->get(name);
    const Variant* const variant = tryCast<Variant>(value);
    return variant ? std::optional(variant->get()) : std::nullopt;
}

String CJsonValueStore::getString(const String& name, const String& defaultValue, bool* found) const {
    return storedOrDefault(read<CVariantString>(name), defaultValue, found);
}

int CJsonValueStore::getInt(const String& name, int defaultValue, bool* found) const {
    std::optional<int> stored;
    if (const auto integer = read<CVariantInt64>(name); integer && std::in_range<int>(*integer))
        stored = static_cast<int>(*integer);
    return storedOrDefault(stored, defaultValue, found);
}

std::int64_t CJsonValueStore::getInt64(const String& name, std::int64_t defaultValue, bool* found) const {
    return storedOrDefault(read<CVariantInt64>(name), defaultValue, found);
}

bool CJsonValueStore::getBool(const String& name, bool defaultValue, bool* found) const {
    std::optional<bool> stored = read<CVariantBoolean>(name);
    if (const auto text = read<CVariantString>(name))
        stored = *text == L"true";
    return storedOrDefault(stored, defaultValue, found);
}

double CJsonValueStore::getDouble(const String& name, double defaultValue, bool* found) const {
    std::optional<double> stored = read<CVariantDouble>(name);
    if (const auto integer = read<CVariantInt64>(name))
        stored = static_cast<double>(*integer);
    return storedOrDefault(stored, defaultValue, found);
}

P<IMemoryBlock> CJsonValueStore::loadBinary(const String&, const P<IMemoryBlock>&, bool*) const {
    requireRead(m_mode);
    throw CMethodNotImplementedError("CJsonValueStore::loadBinary", this);
}

P<IValueStore> CJsonValueStore::openSection(const String& name, int mode) {
    P<CVariantMap> map = m_root->getMap(name);
    if (map) {
        requireRead(mode);
    } else if (mode & kWrite) {
        CVariantMap& parent = getMapToChange();
        checkDepth(quoteEntry({}, name), m_depth + 1);
        map = make<CVariantMap>();
        parent.set(name, map.get());
    }
    return map ? make<CJsonValueStore>(map, mode, m_depth + 1) : nullptr;
}

bool CJsonValueStore::hasValue(const String& name) const {
    return m_root->get(name) != nullptr;
}

bool CJsonValueStore::hasSection(const String& name) const {
    return m_root->getMap(name) != nullptr;
}

P<IConstEnum> CJsonValueStore::getValueNames() const {
    return m_root->getKeys()->getConstEnum();
}

P<IConstEnum> CJsonValueStore::getSectionNames() const {
    std::vector<String> names;
    for (const auto& [name, value] : *m_root) {
        if (tryCast<CVariantMap>(value))
            names.push_back(name);
    }
    return makeNameEnum(names);
}

void CJsonValueStore::removeValue(const String& name) {
    getMapToChange().remove(name);
}

void CJsonValueStore::assignTo(IValueStore* target) const {
    const StoreCopy copy = copyOf(*m_root);
    copy.check(*target);
    copy.copyTo(*target);
}

void CJsonValueStore::checkValue(std::span<const String> path, const String& name, const StoredValue& value) const {
    if (path.empty())
        requireWrite();
    const String entry = quoteEntry(path, name);
    if (std::holds_alternative<PC<IMemoryBlock>>(value))
        throw CException(String(L"Not implemented: the binary value ") + entry);
    if (const double* number = std::get_if<double>(&value))
        checkDouble(entry, *number);
}

void CJsonValueStore::checkSection(std::span<const String> path, const String& name) const {
    if (path.empty() && !m_root->getMap(name))
        requireWrite();
    checkDepth(quoteEntry(path, name), m_depth + static_cast<int>(path.size()) + 1);
}

void CJsonValueStore::checkNames(std::span<const String> path, std::span<const String> values,
                                 std::span<const String> sections) const {
    // A section would take the place of the value of its name.
    for (const String& value : values) {
        if (std::ranges::find(sections, value) != sections.end())
            throw CInvalidArgError(String(L"a value and a section both named ") + quoteEntry(path, value), {}, this);
    }

    // The object tells its keys apart by their characters and steps over half a surrogate pair, which a registry name
    // may hold: so it is asked itself which names it takes for one.
    const P<CVariantMap> seen = make<CVariantMap>();
    for (const std::span<const String> names : {values, sections}) {
        for (const String& name : names) {
            if (const String earlier = seen->getString(name, {}); !earlier->isNull()) {
                throw CInvalidArgError(String(L"the names ") + quoteEntry(path, earlier) + L" and " +
                                           quoteEntry(path, name) + L", which JSON takes for one",
                                       {}, this);
            }
            seen->setString(name, name);
        }
    }
}

void CJsonValueStore::checkDouble(const String& entry, double value) const {
    if (std::isnan(value))
        throw CInvalidArgError(String(L"the value ") + entry + L", which is not a number", {}, this);
}

void CJsonValueStore::checkDepth(const String& entry, int depth) const {
    if (depth >= kMaxJsonDepth)
        throw CJsonParserError(String(L"the section ") + entry + L" is nested too deeply");
}

void CJsonValueStore::requireRead(int mode) const {
    if (!(mode & kRead))
        throw CFileAccessDeniedError("No read access", m_uri.get());
}

void CJsonValueStore::requireWrite() const {
    if (!(m_mode & kWrite))
        throw CFileAccessDeniedError("No write access", m_uri.get());
}

CVariantMap& CJsonValueStore::getMapToChange() {
    requireWrite();
    return *m_root;
}

} // namespace vimo
