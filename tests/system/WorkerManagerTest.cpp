/*
 * Checks how a manager derives one interval from its workers, passes changes up to its parents,
 * runs its workers and lets them go. A manager is itself a worker, so managers are nested here,
 * and a change in a child has to travel to each parent. Many objects live on the stack and are
 * added without ownership, so they are declared before the managers that point to them.
 */
#include "system/CWorkerManager.h"
#include "tests/system/WorkLoopSupport.h"

#include <gtest/gtest.h>

namespace vimo::test {
namespace {

TEST(WorkerManager, AsksForTheGreatestCommonInterval) {
    // Zero counts as no wish: 30, 0 and 45 give 15, and zeros alone give 0. A negative wish brings
    // the result down to 1.
    const std::pair<std::vector<int>, int> cases[] = {{{}, 0},     {{0, 0}, 0}, {{30, 0, 45}, 15}, {{4, 6}, 2},
                                                      {{3, 5}, 1}, {{1, 8}, 1}, {{-6, 4}, 1},      {{70}, 70}};
    for (const auto& [wishes, expected] : cases) {
        CWorkerManager manager;
        for (const int wish : wishes)
            manager.addOwnedWorker(make<CCallback>([] {}, wish).get());
        EXPECT_EQ(manager.getInterval(), expected) << testing::PrintToString(wishes);
    }
    // The divisor in mathematics would be 12, so zeros have to be kept away from this function if
    // they are to mean no wish.
    EXPECT_EQ(gcd(0, 12), 1);
}

TEST(WorkerManager, ChangesReachEveryParent) {
    CCallback worker([] {}, 40);
    CWorkerManager child;
    CWorkerManager parents[2];
    for (CWorkerManager& parent : parents)
        parent.addWorker(&child);

    child.addWorker(&worker);
    EXPECT_EQ(parents[0].getInterval(), 40);
    // A changed field tells nobody; the parents learn of it through the call below.
    worker.interval = 25;
    child.onWorkerIntervalChanged(&worker);
    EXPECT_EQ(parents[1].getInterval(), 25);
    child.removeWorker(&worker);
    EXPECT_EQ(parents[0].getInterval(), 0);
}

TEST(WorkerManager, TellsItsParentsNewestFirstEvenOfAStrangersRemoval) {
    struct CParent final : CWorkerManager {
        CParent(std::string& journal, const char* name) : journal(journal), name(name) {}
        void onWorkerIntervalChanged(IWorker* worker) override {
            journal += name;
            CWorkerManager::onWorkerIntervalChanged(worker);
        }
        std::string& journal;
        const char* const name;
    };

    std::string journal;
    CWorkerManager child;
    CParent older(journal, "a");
    CParent newer(journal, "b");
    older.addWorker(&child);
    newer.addWorker(&child);

    CCallback stranger;
    // The stranger was never added, yet both parents are told and its own removeManager is called,
    // which takes its counter from 0 to -1.
    child.removeWorker(&stranger);
    EXPECT_EQ(journal, "ba");
    EXPECT_EQ(stranger.managers, -1);
}

TEST(WorkerManager, RunsNewestFirstAndSurvivesAWorkerThatRemovesItself) {
    std::string journal;
    CWorkerManager manager;
    // A plain pointer, since the lambda needs the worker's address before the worker exists.
    IWorker* leaver = nullptr;
    manager.addOwnedWorker(makeNoting(journal, "a").get());
    {
        const auto worker = make<CCallback>([&] {
            // After the block above only the manager owns this worker. Unless it holds a reference
            // during the call, the next line would run in a destroyed lambda.
            manager.removeWorker(leaver);
            journal += "b";
        });
        leaver = worker.get();
        manager.addOwnedWorker(leaver);
    }
    manager.addOwnedWorker(makeNoting(journal, "c").get());

    manager.work();
    manager.work();
    // The first round gives "cba"; the second lacks the worker that left and gives "ca".
    EXPECT_EQ(journal, "cbaca");
}

TEST(WorkerManager, HoldsOnlyOwnedWorkersAndLetsAllGoWhenItDies) {
    CCallback frail;
    CCallback owned;
    {
        CWorkerManager manager;
        manager.addWorker(&frail);
        manager.addOwnedWorker(&owned);
        EXPECT_EQ(frail.getReferenceCount(), 1);
        EXPECT_EQ(owned.getReferenceCount(), 2);
        EXPECT_EQ(frail.managers + owned.managers, 2);
    }
    EXPECT_EQ(owned.getReferenceCount(), 1);
    // The manager signs off from both kinds of worker when it dies, though it held a reference to
    // only one.
    EXPECT_EQ(frail.managers + owned.managers, 0);
}

} // namespace
} // namespace vimo::test
