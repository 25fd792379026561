#include "filesystem/shell/CDesktopFileObject.h"

#include "core/errors/CException.h"
#include "filesystem/shell/CShellFolder.h"
#include "filesystem/shell/ShellQueries.h"
#include "filesystem/shell/ShellURIs.h"

#include <shlobj.h>

namespace vimo::win32 {

namespace {

constexpr const wchar_t* kNameInErrors = L"desktop";

} // namespace

CDesktopFileObject::CDesktopFileObject() : m_list(getSpecialFolderItemIDList(CSIDL_DESKTOP)) {
    const auto info = m_list ? queryItemInfo(m_list->get(), SFGAO_HASSUBFOLDER | SFGAO_FILESYSANCESTOR,
                                             SHGFI_DISPLAYNAME | SHGFI_ATTRIBUTES | SHGFI_ATTR_SPECIFIED)
                             : std::nullopt;
    if (!info)
        throw CError(L"Error obtaining information about the shell's root item.");
    m_name = String::copyOf(info->szDisplayName);
    m_hasSubFolders = info->dwAttributes & SFGAO_HASSUBFOLDER;
    m_isFileSystemAncestor = info->dwAttributes & SFGAO_FILESYSANCESTOR;
}

void CDesktopFileObject::setCreationTime(std::int64_t) {
    throw CReadOnlyError(kNameInErrors);
}

void CDesktopFileObject::setAttributes(int) {
    throw CReadOnlyError(kNameInErrors);
}

P<IURI> CDesktopFileObject::getURI() const {
    return itemIDListToShellURI(*m_list, true);
}

P<IURI> CDesktopFileObject::getIconURI(bool open) const {
    return getIconURIOfItemIDList(*m_list, open);
}

} // namespace vimo::win32
