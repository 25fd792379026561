// Opening documents, and the items of the shell's namespace.

#include "filesystem/CSystem.h"

#include "core/win32/NativePath.h"
#include "filesystem/disk/DiskItems.h"
#include "filesystem/shell/ShellQueries.h"
#include "filesystem/shell/ShellURIs.h"
#include "strings/WideText.h"

#include <shlobj.h>

namespace vimo::win32 {

namespace {

constexpr const wchar_t* kOpenVerb = L"open";

} // namespace

void CSystem::openWithShell(const IURI* uri) {
    std::wstring file(WideText(toNativePath(uri, true)).view());
    if (uri->hasScheme(L"file") && file.starts_with(kLongPathPrefix))
        file = toShellPath(file).value_or(file);
    ShellExecuteW(nullptr, kOpenVerb, file.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

P<IURI> CSystem::getAssociatedExecutable(const IURI* uri) const {
    const WideText path(toNativePath(uri, false));
    const auto program = queryAssociation(ASSOCF_INIT_DEFAULTTOSTAR, ASSOCSTR_EXECUTABLE, path.c_str(), kOpenVerb);
    return program ? fromNativePath(fromWide(*program)) : nullptr;
}

LPITEMIDLIST CSystem::splitItemIDList(LPCITEMIDLIST list, LPITEMIDLIST* last) const {
    if (last)
        *last = nullptr;
    if (!list)
        return nullptr;
    TaskMemory<ITEMIDLIST> parent = CItemIDList::allocate(CItemIDList::getItemsButLast(list));
    if (parent && last) {
        *last = CItemIDList::allocate(CItemIDList::getLastItem(list)).detach();
        if (!*last)
            return nullptr;
    }
    return parent.detach();
}

void* CSystem::getParentFolder(LPCITEMIDLIST list, REFIID iid, LPITEMIDLIST* child) const {
    TaskMemory<ITEMIDLIST> last;
    const TaskMemory<ITEMIDLIST> parent(splitItemIDList(list, last.put()));
    void* const folder = bindToObject(parent.get(), iid);
    if (child)
        *child = folder ? last.detach() : nullptr;
    return folder;
}

void* CSystem::bindToObject(LPCITEMIDLIST list, REFIID iid) const {
    return list ? bindToItem(list, iid) : nullptr;
}

void* CSystem::getUIObjectOf(LPCITEMIDLIST list, REFIID iid, HWND owner) const {
    TaskMemory<ITEMIDLIST> child;
    const TComPtr<IShellFolder> parent(
        static_cast<IShellFolder*>(getParentFolder(list, IID_IShellFolder, child.put())));
    LPCITEMIDLIST item = child.get();
    void* object = nullptr;
    return parent && SUCCEEDED(parent->GetUIObjectOf(owner, 1, &item, iid, nullptr, &object)) ? object : nullptr;
}

LPITEMIDLIST CSystem::resolveLinkItemIDList(LPCITEMIDLIST list, bool copyIfNoLink) const {
    const TComPtr<IShellLinkW> link(static_cast<IShellLinkW*>(getUIObjectOf(list, IID_IShellLinkW, nullptr)));
    LPITEMIDLIST target = nullptr;
    if (link && SUCCEEDED(link->GetIDList(&target)) && target)
        return target;
    return copyIfNoLink ? copyItemIDList(list) : nullptr;
}

IShellFolder* CSystem::getDesktopShellFolder() const {
    IShellFolder* desktop = nullptr;
    return SUCCEEDED(SHGetDesktopFolder(&desktop)) ? desktop : nullptr;
}

String CSystem::getPathFromItemIDList(LPCITEMIDLIST list, bool resolveLinks) const {
    const TaskMemory<ITEMIDLIST> target(resolveLinks ? resolveLinkItemIDList(list, false) : nullptr);
    const LPCITEMIDLIST item = target ? target.get() : list;
    const TComPtr<IShellFolder> folder(static_cast<IShellFolder*>(bindToObject(item, IID_IShellFolder)));
    return getPathOfItemIDList(item, static_cast<bool>(folder));
}

P<IURI> CSystem::getURIFromItemIDList(LPCITEMIDLIST list, bool resolveLinks) const {
    const String path = getPathFromItemIDList(list, resolveLinks);
    return path->isNull() ? nullptr : fromNativePath(path);
}

LPITEMIDLIST CSystem::copyItemIDList(LPCITEMIDLIST list) const {
    return list ? CItemIDList::allocate(CItemIDList::getItems(list)).detach() : nullptr;
}

HRESULT CSystem::freeShellMemory(void* memory) const {
    TComPtr<IMalloc> allocator;
    const HRESULT result = SHGetMalloc(allocator.put());
    if (SUCCEEDED(result))
        allocator->Free(memory);
    return result;
}

void* CSystem::allocateShellMemory(std::size_t size) const {
    TComPtr<IMalloc> allocator;
    return SUCCEEDED(SHGetMalloc(allocator.put())) ? allocator->Alloc(size) : nullptr;
}

bool CSystem::isRecycleBin(const IURI* uri) const {
    TaskMemory<ITEMIDLIST> list;
    TComPtr<IShellFolder> parent;
    LPCITEMIDLIST child = nullptr;
    SHDESCRIPTIONID description{};
    return SUCCEEDED(SHParseDisplayName(WideText(toNativePath(uri, false)).c_str(), nullptr, list.put(), 0, nullptr)) &&
           SUCCEEDED(SHBindToParent(list.get(), IID_IShellFolder, parent.putVoid(), &child)) &&
           SUCCEEDED(
               SHGetDataFromIDListW(parent.get(), child, SHGDFIL_DESCRIPTIONID, &description, sizeof(description))) &&
           description.clsid == CLSID_RecycleBin;
}

} // namespace vimo::win32
