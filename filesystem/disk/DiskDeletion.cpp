#include "filesystem/disk/DiskDeletion.h"

#include "core/errors/CException.h"
#include "core/errors/ErrorTexts.h"
#include "core/errors/Win32Errors.h"
#include "core/win32/NativePath.h"
#include "core/win32/SizedQuery.h"
#include "filesystem/disk/CFolderListing.h"
#include "filesystem/disk/DiskItems.h"
#include "strings/Numbers.h"
#include "strings/WideText.h"

#include <shellapi.h>
#include <vector>

namespace vimo::win32 {
namespace {

constexpr const wchar_t* kFileNotDeleted = L"Error deleting the file '%FILE%' (%MSG%).";

bool meansMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

bool isMissing(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES && meansMissing(GetLastError());
}

/// Messages show the prefix only where a path needs it.
String toShownPath(const std::wstring& path) {
    const std::wstring plain = withoutLongPathPrefix(path);
    return fromWide(plain.size() < kLongPathLength ? plain : path);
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
    throw CError(localizeAndFill(L"vimo.CFileSystem.DeleteFileFailed", kFileNotDeleted,
                                 {{L"%FILE%", toShownPath(path)}, {L"%MSG%", getWin32ErrorDescription(error)}}));
}

bool removeOneFolder(const std::wstring& path) {
    const DWORD error = errorOf(RemoveDirectoryW(path.c_str()));
    if (error == ERROR_SUCCESS || meansMissing(error))
        return error == ERROR_SUCCESS;
    throw CError(localizeAndFill(L"vimo.CFileSystem.DeleteFolderFailed",
                                 L"Error deleting the folder '%FOLDER%' (%MSG%).",
                                 {{L"%FOLDER%", toShownPath(path)}, {L"%MSG%", getWin32ErrorDescription(error)}}));
}

/// Some reparse points, such as the folders of a cloud drive, hold their contents themselves. Their tags say so.
bool isLink(const WIN32_FIND_DATAW& entry) {
    const DWORD tag = entry.dwReserved0;
    return (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && (tag == 0 || IsReparseTagNameSurrogate(tag));
}

/// In doubt it is a link, which is not entered.
bool isLink(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return false;
    const auto entry = findItem(path);
    return !entry || isLink(*entry);
}

/// Empties a folder, whose full path ends in "\".
void removeContents(const std::wstring& root) {
    // No recursion: a tree may be deeper than the stack of the host's thread.
    std::vector<std::wstring> folders{root};
    for (std::size_t i = 0; i < folders.size(); ++i) {
        for (CFolderListing listing(folders[i]); listing.hasEntry(); listing.advance()) {
            const WIN32_FIND_DATAW& entry = listing.getEntry();
            const std::wstring path = folders[i] + entry.cFileName;
            if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                removeOneFile(path);
            else if (isLink(entry))
                removeOneFolder(path);
            else
                folders.push_back(path + L'\\');
        }
    }
    // Every folder stands behind its parent.
    for (; folders.size() > 1; folders.pop_back())
        removeOneFolder(folders.back());
}

/// The shell's result code; 0 for success. The shell bypasses the bin for a relative path.
int askShellToRecycle(const std::wstring& fullPath) {
    const auto path = toShellPath(fullPath);
    if (!path)
        return ERROR_BAD_PATHNAME;
    const std::wstring list = *path + L'\0';
    SHFILEOPSTRUCTW operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = list.c_str();
    // Without the last flag the shell takes the folder "page_files" along with "page.htm".
    operation.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_ALLOWUNDO | FOF_NOERRORUI | FOF_NO_CONNECTED_ELEMENTS;
    const int result = SHFileOperationW(&operation);
    return result == 0 && operation.fAnyOperationsAborted ? ERROR_CANCELLED : result;
}

} // namespace

bool removeFile(const std::wstring& path) {
    return namesOneItem(path) && removeOneFile(path);
}

bool removeEmptyFolder(const std::wstring& path) {
    return namesOneItem(path) && removeOneFolder(path);
}

bool removeTree(const std::wstring& path) {
    if (!namesOneItem(path))
        return false;
    const std::wstring folder = getFullPath(path);
    if (isLink(folder))
        return removeOneFolder(folder);
    removeContents(withFinalSeparator(folder));
    return removeOneFolder(path);
}

bool recycle(const std::wstring& path) {
    if (!namesOneItem(path))
        return false;
    const std::wstring item = getFullPath(path);
    if (isMissing(item))
        return false;
    const int result = askShellToRecycle(item);
    if (result == 0 || isMissing(item))
        return result == 0;
    throw CError(localizeAndFill(L"vimo.CFileSystem.shellDeleteUndoable", kFileNotDeleted,
                                 {{L"%FILE%", fromWide(path)}, {L"%MSG%", L"shell error " + intToString(result)}}));
}

} // namespace vimo::win32
