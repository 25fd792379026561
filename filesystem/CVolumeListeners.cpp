#include "filesystem/CVolumeListeners.h"

#include <algorithm>

namespace vimo {
namespace {

auto findEntry(auto& entries, const IFileSystemVolumeListener* listener) {
    return std::find_if(entries.begin(), entries.end(), [=](const auto& entry) { return entry.get() == listener; });
}

} // namespace

bool CVolumeListeners::isEmpty() const {
    const CScopedLock lock(m_lock);
    return m_entries.empty();
}

void CVolumeListeners::add(IFileSystemVolumeListener* listener, bool owned) {
    const CScopedLock lock(m_lock);
    m_entries.emplace_back(listener, owned);
}

PFrail<IFileSystemVolumeListener> CVolumeListeners::remove(IFileSystemVolumeListener* listener) {
    const CScopedLock lock(m_lock);
    const auto entry = findEntry(m_entries, listener);
    if (entry == m_entries.end())
        return {};
    PFrail<IFileSystemVolumeListener> removed = std::move(*entry);
    m_entries.erase(entry);
    return removed;
}

void CVolumeListeners::tell(Event event, IFileSystem* fileSystem, const IURI* root) const {
    for (IFileSystemVolumeListener* const candidate : getNewestFirst()) {
        if (const P<IFileSystemVolumeListener> listener = holdIfListening(candidate))
            (*listener.*event)(fileSystem, root);
    }
}

std::vector<IFileSystemVolumeListener*> CVolumeListeners::getNewestFirst() const {
    const CScopedLock lock(m_lock);
    std::vector<IFileSystemVolumeListener*> listeners;
    for (auto entry = m_entries.rbegin(); entry != m_entries.rend(); ++entry)
        listeners.push_back(entry->get());
    return listeners;
}

P<IFileSystemVolumeListener> CVolumeListeners::holdIfListening(IFileSystemVolumeListener* listener) const {
    const CScopedLock lock(m_lock);
    return findEntry(m_entries, listener) != m_entries.end() ? listener : nullptr;
}

} // namespace vimo
