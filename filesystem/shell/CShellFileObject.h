#pragma once

#include "filesystem/IFileObject.h"
#include "filesystem/shell/CShellFolder.h"

#include <array>
#include <optional>

namespace vimo::win32 {

/// An item of a shell folder. One that has a path answers with its "file" URI and writes changes to the disk; any
/// other has a "shellid" URI and refuses them with `CReadOnlyError`.
class CShellFileObject : public CObject, public virtual IFileObject {
public:
    /// Throws `CError` when the folder does not describe the child. Without a parent there is no item yet.
    CShellFileObject(const CShellFolder* parent, const CItemIDList& child);

    FileObjectType getType() const override { return m_item.type; }
    bool isFile() const override { return m_item.type == FileObjectType::File; }
    bool isFolder() const override { return m_item.type == FileObjectType::Folder; }
    bool hasSubFolders() const override { return isFolder(); }
    bool isFileSystemAncestor() const override { return m_item.isFileSystemAncestor; }
    String getName() const override { return m_item.name; }
    std::int64_t getSize() const override { return getDiskData().size; }
    std::int64_t getLastAccessTime() const override { return getDiskData().lastAccessTime; }
    std::int64_t getLastWriteTime() const override { return getDiskData().lastWriteTime; }
    std::int64_t getCreationTime() const override { return getDiskData().creationTime; }
    void setCreationTime(std::int64_t time) override;
    int getAttributes() const override { return m_item.attributes; }
    void setAttributes(int attributes) override;
    P<IURI> getURI() const override { return m_item.uri; }
    P<IURI> getIconURI(bool open) const override;
    String getTypeDescription() const override;

protected:
    /// Becomes the object of another item, and answers whether the shell gave it any attribute of interest.
    bool load(const CShellFolder& parent, const CItemIDList& child);

    /// Throws `CInvalidObjectStateError` while there is no item.
    void requireItem() const;

private:
    struct DiskData {
        std::int64_t size = -1;
        std::int64_t lastAccessTime = -1;
        std::int64_t lastWriteTime = -1;
        std::int64_t creationTime = -1;
    };

    /// All that is known of one item, so that nothing of it is left when the next takes its place.
    struct Item {
        PC<CShellFolder> parent;
        PC<CItemIDList> child;
        FileObjectType type = FileObjectType::Unknown;
        P<IURI> uri;
        bool hasPath = false;
        bool isFileSystemAncestor = false;
        String name = String::empty();
        int attributes = 0;

        /// Fetched on first request.
        mutable std::optional<DiskData> diskData;
        mutable std::array<std::optional<P<IURI>>, 2> closedAndOpenIcon;
    };

    const DiskData& getDiskData() const;
    const IURI* getWritableURI() const;

    Item m_item;
};

} // namespace vimo::win32
