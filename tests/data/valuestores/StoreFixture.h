#pragma once

#include "core/errors/ObjectErrors.h"
#include "core/errors/URIErrors.h"
#include "core/win32/Windows.h"
#include "data/uri/CURI.h"
#include "data/valuestores/IValueStoreManager.h"
#include "strings/WideText.h"
#include "tests/support/MemoryStreams.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestNames.h"

namespace vimo::test {

inline constexpr int kRead = IValueStore::kRead;
inline constexpr int kWrite = IValueStore::kWrite;
inline constexpr int kReadWrite = IValueStore::kReadWrite;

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

struct ScratchXmlFile : ScratchStoreFile {
    ScratchXmlFile() : ScratchStoreFile(L"störe.xml") {}
};

struct ScratchJsonFile : ScratchStoreFile {
    ScratchJsonFile() : ScratchStoreFile(L"störe.json") {}
};

/// The place of a store in the registry. Neither the key nor its parent exists at first, or when this object is gone.
class ScratchRegistryKey {
public:
    ScratchRegistryKey() { remove(); }
    ~ScratchRegistryKey() { remove(); }

    P<IValueStore> open(int mode = kReadWrite) const {
        return openStore(make<CURI>(fromWide(L"registry:HKEY_CURRENT_USER/Software/" + m_name + L"/the%20store")),
                         mode);
    }

    /// Below HKEY_CURRENT_USER.
    std::wstring path() const { return L"Software\\" + m_name + L"\\the store"; }

private:
    void remove() const { RegDeleteTreeW(HKEY_CURRENT_USER, (L"Software\\" + m_name).c_str()); }

    const std::wstring m_name = L"vimo-test-" + std::to_wstring(GetCurrentProcessId());
};

} // namespace vimo::test
