/*
 * Answers questions about single disk items by asking Windows each time and keeping no state of
 * its own. Text checks such as `namesOneItem` and `opensDevice` come before lookups that could
 * otherwise hit a different item or a device. Identity goes by volume and file index, not by
 * spelling: `getItemId` reads them from a handle, and `isSameItem` and `liesWithin` compare them.
 * Queries report failure as false or nothing, while `getFullPath` and the two setters throw the
 * Windows error.
 */
#include "filesystem/disk/DiskItems.h"

#include "core/errors/Win32Errors.h"
#include "core/win32/FinalPath.h"
#include "core/win32/Handles.h"
#include "core/win32/NativePath.h"
#include "core/win32/SizedQuery.h"
#include "data/uri/CPathes.h"
#include "data/uri/IPathes.h"
#include "filesystem/IFileObject.h"
#include "strings/CStringFormat.h"
#include "strings/WideText.h"
#include "system/time/FileTime.h"

namespace vimo::win32 {
namespace {

/// Opens a file or a folder without getting in anyone's way.
FileHandle openItem(const std::wstring& path, DWORD access) {
    // An access of 0 is enough to query an item. The backup flag is what lets CreateFileW open a
    // folder, and since no flag asks for the link itself, the handle is that of a link's target.
    return FileHandle(CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

// A file index is unique only within its volume, so the serial number has to be compared with it.
struct ItemId {
    DWORD volume;
    DWORD indexHigh;
    DWORD indexLow;

    bool operator==(const ItemId&) const = default;
};

/// Nothing for a missing item, and on the servers that number all their files 0.
std::optional<ItemId> getItemId(const std::wstring& path) {
    BY_HANDLE_FILE_INFORMATION info;
    const FileHandle item = openItem(path, 0);
    if (!item || !GetFileInformationByHandle(item.get(), &info) || (info.nFileIndexHigh | info.nFileIndexLow) == 0)
        return std::nullopt;
    return ItemId{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

/// Whether `test` holds for a full path or for one of the folders in it, which it gets from the deepest up.
template <class Test>
bool holdsForAnyAncestor(const std::wstring& fullPath, Test test) {
    // `\\?\C:\a\b` is tested as `\\?\C:\a\b\`, `\\?\C:\a\` and `\\?\C:\`. The next cut leaves the
    // bare prefix, which ends the loop, and an empty path never enters it.
    for (std::wstring path = withFinalSeparator(fullPath); path.size() > kLongPathPrefix.size();) {
        if (test(path))
            return true;
        // The final separator has to go first, or `rfind` would find it again and the path would
        // never get shorter.
        path.pop_back();
        path.erase(path.rfind(L'\\') + 1);
    }
    return false;
}

/// Where the deepest existing folder of a full path really is, behind links and substituted drives. Empty if unknown.
std::wstring getRealFolder(const std::wstring& fullPath) {
    FileHandle folder;
    // The test keeps the handle it opens, so that after the walk `folder` holds the first, and so
    // deepest, folder that could be opened.
    const auto open = [&](const std::wstring& path) { return static_cast<bool>(folder = openItem(path, 0)); };
    if (!holdsForAnyAncestor(fullPath, open))
        return {};
    return queryFinalPath(folder.get()).value_or(L"");
}

} // namespace

std::wstring getNativePath(const IURI* uri) {
    return toLiteralPath(WideText(getPathFromURI(uri, false)).view());
}

std::wstring getFullPath(const std::wstring& path) {
    if (path.starts_with(kLongPathPrefix))
        return withoutFinalSeparator(path);
    // The separator goes last: it keeps Windows from trimming the blanks before it, and so from naming a neighbour.
    const std::wstring given = isDriveRoot(path) ? withFinalSeparator(path) : path;
    const auto full =
        queryText([&](wchar_t* data, DWORD size) { return GetFullPathNameW(given.c_str(), size, data, nullptr); });
    if (!full)
        throwLastError();
    return withoutFinalSeparator(withLongPathPrefix(*full));
}

std::optional<std::wstring> toShellPath(const std::wstring& fullPath) {
    std::wstring path = withoutLongPathPrefix(fullPath);
    // MAX_PATH counts the closing null, so 259 characters is the longest path that passes. The
    // short form is asked for with the prefix, as the long path needs it.
    if (path.size() >= MAX_PATH) {
        const auto shortPath =
            queryText([&](wchar_t* data, DWORD size) { return GetShortPathNameW(fullPath.c_str(), data, size); });
        // Without a short form the path stays too long, and the last check turns it into nothing.
        path = withoutLongPathPrefix(shortPath.value_or(path));
    }
    return path.size() < MAX_PATH && upToTrimmableName(path).empty() ? std::optional(path) : std::nullopt;
}

bool namesOneItem(const std::wstring& path) {
    if (path.empty() || hasWildcard(path))
        return false;
    const std::wstring item = withoutFinalSeparator(path);
    // Without a separator `rfind` gives npos, and npos + 1 is 0, so the whole path is the name.
    const std::wstring name = item.substr(item.rfind(L'\\') + 1);
    // The name is empty where the path still ends in a separator, as a root does. "." and ".."
    // name folders, but "..." or ". ." is refused.
    return name.empty() || name == L"." || name == L".." || name.find_first_not_of(L". ") != name.npos;
}

bool opensDevice(const std::wstring& path) {
    // Windows decides by the text alone, and tells in the full path, which then lies in the device namespace.
    constexpr std::wstring_view kDeviceNamespace = LR"(\\.\)";
    if (path.empty() || path.starts_with(kLongPathPrefix))
        return false;
    const auto full =
        queryText([&](wchar_t* data, DWORD size) { return GetFullPathNameW(path.c_str(), size, data, nullptr); });
    return full && full->starts_with(kDeviceNamespace);
}

std::optional<WIN32_FIND_DATAW> findItem(const std::wstring& path) {
    // The error is set by hand because no system call has failed here, and callers would otherwise
    // read a stale one.
    if (!namesOneItem(path) || opensDevice(path)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return std::nullopt;
    }
    WIN32_FIND_DATAW entry;
    const FindHandle search(FindFirstFileW(path.c_str(), &entry));
    return search ? std::optional(entry) : std::nullopt;
}

bool isMarkedLink(const std::wstring& path) {
    // The attributes tell cheaply that an item is no reparse point. Only for the others is the
    // folder entry fetched, since it also holds the reparse tag.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return false;
    const auto entry = findItem(path);
    return entry && isMarkedLink(*entry);
}

bool isExistingFolder(const std::wstring& path) {
    if (opensDevice(path))
        return false;
    // The "." makes a folder of "C:" and of a share's root, but behind the prefix it would be a name.
    const std::wstring probe =
        path.starts_with(kLongPathPrefix) ? withoutFinalSeparator(path) : withFinalSeparator(path) + L'.';
    const DWORD attributes = GetFileAttributesW(probe.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<DWORD> findVolumeOf(const std::wstring& path) {
    BY_HANDLE_FILE_INFORMATION info;
    const FileHandle item = openItem(path, 0);
    if (!item || !GetFileInformationByHandle(item.get(), &info))
        return std::nullopt;
    return info.dwVolumeSerialNumber;
}

bool isSameItem(const std::wstring& first, const std::wstring& second) {
    const auto id = getItemId(first);
    // Two missing items both give nothing, and these would compare equal without the check of
    // `id`.
    return id && id == getItemId(second);
}

bool liesWithin(const std::wstring& item, const std::wstring& folder) {
    // Empty paths are sorted out first, because `getFullPath` throws for them. Without an id for
    // the folder the walk must not start, or each missing ancestor would match it.
    const auto folderId = item.empty() || folder.empty() ? std::nullopt : getItemId(getFullPath(folder));
    if (!folderId)
        return false;
    const auto isTheFolder = [&](const std::wstring& path) { return getItemId(path) == folderId; };
    const std::wstring fullPath = getFullPath(item);
    // One walk is not enough. Let `C:\link` lead to `D:\real\sub`, and ask whether `C:\link\new`
    // lies within `D:\real`. The first walk meets only the ids of `sub` and `C:\`. The real folder
    // is `D:\real\sub`, and the second walk goes up from there to `D:\real`. The first walk is
    // still needed for a folder that the item leaves again through a link.
    return holdsForAnyAncestor(fullPath, isTheFolder) || holdsForAnyAncestor(getRealFolder(fullPath), isTheFolder);
}

DWORD setFileAttributes(const IURI* uri, int attributes) {
    const std::wstring path = getNativePath(uri);
    DWORD word = GetFileAttributesW(path.c_str());
    if (word == INVALID_FILE_ATTRIBUTES)
        throwLastError();
    // Both bits are cleared before the wanted ones are set, so a bit missing from `attributes` is
    // switched off. An archived, hidden file (0x22) that is to be read-only becomes 0x21.
    word &= ~(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY);
    word |= (attributes & IFileObject::kHidden ? FILE_ATTRIBUTE_HIDDEN : 0) |
            (attributes & IFileObject::kReadOnly ? FILE_ATTRIBUTE_READONLY : 0);
    if (!SetFileAttributesW(path.c_str(), word))
        throwLastError();
    return word;
}

void setFileCreationTime(const IURI* uri, std::int64_t time) {
    FILETIME creation;
    microsSince1900ToFileTime(time, &creation);
    const std::wstring path = getNativePath(uri);
    const FileHandle item = openItem(path, FILE_WRITE_ATTRIBUTES);
    // The null pointers leave the times of last access and last write as they are.
    if (!item || !SetFileTime(item.get(), &creation, nullptr, nullptr))
        throwLastError();
}

} // namespace vimo::win32
