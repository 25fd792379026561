#pragma once

#include "core/object/GlobalObject.h"
#include "filesystem/IFileSystem.h"

namespace vimo {

class IFileTimes;

/// A file system made of the registered ones: each operation goes to one that supports the URI, under the manager's
/// lock. Where none does, the deletes answer false, a copy goes through streams, and all else throws
/// `CURITypeNotSupportedError`. The singleton starts with the file system of Windows.
class IFileSystemManager : public IFileSystem {
public:
    virtual void addFileSystem(IFileSystem* fileSystem) = 0;
    virtual void removeFileSystem(IFileSystem* fileSystem) = 0;

    /// These two throw `CFileNotFoundError` for a missing item and for the URI of a folder.
    virtual std::int64_t getFileSize(const IURI* uri) const = 0;
    virtual P<IFileTimes> getFileTimes(const IURI* uri) const = 0;

    /// True only if the URI has the right form, too: a final "/" for a folder and none for a file.
    virtual bool isFile(const IURI* uri) const = 0;
    virtual bool isFolder(const IURI* uri) const = 0;

    /// Copies the file, then sends the source to the recycle bin. When the copy is stopped the source stays, and the
    /// answer is false.
    virtual bool moveFile(const IURI* source, const IURI* target, bool overwrite, ICopyProgress* progress) = 0;
    virtual bool moveFile(const IURI* source, const IURI* target, bool overwrite) = 0;

    /// Copies the tree, then sends the source to the recycle bin. With `overwrite` an existing target is deleted first.
    /// Throws `CFileError`, before anything is deleted, when the source is missing or one folder lies in the other.
    virtual bool moveFolder(const IURI* source, const IURI* target, bool overwrite) = 0;
};

template <>
P<IFileSystemManager>* createGlobalObject<IFileSystemManager>(P<IFileSystemManager>* empty);

} // namespace vimo
