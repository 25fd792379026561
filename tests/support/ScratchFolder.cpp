/*
 * Builds a folder of its own for a test, fills it with files, folders and links, and removes it in
 * the destructor. Names pass through path(), which turns them into native paths below m_path, and
 * a failed step throws with Windows's last error. Under Wine, links are made and the folder is
 * removed by shell commands on the host; elsewhere Windows calls do it. m_links remembers the
 * links made, so that the destructor can take them out before it walks the folder.
 */
#include "tests/support/ScratchFolder.h"

#include "core/win32/CLibrary.h"
#include "core/win32/NativePath.h"
#include "core/win32/SizedQuery.h"
#include "data/uri/IPathes.h"
#include "strings/WideText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace vimo::test {
namespace {

using namespace win32;

// Reads GetLastError after the failure, so no other Windows call may come between the failing one
// and this.
void check(bool succeeded, const char* what) {
    if (!succeeded)
        throw std::runtime_error(std::string("Scratch folder: ") + what + ", error " + std::to_string(GetLastError()));
}

struct Entry {
    std::wstring name;
    DWORD attributes;

    bool isFolder() const { return attributes & FILE_ATTRIBUTE_DIRECTORY; }
    // A link to a folder carries the directory bit too, so code that descends has to test both.
    bool isLink() const { return attributes & FILE_ATTRIBUTE_REPARSE_POINT; }
};

// Collects the entries before returning, so the search handle is closed by the time a caller
// deletes them or the folder. A folder that cannot be searched gives an empty list, not an error.
std::vector<Entry> list(const std::wstring& folder) {
    std::vector<Entry> entries;
    WIN32_FIND_DATAW data;
    const FindHandle find(FindFirstFileW(withLongPathPrefix(withFinalSeparator(folder) + L'*').c_str(), &data));
    for (bool found = static_cast<bool>(find); found; found = FindNextFileW(find.get(), &data)) {
        // These two stand for the folder itself and its parent, which the recursive callers must
        // not take for children.
        if (const std::wstring name = data.cFileName; name != L"." && name != L"..")
            entries.push_back({name, data.dwFileAttributes});
    }
    return entries;
}

/// Wine can neither make nor remove a link, but shows those of the system below it as links, and starts its programs.
class WineHost {
public:
    // The function is an export of Wine's kernel32, so its absence means real Windows.
    explicit operator bool() const { return m_getUnixName != nullptr; }

    /// Runs a shell command with the host's names for the paths as "$1", "$2" and so on.
    void run(const char* command, const std::vector<std::wstring>& paths) const {
        std::vector<std::string> names;
        for (const std::wstring& path : paths) {
            // The name comes from the process heap and belongs to the caller, hence the copy and
            // the HeapFree.
            char* const name = m_getUnixName(path.c_str());
            check(name != nullptr, "no host name");
            names.emplace_back(name);
            HeapFree(GetProcessHeap(), 0, name);
        }
        // After "-c" and the command, sh takes the next argument as "$0", so the second "sh" fills
        // that place and the paths start at "$1". As arguments of their own they need no escaping
        // for blanks or quotes.
        std::vector<const char*> arguments{"sh", "-c", command, "sh"};
        for (const std::string& name : names)
            arguments.push_back(name.c_str());
        // The array must end in null. It points into the strings of names, which may not change
        // until the command has run.
        arguments.push_back(nullptr);
        const auto spawn = findFunction<LONG WINAPI(const char* const*, int)>(L"ntdll.dll", "__wine_unix_spawnvp");
        check(spawn && spawn(arguments.data(), /*wait*/ TRUE) == 0, command);
    }

private:
    char*(__cdecl* m_getUnixName)(LPCWSTR) = findFunction<char* __cdecl(LPCWSTR)>(L"kernel32.dll",
                                                                                  "wine_get_unix_file_name");
};

// Works from the bottom up, since Windows removes a folder only when it is empty. The recursion
// passes on a path that already has the long-path prefix.
void remove(const std::wstring& folder, const Entry& entry) {
    const std::wstring path = withLongPathPrefix(folder + entry.name);
    // DeleteFileW refuses a read-only file. A failure here needs no check, as it shows when the
    // removal fails.
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (entry.isFolder() && !entry.isLink()) {
        for (const Entry& child : list(path))
            remove(path + L'\\', child);
    }
    check(entry.isFolder() ? RemoveDirectoryW(path.c_str()) : DeleteFileW(path.c_str()), "cannot remove an item");
}

} // namespace

// CreateDirectoryW fails on a name that exists, so creating is also the test for a free name and
// no other process can slip in between. Process 42 tries "scratch-42-0", then "scratch-42-1", and
// so on.
ScratchFolder::ScratchFolder(std::wstring_view parent) {
    const std::wstring stem = std::wstring(parent) + L"scratch-" + std::to_wstring(GetCurrentProcessId()) + L'-';
    for (int number = 0;; ++number) {
        m_path = stem + std::to_wstring(number) + L'\\';
        if (CreateDirectoryW(m_path.c_str(), nullptr))
            break;
        // Any other error would come back for every number and keep the loop running for ever.
        check(GetLastError() == ERROR_ALREADY_EXISTS, "cannot create it");
    }
}

// Once the delegated constructor is done the object counts as built, so a throw from this body
// still runs the destructor and removes the folder. GetTempPathW gives a path that ends in a
// backslash, as the other constructor needs.
ScratchFolder::ScratchFolder(Current current)
    : ScratchFolder(queryText([](wchar_t* data, DWORD size) { return GetTempPathW(size, data); }).value()) {
    if (current == Current::Yes) {
        m_previousCurrent =
            queryText([](wchar_t* data, DWORD size) { return GetCurrentDirectoryW(size, data); }).value();
        check(SetCurrentDirectoryW(m_path.c_str()), "cannot enter it");
    }
}

ScratchFolder::~ScratchFolder() {
    // Windows does not remove a folder while it is a process's current one.
    if (!m_previousCurrent.empty())
        SetCurrentDirectoryW(m_previousCurrent.c_str());
    // A test may have removed the folder itself.
    if (!exists({}))
        return;
    // Wine shows a link to a file as the file, lists none that leads nowhere, and deletes the file that a link leads
    // to in its place.
    if (const WineHost host; host) {
        // An exception that left a destructor would end the whole program, so a failed removal
        // becomes a test failure instead.
        EXPECT_NO_THROW(host.run(R"(rm -rf "$1")", {m_path}));
        return;
    }
    // Links go first, so that the walk below never meets one.
    for (const auto& [link, kind] : m_links) {
        const std::wstring path = withLongPathPrefix(link);
        // Windows removes a link to a folder as a folder and one to a file as a file, in both
        // cases without touching the target. Failures are ignored, as the test may have removed
        // the link already.
        if (kind == LinkTo::Folder)
            RemoveDirectoryW(path.c_str());
        else
            DeleteFileW(path.c_str());
    }
    // The final separator is cut off and the entry has an empty name, so the two together give the
    // path of the scratch folder itself.
    EXPECT_NO_THROW(remove(m_path.substr(0, m_path.size() - 1), {L"", FILE_ATTRIBUTE_DIRECTORY}));
}

// Slashes are replaced first, because behind the long-path prefix Windows does not take "/" for a
// separator. The length that decides on the prefix is that of the whole path.
std::wstring ScratchFolder::path(std::wstring_view name) const {
    std::wstring result = m_path + std::wstring(name);
    std::replace(result.begin(), result.end(), L'/', L'\\');
    return result.size() < kLongPathLength ? result : withLongPathPrefix(result);
}

P<IURI> ScratchFolder::uri(std::wstring_view name) const {
    return getURIFromNativePath(fromWide(path(name)));
}

// Creates each leading part in turn: "a/b" gives "a/" and then "a/b". An empty name creates
// nothing.
void ScratchFolder::createFolder(std::wstring_view name) const {
    for (std::size_t end = 1; end <= name.size(); ++end) {
        if (end == name.size() || endsWithSeparator(name.substr(0, end)))
            check(CreateDirectoryW(path(name.substr(0, end)).c_str(), nullptr) ||
                      GetLastError() == ERROR_ALREADY_EXISTS,
                  "cannot create a folder");
    }
}

void ScratchFolder::write(std::wstring_view name, std::string_view bytes) const {
    // Without a separator find_last_of returns npos, and npos + 1 wraps to 0, so no folder is
    // created; "a/b" gives "a/".
    createFolder(name.substr(0, name.find_last_of(L"/\\") + 1));
    const FileHandle file(CreateFileW(path(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD done = 0;
    check(file && WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) &&
              done == bytes.size(),
          "cannot write a file");
}

void ScratchFolder::write(const Tree& tree) const {
    for (const auto& [name, bytes] : tree) {
        if (endsWithSeparator(name))
            createFolder(name);
        else
            write(name, bytes);
    }
}

void ScratchFolder::createLink(std::wstring_view name, std::wstring_view targetName, LinkTo kind) const {
    // Noted before the link is made; the destructor does not mind an entry without a link.
    m_links.emplace_back(path(name), kind);
    // Even a target such as "../x" is put behind the scratch folder's path, so the link holds an
    // absolute path.
    const std::wstring target = startsWithDrive(targetName) ? std::wstring(targetName) : path(targetName);
    if (const WineHost host; host)
        return host.run(R"(ln -s "$1" "$2")", {target, path(name)});
    constexpr DWORD kAllowUnprivileged = 2;
    check(CreateSymbolicLinkW(path(name).c_str(), target.c_str(),
                              (kind == LinkTo::Folder ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0) | kAllowUnprivileged),
          "cannot create a link");
}

void ScratchFolder::createFullDevice(std::wstring_view name) const {
    const WineHost host;
    check(static_cast<bool>(host), "no way to make a device");
    // The system's own device that is always full, under another name.
    host.run(R"(mknod "$1" c 1 7)", {path(name)});
}

// A command that exits with anything but 0 throws, so false means just that there is no Wine.
bool ScratchFolder::runOnHost(const char* command) const {
    const WineHost host;
    if (host)
        host.run((std::string(R"(cd "$1" && )") + command).c_str(), {m_path});
    return static_cast<bool>(host);
}

std::string ScratchFolder::read(std::wstring_view name) const {
    // With the prefix, a name that ends in a dot or a blank is not trimmed to that of a neighbour.
    const FileHandle file(CreateFileW(withLongPathPrefix(path(name)).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0,
                                      nullptr));
    check(static_cast<bool>(file), "cannot open a file");
    std::string bytes(GetFileSize(file.get(), nullptr), '\0');
    DWORD done = 0;
    check(ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr), "cannot read a file");
    // The file may have become shorter since its size was asked.
    bytes.resize(done);
    return bytes;
}

// True for folders as well; any failure to get the attributes counts as absence.
bool ScratchFolder::exists(std::wstring_view name) const {
    return GetFileAttributesW(path(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Names in the result are relative to the folder asked for, so each level puts its entry's name
// before what the level below returns: "b" inside "a" becomes "a/b".
ScratchFolder::Tree ScratchFolder::tree(std::wstring_view name) const {
    const std::wstring folder = name.empty() ? std::wstring() : withFinalSeparator(name);
    Tree result;
    for (const Entry& entry : list(path(folder))) {
        if (!entry.isFolder()) {
            result[entry.name] = read(folder + entry.name);
            continue;
        }
        // Naming the key is enough to create it with no bytes, so an empty folder appears too.
        result[entry.name + L'/'];
        if (!entry.isLink()) {
            for (const auto& [below, bytes] : tree(folder + entry.name))
                result[entry.name + L'/' + below] = bytes;
        }
    }
    return result;
}

std::wstring ScratchFolder::longFolderName() {
    // 130 + 1 + 130 + 1 is 262, above the 260 of MAX_PATH, while each part stays below the 255
    // that a single name may have.
    return std::wstring(130, L'a') + L'/' + std::wstring(130, L'b') + L'/';
}

} // namespace vimo::test
