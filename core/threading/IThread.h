#pragma once

#include "core/object/CObject.h"
#include "core/object/GlobalObject.h"

#include <concepts>
#include <cstdint>

namespace vimo {

/// What a thread runs: `function` called on `object`. With `holdsReference`, the thread object keeps a reference to
/// `keepAlive`, usually the object itself, for as long as it lives; otherwise the caller keeps `object` alive until the
/// thread has ended. The fields may be set one by one, or in this order in braces.
struct ThreadCallback {
    /// A member function of any class that derives from `CObject`, taking no arguments.
    using Function = void (CObject::*)();

    IBase* keepAlive = nullptr;
    bool holdsReference = true;
    Function function = nullptr;
    CObject* object = nullptr;

    /// `member` called on `object`, with `owner` kept alive by the thread object unless `holdsReference` is false.
    template <std::derived_from<CObject> T>
    static ThreadCallback of(T* object, void (T::*member)(), IBase* owner = nullptr, bool holdsReference = true) {
        return {owner, holdsReference, static_cast<Function>(member), object};
    }
};

/// The levels of `IThread::setPriority`, from 0 up. Any other number counts as `Normal`.
namespace ThreadPriority {
enum : int { Idle, Lowest, BelowNormal, Normal, AboveNormal, Highest, TimeCritical };
} // namespace ThreadPriority

/// A running or finished thread. Releasing the object does not stop the thread.
class IThread : public virtual IBase {
public:
    static constexpr int kNoTimeout = 0;

    /// Waits until the thread's function has ended and its thread-local objects are released. Throws `CError` when
    /// the time is up.
    virtual void join(int milliseconds) = 0;

    /// One of the `ThreadPriority` levels. Throws `CError` when Windows refuses.
    virtual void setPriority(int level) = 0;
    virtual std::uint64_t getThreadId() const = 0;
};

class IThreadManager : public virtual IBase {
public:
    /// The thread is running when the call returns. An exception that leaves its function is written to the log, and
    /// the thread ends as usual. A callback without a function or an object raises `CInvalidArgError`.
    virtual P<IThread> createThread(const ThreadCallback& callback) = 0;

    /// Gives up the time slice, with `pause` for a millisecond. Queued asynchronous procedure calls run.
    virtual void yield(bool pause) = 0;

    virtual void sleep(int milliseconds) = 0;
    virtual std::uint64_t getCurrentThreadId() const = 0;

    /// Whether the caller is the thread of the process that was created first.
    virtual bool isMainThread() const = 0;
};

template <>
P<IThreadManager>* createGlobalObject<IThreadManager>(P<IThreadManager>* empty);

} // namespace vimo
