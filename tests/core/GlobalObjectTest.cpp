/*
 * Checks that a singleton is made once, that a failed creation can be repeated, and in which order
 * singletons die. Creation is tested in this process. Teardown needs a module that can be
 * unloaded, so those tests load a DLL, run one of its functions by name and read the journal that
 * its objects wrote. The last test talks to the factory directly, with a key and a creator of its
 * own.
 */
#include "core/object/GlobalObject.h"
#include "core/errors/CException.h"
#include "core/win32/CLibrary.h"
#include "tests/core/CProbe.h"
#include "tests/support/StartLine.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <thread>

namespace vimo::test {
namespace {

std::atomic<int> slowCreations = 0;

P<CProbe> createSlowly() {
    ++slowCreations;
    // The pause keeps the first creation unfinished while the other threads arrive, so that a
    // second one, were it possible, would be counted.
    Sleep(50);
    return make<CProbe>();
}

P<CProbe> createAtSecondAttempt() {
    static bool failedBefore = false;
    // The flag is set before the throw: the first call finds false and fails, the second finds
    // true and makes the object.
    if (!std::exchange(failedBefore, true))
        throw CError("not yet");
    return make<CProbe>();
}

TEST(GlobalObject, RacingThreadsShareOneObject) {
    constexpr int kThreads = 6;
    std::array<const CProbe*, kThreads> seen{};
    {
        // Declared before the threads, so it outlives them. The threads join at the end of this
        // block, and only then is `seen` read.
        StartLine start(kThreads);
        std::array<std::jthread, kThreads> threads;
        for (int index = 0; index < kThreads; ++index) {
            // `index` is captured by value because the loop goes on changing it; each thread
            // writes its own slot, so the array needs no lock.
            threads[index] = std::jthread([&, index] {
                start.arriveAndWait();
                seen[index] = getGlobalObject<CProbe, createSlowly>().get();
            });
        }
    }
    EXPECT_EQ(slowCreations, 1);
    for (const CProbe* object : seen)
        EXPECT_EQ(object, (getGlobalObject<CProbe, createSlowly>().get()));
}

TEST(GlobalObject, FailedCreatorRunsAgainOnAnyThread) {
    EXPECT_THROW((getGlobalObject<CProbe, createAtSecondAttempt>()), CError);
    // The second attempt comes from another thread, so neither the failure nor the right to retry
    // may be tied to the first one.
    std::jthread([] { EXPECT_TRUE((getGlobalObject<CProbe, createAtSecondAttempt>())); }).join();
}

/// Loads a module with singletons of its own, has it make some, unloads it, and returns what they wrote as they died.
std::string deathsAtUnload(const char* scenario) {
    // Outside the block on purpose: the module's objects still write to it while the library is
    // being unloaded.
    std::string journal;
    {
        const win32::CLibrary module(L"singleton_module.dll");
        auto* run = module.find<void(std::string&)>(scenario);
        if (!run)
            return "not loaded";
        run(journal);
        // Written just before `module` goes out of scope, so whatever follows this mark in the
        // journal happened during the unloading.
        journal += "unload;";
    }
    return journal;
}

TEST(GlobalObject, UnloadReleasesInReverseOrderOfCreation) {
    // The creator of "outer" asks for "inner", which is therefore the older of the two.
    EXPECT_EQ(deathsAtUnload("makeThree"), "unload;last;outer;inner;");
}

TEST(GlobalObject, DestructorsMayUseSingletonsThatAreAlreadyGone) {
    EXPECT_EQ(deathsAtUnload("makeNeedy"), "unload;No such object.;");
}

TEST(GlobalObject, SingletonsAreStillServedAfterTheTeardown) {
    EXPECT_EQ(deathsAtUnload("makeLatecomer"), "unload;last;No such object.;");
}

TEST(GlobalObject, TeardownEndsWhenADestructorKeepsRevivingItsSingleton) {
    // Two deaths are expected and then an end, where a teardown that ran until nothing was left
    // would never return.
    EXPECT_EQ(deathsAtUnload("makePhoenix"), "unload;phoenix;phoenix;");
}

TEST(GlobalObject, TheFactoryIsGoneOnlyAfterItsSingletons) {
    EXPECT_EQ(deathsAtUnload("askAfterTheTeardown"), "factory;unload;last;no factory;");
}

// The factory's own interface, as a caller that brings its key and its creator uses it.
int probeCreations = 0;
int probeDeaths = 0;

P<CProbe>* createProbe(P<CProbe>* empty) {
    EXPECT_FALSE(*empty);
    ++probeCreations;
    *empty = make<CProbe>([] { ++probeDeaths; });
    // The first call fails only after it has filled the cell. The factory therefore has to empty
    // it again, or the check at the top would fail on the second call.
    if (probeCreations == 1)
        throw CError("not yet");
    return empty;
}

TEST(GlobalObject, TheFactoryFillsACellOnceItsCreatorSucceeds) {
    const P<CGlobalObjFactory> factory = CGlobalObjFactory::getInstance().factory;
    ASSERT_TRUE(factory);
    EXPECT_EQ(CGlobalObjFactory::getInstance().factory, factory);

    static constinit CGlobalObjFactory::TKey<CProbe> key;
    EXPECT_THROW(factory->getOrCreate<CProbe>(&key, createProbe), CError);
    // The probe of the failed attempt is dead already, before anyone asks again.
    EXPECT_EQ(probeDeaths, 1);
    const P<CProbe>& cell = factory->getOrCreate<CProbe>(&key, createProbe);
    EXPECT_TRUE(cell);
    // The same key leads to the same cell, not just to an equal pointer, and the creator does not
    // run a third time.
    EXPECT_EQ(&CGlobalObjFactory::getOrCreate<CProbe>(&key, createProbe), &cell);
    EXPECT_EQ(probeCreations, 2);
    EXPECT_EQ(probeDeaths, 1);
}

} // namespace
} // namespace vimo::test
