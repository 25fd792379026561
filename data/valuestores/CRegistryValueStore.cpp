#include "data/valuestores/CRegistryValueStore.h"

#include "core/errors/Win32Errors.h"
#include "core/memory/CMemoryBlock.h"
#include "core/object/Cast.h"
#include "core/win32/SystemCalls.h"
#include "data/CEmptyEnum.h"
#include "data/valuestores/NameEnum.h"
#include "data/valuestores/StoreCopy.h"
#include "data/valuestores/StoredValue.h"
#include "strings/CStringFormat.h"
#include "strings/WideText.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <shlwapi.h>
#include <vector>

namespace vimo::win32 {

namespace {

/// The registry's limit for the name of a value, with the terminator.
constexpr DWORD kNameCapacity = 16384;

/// The longest name of a key that Windows makes.
constexpr std::size_t kMaxKeyName = 255;

void check(LSTATUS status) {
    if (status != ERROR_SUCCESS)
        throwWin32Error(status);
}

/// False for what is missing; any other failure is thrown.
bool checkFound(LSTATUS status) {
    if (status != ERROR_FILE_NOT_FOUND)
        check(status);
    return status == ERROR_SUCCESS;
}

WideText toName(const String& name) {
    WideText text(name);
    if (text.view().find(L'\0') != std::wstring_view::npos)
        throw CInvalidArgError("name", {}, nullptr, &typeid(CRegistryValueStore));
    return text;
}

/// A store without a key has no values.
LSTATUS queryValue(HKEY key, const String& name, DWORD* type, void* data = nullptr, DWORD* size = nullptr) {
    if (!key)
        return ERROR_FILE_NOT_FOUND;
    return RegQueryValueExW(key, toName(name).c_str(), nullptr, type, static_cast<BYTE*>(data), size);
}

/// Not every writer stores the terminator.
String decodeText(const IMemoryBlock& bytes) {
    std::wstring_view text(reinterpret_cast<const wchar_t*>(bytes.getData()), bytes.getSize() / sizeof(wchar_t));
    if (text.ends_with(L'\0'))
        text.remove_suffix(1);
    return fromWide(text);
}

template <class T>
std::optional<T> decodeNumber(const IMemoryBlock& bytes) {
    if (bytes.getSize() != sizeof(T))
        return std::nullopt;
    T number{};
    std::memcpy(&number, bytes.getData(), sizeof(T));
    return number;
}

/// `enumerate` is `RegEnumValueW` or `RegEnumKeyExW`, whose first parameters agree.
template <class Enumerate>
P<IConstEnum> enumerateNames(HKEY key, Enumerate enumerate) {
    if (!key)
        return make<CEmptyEnum>();

    std::vector<String> names;
    std::vector<wchar_t> name(kNameCapacity);
    for (DWORD index = 0;; ++index) {
        DWORD length = kNameCapacity;
        const LSTATUS status = enumerate(key, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS)
            return makeNameEnum(names);
        check(status);
        names.push_back(fromWide({name.data(), length}));
    }
}

/// How a copy carries a value; nothing for one that it leaves out.
std::optional<StoredValue> storedValueOf(DWORD type, const P<IMemoryBlock>& bytes) {
    switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
        return decodeText(*bytes);
    case REG_BINARY:
        return PC<IMemoryBlock>(bytes);
    case REG_DWORD:
        if (const std::optional<DWORD> number = decodeNumber<DWORD>(*bytes))
            return static_cast<int>(*number);
        return std::nullopt;
    case REG_DWORD_BIG_ENDIAN:
        if (const std::optional<DWORD> number = decodeNumber<DWORD>(*bytes))
            return static_cast<int>(_byteswap_ulong(*number));
        return std::nullopt;
    case REG_QWORD:
        if (const std::optional<std::int64_t> number = decodeNumber<std::int64_t>(*bytes))
            return *number;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

/// The registry tells names apart as Windows does those of files, by its own table of upper case.
bool isSameName(const String& first, const String& second) {
    return CompareStringOrdinal(WideText(first).c_str(), -1, WideText(second).c_str(), -1, TRUE) == CSTR_EQUAL;
}

/// The first two names that the registry takes for one; a pair of null strings when there are none.
std::pair<String, String> findSameNames(std::span<const String> names) {
    std::vector<String> sorted(names.begin(), names.end());
    std::ranges::sort(sorted, [](const String& first, const String& second) {
        return CompareStringOrdinal(WideText(first).c_str(), -1, WideText(second).c_str(), -1, TRUE) == CSTR_LESS_THAN;
    });
    const auto same = std::ranges::adjacent_find(sorted, isSameName);
    return same == sorted.end() ? std::pair<String, String>() : std::pair(*same, *std::next(same));
}

} // namespace

CRegistryValueStore::CRegistryValueStore(HKEY base, const String& subKey, int mode, bool view64) : m_mode(mode) {
    const REGSAM access = (mode & kRead ? KEY_READ : 0) | (view64 ? KEY_WOW64_64KEY : 0);
    if (mode & kWrite)
        m_key = createKey(base, subKey, access | KEY_WRITE);
    else if (HKEY key = nullptr; checkFound(RegOpenKeyExW(base, toName(subKey).c_str(), 0, access, &key)))
        m_key.reset(key);
}

RegistryKey CRegistryValueStore::createKey(HKEY base, const String& subKey, REGSAM access) const {
    const WideText path = toName(subKey);
    HKEY key = nullptr;
    const auto create = [&] {
        return RegCreateKeyExW(base, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &key, nullptr);
    };

    LSTATUS status = create();
    const std::size_t separator = path.view().rfind(L'\\');
    if (status == ERROR_FILE_NOT_FOUND && separator != std::wstring_view::npos) {
        createKey(base, fromWide(path.view().substr(0, separator)), access);
        status = create();
    }
    check(status);
    return RegistryKey(key);
}

void CRegistryValueStore::load(IInStream*) {
    throw CMethodNotImplementedError("CRegistryValueStore::load", this);
}

void CRegistryValueStore::store(IOutStream*) const {
    throw CMethodNotImplementedError("CRegistryValueStore::store", this);
}

void CRegistryValueStore::setValue(const String& name, DWORD type, const void* data, int size) {
    if (size < 0)
        throw CInvalidArgError("size", "setValue", this);
    requireWrite();
    checkValueName(quoteEntry({}, name), name);
    check(RegSetValueExW(m_key.get(), toName(name).c_str(), 0, type, static_cast<const BYTE*>(data), size));
}

void CRegistryValueStore::checkValue(std::span<const String> path, const String& name, const StoredValue&) const {
    // Below this key, the copy opens the keys itself, with write access.
    if (path.empty())
        requireWrite();
    checkValueName(quoteEntry(path, name), name);
}

void CRegistryValueStore::checkSection(std::span<const String> path, const String& name) const {
    checkKeyName(quoteEntry(path, name), name);
    if (path.empty() && !hasSection(name))
        requireWrite();
}

void CRegistryValueStore::checkNames(std::span<const String> path, std::span<const String> values,
                                     std::span<const String> sections) const {
    for (const std::span<const String> names : {values, sections}) {
        if (const auto [first, second] = findSameNames(names); !first->isNull()) {
            throw CInvalidArgError(String(L"the names ") + quoteEntry(path, first) + L" and " +
                                       quoteEntry(path, second) + L", which the registry takes for one",
                                   {}, this);
        }
    }
}

void CRegistryValueStore::checkValueName(const String& entry, const String& name) const {
    const WideText text(name);
    if (text.view().find(L'\0') != std::wstring_view::npos || text.view().size() >= kNameCapacity)
        throw CInvalidArgError(String(L"the name ") + entry, {}, this);
}

void CRegistryValueStore::checkKeyName(const String& entry, const String& name) const {
    const WideText wide(name);
    const std::wstring_view text = wide.view();
    // A name with "\" would make two keys, and an empty one would name the key itself.
    if (text.empty() || text.size() > kMaxKeyName || text.find_first_of(std::wstring_view(L"\\\0", 2)) != text.npos)
        throw CInvalidArgError(String(L"the name ") + entry, {}, this);
}

void CRegistryValueStore::requireWrite() const {
    // The code with which Windows refuses a change to a key that is open for reading only.
    if (!m_key || !(m_mode & kWrite))
        throwWin32Error(ERROR_ACCESS_DENIED);
}

void CRegistryValueStore::setString(const String& name, const String& value) {
    const WideText text(value);
    setValue(name, REG_SZ, text.c_str(), static_cast<int>((text.view().size() + 1) * sizeof(wchar_t)));
}

void CRegistryValueStore::setInt(const String& name, int value) {
    setValue(name, REG_DWORD, &value, sizeof(value));
}

void CRegistryValueStore::setInt64(const String& name, std::int64_t value) {
    setValue(name, REG_QWORD, &value, sizeof(value));
}

void CRegistryValueStore::setBool(const String& name, bool value) {
    setInt(name, value ? 1 : 0);
}

void CRegistryValueStore::setDouble(const String& name, double value) {
    storeBinary(name, &value, sizeof(value));
}

void CRegistryValueStore::storeBinary(const String& name, const IMemoryBlock* block) {
    storeBinary(name, block->getData(), block->getSize());
}

void CRegistryValueStore::storeBinary(const String& name, const void* data, int size) {
    setValue(name, REG_BINARY, data, size);
}

P<IMemoryBlock> CRegistryValueStore::readBytes(const String& name, DWORD type) const {
    // Asks until the value fits, since others may change it between two calls.
    P<IMemoryBlock> bytes = make<CMemoryBlock>();
    for (;;) {
        DWORD storedType = REG_NONE;
        DWORD size = bytes->getSize();
        const LSTATUS status = queryValue(m_key.get(), name, &storedType, bytes->getData(), &size);
        if ((status != ERROR_MORE_DATA && !checkFound(status)) || storedType != type)
            return nullptr;
        const bool isComplete = std::cmp_less_equal(size, bytes->getSize());
        bytes->setSize(static_cast<int>(size));
        if (isComplete)
            return bytes;
    }
}

template <class T>
std::optional<T> CRegistryValueStore::readFixed(const String& name, DWORD type,
                                                std::optional<DWORD> toleratedType) const {
    T value{};
    DWORD storedType = REG_NONE;
    DWORD size = sizeof(value);
    const LSTATUS status = queryValue(m_key.get(), name, &storedType, &value, &size);
    if (storedType == toleratedType || !checkFound(status) || storedType != type || size != sizeof(value))
        return std::nullopt;
    return value;
}

String CRegistryValueStore::getString(const String& name, const String& defaultValue, bool* found) const {
    const P<IMemoryBlock> bytes = readBytes(name, REG_SZ);
    const bool hasText = bytes && std::cmp_greater_equal(bytes->getSize(), sizeof(wchar_t));
    return storedOrDefault(hasText ? std::optional(decodeText(*bytes)) : std::nullopt, defaultValue, found);
}

int CRegistryValueStore::getInt(const String& name, int defaultValue, bool* found) const {
    return storedOrDefault(readFixed<int>(name, REG_DWORD, REG_QWORD), defaultValue, found);
}

std::int64_t CRegistryValueStore::getInt64(const String& name, std::int64_t defaultValue, bool* found) const {
    return storedOrDefault(readFixed<std::int64_t>(name, REG_QWORD), defaultValue, found);
}

bool CRegistryValueStore::getBool(const String& name, bool defaultValue, bool* found) const {
    return storedOrDefault(readFixed<int>(name, REG_DWORD), defaultValue ? 1 : 0, found) != 0;
}

double CRegistryValueStore::getDouble(const String& name, double defaultValue, bool* found) const {
    return storedOrDefault(readFixed<double>(name, REG_BINARY), defaultValue, found);
}

P<IMemoryBlock> CRegistryValueStore::loadBinary(const String& name, const P<IMemoryBlock>& defaultValue,
                                                bool* found) const {
    const P<IMemoryBlock> bytes = readBytes(name, REG_BINARY);
    return storedOrDefault(bytes ? std::optional(bytes) : std::nullopt, defaultValue, found);
}

P<CRegistryValueStore> CRegistryValueStore::openKey(const String& name, int mode) const {
    if (!m_key)
        return nullptr;
    if (mode & kWrite)
        checkKeyName(quoteEntry({}, name), name);
    const P<CRegistryValueStore> section = make<CRegistryValueStore>(m_key.get(), name, mode);
    return section->m_key ? section : nullptr;
}

bool CRegistryValueStore::hasValue(const String& name) const {
    return queryValue(m_key.get(), name, nullptr) == ERROR_SUCCESS;
}

bool CRegistryValueStore::hasSection(const String& name) const {
    RegistryKey section;
    return m_key &&
           RegOpenKeyExW(m_key.get(), toName(name).c_str(), 0, KEY_QUERY_VALUE, section.put()) == ERROR_SUCCESS;
}

P<IConstEnum> CRegistryValueStore::getValueNames() const {
    return enumerateNames(m_key.get(), RegEnumValueW);
}

P<IConstEnum> CRegistryValueStore::getSectionNames() const {
    return enumerateNames(m_key.get(), RegEnumKeyExW);
}

void CRegistryValueStore::removeValue(const String& name) {
    check(m_key ? RegDeleteValueW(m_key.get(), toName(name).c_str()) : ERROR_FILE_NOT_FOUND);
}

void CRegistryValueStore::removeSection(const String& name) {
    const WideText path = toName(name);
    if (path.view().find_first_not_of(L'\\') == std::wstring_view::npos)
        throw CInvalidArgError("name", "removeSection", this);
    if (!m_key)
        throwWin32Error(ERROR_FILE_NOT_FOUND);

    // Windows would not refuse: it opens the sub key anew, with whatever rights it needs.
    if (!(m_mode & kWrite))
        throwWin32Error(ERROR_ACCESS_DENIED);

    // Outside NT the plain call removes the sub keys too.
    check(isWindowsNT() ? SHDeleteKeyW(m_key.get(), path.c_str()) : RegDeleteKeyW(m_key.get(), path.c_str()));
}

void CRegistryValueStore::assignTo(IValueStore* target) const {
    const StoreCopy copy = readCopy();
    copy.check(*target);
    copy.copyTo(*target);
}

StoreCopy CRegistryValueStore::readCopy() const {
    StoreCopy copy;
    for (const P<IConstEnum> names = getValueNames(); names->hasMore();) {
        const PC<IBase> next = names->next();
        const String name = cast<IString>(next);
        DWORD type = REG_NONE;
        if (const LSTATUS status = queryValue(m_key.get(), name, &type); status != ERROR_SUCCESS)
            throw CException(formatString("CRegistryValueStore::assignTo failed with '%d'", status));
        if (const P<IMemoryBlock> bytes = readBytes(name, type)) {
            if (std::optional<StoredValue> value = storedValueOf(type, bytes))
                copy.values.push_back({name, std::move(*value)});
        }
    }

    for (const P<IConstEnum> names = getSectionNames(); names->hasMore();) {
        const PC<IBase> next = names->next();
        const String name = cast<IString>(next);
        if (const P<CRegistryValueStore> section = openKey(name, kRead))
            copy.sections.push_back({name, section->readCopy()});
    }
    return copy;
}

} // namespace vimo::win32
