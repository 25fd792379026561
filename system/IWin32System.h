#pragma once

#include "core/win32/Windows.h"
#include "system/ISystem.h"

#include <shtypes.h>

#include <cstddef>

struct IShellFolder;

namespace vimo::win32 {

/// What only the system object of Windows offers: `cast<IWin32System>(getGlobalObject<ISystem>())`.
///
/// The shell operations report failure as null. Their caller frees the item-ID lists with `freeShellMemory`, releases
/// the COM interfaces, and has initialised COM where the shell needs it.
class IWin32System : public ISystem {
public:
    /// What a DLL's DllGetVersion says, as major << 16 | minor; 0 when the DLL or the function is missing.
    virtual int getDllVersion(const String& dllName) const = 0;

    /// The same, read once. A DLL that does not tell has version 4.0.
    virtual int getShell32Version() const = 0;
    virtual int getShlwapiVersion() const = 0;
    virtual int getComctl32Version() const = 0;

    virtual bool isShell32VersionAtLeast(int major, int minor) const = 0;
    virtual bool isShlwapiVersionAtLeast(int major, int minor) const = 0;
    virtual bool isComctl32VersionAtLeast(int major, int minor) const = 0;

    /// A new list of all items but the last. `last`, unless it is null, receives a new list of that one.
    virtual LPITEMIDLIST splitItemIDList(LPCITEMIDLIST list, LPITEMIDLIST* last) const = 0;

    /// An interface of the folder that holds the item. `child`, unless it is null, receives the item's list within that
    /// folder, or null on failure.
    virtual void* getParentFolder(LPCITEMIDLIST list, REFIID iid, LPITEMIDLIST* child) const = 0;

    /// An interface of the item itself; the empty list is the desktop.
    virtual void* bindToObject(LPCITEMIDLIST list, REFIID iid) const = 0;

    /// An interface that the item's folder offers for it, such as its context menu.
    virtual void* getUIObjectOf(LPCITEMIDLIST list, REFIID iid, HWND owner) const = 0;

    /// The target of a shortcut. Any other item gives null, or with `copyIfNoLink` a copy of its list.
    virtual LPITEMIDLIST resolveLinkItemIDList(LPCITEMIDLIST list, bool copyIfNoLink) const = 0;

    virtual IShellFolder* getDesktopShellFolder() const = 0;

    /// Null for an item outside the file system. A folder ends with a separator.
    virtual String getPathFromItemIDList(LPCITEMIDLIST list, bool resolveLinks) const = 0;
    virtual P<IURI> getURIFromItemIDList(LPCITEMIDLIST list, bool resolveLinks) const = 0;

    virtual LPITEMIDLIST copyItemIDList(LPCITEMIDLIST list) const = 0;

    /// Fails only when the shell has no allocator.
    virtual HRESULT freeShellMemory(void* memory) const = 0;
    virtual void* allocateShellMemory(std::size_t size) const = 0;

    /// These go by the version that Windows shows to the program, which its manifest may lower.
    virtual bool isWindowsNT() const = 0;
    virtual bool isWindows2000Or98OrLater() const = 0;
    virtual bool isWindows2000OrMeOrLater() const = 0;
    virtual bool isWindows2000OrLater() const = 0;
    virtual bool isWindowsXPOr2003() const = 0;
    virtual bool isWindowsXPOrLater() const = 0;
    virtual bool isWindowsVistaOrLater() const = 0;
    virtual bool isWindows7OrLater() const = 0;
    virtual bool isWindows8OrLater() const = 0;

    /// The folder of a CSIDL: a "file" URI if it has a path, a "shellid" URI if it is virtual.
    virtual P<IURI> getSpecialFolder(int csidl) const = 0;

    virtual bool isRecycleBin(const IURI* uri) const = 0;
};

} // namespace vimo::win32
