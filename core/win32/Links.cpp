#include "core/win32/Links.h"

#include "core/win32/FinalPath.h"
#include "core/win32/Handles.h"
#include "core/win32/NativePath.h"
#include "core/win32/SizedQuery.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace vimo::win32 {
namespace {

/// Where an existing item is, behind any links: its volume, its path from the volume's root, and its whole path where
/// Windows can tell it.
struct Place {
    DWORD volume = 0;
    ULONGLONG index = 0;
    std::wstring path;
    std::optional<std::wstring> finalPath;
};

/// No access is asked for, so that no way of sharing that another program chose stands in the way. The path from the
/// volume's root has no limit on its length on any platform; the whole path, which names the drive as well, may have.
std::optional<Place> findPlace(const std::wstring& path) {
    const FileHandle item(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION information;
    if (!item || !GetFileInformationByHandle(item.get(), &information))
        return std::nullopt;
    // Room for the longest path that Windows knows.
    constexpr std::size_t kLongest = 0x8000;
    for (std::size_t capacity = MAX_PATH;; capacity *= 2) {
        std::vector<std::byte> buffer(sizeof(FILE_NAME_INFO) + capacity * sizeof(wchar_t));
        auto* const name = reinterpret_cast<FILE_NAME_INFO*>(buffer.data());
        if (GetFileInformationByHandleEx(item.get(), FileNameInfo, name, static_cast<DWORD>(buffer.size())))
            return Place{information.dwVolumeSerialNumber,
                         ULONGLONG{information.nFileIndexHigh} << 32 | information.nFileIndexLow,
                         std::wstring(name->FileName, name->FileNameLength / sizeof(wchar_t)),
                         queryFinalPath(item.get())};
        if (GetLastError() != ERROR_MORE_DATA || capacity >= kLongest)
            return std::nullopt;
    }
}

/// A drive's or a share's root, which has no folder and which nothing can stand for.
bool isRoot(std::wstring_view fullPath) {
    const std::wstring plain = withoutLongPathPrefix(fullPath);
    if (isDriveRoot(plain))
        return true;
    if (!isUNCPath(plain))
        return plain.find(L'\\') == plain.npos || plain.find(L'\\') == plain.size() - 1;
    // "\\server\share", and the server alone.
    const std::size_t share = plain.find(L'\\', 2);
    return share == plain.npos || plain.find(L'\\', share + 1) == plain.npos;
}

/// The path of an item in a folder, from the folder's path as a handle gives it. The path of a root ends in a
/// separator.
std::wstring inFolder(std::wstring_view folder, std::wstring_view name) {
    return withFinalSeparator(folder) + std::wstring(name);
}

/// A name without the dots and blanks at its end, which some platforms trim from the names of a handle's path.
std::wstring_view trimmed(std::wstring_view name) {
    return name.substr(0, name.find_last_not_of(L". ") + 1);
}

bool isSameItem(const std::optional<Place>& first, const Place& second) {
    return first && first->volume == second.volume && first->index == second.index;
}

/// The names in a folder that a platform which trims a handle's path shows as `name`, other than `except`.
std::vector<std::wstring> findSpellings(const std::wstring& folder, std::wstring_view name, std::wstring_view except) {
    std::vector<std::wstring> spellings;
    WIN32_FIND_DATAW entry;
    const FindHandle search(FindFirstFileW((inFolder(folder, name) + L'*').c_str(), &entry));
    for (bool found = static_cast<bool>(search); found; found = FindNextFileW(search.get(), &entry)) {
        const std::wstring_view listed = entry.cFileName;
        if (listed != except && trimmed(listed) == name)
            spellings.emplace_back(listed);
    }
    return spellings;
}

/// Whether the item is reached from another folder whose whole path, as a handle gives it, is the same: some platforms
/// trim the final dots of every name of a handle's path, so that a link in "tree" to "..\\tree.\\x" seems to lead to
/// itself. The folders of each such spelling of the path are tried; more than a few are too many to tell.
bool isReachedFromAnotherFolder(const std::wstring& folderFinalPath, const Place& folder, const Place& item,
                                std::wstring_view name) {
    constexpr std::size_t kMostSpellings = 64;
    // The first name after the root of the drive or the share.
    std::size_t start = folderFinalPath.find(L'\\', kLongPathPrefix.size());
    if (start != folderFinalPath.npos && folderFinalPath.starts_with(LR"(\\?\UNC\)"))
        start = folderFinalPath.find(L'\\', folderFinalPath.find(L'\\', start + 1) + 1);
    if (start == folderFinalPath.npos)
        return false;
    std::vector<std::wstring> folders{folderFinalPath.substr(0, start + 1)};
    while (start + 1 < folderFinalPath.size()) {
        const std::size_t end = std::min(folderFinalPath.find(L'\\', start + 1), folderFinalPath.size());
        const std::wstring component = folderFinalPath.substr(start + 1, end - start - 1);
        std::vector<std::wstring> next;
        for (const std::wstring& parent : folders) {
            next.push_back(parent + component + L'\\');
            for (const std::wstring& spelling : findSpellings(withoutFinalSeparator(parent), component, component))
                next.push_back(parent + spelling + L'\\');
        }
        if (next.size() > kMostSpellings)
            return true;
        folders = std::move(next);
        start = end;
    }
    for (const std::wstring& other : folders) {
        const std::wstring otherFolder = withoutFinalSeparator(other);
        if (!isSameItem(findPlace(otherFolder), folder) && isSameItem(findPlace(inFolder(otherFolder, name)), item))
            return true;
    }
    return false;
}

/// Whether a handle on the item leads elsewhere than to the item of its name in its folder. The item is opened by the
/// name that its folder lists, with the long-path prefix, so that no other spelling of it is tried; a handle then knows
/// it by that very name in that very folder unless a link led it elsewhere, and the paths are compared exactly. Some
/// platforms trim the final dots and blanks of the last name of a handle's path: where that explains a difference, the
/// item of the untrimmed name must be the same one, and that of the trimmed name another.
bool leadsElsewhere(const std::wstring& fullPath, const WIN32_FIND_DATAW& entry) {
    const std::wstring prefixed = withLongPathPrefix(fullPath);
    const std::wstring folderPath = withoutFinalSeparator(prefixed.substr(0, prefixed.rfind(L'\\') + 1));
    const std::wstring_view name = entry.cFileName;
    const std::optional<Place> item = findPlace(inFolder(folderPath, name));
    const std::optional<Place> folder = findPlace(folderPath);
    if (!item || !folder || item->volume != folder->volume)
        return true;
    // The whole path, which names the drive, where both have it: drives that stand for folders of one volume share
    // its serial number, and may hold the same paths.
    const bool isWhole = item->finalPath && folder->finalPath;
    const std::wstring& itemPath = isWhole ? *item->finalPath : item->path;
    std::wstring_view ownFolder = isWhole ? *folder->finalPath : folder->path;
    while (ownFolder.size() > 1 && ownFolder.ends_with(L'\\') && !isDriveRoot(withoutLongPathPrefix(ownFolder)))
        ownFolder.remove_suffix(1);
    const std::size_t nameStart = itemPath.rfind(L'\\') + 1;
    if (nameStart == 0)
        return true;
    const std::wstring_view itemFolder = std::wstring_view(itemPath).substr(0, nameStart);
    const std::wstring_view itemName = std::wstring_view(itemPath).substr(nameStart);
    const std::wstring_view itemFolderPlain = itemFolder.size() > 1 && !isDriveRoot(withoutLongPathPrefix(itemFolder))
                                                  ? itemFolder.substr(0, nameStart - 1)
                                                  : itemFolder;
    if (itemFolderPlain != ownFolder) {
        // The folder's own name may be the trimmed one, where the item's path holds it whole.
        const std::size_t lastStart = itemFolderPlain.rfind(L'\\') + 1;
        const std::wstring_view lastName = itemFolderPlain.substr(lastStart);
        if (!isWhole || lastName == trimmed(lastName) ||
            std::wstring(itemFolderPlain.substr(0, lastStart)).append(trimmed(lastName)) != ownFolder ||
            !isSameItem(findPlace(std::wstring(itemFolderPlain)), *folder))
            return true;
    }
    if (itemName != name) {
        if (itemName != trimmed(name))
            return true;
        for (const std::wstring& spelling : findSpellings(folderPath, itemName, name)) {
            if (isSameItem(findPlace(inFolder(folderPath, spelling)), *item))
                return true;
        }
    }
    return isWhole && isReachedFromAnotherFolder(std::wstring(ownFolder), *folder, *item, name);
}

/// The absolute path without a final separator, or nothing for a path that names no single item.
std::optional<std::wstring> toFullPath(const std::wstring& path) {
    if (path.empty() || hasWildcard(path))
        return std::nullopt;
    if (path.starts_with(kLongPathPrefix))
        return withoutFinalSeparator(path);
    const auto full =
        queryText([&](wchar_t* data, DWORD size) { return GetFullPathNameW(path.c_str(), size, data, nullptr); });
    // A device lies in a namespace of its own.
    if (!full || full->starts_with(LR"(\\.\)"))
        return std::nullopt;
    return withoutFinalSeparator(*full);
}

} // namespace

bool isLink(const std::wstring& path) {
    const std::optional<std::wstring> fullPath = toFullPath(path);
    if (!fullPath || isRoot(*fullPath))
        return false;
    WIN32_FIND_DATAW entry;
    const FindHandle search(FindFirstFileW(fullPath->c_str(), &entry));
    if (search)
        return isLink(*fullPath, entry);
    // A search for one name that finds no such entry says so; any other answer comes from an entry that it cannot
    // show, such as a link that leads nowhere on a platform that lists no such link.
    const DWORD error = GetLastError();
    return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND && error != ERROR_INVALID_NAME &&
           error != ERROR_BAD_NETPATH && error != ERROR_BAD_NET_NAME;
}

bool isLink(const std::wstring& path, const WIN32_FIND_DATAW& entry) {
    if (isMarkedLink(entry))
        return true;
    const std::optional<std::wstring> fullPath = toFullPath(path);
    return fullPath && !isRoot(*fullPath) && leadsElsewhere(*fullPath, entry);
}

bool isMarkedLink(const WIN32_FIND_DATAW& entry) {
    const DWORD tag = entry.dwReserved0;
    return (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && (tag == 0 || IsReparseTagNameSurrogate(tag));
}

} // namespace vimo::win32
