#pragma once

#include "data/uri/IURI.h"

#include <cstdint>

namespace vimo {

enum class FileObjectType { Unknown = -1, File = 0, Folder = 1 };

/// One item of a file system. Times are microseconds since 1900-01-01 00:00 UTC; a time or size that is not available
/// is -1. One thread at a time may use an object.
class IFileObject : public virtual IBase {
public:
    /// The bits of `getAttributes`.
    static constexpr int kHidden = 1;
    static constexpr int kReadOnly = 2;

    virtual FileObjectType getType() const = 0;
    virtual bool isFile() const = 0;
    virtual bool isFolder() const = 0;

    /// Whether there may be folders below this item.
    virtual bool hasSubFolders() const = 0;

    /// Whether there may be files or folders of a disk below this item.
    virtual bool isFileSystemAncestor() const = 0;

    /// The name to show.
    virtual String getName() const = 0;
    virtual std::int64_t getSize() const = 0;

    virtual std::int64_t getLastAccessTime() const = 0;
    virtual std::int64_t getLastWriteTime() const = 0;
    virtual std::int64_t getCreationTime() const = 0;
    virtual void setCreationTime(std::int64_t time) = 0;

    virtual int getAttributes() const = 0;
    virtual void setAttributes(int attributes) = 0;

    virtual P<IURI> getURI() const = 0;

    /// A URI for the icon factory, or null. `open` asks for the icon of an open folder.
    virtual P<IURI> getIconURI(bool open) const = 0;

    virtual String getTypeDescription() const = 0;
};

/// Walks the entries of a folder, and is itself the object of the current one. It starts before the first.
class IFileObjectCursor : public virtual IFileObject {
public:
    /// Moves to the next entry; false when there is none.
    virtual bool next() = 0;

    /// A cursor over the current entry. Throws `CError` when that is no folder.
    virtual P<IFileObjectCursor> createFolderCursor() const = 0;
};

/// Offered by a cursor that ends quietly when its folder cannot be read, for callers who must not take that for the
/// folder's end.
class IFallibleCursor : public virtual IBase {
public:
    /// Whether the listing could not start, or broke off.
    virtual bool hasFailed() const = 0;
};

} // namespace vimo
