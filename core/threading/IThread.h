#pragma once

#include "core/object/GlobalObject.h"
#include "core/object/PFrail.h"

#include <cstdint>
#include <functional>

namespace vimo {

/// What a thread runs: a member function of an object.
struct ThreadCallback {
    /// With `holdsReference`, the thread object keeps `owner` alive for as long as it lives itself.
    template <class T>
    ThreadCallback(T* object, void (T::*member)(), IBase* owner = nullptr, bool holdsReference = true)
        : keepAlive(owner, holdsReference), function([object, member] { (object->*member)(); }) {}

    PFrail<IBase> keepAlive;
    std::function<void()> function;
};

/// Any other number counts as `Normal`.
enum class ThreadPriority { Idle, Lowest, BelowNormal, Normal, AboveNormal, Highest, TimeCritical };

/// A running or finished thread. Releasing the object does not stop the thread.
class IThread : public virtual IBase {
public:
    static constexpr int kNoTimeout = 0;

    /// Waits until the thread's function has ended and its thread-local objects are released. Throws `CError` when
    /// the time is up.
    virtual void join(int milliseconds) = 0;

    virtual void setPriority(ThreadPriority level) = 0;
    virtual std::uint64_t getThreadId() const = 0;
};

class IThreadManager : public virtual IBase {
public:
    /// The thread is running when the call returns. An exception that leaves its function is written to the log, and
    /// the thread ends as usual.
    virtual P<IThread> createThread(const ThreadCallback& callback) = 0;

    /// Gives up the time slice, with `pause` for a millisecond. Queued asynchronous procedure calls run.
    virtual void yield(bool pause) = 0;

    virtual void sleep(int milliseconds) = 0;
    virtual std::uint64_t getCurrentThreadId() const = 0;

    /// Whether the caller is the thread of the process that was created first.
    virtual bool isMainThread() const = 0;
};

template <>
P<IThreadManager> createGlobalObject<IThreadManager>();

} // namespace vimo
