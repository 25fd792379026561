#include "filesystem/shell/CShellFolderCursor.h"

#include "core/errors/CException.h"
#include "filesystem/shell/ShellURIs.h"

#include <shlobj.h>

#include <algorithm>

namespace vimo::win32 {

CShellFolderCursor::CShellFolderCursor(const IURI* folder)
    : CShellFileObject(nullptr, CItemIDList()), m_folder(make<CShellFolder>(*uriToItemIDList(folder))) {
    try {
        m_enumeration = m_folder->enumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN);
    } catch (const CError&) {
        // The cursor stays empty.
    }
}

CShellFolderCursor::~CShellFolderCursor() = default;

bool CShellFolderCursor::next() {
    if (m_enumeration)
        readChildren();
    while (m_nextIndex < m_children.size()) {
        try {
            if (load(*m_folder, *m_children[m_nextIndex++]))
                return true;
        } catch (const CError&) {
            // One item that the shell cannot describe must not hide the others.
        }
    }
    return false;
}

P<IFileObjectCursor> CShellFolderCursor::createFolderCursor() const {
    requireItem();
    return make<CShellFolderCursor>(getURI().get());
}

void CShellFolderCursor::readChildren() {
    const TComPtr<IEnumIDList> enumeration = std::move(m_enumeration);
    // A moved-from list is empty, and put() resets it anyway.
    // NOLINTNEXTLINE(bugprone-use-after-move,clang-analyzer-cplusplus.Move)
    for (TaskMemory<ITEMIDLIST> child; enumeration->Next(1, child.put(), nullptr) == S_OK;)
        m_children.push_back(make<CItemIDList>(std::move(child)));

    auto others = m_children.begin();
    for (const int csidl : {CSIDL_DRIVES, CSIDL_NETWORK}) {
        const P<CItemIDList> preferred = getSpecialFolderItemIDList(csidl);
        if (!preferred)
            continue;
        others = std::stable_partition(others, m_children.end(), [&](const P<CItemIDList>& child) {
            return std::ranges::equal(CItemIDList::getItems(child->get()), CItemIDList::getItems(preferred->get()));
        });
    }
}

} // namespace vimo::win32
