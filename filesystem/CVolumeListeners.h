#pragma once

#include "core/object/PFrail.h"
#include "core/threading/CMutex.h"
#include "filesystem/IFileSystem.h"

#include <vector>

namespace vimo {

/// The volume listeners of a file system. Any thread may use the list. No listener is called or released under its
/// lock, so listeners may take locks of their own and change the list.
class CVolumeListeners {
public:
    using Event = void (IFileSystemVolumeListener::*)(IFileSystem*, const IURI*);

    bool isEmpty() const;
    void add(IFileSystemVolumeListener* listener, bool owned);

    /// Takes out the listener's first entry, if it has one. An owned listener lives as long as the result.
    PFrail<IFileSystemVolumeListener> remove(IFileSystemVolumeListener* listener);

    /// Tells the listeners, the newest first. One that is added or removed meanwhile is left out.
    void tell(Event event, IFileSystem* fileSystem, const IURI* root) const;

private:
    std::vector<IFileSystemVolumeListener*> getNewestFirst() const;
    P<IFileSystemVolumeListener> holdIfListening(IFileSystemVolumeListener* listener) const;

    CMutex m_lock;
    std::vector<PFrail<IFileSystemVolumeListener>> m_entries;
};

} // namespace vimo
