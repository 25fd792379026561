#include "core/errors/ObjectErrors.h"
#include "core/log/ILogManager.h"
#include "core/threading/CThreadLocalStorage.h"
#include "core/threading/ISignal.h"
#include "core/threading/IThread.h"
#include "core/win32/Handles.h"
#include "tests/core/CRecordingLog.h"
#include "tests/support/ImportPatch.h"

#include <process.h>

#include <functional>
#include <thread>
#include <vector>

namespace vimo::test {
namespace {

using Action = std::function<void()>;

/// Runs one action when it is asked to, and another when it dies.
class CTask final : public CObject {
public:
    explicit CTask(
        Action action, Action atDeath = [] {})
        : m_action(std::move(action)), m_atDeath(std::move(atDeath)) {}
    ~CTask() override { m_atDeath(); }

    void run() { m_action(); }

private:
    const Action m_action;
    const Action m_atDeath;
};

P<IThread> start(const P<CTask>& task) {
    return getGlobalObject<IThreadManager>()->createThread(ThreadCallback::of(task.get(), &CTask::run, task.get()));
}

void runOnThread(Action action) {
    start(make<CTask>(std::move(action)))->join(IThread::kNoTimeout);
}

P<ISignal> makeSignal() {
    return getGlobalObject<ISignalFactory>()->createSignal();
}

P<CTask> makeObject(Action atDeath = [] {}) {
    return make<CTask>([] {}, std::move(atDeath));
}

TEST(Signal, StaysSetUntilItIsReset) {
    const P<ISignal> signal = makeSignal();
    EXPECT_FALSE(signal->wait(1));
    signal->set();
    EXPECT_TRUE(signal->wait(ISignal::kWaitForever));
    EXPECT_TRUE(signal->isSet());
    signal->reset();
    EXPECT_FALSE(signal->isSet());
}

TEST(Thread, JoinWaitsForTheEndOrThrows) {
    const P<ISignal> proceed = makeSignal();
    std::uint64_t id = 0;
    const P<IThread> thread = start(make<CTask>([&] {
        proceed->wait(ISignal::kWaitForever);
        id = getGlobalObject<IThreadManager>()->getCurrentThreadId();
    }));

    EXPECT_EQ(messageOf<CError>([&] { thread->join(1); }), "timeout for thread join reached");
    proceed->set();
    thread->join(IThread::kNoTimeout);
    EXPECT_EQ(id, thread->getThreadId());
}

TEST(Thread, KeepsItsOwnerAliveUntilItHasEnded) {
    const P<ISignal> proceed = makeSignal();
    const P<ISignal> died = makeSignal();
    start(make<CTask>([=] { proceed->wait(ISignal::kWaitForever); }, [=] { died->set(); }));

    EXPECT_FALSE(died->isSet());
    proceed->set();
    EXPECT_TRUE(died->wait(60'000));
}

// Filled in field by field: the thread object keeps `keepAlive` only when it is asked to, and the thread calls the
// function on `object`.
TEST(Thread, RunsWhatTheFieldsOfItsCallbackName) {
    for (const bool holdsReference : {true, false}) {
        int runs = 0;
        const P<CTask> task = make<CTask>([&] { ++runs; });
        const P<CTask> owner = makeObject();
        const P<IThread> thread = getGlobalObject<IThreadManager>()->createThread([&] {
            ThreadCallback callback;
            callback.keepAlive = owner.get();
            callback.holdsReference = holdsReference;
            callback.function = static_cast<ThreadCallback::Function>(&CTask::run);
            callback.object = task.get();
            return callback;
        }());
        thread->join(IThread::kNoTimeout);

        EXPECT_EQ(runs, 1);
        EXPECT_EQ(owner->getReferenceCount(), holdsReference ? 2 : 1) << holdsReference;
    }
}

TEST(Thread, MapsItsPriority) {
    const P<ISignal> proceed = makeSignal();
    const P<IThread> thread = start(make<CTask>([=] { proceed->wait(ISignal::kWaitForever); }));
    const win32::KernelHandle handle(
        OpenThread(THREAD_QUERY_INFORMATION, FALSE, static_cast<DWORD>(thread->getThreadId())));

    const std::pair<int, int> cases[] = {{0, -15}, {-1, 0}, {1, -2}, {2, -1}, {3, 0}, {4, 1}, {5, 2}, {6, 15}, {7, 0}};
    for (const auto& [level, priority] : cases) {
        thread->setPriority(level);
        EXPECT_EQ(GetThreadPriority(handle.get()), priority) << level;
    }
    {
        const ImportPatch<SetThreadPriority> refusing([](auto...) { return FALSE; });
        EXPECT_EQ(messageOf<CError>([&] { thread->setPriority(ThreadPriority::Idle); }),
                  "Error setting thread priority");
    }
    proceed->set();
    thread->join(IThread::kNoTimeout);
}

TEST(Thread, AnExceptionIsLoggedAndEndsOnlyThatThread) {
    std::vector<std::string> calls;
    const P<ILog> sink = make<CRecordingLog>([&](const std::string& call) {
        calls.push_back(call);
        throw CError("The log fails too");
    });
    getGlobalObject<ILogManager>()->addLog({}, sink.get());
    runOnThread([] { throw CError("own"); });
    runOnThread([] { throw std::runtime_error("standard"); });
    runOnThread([] { throw 1; });
    getGlobalObject<ILogManager>()->removeLog({}, sink.get());

    const std::vector<std::string> expected = {"3 vimo.thread own -1 -1", "3 vimo.thread standard -1 -1",
                                               "3 vimo.thread Unknown exception -1 -1"};
    EXPECT_EQ(calls, expected);
}

TEST(Thread, AFailedStartThrowsAndKeepsNothing) {
    const P<CTask> task = makeObject();
    DWORD error = ERROR_SUCCESS;
    const ImportPatch<_beginthreadex> failing([&](auto...) {
        SetLastError(error);
        return std::uintptr_t{0};
    });

    EXPECT_EQ(messageOf<CError>([&] { start(task); }), "Error creating thread.");
    error = ERROR_NOT_ENOUGH_MEMORY;
    EXPECT_TRUE(messageOf<CError>([&] { start(task); }).starts_with("Error creating thread ("));
    EXPECT_EQ(task->getReferenceCount(), 1);
}

TEST(Thread, ACallbackWithNothingToCallIsRefused) {
    const P<CTask> task = makeObject();
    {
        IBase* const owner = task.get();
        const auto run = static_cast<ThreadCallback::Function>(&CTask::run);
        for (const ThreadCallback& callback : {ThreadCallback(), ThreadCallback{owner, true, nullptr, task.get()},
                                               ThreadCallback{owner, true, run, nullptr}})
            EXPECT_THROW(getGlobalObject<IThreadManager>()->createThread(callback), CInvalidArgError);
    }
    EXPECT_EQ(task->getReferenceCount(), 1);
}

TEST(ThreadManager, KnowsTheMainThreadWhoeverAsksFirst) {
    runOnThread([] { EXPECT_FALSE(getGlobalObject<IThreadManager>()->isMainThread()); });
    EXPECT_TRUE(getGlobalObject<IThreadManager>()->isMainThread());
}

TEST(ThreadManager, OnlyYieldingRunsQueuedCalls) {
    bool called = false;
    QueueUserAPC([](ULONG_PTR flag) WINAPI { *reinterpret_cast<bool*>(flag) = true; }, GetCurrentThread(),
                 reinterpret_cast<ULONG_PTR>(&called));
    getGlobalObject<IThreadManager>()->sleep(1);
    EXPECT_FALSE(called);
    getGlobalObject<IThreadManager>()->yield(false);
    EXPECT_TRUE(called);
}

TEST(ThreadLocalStorage, EachThreadHasItsOwnValuesUntilItEnds) {
    const P<CTask> mine = makeObject();
    const P<CTask> theirs = makeObject();
    const P<IThreadLocalStorage> storage = make<CThreadLocalStorage>();
    storage->setInt(1);
    storage->setObject(mine.get());

    runOnThread([&] {
        EXPECT_EQ(storage->getInt(), 0);
        EXPECT_EQ(storage->getObject(), nullptr);
        storage->setInt(2);
        storage->setObject(theirs.get());
        EXPECT_EQ(theirs->getReferenceCount(), 2);
    });
    EXPECT_EQ(theirs->getReferenceCount(), 1);
    EXPECT_EQ(storage->getInt(), 1);
    EXPECT_EQ(storage->getObject(), mine.get());

    storage->setObject(theirs.get());
    EXPECT_EQ(mine->getReferenceCount(), 1);
}

TEST(ThreadLocalStorage, AFreedSlotLosesTheValuesOfAllThreads) {
    const P<CThreadLocalStorageManager> manager = make<CThreadLocalStorageManager>();
    const P<CTask> object = makeObject();
    manager->setInt(manager->allocateSlot(), 4);
    const int slot = manager->allocateSlot();
    EXPECT_EQ(manager->getInt(slot), 0);
    manager->setInt(slot, 5);
    manager->setObject(slot, object.get());
    std::thread([&] { manager->setObject(slot, object.get()); }).join();

    manager->freeSlot(slot);
    EXPECT_EQ(object->getReferenceCount(), 1);
    ASSERT_EQ(manager->allocateSlot(), slot);
    EXPECT_EQ(manager->getInt(slot), 0);
    EXPECT_EQ(manager->getInt(0), 4);
}

TEST(ThreadLocalStorage, SlotsAreReusedOnlyFromTheTop) {
    const P<CThreadLocalStorageManager> manager = make<CThreadLocalStorageManager>();
    for (const int slot : {0, 1, 2})
        EXPECT_EQ(manager->allocateSlot(), slot);
    manager->freeSlot(1);
    EXPECT_EQ(manager->allocateSlot(), 3);
    manager->freeSlot(2);
    manager->freeSlot(3);
    EXPECT_EQ(manager->allocateSlot(), 1);
}

TEST(ThreadLocalStorage, ADestructorMayUseItWhileItsThreadEnds) {
    const P<IThreadLocalStorage> storage = make<CThreadLocalStorage>();
    const P<CTask> successor = makeObject();
    std::string text;
    const auto atDeath = [&] {
        EXPECT_EQ(storage->getObject(), nullptr);
        storage->setObject(successor.get());
        text = CError(L"still there").what();
    };

    runOnThread([&] { storage->setObject(makeObject(atDeath).get()); });
    EXPECT_EQ(text, "still there");
    EXPECT_EQ(successor->getReferenceCount(), 1);
}

TEST(ThreadLocalStorage, ARemovedThreadStartsAfresh) {
    const P<CThreadLocalStorageManager> manager = make<CThreadLocalStorageManager>();
    const int slot = manager->allocateSlot();
    const P<CTask> object = makeObject();
    const DWORD id = GetCurrentThreadId();
    const Action removals[] = {[&] { manager->removeThread(CThreadLocalStorageManager::kCallingThread); },
                               [&] { runOnThread([&] { manager->removeThread(id); }); },
                               [&] { manager->removeThread(id); }};

    for (const Action& remove : removals) {
        manager->setObject(slot, object.get());
        EXPECT_EQ(manager->getObject(slot), object.get());
        remove();
        EXPECT_EQ(manager->getObject(slot), nullptr);
        EXPECT_EQ(object->getReferenceCount(), 1);
    }
}

TEST(ThreadLocalStorage, ThrowsWhenWindowsHasNoSlotLeft) {
    const ImportPatch<TlsAlloc> exhausted([] {
        SetLastError(ERROR_NO_MORE_ITEMS);
        return TLS_OUT_OF_INDEXES;
    });
    EXPECT_THROW(getGlobalObject<ISimpleThreadLocalStorageFactory>()->createStorage(), CError);
}

} // namespace
} // namespace vimo::test
