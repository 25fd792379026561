#include "core/win32/Links.h"

#include "core/win32/Handles.h"
#include "core/win32/NativePath.h"
#include "core/win32/SizedQuery.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace vimo::win32 {
namespace {

bool hasLinkAttributes(DWORD attributes, DWORD tag) {
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) && (tag == 0 || IsReparseTagNameSurrogate(tag));
}

/// Where an existing item is, behind any links: its volume, and its path from the volume's root.
struct Place {
    DWORD volume = 0;
    std::wstring path;
};

/// No access is asked for, so that no way of sharing that another program chose stands in the way. Unlike the final
/// path, this path has no limit on its length on any platform.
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
                         std::wstring(name->FileName, name->FileNameLength / sizeof(wchar_t))};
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

bool isSameName(std::wstring_view first, std::wstring_view second) {
    return CompareStringOrdinal(first.data(), static_cast<int>(first.size()), second.data(),
                                static_cast<int>(second.size()), /*bIgnoreCase*/ TRUE) == CSTR_EQUAL;
}

/// A name without the dots and blanks at its end, which Windows trims from names in a path. Some platforms know an item
/// that was opened by such a name only by its trimmed form.
std::wstring_view trimmed(std::wstring_view name) {
    return name.substr(0, name.find_last_not_of(L". ") + 1);
}

/// Whether a handle on the item leads elsewhere than to the item of its name in its folder. Either of its names, long
/// or short, may be the one by which the handle knows it.
bool leadsElsewhere(const std::wstring& fullPath, const WIN32_FIND_DATAW& entry) {
    const std::size_t nameStart = fullPath.rfind(L'\\') + 1;
    const std::optional<Place> item = findPlace(fullPath);
    const std::optional<Place> folder = findPlace(withoutFinalSeparator(fullPath.substr(0, nameStart)));
    if (!item || !folder || item->volume != folder->volume)
        return true;
    // The folder's own last name may be trimmed where the item's path holds it whole. The path of a root is a lone
    // separator.
    std::wstring_view folderPath = folder->path;
    while (folderPath.ends_with(L'\\'))
        folderPath.remove_suffix(1);
    const std::wstring_view itemPath = item->path;
    const std::size_t itemNameStart = itemPath.rfind(L'\\') + 1;
    if (itemNameStart == 0 || itemNameStart == itemPath.size() ||
        !isSameName(trimmed(itemPath.substr(0, itemNameStart - 1)), trimmed(folderPath)))
        return true;
    const std::wstring_view name = itemPath.substr(itemNameStart);
    const auto isNamed = [&](const wchar_t* entryName) {
        return *entryName && isSameName(trimmed(name), trimmed(entryName));
    };
    return !isNamed(entry.cFileName) && !isNamed(entry.cAlternateFileName);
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
    if (hasLinkAttributes(entry.dwFileAttributes, entry.dwReserved0))
        return true;
    const std::optional<std::wstring> fullPath = toFullPath(path);
    return fullPath && !isRoot(*fullPath) && leadsElsewhere(*fullPath, entry);
}

} // namespace vimo::win32
