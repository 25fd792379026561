#include "core/threading/CThreadLocalStorageManager.h"

#include "core/threading/IThread.h"

#include <algorithm>

namespace vimo {

namespace {

/// The destructors of a thread's objects may store new ones; this many generations of them are released.
constexpr int kMaxRemovalPasses = 4;

} // namespace

CThreadLocalStorageManager::CThreadLocalStorageManager()
    : m_osStorage(getGlobalObject<ISimpleThreadLocalStorageFactory>()->createStorage()),
      m_threadManager(getGlobalObject<IThreadManager>()) {}

CThreadLocalStorageManager::~CThreadLocalStorageManager() = default;

int CThreadLocalStorageManager::allocateSlot() {
    const CScopedLock lock(m_mutex);
    m_slotsInUse.push_back(true);
    return static_cast<int>(m_slotsInUse.size()) - 1;
}

void CThreadLocalStorageManager::freeSlot(int slot) noexcept {
    // One at a time, which needs no memory and no lock across a destructor.
    while (P<IBase> object = detachAnyObject(slot))
        object.reset();

    const CScopedLock lock(m_mutex);
    m_slotsInUse[slot] = false;
    while (!m_slotsInUse.empty() && !m_slotsInUse.back())
        m_slotsInUse.pop_back();
}

void CThreadLocalStorageManager::setInt(int slot, int value) {
    getOrCreateEntry(slot).value = value;
}

int CThreadLocalStorageManager::getInt(int slot) const {
    const Entry* entry = findEntry(slot);
    return entry ? entry->value : 0;
}

void CThreadLocalStorageManager::setObject(int slot, IBase* object) {
    getOrCreateEntry(slot).object = object;
}

IBase* CThreadLocalStorageManager::getObject(int slot) const {
    const Entry* entry = findEntry(slot);
    return entry ? entry->object.get() : nullptr;
}

void CThreadLocalStorageManager::removeThread(std::int64_t threadId) noexcept {
    const auto id = static_cast<std::uint64_t>(threadId);
    if (threadId == kCallingThread || id == m_threadManager->getCurrentThreadId()) {
        for (int pass = 0; pass < kMaxRemovalPasses; ++pass) {
            if (detachOwnRecord().empty())
                break;
        }
        return;
    }

    // Only a thread itself can clear its pointer to its record, so the record stays, emptied.
    std::vector<Entry> released;
    const CScopedLock lock(m_mutex);
    if (const auto record = findRecord(id); record != m_threads.end())
        released.swap(record->entries);
}

CThreadLocalStorageManager::Entry* CThreadLocalStorageManager::findEntry(int slot) const {
    auto* record = static_cast<ThreadRecord*>(m_osStorage->getValue());
    return record && slot < std::ssize(record->entries) ? &record->entries[slot] : nullptr;
}

CThreadLocalStorageManager::Entry& CThreadLocalStorageManager::getOrCreateEntry(int slot) {
    if (Entry* entry = findEntry(slot))
        return *entry;

    // An ended thread whose id the system has reused may have left its record behind.
    if (!m_osStorage->getValue())
        removeThread(kCallingThread);

    const CScopedLock lock(m_mutex);
    auto* record = static_cast<ThreadRecord*>(m_osStorage->getValue());
    if (!record) {
        record = &m_threads.emplace_front(ThreadRecord{m_threadManager->getCurrentThreadId(), {}});
        m_osStorage->setValue(record);
    }
    record->entries.resize(std::max<std::size_t>(m_slotsInUse.size(), slot + 1));
    return record->entries[slot];
}

auto CThreadLocalStorageManager::findRecord(std::uint64_t threadId) noexcept -> ThreadRecords::iterator {
    return std::ranges::find(m_threads, threadId, &ThreadRecord::threadId);
}

auto CThreadLocalStorageManager::detachOwnRecord() noexcept -> ThreadRecords {
    ThreadRecords detached;
    const CScopedLock lock(m_mutex);
    if (const auto record = findRecord(m_threadManager->getCurrentThreadId()); record != m_threads.end())
        detached.splice(detached.end(), m_threads, record);
    m_osStorage->setValue(nullptr);
    return detached;
}

P<IBase> CThreadLocalStorageManager::detachAnyObject(int slot) noexcept {
    const CScopedLock lock(m_mutex);
    for (ThreadRecord& record : m_threads) {
        if (slot >= std::ssize(record.entries))
            continue;
        if (Entry entry = std::exchange(record.entries[slot], {}); entry.object)
            return std::move(entry.object);
    }
    return nullptr;
}

} // namespace vimo
