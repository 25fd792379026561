#pragma once

#include "core/object/CObject.h"
#include "core/threading/CMutex.h"
#include "core/threading/IThreadLocalStorage.h"

#include <cstdint>
#include <list>
#include <vector>

namespace vimo {

class IThreadManager;

/// Any number of thread-local slots behind a single one of the operating system, in which each thread finds its
/// record. A stored object is released outside the lock, so its destructor may use the storage.
class CThreadLocalStorageManager final : public CObject {
public:
    static constexpr std::int64_t kCallingThread = -1;

    CThreadLocalStorageManager();
    ~CThreadLocalStorageManager() override;

    /// The slot above the highest one in use.
    int allocateSlot();

    /// Drops the slot's values of all threads, none of which may use it any more.
    void freeSlot(int slot) noexcept;

    void setInt(int slot, int value);
    int getInt(int slot) const;
    void setObject(int slot, IBase* object);
    IBase* getObject(int slot) const;

    /// Drops all values of a thread, which may store new ones afterwards. A thread other than the caller must not be
    /// using the storage meanwhile.
    void removeThread(std::int64_t threadId) noexcept;

private:
    struct Entry {
        int value = 0;
        P<IBase> object;
    };

    struct ThreadRecord {
        std::uint64_t threadId = 0;
        std::vector<Entry> entries;
    };

    using ThreadRecords = std::list<ThreadRecord>;

    /// The calling thread's entry; null when it has none in that slot.
    Entry* findEntry(int slot) const;
    Entry& getOrCreateEntry(int slot);

    ThreadRecords::iterator findRecord(std::uint64_t threadId) noexcept;

    /// Takes the record with the calling thread's id, if there is one, out of the list.
    ThreadRecords detachOwnRecord() noexcept;

    /// Takes the object of some thread out of the slot; null when none has one.
    P<IBase> detachAnyObject(int slot) noexcept;

    const P<ISimpleThreadLocalStorage> m_osStorage;
    const P<IThreadManager> m_threadManager;
    CMutex m_mutex;
    ThreadRecords m_threads;

    /// Reaches up to the highest slot in use.
    std::vector<bool> m_slotsInUse;
};

template <>
P<CThreadLocalStorageManager>* createGlobalObject<CThreadLocalStorageManager>(P<CThreadLocalStorageManager>* empty);

} // namespace vimo
