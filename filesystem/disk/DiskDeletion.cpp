#include "filesystem/disk/DiskDeletion.h"

#include "core/errors/CException.h"
#include "core/errors/ErrorTexts.h"
#include "core/errors/IStringLocalizer.h"
#include "core/errors/Win32Errors.h"
#include "core/win32/Handles.h"
#include "core/win32/NativePath.h"
#include "core/win32/SizedQuery.h"
#include "filesystem/disk/CFolderListing.h"
#include "filesystem/disk/DiskItems.h"
#include "strings/Numbers.h"
#include "strings/WideText.h"

#include <optional>
#include <shellapi.h>
#include <utility>
#include <vector>

namespace vimo::win32 {
namespace {

constexpr const wchar_t* kFileNotDeleted = L"Error deleting the file '%FILE%' (%MSG%).";
constexpr const wchar_t* kFolderNotDeleted = L"Error deleting the folder '%FOLDER%' (%MSG%).";

bool meansMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

bool isMissing(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES && meansMissing(GetLastError());
}

[[noreturn]] void failToDelete(const std::wstring& path, bool isFolder, DWORD error) {
    if (isFolder) {
        throw CError(localizeAndFill(L"vimo.CFileSystem.DeleteFolderFailed", kFolderNotDeleted,
                                     {{L"%FOLDER%", toShownPath(path)}, {L"%MSG%", getWin32ErrorDescription(error)}}));
    }
    throw CError(localizeAndFill(L"vimo.CFileSystem.DeleteFileFailed", kFileNotDeleted,
                                 {{L"%FILE%", toShownPath(path)}, {L"%MSG%", getWin32ErrorDescription(error)}}));
}

/// Wine shows a link to a file as a plain file, and deletes the file it leads to in its place.
[[noreturn]] void failOnUnmarkedLink(const std::wstring& path) {
    throw CError(localizeAndFill(L"vimo.win32.DiskDeletion.UnmarkedLink",
                                 L"'%ITEM%' is a link that the file system does not mark as one, so deleting it would "
                                 L"delete what it leads to. Nothing was deleted.",
                                 L"%ITEM%", toShownPath(path)));
}

/// Throws for an existing item that is a link which the file system does not mark.
void refuseUnmarkedLink(const std::wstring& path) {
    if (findItem(path) && !isMarkedLink(path) && isLink(path))
        failOnUnmarkedLink(path);
}

/// Some platforms open what a marked link leads to even when asked not to follow it, and would delete that in its
/// place: under Wine, an empty folder that a link leads to goes instead of the link.
[[noreturn]] void failOnLinkNotAlone(const std::wstring& path) {
    throw CError(localizeAndFill(L"vimo.win32.DiskDeletion.LinkNotAlone",
                                 L"'%ITEM%' is a link that this platform cannot delete without deleting what it leads "
                                 L"to. Nothing was deleted.",
                                 L"%ITEM%", toShownPath(path)));
}

/// Throws unless a handle opened on a marked link without following it is on the link itself.
void requireLinkItself(const std::wstring& path, HANDLE handle) {
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (!GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &tag, sizeof tag) ||
        !(tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        failOnLinkNotAlone(path);
}

/// Throws unless the platform reaches a marked link itself, and so can delete it alone. A link that cannot be opened
/// at all is left to the delete, which reports why.
void requireLinkAlone(const std::wstring& path) {
    const FileHandle link(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (link)
        requireLinkItself(path, link.get());
}

bool removeOneFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    const bool isReadOnly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
    if (isReadOnly)
        SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    const DWORD error = errorOf(DeleteFileW(path.c_str()));
    if (error == ERROR_SUCCESS)
        return true;

    if (isReadOnly)
        SetFileAttributesW(path.c_str(), attributes);
    if (meansMissing(error))
        return false;
    failToDelete(path, false, error);
}

bool removeOneFolder(const std::wstring& path) {
    const DWORD error = errorOf(RemoveDirectoryW(path.c_str()));
    if (error == ERROR_SUCCESS || meansMissing(error))
        return error == ERROR_SUCCESS;
    failToDelete(path, true, error);
}

/// A marked link itself, never what it leads to: Windows removes a link by its path alone.
bool removeLink(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    const bool isFolder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    requireLinkAlone(path);
    return isFolder ? removeOneFolder(path) : removeOneFile(path);
}

/// Empties a folder, whose full path ends in "\". The whole tree is listed first, so that a link which would lead the
/// deletion elsewhere stops it before anything goes.
void removeContents(const std::wstring& root) {
    struct Leaf {
        std::wstring path;
        bool isFolder;
    };
    // No recursion: a tree may be deeper than the stack of the host's thread.
    std::vector<std::wstring> folders{root};
    std::vector<Leaf> leaves;
    for (std::size_t i = 0; i < folders.size(); ++i) {
        for (CFolderListing listing(folders[i]); listing.hasEntry(); listing.advance()) {
            const WIN32_FIND_DATAW& entry = listing.getEntry();
            const std::wstring path = folders[i] + entry.cFileName;
            const bool isFolder = entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
            const bool isMarked = isMarkedLink(entry);
            if (!isMarked && isLink(path, entry))
                failOnUnmarkedLink(path);
            if (isFolder && !isMarked) {
                folders.push_back(path + L'\\');
                continue;
            }
            if (isMarked)
                requireLinkAlone(path);
            leaves.push_back({path, isFolder});
        }
    }
    for (const Leaf& leaf : leaves) {
        if (leaf.isFolder)
            removeOneFolder(leaf.path);
        else
            removeOneFile(leaf.path);
    }
    // Every folder stands behind its parent.
    for (; folders.size() > 1; folders.pop_back())
        removeOneFolder(folders.back());
}

/// An item that is held, so that nobody else can open it, until it is deleted.
struct HeldItem {
    std::wstring path;
    bool isFolder;
    FileHandle handle;
    /// The attributes to give back if it was read-only and is not deleted after all; 0 if there are none.
    DWORD readOnlyAttributes = 0;
};

/// Windows deletes no read-only item: takes the flag off one, and remembers what to give back. Times of 0 stay as they
/// are. Returns the Windows error.
DWORD clearReadOnly(HeldItem& item) {
    // What a program may set; the rest, such as the folder bit, is Windows' own.
    constexpr DWORD kSettable = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_OFFLINE |
                                FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    FILE_BASIC_INFO basic{};
    if (!GetFileInformationByHandleEx(item.handle.get(), FileBasicInfo, &basic, sizeof basic) ||
        !(basic.FileAttributes & FILE_ATTRIBUTE_READONLY))
        return ERROR_SUCCESS;
    const DWORD attributes = basic.FileAttributes & kSettable;
    const DWORD writable = attributes & ~FILE_ATTRIBUTE_READONLY;
    basic = {};
    basic.FileAttributes = writable != 0 ? writable : FILE_ATTRIBUTE_NORMAL;
    if (!SetFileInformationByHandle(item.handle.get(), FileBasicInfo, &basic, sizeof basic))
        return GetLastError();
    item.readOnlyAttributes = attributes;
    return ERROR_SUCCESS;
}

/// Gives back the read-only flag that `clearReadOnly` took off.
void restoreReadOnly(HeldItem& item) noexcept {
    if (!item.readOnlyAttributes)
        return;
    FILE_BASIC_INFO basic{};
    basic.FileAttributes = std::exchange(item.readOnlyAttributes, 0);
    SetFileInformationByHandle(item.handle.get(), FileBasicInfo, &basic, sizeof basic);
}

/// Asks Windows to delete the item when its last handle closes, or no longer to. Windows refuses an item that must
/// stay, such as a running program, which may be opened all the same. Returns the Windows error.
DWORD markForDeletion(HeldItem& item, bool deletion) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = deletion;
    return errorOf(
        SetFileInformationByHandle(item.handle.get(), FileDispositionInfo, &disposition, sizeof disposition));
}

/// What a tree may hold.
enum class LinksInside {
    /// Marked links, which go alone.
    Marked,
    /// None: the shell would take what they lead to.
    None,
};

/// The items of a tree, held until each is deleted.
class CHeldTree {
public:
    /// Throws if an item is in use, and for a link that the file system does not mark. A marked link is held, but not
    /// what it leads to.
    CHeldTree(const std::wstring& fullPath, LinksInside links) {
        const DWORD attributes = GetFileAttributesW(fullPath.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES)
            failToDelete(fullPath, false, GetLastError());
        refuseUnmarkedLink(fullPath);
        if (!(attributes & FILE_ATTRIBUTE_DIRECTORY) || isMarkedLink(fullPath)) {
            hold(fullPath, attributes & FILE_ATTRIBUTE_DIRECTORY, m_leaves, isMarkedLink(fullPath));
            return;
        }
        // A folder is held once it is listed, since Windows may not list a folder that is held for deletion.
        std::vector<std::wstring> folders{fullPath};
        for (std::size_t i = 0; i < folders.size(); ++i) {
            const std::wstring folder = withFinalSeparator(folders[i]);
            CFolderListing listing(folder);
            for (; listing.hasEntry(); listing.advance()) {
                const WIN32_FIND_DATAW& entry = listing.getEntry();
                const std::wstring path = folder + entry.cFileName;
                const bool isFolder = entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
                const bool isMarked = isMarkedLink(entry);
                if (isMarked || isLink(path, entry)) {
                    if (links == LinksInside::None)
                        failOnLinkInside(fullPath, path);
                    if (!isMarked)
                        failOnUnmarkedLink(path);
                }
                if (isFolder && !isMarked)
                    folders.push_back(path);
                else
                    hold(path, isFolder, m_leaves, isMarked);
            }
            if (listing.hasFailed())
                failToDelete(folder, true, GetLastError());
            hold(folders[i], true, m_folders);
        }
    }

    /// Deletes what is in the folders, then every folder after those in it. Nothing goes unless Windows agrees to
    /// delete every file; read-only items lose the flag first, or keep it if nothing goes. Past that, it stops at the
    /// first folder that cannot go.
    void remove() {
        // Nothing is gone until every folder may go and every file is marked to go.
        std::size_t ready = 0;
        for (; ready < m_folders.size() + m_leaves.size(); ++ready) {
            HeldItem& item = ready < m_folders.size() ? m_folders[ready] : m_leaves[ready - m_folders.size()];
            DWORD error = clearReadOnly(item);
            if (error == ERROR_SUCCESS && ready >= m_folders.size())
                error = markForDeletion(item, true);
            if (error != ERROR_SUCCESS) {
                restoreReadOnly(item);
                for (std::size_t i = 0; i < ready; ++i) {
                    HeldItem& done = i < m_folders.size() ? m_folders[i] : m_leaves[i - m_folders.size()];
                    if (i >= m_folders.size())
                        markForDeletion(done, false);
                    restoreReadOnly(done);
                }
                failToDelete(item.path, item.isFolder, error);
            }
        }
        // Each goes as its handle closes.
        for (HeldItem& item : m_leaves)
            item.handle.reset();
        for (auto folder = m_folders.rbegin(); folder != m_folders.rend(); ++folder) {
            folder->handle.reset();
            removeOneFolder(folder->path);
        }
    }

private:
    [[noreturn]] static void failOnLinkInside(const std::wstring& tree, const std::wstring& link) {
        throw CError(
            localizeAndFill(L"vimo.win32.DiskDeletion.LinkInside",
                            L"'%FOLDER%' holds the link '%LINK%', and the shell would delete what it leads to. "
                            L"Nothing was deleted.",
                            {{L"%FOLDER%", toShownPath(tree)}, {L"%LINK%", toShownPath(link)}}));
    }

    static void hold(const std::wstring& path, bool isFolder, std::vector<HeldItem>& items, bool isMarked = false) {
        // Shared with nobody, so that it fails wherever another has the item open. Even one who allows deletion
        // keeps a deleted file in its folder until he closes it, and the folder could not be deleted.
        FileHandle handle(CreateFileW(path.c_str(), DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES, 0, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                                      nullptr));
        if (!handle)
            failToDelete(path, isFolder, GetLastError());
        if (isMarked)
            requireLinkItself(path, handle.get());
        items.push_back({path, isFolder, std::move(handle)});
    }

    /// Files and links.
    std::vector<HeldItem> m_leaves;
    /// Each before those in it.
    std::vector<HeldItem> m_folders;
};

/// Throws unless every item of a tree, which holds no link, could be deleted now. It is released again at once.
void requireWhole(const std::wstring& fullPath) {
    const CHeldTree held(fullPath, LinksInside::None);
}

/// How many items a tree holds, itself included, as far as a listing shows them. Links are not entered.
std::size_t countItems(const std::wstring& fullPath) {
    std::size_t count = 1;
    if (!isExistingFolder(fullPath) || isMarkedLink(fullPath))
        return count;
    std::vector<std::wstring> folders{withFinalSeparator(fullPath)};
    for (std::size_t i = 0; i < folders.size(); ++i) {
        for (CFolderListing listing(folders[i]); listing.hasEntry(); listing.advance(), ++count) {
            const WIN32_FIND_DATAW& entry = listing.getEntry();
            if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !isMarkedLink(entry))
                folders.push_back(folders[i] + entry.cFileName + L'\\');
        }
    }
    return count;
}

/// The shell's result code; 0 for success. The shell bypasses the bin for a relative path.
int askShellToRecycle(const std::wstring& shellPath) {
    const std::wstring list = shellPath + L'\0';
    SHFILEOPSTRUCTW operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = list.c_str();
    // Without the last flag the shell takes the folder "page_files" along with "page.htm".
    operation.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_ALLOWUNDO | FOF_NOERRORUI | FOF_NO_CONNECTED_ELEMENTS;
    const int result = SHFileOperationW(&operation);
    return result == 0 && operation.fAnyOperationsAborted ? ERROR_CANCELLED : result;
}

/// What the recycle bin of the drive that holds an item holds; nothing when the drive has none.
std::optional<SHQUERYRBINFO> queryRecycleBin(const std::wstring& shellPath) {
    SHQUERYRBINFO bin{};
    bin.cbSize = sizeof bin;
    return SUCCEEDED(SHQueryRecycleBinW(shellPath.c_str(), &bin)) ? std::optional(bin) : std::nullopt;
}

[[noreturn]] void failToRecycle(const std::wstring& path, const String& reason) {
    throw CError(localizeAndFill(L"vimo.CFileSystem.shellDeleteUndoable", kFileNotDeleted,
                                 {{L"%FILE%", fromWide(path)}, {L"%MSG%", reason}}));
}

bool recycle(const std::wstring& path, bool isFolder) {
    if (!namesOneItem(path))
        return false;
    const std::wstring item = getFullPath(path);
    if (isMissing(item))
        return false;
    // The shell would take what a link leads to. A marked link keeps no data, and goes for good.
    if (isMarkedLink(item))
        return removeLink(item);
    // As the direct deletes do, a file is no folder and a folder no file.
    if (isExistingFolder(item) != isFolder)
        failToDelete(item, isFolder, isFolder ? ERROR_DIRECTORY : ERROR_ACCESS_DENIED);
    const auto shellPath = toShellPath(item);
    if (!shellPath)
        failToRecycle(path, L"shell error " + intToString(ERROR_BAD_PATHNAME));
    // Where the bin would not take the item, the shell deletes it for good, one file after another, until one is
    // in use. So nothing goes unless the drive has a bin and every item could go now.
    const auto before = queryRecycleBin(*shellPath);
    if (!before) {
        failToRecycle(path, localize(L"vimo.win32.DiskDeletion.NoRecycleBin",
                                     L"the drive has no recycle bin, so nothing was deleted"));
    }
    requireWhole(item);
    const std::size_t items = countItems(item);

    const int result = askShellToRecycle(*shellPath);
    if (result == 0) {
        // A bin that took the item has grown. Still more may arrive from elsewhere meanwhile, and hide that.
        const auto after = queryRecycleBin(*shellPath);
        if (after && after->i64NumItems <= before->i64NumItems && after->i64Size <= before->i64Size) {
            failToRecycle(path, localize(L"vimo.win32.DiskDeletion.DeletedForGood",
                                         L"the recycle bin did not take it, and it was deleted for good"));
        }
        return true;
    }
    if (isMissing(item))
        return false;
    String reason = L"shell error " + intToString(result);
    // The shell may have stopped part-way, after items went to the bin or were deleted for good.
    if (countItems(item) < items) {
        const auto after = queryRecycleBin(*shellPath);
        const bool hasBinGrown =
            after && (after->i64NumItems > before->i64NumItems || after->i64Size > before->i64Size);
        reason += hasBinGrown ? localize(L"vimo.win32.DiskDeletion.PartlyRecycled",
                                         L", after some of its items had gone to the recycle bin")
                              : localize(L"vimo.win32.DiskDeletion.PartlyDeletedForGood",
                                         L", after some of its items had been deleted for good");
    }
    failToRecycle(path, reason);
}

} // namespace

bool removeFile(const std::wstring& path) {
    if (!namesOneItem(path))
        return false;
    refuseUnmarkedLink(path);
    return removeOneFile(path);
}

bool removeEmptyFolder(const std::wstring& path) {
    if (!namesOneItem(path))
        return false;
    // The empty folder that a link leads to is no part of it.
    if (const std::wstring folder = getFullPath(path); isMarkedLink(folder))
        return removeLink(folder);
    return removeOneFolder(path);
}

bool removeTree(const std::wstring& path) {
    if (!namesOneItem(path))
        return false;
    const std::wstring folder = getFullPath(path);
    refuseUnmarkedLink(folder);
    if (isMarkedLink(folder))
        return removeLink(folder);
    removeContents(withFinalSeparator(folder));
    return removeOneFolder(path);
}

bool removeWhole(const std::wstring& path) {
    if (!namesOneItem(path))
        return false;
    const std::wstring item = getFullPath(path);
    if (isMissing(item))
        return false;
    CHeldTree(item, LinksInside::Marked).remove();
    return true;
}

bool recycleFile(const std::wstring& path) {
    return recycle(path, false);
}

bool recycleFolder(const std::wstring& path) {
    return recycle(path, true);
}

unsigned long findWhyNotDeletable(const std::wstring& path) {
    // The right to delete, shared with everyone, is refused only where another holder does not share it.
    const FileHandle file(CreateFileW(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    return file ? ERROR_SUCCESS : GetLastError();
}

} // namespace vimo::win32
