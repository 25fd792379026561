/*
 * Gives value store tests throwaway places in a file or in the registry, and opens stores there
 * through the global manager. Both kinds of place share the signature of open(), so a typed test
 * can take either. Beside the store they offer a raw view, the file's bytes or a dump of the key,
 * which shows what was really written. The registry place deletes its key when it is made and when
 * it is destroyed.
 */
#pragma once

#include "core/errors/ObjectErrors.h"
#include "core/errors/URIErrors.h"
#include "core/win32/Handles.h"
#include "core/win32/Windows.h"
#include "data/uri/CURI.h"
#include "data/valuestores/IValueStoreManager.h"
#include "strings/WideText.h"
#include "tests/support/MemoryStreams.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestNames.h"
#include "tests/support/TestText.h"

namespace vimo::test {

inline constexpr int kRead = IValueStore::kRead;
inline constexpr int kWrite = IValueStore::kWrite;
inline constexpr int kReadWrite = IValueStore::kReadWrite;

// Gives null where the manager finds no store for the URI; the tests of the manager rely on that.
inline P<IValueStore> openStore(const P<IURI>& uri, int mode = kReadWrite) {
    return getGlobalObject<IValueStoreManager>()->createValueStore(uri.get(), mode);
}

/// The place of a store in a file, which does not exist at first.
class ScratchStoreFile {
public:
    explicit ScratchStoreFile(const wchar_t* name) : m_name(name) {}

    P<IValueStore> open(int mode = kReadWrite) const { return openStore(m_folder.uri(m_name), mode); }
    void write(std::string_view bytes) const { m_folder.write(m_name, bytes); }
    std::string read() const { return m_folder.read(m_name); }
    bool exists() const { return m_folder.exists(m_name); }
    std::wstring path() const { return m_folder.path(m_name); }

    /// All that is in the store's folder.
    ScratchFolder::Tree tree() const { return m_folder.tree(); }
    const ScratchFolder& folder() const { return m_folder; }
    const std::wstring& name() const { return m_name; }

private:
    const ScratchFolder m_folder;
    const std::wstring m_name;
};

// The letter beyond ASCII makes a wrong conversion between the URI and the wide path show up as a
// failing test.
struct ScratchXmlFile : ScratchStoreFile {
    ScratchXmlFile() : ScratchStoreFile(L"störe.xml") {}
};

struct ScratchJsonFile : ScratchStoreFile {
    ScratchJsonFile() : ScratchStoreFile(L"störe.json") {}
};

/// The place of a store in the registry. Neither the key nor its parent exists at first, or when this object is gone.
class ScratchRegistryKey {
public:
    // Windows reuses process ids, so a process that ended without running destructors may have
    // left a key of this very name.
    ScratchRegistryKey() { remove(); }
    ~ScratchRegistryKey() { remove(); }

    P<IValueStore> open(int mode = kReadWrite) const {
        // The %20 here and the blank in path() must stay in step, or dump() would look at another
        // key than the store writes.
        return openStore(make<CURI>(fromWide(L"registry:HKEY_CURRENT_USER/Software/" + m_name + L"/the%20store")),
                         mode);
    }

    /// Below HKEY_CURRENT_USER.
    std::wstring path() const { return L"Software\\" + m_name + L"\\the store"; }

    /// Every value below the key, with its type and bytes, and every sub key, in the registry's order.
    std::string dump() const { return dumpKey(path()); }

private:
    static std::string dumpKey(const std::wstring& path) {
        win32::RegistryKey key;
        // A missing key gives a text of its own, while a key that exists but is empty gives an
        // empty one.
        if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS)
            return "(no key)";
        DWORD dataSize = 0;
        // Asks for the size of the largest value's data, so that one buffer does for the whole
        // enumeration.
        RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &dataSize,
                         nullptr, nullptr);
        std::string text;
        // The longest value name has 16383 characters, and one more is needed for the closing
        // zero.
        std::wstring name(16384, L'\0');
        std::string data(dataSize, '\0');
        for (DWORD index = 0;; ++index) {
            // Windows overwrites both sizes with what it used, so they are set again in each
            // round; otherwise a short name would limit the next.
            DWORD length = static_cast<DWORD>(name.size());
            DWORD size = dataSize;
            DWORD type = REG_NONE;
            if (RegEnumValueW(key.get(), index, name.data(), &length, nullptr, &type,
                              reinterpret_cast<BYTE*>(data.data()), &size) != ERROR_SUCCESS)
                break;
            text.append(utf8(fromWide(name.substr(0, length)))).append(" ").append(std::to_string(type)).append(" ");
            text.append(data, 0, size).append("\n");
        }
        for (DWORD index = 0;; ++index) {
            DWORD length = static_cast<DWORD>(name.size());
            if (RegEnumKeyExW(key.get(), index, name.data(), &length, nullptr, nullptr, nullptr, nullptr) !=
                ERROR_SUCCESS)
                break;
            const std::wstring section = name.substr(0, length);
            text.append("[").append(utf8(fromWide(section))).append("]\n");
            // The end mark tells nested keys from neighbours: a holding b gives [a][b][end][end],
            // a beside b gives [a][end][b][end].
            text.append(dumpKey(std::wstring(path).append(L"\\").append(section))).append("[end]\n");
        }
        return text;
    }

    // The result is ignored, since a key that does not exist is the usual case in the constructor.
    void remove() const { RegDeleteTreeW(HKEY_CURRENT_USER, (L"Software\\" + m_name).c_str()); }

    // Keeps test processes that run side by side apart. Two objects within one process share the
    // key, so the second would delete what the first holds.
    const std::wstring m_name = L"vimo-test-" + std::to_wstring(GetCurrentProcessId());
};

} // namespace vimo::test
