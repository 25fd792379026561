/*
 * Drives a system's work loop through its own pumps and through a host's plain message loop, and
 * checks order, stops, quit messages, timer intervals and the way of exceptions. The fixture gives
 * each test a fresh system, a journal in which callbacks note that they ran, and a list of the
 * lines that were logged. Message queues and windows belong to threads, so tests that need an
 * undisturbed queue run on a thread of their own. Import patches replace SetTimer or GetMessageW
 * for as long as the patch object lives.
 */
#include "core/log/ILogManager.h"
#include "data/IEnum.h"
#include "filesystem/CSystem.h"
#include "tests/core/CRecordingLog.h"
#include "tests/support/ImportPatch.h"
#include "tests/support/TestText.h"
#include "tests/system/WorkLoopSupport.h"

#include <gmock/gmock.h>

#include <thread>

namespace vimo::test {
namespace {

using testing::ElementsAre;

// The tests recognise this exception by its text, both when it is thrown to them and when it is
// logged.
void fail() {
    throw CParseError(L"boom");
}

/// A system of its own for each test, since a stop is for good.
struct WorkLoop : testing::Test {
    WorkLoop() { getGlobalObject<ILogManager>()->addLog(String::empty(), &tap); }
    // The tap is removed by the same address before it dies. The queue is emptied after the system
    // has gone, so that no WM_QUIT is left for the next test on this thread.
    ~WorkLoop() override {
        getGlobalObject<ILogManager>()->removeLog(String::empty(), &tap);
        system.reset();
        takeQuitCode();
    }

    // The only reference made here ends with the statement, so the system has to hold one of its
    // own until the action has run.
    void post(std::function<void()> function) { system->postAction(make<CCallback>(std::move(function)).get()); }
    void addWorker(std::function<void()> function) {
        system->addOwnedWorker(make<CCallback>(std::move(function)).get());
    }

    void addIdleCallback(const P<CCallback>& callback) {
        // The new entry goes in front of the old head. The object travels as a void pointer made
        // from a CCallback pointer, so the function has to cast it back to exactly that type; with
        // several base classes, another one could give a wrong address.
        SIdleCallback** head = system->getIdleCallbackList();
        *head = new SIdleCallback{{callback.get(), true},
                                  [](void* object) { static_cast<CCallback*>(object)->work(); },
                                  callback.get(),
                                  *head};
    }

    std::string journal;
    std::vector<std::string> logged;
    // The tap writes into the list of lines, so it has to be declared after it.
    CRecordingLog tap{[this](const std::string& line) { logged.push_back(line); }};
    P<ISystem> system = make<win32::CSystem>();
};

TEST_F(WorkLoop, FilesSubSystemsByTypeWhateverTheCase) {
    const P<IBase> first = make<CObject>();
    const P<IBase> second = make<CObject>();
    system->registerSubSystem(L"FOO", first.get());
    system->registerSubSystem(L"foo", second.get());
    system->registerSubSystem(L"Bar", second.get());
    // Two entries match by now, and the one registered first wins.
    EXPECT_EQ(system->getSubSystem(L"Foo"), first);
    EXPECT_EQ(system->getSubSystems(L"Foo")->getCount(), 2);
    EXPECT_EQ(system->getSubSystems(String())->getCount(), 3);

    EXPECT_TRUE(system->unregisterSubSystem(L"Foo", first.get()));
    // The first call removed this pair, so the second finds nothing, although another object is
    // still registered under the same type.
    EXPECT_FALSE(system->unregisterSubSystem(L"Foo", first.get()));
    EXPECT_EQ(system->findSubSystem(L"Foo"), second);
    EXPECT_FALSE(system->findSubSystem(L"Baz"));
    EXPECT_THAT(messageOf<CNoSuchObjectError>([&] { system->getSubSystem(L"Baz"); }),
                testing::HasSubstr("No sub system of type Baz was found."));
}

TEST_F(WorkLoop, ATickRunsWorkersMessagesActionsAndThenIdleCallbacks) {
    // A thread of its own has a queue that nothing else writes to.
    std::thread([&] {
        // Created on this thread, so that its messages arrive in the queue that the tick below
        // empties.
        const ListeningWindow target([&] { journal += "message "; });
        addWorker([&] { journal += "worker "; });
        addIdleCallback(makeNoting(journal, "idle "));
        system->work();
        // A tick that finds neither message nor action leaves the idle callback alone. Taking the
        // journal also clears it for the second tick, which has both and therefore ends with "idle
        // ".
        EXPECT_EQ(std::exchange(journal, {}), "worker ");

        post([&] { journal += "first "; });
        post([&] { journal += "second "; });
        target.post();
        system->work();
        EXPECT_EQ(journal, "worker message first second idle ");
    }).join();
}

TEST_F(WorkLoop, AnotherThreadMayPostAndStopWhileAWorkerOrActionRuns) {
    DWORD actionThread = 0;
    // Joining at once makes the callback wait for the other thread. If the loop held its lock
    // while a callback runs, postAction or requestStop over there would never return.
    const auto elsewhere = [](auto function) { std::thread(function).join(); };
    addWorker([&] {
        elsewhere([&] {
            post([&] {
                actionThread = GetCurrentThreadId();
                elsewhere([&] { system->requestStop(); });
            });
        });
    });
    system->run();
    EXPECT_EQ(actionThread, GetCurrentThreadId());
}

TEST_F(WorkLoop, AStopWakesTheLoopWithoutATick) {
    // No timer is ever set, so no tick can wake the loop in place of the stop.
    const ImportPatch<SetTimer> noTimer([](auto...) { return UINT_PTR{0}; });
    std::thread([&] {
        const P<ISystem> own = make<win32::CSystem>();
        // Declared after the system, so that the thread is joined before the system is released.
        std::jthread stopper;
        const ImportPatch<GetMessageW> stopOnceWaiting([&](auto... arguments) {
            // The stop is requested only once the loop is about to wait. A stop that merely set a
            // flag could leave the real GetMessageW waiting for ever.
            stopper = std::jthread([&] { own->requestStop(); });
            return ImportPatch<GetMessageW>::real(arguments...);
        });
        own->run();
        EXPECT_TRUE(own->isStopRequested());
    }).join();
}

TEST_F(WorkLoop, CallsIdleCallbacksAndListenersOnceTheQueueIsEmpty) {
    system->setMessageWindowEnabled(false);
    const ListeningWindow target([&] { journal += "message "; });
    const auto removed = makeNoting(journal, "removed ");
    addIdleCallback(makeNoting(journal, "idle "));
    system->addOwnedWorkLoopListener(makeNoting(journal, "listener").get());
    system->addWorkLoopListener(removed.get());
    // Added last, so the stop comes after the other listener has noted its call.
    system->addOwnedWorkLoopListener(make<CCallback>([&] { system->requestStop(); }).get());
    EXPECT_TRUE(system->removeWorkLoopListener(removed.get()));
    target.post();
    target.post();
    system->run();
    // Two messages lead to only one idle call and one listener call, since both wait until the
    // queue has been drained.
    EXPECT_EQ(journal, "message message idle listener");
}

TEST_F(WorkLoop, AQuitMessageStopsItsOwnLoopAndIsUsedUp) {
    // The quit message is waiting before run, is met while messages are dispatched one by one, or
    // is posted by a worker inside the running loop.
    const std::function<void()> ways[] = {
        [&] {
            PostQuitMessage(0);
            system->run();
        },
        [&] {
            PostQuitMessage(0);
            while (system->dispatchPendingMessage()) {
            }
        },
        [&] {
            addWorker([] { PostQuitMessage(0); });
            system->run();
        },
    };
    for (const auto& way : ways) {
        system = make<win32::CSystem>();
        way();
        EXPECT_TRUE(system->isStopRequested());
        // The answer -1 means that no WM_QUIT is left, so a loop further out would not end as
        // well.
        EXPECT_EQ(takeQuitCode(), -1);
    }
}

TEST_F(WorkLoop, ATickLeavesTheQuitMessageToAHostsLoop) {
    addWorker([] { PostQuitMessage(3); });
    // The pump checks its condition before it fetches a message. The stop has to be visible as
    // soon as the tick returns, or the pump could remove the WM_QUIT itself and the code 3 would
    // be lost.
    ASSERT_TRUE(pumpAsHostUntil([&] { return system->isStopRequested(); }));
    EXPECT_EQ(takeQuitCode(), 3);
}

TEST_F(WorkLoop, TheTimerFollowsTheWorkersOnlyWhenTheySaySo) {
    std::vector<UINT> intervals;
    const ImportPatch<SetTimer> spy([&](HWND window, UINT_PTR id, UINT interval, TIMERPROC procedure) {
        intervals.push_back(interval);
        return ImportPatch<SetTimer>::real(window, id, interval, procedure);
    });
    // Created again under the spy, as the fixture made its first system before SetTimer was
    // patched.
    system = make<win32::CSystem>();
    const auto slow = make<CCallback>([] {}, 45);
    system->addOwnedWorker(slow.get());
    // Adding a worker of 45 sets no timer; the 100 comes from the creation of the system.
    EXPECT_THAT(intervals, ElementsAre(100));

    system->onWorkerIntervalChanged(slow.get());
    system->addOwnedWorker(make<CCallback>([] {}, 30).get());
    system->setMessageWindowEnabled(false);
    // While the message window is off, a change sets no timer.
    system->onWorkerIntervalChanged(slow.get());
    system->setMessageWindowEnabled(true);
    // Reporting the change gave 45. Switching the window on again takes in the worker of 30 as
    // well: 45 and 30 have 15 as their greatest common divisor, yet the timer is set to 20.
    EXPECT_THAT(intervals, ElementsAre(100, 45, 20));
}

TEST_F(WorkLoop, ASlowWorkerDoesNotNestTicks) {
    int ticks = 0;
    // If ticks did nest, the limit of 5 would end the recursion and the test would fail by its
    // count.
    addWorker([&] {
        // The next tick is due by the time this one pumps.
        if (++ticks < 5) {
            for (const HWND window : findWindowsOf(GetModuleHandleW(nullptr)))
                PostMessageW(window, WM_TIMER, 17, 0);
        }
    });
    // Runs later in the same tick, after the worker and the pumped messages, so the loop stops
    // after one tick unless ticks nest.
    post([&] { system->requestStop(); });
    system->run();
    EXPECT_EQ(ticks, 1);
}

TEST_F(WorkLoop, AWorkerMayReplaceTheWindowThatCallsIt) {
    int ticks = 0;
    // The first tick enables the window again while that window is calling the worker, and the
    // second tick disables it. This leaves two windows fewer than before.
    addWorker([&] { system->setMessageWindowEnabled(++ticks < 2); });
    const std::size_t windows = findWindowsOf(GetModuleHandleW(nullptr)).size();
    ASSERT_TRUE(pumpAsHostUntil([&] { return ticks == 2; }));
    EXPECT_EQ(findWindowsOf(GetModuleHandleW(nullptr)).size(), windows - 2);
}

TEST_F(WorkLoop, ThrowsFromEveryPumpWhatACallbackThrew) {
    const ListeningWindow target(fail);
    const std::function<void()> sources[] = {
        [&] { addWorker(fail); },
        [&] { post(fail); },
        [&] { target.post(); },
        [&] { addWorker([&] { target.post(); }); }, // Crosses two window procedures.
        [&] {
            // Idle callbacks run only after a tick that had something to do, so an empty action
            // goes with this one.
            addIdleCallback(make<CCallback>(fail));
            post([] {});
        },
    };
    const std::function<void()> pumps[] = {[&] { system->run(); }, [&] { system->waitAndDispatchMessage(); },
                                           [&] { system->dispatchPendingMessage(); }};
    for (const auto& source : sources) {
        for (const auto& pump : pumps) {
            // A failed callback may still be registered, so each of the 15 pairs of source and
            // pump gets a system of its own.
            system = make<win32::CSystem>();
            source();
            // A pump may return before the callback has had its turn, so it is called until it
            // throws. A logged line ends the loop too: the exception was then swallowed instead of
            // thrown.
            const auto pumpForEver = [&] {
                while (logged.empty())
                    pump();
            };
            EXPECT_THAT(messageOf<CParseError>(pumpForEver), testing::HasSubstr("boom"));
            std::thread([&] { system->requestStop(); }).join(); // The lock is free again.
        }
    }
}

TEST_F(WorkLoop, AnExceptionFromASentMessageEndsTheWait) {
    std::thread([&] {
        const ListeningWindow target(fail);
        // A message sent from another thread is handled inside the receiver's message retrieval
        // and never passes through DispatchMessageW, so the exception arises while the loop waits.
        const std::jthread sender([&] { SendMessageW(target.window->getHandle(), CCallback::kMessage, 0, 0); });
        EXPECT_THROW(system->run(), CParseError);
    }).join();
}

TEST_F(WorkLoop, LogsUnderAHostsLoopAndGoesOn) {
    std::thread([&] {
        post(fail);
        post([&] { journal = "next"; });
    }).join();
    // The host's loop catches nothing, so the system itself has to stop the exception, log it and
    // still run the second action.
    ASSERT_TRUE(pumpAsHostUntil([&] { return journal == "next"; }));
    EXPECT_THAT(logged, ElementsAre(testing::HasSubstr("boom")));
    // The logged exception must not be kept and thrown by a later pump.
    EXPECT_NO_THROW(system->dispatchPendingMessage());
}

TEST_F(WorkLoop, DropsAllThatItHoldsWhenItDies) {
    // One object takes all five roles, so a single reference count shows whether any of them was
    // not let go.
    const auto held = makeNoting(journal, "ran");
    system->addOwnedWorker(held.get());
    system->postAction(held.get());
    system->addOwnedWorkLoopListener(held.get());
    system->registerSubSystem(L"type", held.get());
    addIdleCallback(held);
    system.reset();
    EXPECT_EQ(held->getReferenceCount(), 1);
    EXPECT_EQ(held->managers, 0);
    // The action that was still waiting is dropped, not run.
    EXPECT_EQ(journal, "");
}

} // namespace
} // namespace vimo::test
