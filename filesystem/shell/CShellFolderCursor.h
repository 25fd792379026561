#pragma once

#include "filesystem/shell/CShellFileObject.h"

#include <vector>

namespace vimo::win32 {

/// Walks the items of a shell folder, hidden ones included: the drives folder and the network folder first, as far as
/// they exist, then the others in the shell's order. Items that the shell cannot describe are left out.
class CShellFolderCursor final : public CShellFileObject, public IFileObjectCursor {
public:
    /// Takes a "file" or "shellid" URI, and throws `CError` when that is no folder. One that cannot be listed is empty.
    explicit CShellFolderCursor(const IURI* folder);
    ~CShellFolderCursor() override;

    /// The first call reads the whole folder.
    bool next() override;
    P<IFileObjectCursor> createFolderCursor() const override;

private:
    void readChildren();

    const PC<CShellFolder> m_folder;

    /// Null once the children are read.
    TComPtr<IEnumIDList> m_enumeration;
    std::vector<P<CItemIDList>> m_children;
    std::size_t m_nextIndex = 0;
};

} // namespace vimo::win32
