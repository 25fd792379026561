#include "filesystem/shell/CShellFileObject.h"

#include "core/errors/ObjectErrors.h"
#include "core/win32/NativePath.h"
#include "data/uri/IPathes.h"
#include "filesystem/disk/CFileSystemFileObject.h"
#include "filesystem/disk/DiskItems.h"
#include "filesystem/shell/ShellURIs.h"
#include "strings/WideText.h"

#include <shlobj.h>

namespace vimo::win32 {

namespace {

String readName(const CShellFolder& parent, const CItemIDList& child) {
    try {
        return parent.getDisplayNameOf(child, SHGDN_INFOLDER);
    } catch (const CError&) {
        return parent.getDisplayNameOf(child, SHGDN_INFOLDER | SHGDN_FORPARSING);
    }
}

} // namespace

CShellFileObject::CShellFileObject(const CShellFolder* parent, const CItemIDList& child) {
    if (parent)
        load(*parent, child);
}

bool CShellFileObject::load(const CShellFolder& parent, const CItemIDList& child) {
    const DWORD traits = parent.getAttributesOf(child, SFGAO_FILESYSTEM | SFGAO_FOLDER | SFGAO_FILESYSANCESTOR |
                                                           SFGAO_BROWSABLE | SFGAO_HIDDEN | SFGAO_READONLY);
    const bool folder = (traits & SFGAO_FOLDER) && !(traits & SFGAO_BROWSABLE);

    Item item;
    item.parent = &parent;
    item.child = make<CItemIDList>(child);
    item.type = folder ? FileObjectType::Folder : FileObjectType::File;
    item.isFileSystemAncestor = folder && (traits & SFGAO_FILESYSANCESTOR);
    item.attributes = (traits & SFGAO_HIDDEN ? kHidden : 0) | (traits & SFGAO_READONLY ? kReadOnly : 0);
    item.name = readName(parent, child);
    item.hasPath = traits & SFGAO_FILESYSTEM;
    if (item.hasPath) {
        const String path = parent.getDisplayNameOf(child, SHGDN_FORPARSING);
        item.uri = getURIFromNativePath(folder ? fromWide(withFinalSeparator(WideText(path).view())) : path);
    } else {
        item.uri = itemIDListToShellURI(*parent.toAbsolute(child), folder);
    }
    m_item = std::move(item);
    return traits != 0;
}

void CShellFileObject::setCreationTime(std::int64_t time) {
    setFileCreationTime(getWritableURI(), time);
    if (m_item.diskData)
        m_item.diskData->creationTime = time;
}

void CShellFileObject::setAttributes(int attributes) {
    setFileAttributes(getWritableURI(), attributes);
    m_item.attributes = attributes & (kHidden | kReadOnly);
}

P<IURI> CShellFileObject::getIconURI(bool open) const {
    requireItem();
    auto& icon = m_item.closedAndOpenIcon[open];
    if (!icon)
        icon = m_item.parent->getIconURI(*m_item.child, open);
    return *icon;
}

String CShellFileObject::getTypeDescription() const {
    requireItem();
    return m_item.parent->getTypeName(*m_item.child);
}

void CShellFileObject::requireItem() const {
    if (!m_item.parent)
        throw CInvalidObjectStateError(L"There is no current item.", this);
}

const CShellFileObject::DiskData& CShellFileObject::getDiskData() const {
    if (m_item.diskData)
        return *m_item.diskData;

    DiskData& data = m_item.diskData.emplace(DiskData{});
    if (m_item.hasPath) {
        try {
            const P<IFileObject> file = make<CFileSystemFileObject>(m_item.uri.get());
            data = {file->getSize(), file->getLastAccessTime(), file->getLastWriteTime(), file->getCreationTime()};
        } catch (const CError&) {
            // The item is gone or its drive is empty: the values are not available.
        }
    }
    return data;
}

const IURI* CShellFileObject::getWritableURI() const {
    requireItem();
    if (!m_item.hasPath)
        throw CReadOnlyError(m_item.uri->getDescription());
    return m_item.uri.get();
}

} // namespace vimo::win32
