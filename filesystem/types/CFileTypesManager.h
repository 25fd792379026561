#pragma once

#include "core/object/CObject.h"
#include "core/threading/CMutex.h"
#include "filesystem/types/IFileTypesManager.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vimo::win32 {

/// The file types of the associations of Windows; each also offers `IWin32FileType`.
///
/// The lock is held neither while Windows is asked nor while a visitor runs. Threads that ask the same for the first
/// time each do the work, and the first result is the one that is kept.
class CFileTypesManager final : public CObject, public IFileTypesManager {
public:
    /// The first enumeration that reaches the groups reads the registry for all later ones, and cannot be stopped
    /// among the groups.
    bool enumerateFileTypes(IFileTypeVisitor* visitor, int userArg) override;
    P<IFileType> getFileType(const String& extension) override;
    P<IFileType> getFileTypeOfFile(const IURI* file) override;

private:
    using Table = std::vector<P<IFileType>>;

    std::shared_ptr<const Table> getTable() const;
    bool scan(IFileTypeVisitor* visitor, int userArg);

    /// The type of that name in any case. One that is not known yet comes from `read`, and is kept unless it is null.
    template <class Read>
    P<IFileType> getCached(const String& name, Read read);

    CMutex m_lock;

    /// Null until a scan has been completed.
    std::shared_ptr<const Table> m_table;

    /// By extension or native path, in lower case.
    std::map<std::wstring, P<IFileType>> m_cache;
};

} // namespace vimo::win32
