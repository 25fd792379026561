// The user's well-known folders. The shell is asked first, then the paths that it has left in the registry.

#include "filesystem/CSystem.h"

#include "core/errors/CException.h"
#include "core/errors/Win32Errors.h"
#include "core/win32/SizedQuery.h"
#include "data/valuestores/CRegistryValueStore.h"
#include "filesystem/shell/ShellQueries.h"
#include "filesystem/shell/ShellURIs.h"
#include "strings/WideText.h"

#include <shlobj.h>

namespace vimo::win32 {

namespace {

int toCSIDL(SFolderKind kind) noexcept {
    switch (kind) {
    case SFolderKind::Music:
        return CSIDL_MYMUSIC;
    case SFolderKind::Videos:
        return CSIDL_MYVIDEO;
    case SFolderKind::Pictures:
        return CSIDL_MYPICTURES;
    case SFolderKind::Startup:
        return CSIDL_STARTUP;
    case SFolderKind::CommonMusic:
        return CSIDL_COMMON_MUSIC;
    case SFolderKind::CommonPictures:
        return CSIDL_COMMON_PICTURES;
    case SFolderKind::CommonDocuments:
        return CSIDL_COMMON_DOCUMENTS;
    case SFolderKind::UserProfile:
        return CSIDL_PROFILE;
    case SFolderKind::Network:
        return CSIDL_NETWORK;
    case SFolderKind::Computer:
        return CSIDL_DRIVES;
    default:
        return CSIDL_PERSONAL;
    }
}

/// The null string when there is no such value.
String readShellFolderPath(const String& name) {
    try {
        const CRegistryValueStore folders(HKEY_CURRENT_USER,
                                          LR"(Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders)",
                                          IValueStore::kRead);
        return folders.getString(name, String());
    } catch (const CException&) {
        return {};
    }
}

/// Outside the NT family users may have no folders of their own, and the first fixed drive stands in for them.
P<IURI> getLastResortFolder(const IWin32System& system) {
    const DWORD drives = system.isWindowsNT() ? 0 : GetLogicalDrives();
    for (char letter = 'C'; letter <= 'Z'; ++letter) {
        const char root[] = {letter, ':', '\\', '\0'};
        if ((drives >> (letter - 'A') & 1) && GetDriveTypeA(root) == DRIVE_FIXED)
            return system.fromNativePath(String::copyOf(root));
    }
    return nullptr;
}

} // namespace

P<IURI> CSystem::getSpecialFolder(int csidl) const {
    const P<CItemIDList> list = getSpecialFolderItemIDList(csidl);
    if (!list)
        return nullptr;
    const auto path = queryItemPath(list->get());
    if (!path)
        return itemIDListToShellURI(*list, true);
    return path->empty() ? nullptr : fromNativeFolder(fromWide(*path));
}

P<IURI> CSystem::getLocalAppDataFolder() const {
    if (P<IURI> folder = getSpecialFolder(CSIDL_LOCAL_APPDATA))
        return folder;
    String path = readShellFolderPath(L"Local AppData");
    if (path->isNull())
        path = readShellFolderPath(L"AppData");
    return path->isEmpty() ? getLastResortFolder(*this) : fromNativeFolder(path);
}

P<IURI> CSystem::getDesktopFolder() const {
    if (P<IURI> folder = getSpecialFolder(CSIDL_DESKTOPDIRECTORY))
        return folder;
    const String path = readShellFolderPath(L"Desktop");
    return path->isEmpty() ? nullptr : fromNativeFolder(path);
}

P<IURI> CSystem::getCurrentDirectory() const {
    const auto current = queryText([](wchar_t* data, DWORD size) { return GetCurrentDirectoryW(size, data); });
    if (!current)
        throwLastError();
    const auto full =
        queryText([&](wchar_t* data, DWORD size) { return GetFullPathNameW(current->c_str(), size, data, nullptr); });
    if (!full)
        throwLastError();
    return fromNativeFolder(fromWide(*full));
}

P<IURI> CSystem::getFolderByKind(SFolderKind kind) const {
    const int csidl = toCSIDL(kind);
    if (P<IURI> folder = getSpecialFolder(csidl))
        return folder;
    if (csidl != CSIDL_PERSONAL)
        return getFolderByKind(SFolderKind::Documents);
    const String path = readShellFolderPath(L"Personal");
    return path->isEmpty() ? getLastResortFolder(*this) : fromNativeFolder(path);
}

P<IURI> CSystem::getShellFolderByKind(SFolderKind kind) const {
    P<IURI> folder;
    if (kind == SFolderKind::CommonDocuments)
        folder = getSpecialFolder(toCSIDL(kind));
    else if (kind != SFolderKind::Network && kind != SFolderKind::Computer)
        folder = getSpecialFolderURI(toCSIDL(kind));
    return folder ? folder : getSpecialFolderURI(CSIDL_PERSONAL);
}

} // namespace vimo::win32
