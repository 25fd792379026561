/*
 * Replaces an item by renames, and deletes the old one only as the last step, so that each earlier
 * step can be undone. `replaceItem` moves the old item aside, moves the new one in and then calls
 * `remove`. If a later step fails, it renames backwards in the opposite order. An error is
 * returned where the items are back in place after a failed rename, and thrown where the message
 * must say what became of them.
 */
#include "filesystem/disk/DiskReplacement.h"

#include "core/errors/ErrorTexts.h"
#include "core/errors/URIErrors.h"
#include "core/errors/Win32Errors.h"
#include "core/win32/SizedQuery.h"
#include "filesystem/disk/DiskItems.h"

namespace vimo::win32 {
DWORD moveItem(const std::wstring& from, const std::wstring& to) {
    return errorOf(MoveFileW(from.c_str(), to.c_str()));
}

DWORD replaceItem(const std::wstring& from, const std::wstring& to, bool (*remove)(const std::wstring&)) {
    const std::wstring target = getFullPath(to);
    refuseLink(target);
    refuseReadOnly(target);
    const std::wstring aside = getFreshPathBeside(target, L".old");
    if (const DWORD error = moveItem(target, aside); error != ERROR_SUCCESS)
        return error;

    // Only builds the error; the callers throw it.
    const auto keptAside = [&](const wchar_t* id, const wchar_t* english, const std::wstring& newItem,
                               const String& reason) {
        return CFileError(localizeAndFill(id, english,
                                          {{L"%DEST%", toShownPath(target)},
                                           {L"%ASIDE%", toShownPath(aside)},
                                           {L"%NEW%", toShownPath(newItem)},
                                           {L"%MSG%", reason}}));
    };
    // The target name is free at this point. If this rename fails, the old item has to return to
    // it before the error may simply be returned.
    if (const DWORD error = moveItem(from, to); error != ERROR_SUCCESS) {
        if (moveItem(aside, target) != ERROR_SUCCESS)
            throw keptAside(L"vimo.win32.DiskReplacement.NotMovedIn",
                            L"The new item could not be moved to '%DEST%', and the old item is kept at '%ASIDE%'. "
                            L"The new item is at '%NEW%'. %MSG%",
                            getFullPath(from), getWin32ErrorDescription(error));
        return error;
    }
    try {
        remove(aside);
    } catch (const CException& error) {
        // The new item must leave first, since it occupies the name the old one needs. `moveItem`
        // reports by error code, so a failure here does not cut the rollback short.
        const bool isNewBack = moveItem(to, from) == ERROR_SUCCESS;
        if (isNewBack && moveItem(aside, target) == ERROR_SUCCESS) {
            throw CFileError(localizeAndFill(
                L"vimo.win32.DiskReplacement.PutBack",
                L"The old item at '%DEST%' could not be deleted whole, so both items were put back: %MSG%",
                {{L"%DEST%", toShownPath(target)}, {L"%MSG%", error.getMessage()}}));
        }
        // If only the old item failed to return, the new one is at `from` again; otherwise it
        // still sits at the target.
        throw keptAside(L"vimo.win32.DiskReplacement.KeptAside",
                        L"The old item at '%DEST%' could not be deleted whole, and is kept at '%ASIDE%'. The new item "
                        L"is at '%NEW%'. %MSG%",
                        isNewBack ? getFullPath(from) : target, error.getMessage());
    }
    return ERROR_SUCCESS;
}

} // namespace vimo::win32
