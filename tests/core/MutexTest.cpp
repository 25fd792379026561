#include "core/threading/CMutex.h"
#include "core/win32/Handles.h"
#include "strings/WideText.h"
#include "tests/support/ImportPatch.h"
#include "tests/support/TestText.h"

#include <thread>

namespace vimo::test {
namespace {

bool isFreeForOtherThreads(const P<IMutex>& mutex, int milliseconds = 0) {
    bool taken = false;
    std::jthread([&] {
        taken = mutex->tryLock(milliseconds);
        if (taken)
            mutex->unlock();
    }).join();
    return taken;
}

/// A name that no other test program uses at the same time.
String uniqueName() {
    return fromWide(L"vimo.test.\u20AC." + std::to_wstring(GetCurrentProcessId()));
}

TEST(Mutex, IsRecursiveAndNeverWaitsInTryLock) {
    constexpr int kForever = -1;
    const CMutex mutex;
    {
        const CScopedLock outer(mutex);
        { const CScopedLock inner(mutex); }
        EXPECT_FALSE(isFreeForOtherThreads(mutex.get(), kForever));
        {
            const CScopedUnlock pause(mutex);
            EXPECT_TRUE(isFreeForOtherThreads(mutex.get()));
        }
        EXPECT_FALSE(isFreeForOtherThreads(mutex.get()));
    }
    EXPECT_TRUE(isFreeForOtherThreads(mutex.get()));
}

TEST(GlobalMutex, TwoOfOneNameExcludeEachOther) {
    const P<IMutex> first = getMutexFactory()->createGlobalMutex(uniqueName());
    const P<IMutex> second = getMutexFactory()->createGlobalMutex(uniqueName());
    {
        const CScopedLock lock(first);
        EXPECT_FALSE(isFreeForOtherThreads(second, 10));
    }
    EXPECT_TRUE(isFreeForOtherThreads(second));
}

TEST(GlobalMutex, AbandonedOneIsTakenOverExactlyOnce) {
    const P<IMutex> mutex = getMutexFactory()->createGlobalMutex(uniqueName());
    for (const bool withTimeOut : {false, true}) {
        std::jthread([&] { mutex->lock(); }).join();
        if (withTimeOut)
            ASSERT_TRUE(mutex->tryLock(10'000));
        else
            mutex->lock();
        EXPECT_FALSE(isFreeForOtherThreads(mutex));
        mutex->unlock();
        EXPECT_TRUE(isFreeForOtherThreads(mutex));
    }
}

TEST(GlobalMutex, ReportsWhatWindowsRefuses) {
    const String name = uniqueName();
    {
        const win32::KernelHandle eventOfThatName(CreateEventW(nullptr, TRUE, FALSE, WideText(name).c_str()));
        EXPECT_EQ(messageOf([&] { getMutexFactory()->createGlobalMutex(name); }),
                  "Error createing global mutex " + utf8(name));
    }

    const P<IMutex> mutex = getMutexFactory()->createGlobalMutex(name);
    const ImportPatch<WaitForSingleObject> failingWait([](HANDLE, DWORD) { return WAIT_FAILED; });
    EXPECT_EQ(messageOf([&] { mutex->lock(); }), "Error locking global mutex " + utf8(name));
    EXPECT_FALSE(mutex->tryLock(0));
}

} // namespace
} // namespace vimo::test
