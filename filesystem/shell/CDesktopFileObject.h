#pragma once

#include "filesystem/IFileObject.h"
#include "filesystem/shell/CItemIDList.h"

namespace vimo::win32 {

/// The root of the shell's namespace, "shellid:/". It refuses changes with `CReadOnlyError`.
class CDesktopFileObject final : public CObject, public IFileObject {
public:
    /// Throws `CError` when the shell does not describe its root.
    CDesktopFileObject();

    FileObjectType getType() const override { return FileObjectType::Folder; }
    bool isFile() const override { return false; }
    bool isFolder() const override { return true; }
    bool hasSubFolders() const override { return m_hasSubFolders; }
    bool isFileSystemAncestor() const override { return m_isFileSystemAncestor; }
    String getName() const override { return m_name; }
    std::int64_t getSize() const override { return -1; }
    std::int64_t getLastAccessTime() const override { return -1; }
    std::int64_t getLastWriteTime() const override { return -1; }
    std::int64_t getCreationTime() const override { return -1; }
    void setCreationTime(std::int64_t time) override;
    int getAttributes() const override { return 0; }
    void setAttributes(int attributes) override;
    P<IURI> getURI() const override;
    P<IURI> getIconURI(bool open) const override;
    String getTypeDescription() const override { return String::empty(); }

private:
    const PC<CItemIDList> m_list;
    String m_name;
    bool m_hasSubFolders = false;
    bool m_isFileSystemAncestor = false;
};

} // namespace vimo::win32
