// PENDING: stands in until these operations are written.

#include "core/errors/ObjectErrors.h"
#include "system/CSystem.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace vimo::win32 {

void CSystem::openWithShell(const IURI* uri) {
    throw CMethodNotImplementedError("CSystem::openWithShell");
}

P<IURI> CSystem::getAssociatedExecutable(const IURI* uri) const {
    throw CMethodNotImplementedError("CSystem::getAssociatedExecutable");
}

P<IURI> CSystem::getLocalAppDataFolder() const {
    throw CMethodNotImplementedError("CSystem::getLocalAppDataFolder");
}

P<IURI> CSystem::getDesktopFolder() const {
    throw CMethodNotImplementedError("CSystem::getDesktopFolder");
}

P<IURI> CSystem::getCurrentDirectory() const {
    throw CMethodNotImplementedError("CSystem::getCurrentDirectory");
}

P<IURI> CSystem::getFolderByKind(SFolderKind kind) const {
    throw CMethodNotImplementedError("CSystem::getFolderByKind");
}

P<IURI> CSystem::getShellFolderByKind(SFolderKind kind) const {
    throw CMethodNotImplementedError("CSystem::getShellFolderByKind");
}

LPITEMIDLIST CSystem::splitItemIDList(LPCITEMIDLIST list, LPITEMIDLIST* last) const {
    throw CMethodNotImplementedError("CSystem::splitItemIDList");
}

void* CSystem::getParentFolder(LPCITEMIDLIST list, REFIID iid, LPITEMIDLIST* child) const {
    throw CMethodNotImplementedError("CSystem::getParentFolder");
}

void* CSystem::bindToObject(LPCITEMIDLIST list, REFIID iid) const {
    throw CMethodNotImplementedError("CSystem::bindToObject");
}

void* CSystem::getUIObjectOf(LPCITEMIDLIST list, REFIID iid, HWND owner) const {
    throw CMethodNotImplementedError("CSystem::getUIObjectOf");
}

LPITEMIDLIST CSystem::resolveLinkItemIDList(LPCITEMIDLIST list, bool copyIfNoLink) const {
    throw CMethodNotImplementedError("CSystem::resolveLinkItemIDList");
}

IShellFolder* CSystem::getDesktopShellFolder() const {
    throw CMethodNotImplementedError("CSystem::getDesktopShellFolder");
}

String CSystem::getPathFromItemIDList(LPCITEMIDLIST list, bool resolveLinks) const {
    throw CMethodNotImplementedError("CSystem::getPathFromItemIDList");
}

P<IURI> CSystem::getURIFromItemIDList(LPCITEMIDLIST list, bool resolveLinks) const {
    throw CMethodNotImplementedError("CSystem::getURIFromItemIDList");
}

LPITEMIDLIST CSystem::copyItemIDList(LPCITEMIDLIST list) const {
    throw CMethodNotImplementedError("CSystem::copyItemIDList");
}

HRESULT CSystem::freeShellMemory(void* memory) const {
    throw CMethodNotImplementedError("CSystem::freeShellMemory");
}

void* CSystem::allocateShellMemory(std::size_t size) const {
    throw CMethodNotImplementedError("CSystem::allocateShellMemory");
}

P<IURI> CSystem::getSpecialFolder(int csidl) const {
    throw CMethodNotImplementedError("CSystem::getSpecialFolder");
}

bool CSystem::isRecycleBin(const IURI* uri) const {
    throw CMethodNotImplementedError("CSystem::isRecycleBin");
}

} // namespace vimo::win32
