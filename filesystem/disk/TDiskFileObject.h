/*
 * Serves file properties from a stored `WIN32_FIND_DATAW`, so the getters of type, name, size,
 * times and attributes do not touch the disk. A derived class supplies the entry through
 * `setEntry` and the path through `getURI`, which the setters and the icon lookup use. The setters
 * write to the disk first and then update the entry, so it keeps its old values when the write
 * throws.
 */
#pragma once

#include "core/object/CObject.h"
#include "filesystem/IFileObject.h"
#include "filesystem/disk/DiskItems.h"
#include "filesystem/shell/CShellFolder.h"
#include "system/time/FileTime.h"

#include <optional>

namespace vimo::win32 {

/// What a file object and a folder cursor share: the answers that come from one folder entry. The entry is a snapshot,
/// which only the object's own setters change.
template <class Interface>
class TDiskFileObject : public CObject, public Interface {
public:
    FileObjectType getType() const override { return isFolder() ? FileObjectType::Folder : FileObjectType::File; }
    bool isFile() const override { return !isFolder(); }
    bool isFolder() const override { return m_entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY; }
    // True for each folder, even an empty one, since the entry does not tell what is inside.
    bool hasSubFolders() const override { return isFolder(); }
    bool isFileSystemAncestor() const override { return isFolder(); }

    String getName() const override { return String::copyOf(m_entry.cFileName); }
    std::int64_t getSize() const override { return getSizeOf(m_entry); }

    std::int64_t getLastAccessTime() const override { return fileTimeToMicrosSince1900(m_entry.ftLastAccessTime); }
    std::int64_t getLastWriteTime() const override { return fileTimeToMicrosSince1900(m_entry.ftLastWriteTime); }
    std::int64_t getCreationTime() const override { return fileTimeToMicrosSince1900(m_entry.ftCreationTime); }

    void setCreationTime(std::int64_t time) override {
        setFileCreationTime(this->getURI().get(), time);
        microsSince1900ToFileTime(time, &m_entry.ftCreationTime);
    }

    int getAttributes() const override {
        return (m_entry.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN ? IFileObject::kHidden : 0) |
               (m_entry.dwFileAttributes & FILE_ATTRIBUTE_READONLY ? IFileObject::kReadOnly : 0);
    }

    void setAttributes(int attributes) override {
        // Takes over the whole word that was written, and with it other attributes that changed on
        // disk since the snapshot.
        m_entry.dwFileAttributes = setFileAttributes(this->getURI().get(), attributes);
    }

    P<IURI> getIconURI(bool open) const override {
        // The optional tells "not asked yet" from "asked, and there is no icon", so a null answer
        // is remembered too and the shell is not asked again.
        std::optional<P<IURI>>& icon = open ? m_openIcon : m_closedIcon;
        if (!icon)
            icon = getShellIconURI(this->getURI().get(), open);
        return *icon;
    }

protected:
    void setEntry(const WIN32_FIND_DATAW& entry) {
        m_entry = entry;
        // The icons belong to the previous entry and would otherwise be shown for the new one.
        m_openIcon = m_closedIcon = std::nullopt;
    }

private:
    // Until `setEntry` is called, the zeroed entry describes a file with no name and size 0.
    WIN32_FIND_DATAW m_entry{};
    mutable std::optional<P<IURI>> m_openIcon;
    mutable std::optional<P<IURI>> m_closedIcon;
};

} // namespace vimo::win32
