#pragma once

#include "core/errors/URIErrors.h"
#include "core/errors/Win32Errors.h"
#include "core/win32/Handles.h"
#include "core/win32/NativePath.h"
#include "data/uri/CURI.h"
#include "filesystem/CFileSystem.h"
#include "strings/WideText.h"
#include "tests/support/ImportPatch.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestText.h"

#include <functional>
#include <vector>

namespace vimo::test {

using Tree = ScratchFolder::Tree;

/// A URI that can be passed straight to an operation.
class URI {
public:
    URI(P<IURI> uri) : m_uri(std::move(uri)) {}
    explicit URI(const String& text) : m_uri(make<CURI>(text)) {}

    operator const IURI*() const { return m_uri.get(); }
    const IURI* operator->() const { return m_uri.get(); }
    std::string text() const { return textOf(m_uri); }

private:
    P<IURI> m_uri;
};

/// Writes down what it is told, and answers with `mayGoOn`.
class Progress final : public CObject, public ICopyProgress {
public:
    using Calls = std::vector<std::pair<std::int64_t, std::int64_t>>;

    bool onProgress(std::int64_t done, std::int64_t total) override {
        calls.emplace_back(done, total);
        return mayGoOn();
    }

    bool onProgress(const String& fileName, std::int64_t done, std::int64_t total) override {
        name = fileName;
        return onProgress(done, total);
    }

    std::function<bool()> mayGoOn = [] { return true; };
    Calls calls;
    String name;
};

/// Writes the first half of a file's bytes to `to`, and then fails as a full disk does: a copy that fails part-way.
inline BOOL copyHalf(LPCWSTR from, LPCWSTR to) {
    const win32::FileHandle source(
        CreateFileW(from, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    const win32::FileHandle target(CreateFileW(to, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    char bytes[64];
    DWORD done = 0;
    ReadFile(source.get(), bytes, sizeof bytes, &done, nullptr);
    WriteFile(target.get(), bytes, done / 2, &done, nullptr);
    SetLastError(ERROR_DISK_FULL);
    return FALSE;
}

/// A scratch folder that is also the current folder, and the file system of Windows.
class FileSystemFixture : public testing::Test {
protected:
    URI uri(std::wstring_view name = {}) const { return scratch.uri(name); }
    std::string path(std::wstring_view name) const { return utf8(fromWide(scratch.path(name))); }

    /// While the handle is open nobody can read, move or delete the file.
    win32::FileHandle lock(std::wstring_view name) const {
        win32::FileHandle file(
            CreateFileW(scratch.path(name).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        EXPECT_TRUE(file);
        return file;
    }

    /// Gives an item a name that ends in a dot or a blank, which a plain path cannot do.
    void renameLiterally(std::wstring_view name, std::wstring_view newName) const {
        EXPECT_TRUE(MoveFileW(scratch.path(name).c_str(), win32::withLongPathPrefix(scratch.path(newName)).c_str()));
    }

    static std::string describe(DWORD error) { return utf8(win32::getWin32ErrorDescription(error)); }

    /// A folder whose path is beyond MAX_PATH, and a name with all that a URI must escape.
    const std::wstring deep = ScratchFolder::longFolderName();
    const std::wstring odd = L"日本 #1 %41 é";

    const ScratchFolder scratch{ScratchFolder::Current::Yes};
    const P<IFileSystem> fileSystem = make<win32::CFileSystem>();
};

} // namespace vimo::test
