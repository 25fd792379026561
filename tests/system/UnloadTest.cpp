/*
 * Loads a DLL into the test program, lets it tick on message windows, and unloads it on the
 * windows' thread, on another thread, or between and during ticks. The fixture's steps share one
 * library holder, one module handle and one counter. The module handle keeps its value after an
 * unload, because the later searches for windows and for the window class compare against it.
 * After each test the teardown loads and unloads once more.
 */
#include "core/win32/CLibrary.h"
#include "filesystem/CSystem.h"
#include "tests/system/WorkLoopSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>

namespace vimo::test {
namespace {

constexpr wchar_t kModuleName[] = L"system_module.dll";

struct Unload : testing::Test {
    // A failed ASSERT_TRUE leaves only this method, not the test that called it. The counter goes
    // back to zero before the module's function gets a reference to it, so a count above zero
    // comes from this load.
    void load(const char* function) {
        library.emplace(kModuleName);
        module = library->getHandle();
        ASSERT_TRUE(module);
        count = 0;
        library->find<void(std::atomic<int>&)>(function)(count);
    }

    void loadAndTick(const char* function = "countTicks") {
        load(function);
        EXPECT_TRUE(pumpAsHostUntil([&] { return count > 0; }));
    }

    void unload() {
        library.reset();
        // GetModuleHandleW adds no reference, so a null result shows that the last reference to
        // the DLL is gone.
        EXPECT_FALSE(GetModuleHandleW(kModuleName));
    }

    /// The module's memory is gone, so any call into it ends the test program.
    void pokeAndPumpWindowsAway() {
        for (const HWND window : findWindowsOf(module))
            SendMessageW(window, WM_TIMER, 17, 0);
        EXPECT_TRUE(pumpAsHostUntil([&] { return findWindowsOf(module).empty(); }));
    }

    bool hasClass() const {
        WNDCLASSW windowClass;
        return GetClassInfoW(module, L"vimo.win32.CMessageWindow.WindowClass", &windowClass);
    }

    /// Whatever has happened before, the module works again and then leaves nothing behind.
    void TearDown() override {
        loadAndTick();
        unload();
        EXPECT_TRUE(findWindowsOf(module).empty());
        EXPECT_FALSE(hasClass());
    }

    std::optional<win32::CLibrary> library;
    HMODULE module = nullptr;
    std::atomic<int> count = 0;
};

TEST_F(Unload, OnTheWindowsThreadClosesEvenALeakedTimer) {
    loadAndTick("leakTimer");
    EXPECT_EQ(findWindowsOf(module).size(), 1U);
    EXPECT_TRUE(hasClass());
    unload();
    EXPECT_TRUE(findWindowsOf(module).empty());
    EXPECT_FALSE(hasClass());
}

TEST_F(Unload, WhileTheWindowsThreadIsBlocked) {
    for (const char* function : {"countTicks", "leakTimer"}) {
        loadAndTick(function);
        // The join blocks the windows' thread without handling messages, so an unload that waited
        // for an answer from that thread would hang here.
        std::thread([&] { unload(); }).join();
        pokeAndPumpWindowsAway();
    }
}

TEST_F(Unload, AndLoadAgainBeforeTheOldWindowsHaveClosed) {
    loadAndTick();
    std::thread([&] { unload(); }).join();
    loadAndTick();
    unload();
    pokeAndPumpWindowsAway();
}

TEST_F(Unload, WhileTheWindowsThreadHandlesTickAfterTick) {
    for (int round = 0; round < 10; ++round) {
        load("askForProcessors");
        EXPECT_GT(count, 0);
        const std::vector<HWND> windows = findWindowsOf(module);
        // Declared before the jthread, so that the thread has been joined before the flag goes
        // away.
        std::atomic<bool> unloaded = false;
        const std::jthread unloader([&] {
            unload();
            unloaded = true;
        });
        while (!unloaded) {
            // The list was taken before the unload began. A window that has closed meanwhile makes
            // SendMessageW fail, which does no harm here.
            for (const HWND window : windows)
                SendMessageW(window, WM_TIMER, 17, 0);
        }
        pokeAndPumpWindowsAway();
    }
}

TEST_F(Unload, AfterTheWindowsThreadHasEnded) {
    // Windows destroys a thread's windows when the thread ends, so by the time of the unload none
    // is left to keep the class in use.
    std::thread([&] { loadAndTick(); }).join();
    unload();
    EXPECT_FALSE(hasClass());
}

TEST_F(Unload, FromAMessageThatWaitsWhileTheModuleHasATick) {
    load("askForProcessors");
    const ListeningWindow command([&] { unload(); });
    command.post();
    // A tick that pumped would unload the code to which it has to return.
    for (const HWND window : findWindowsOf(module))
        SendMessageW(window, WM_TIMER, 17, 0);
    EXPECT_TRUE(pumpAsHostUntil([&] { return !library; }));
}

TEST_F(Unload, LeavesTheHostsCopyOfTheLibraryAlone) {
    const P<ISystem> host = make<win32::CSystem>();
    load("countLoggedFailures");
    // To the module, the host's pump is a foreign loop.
    while (count == 0)
        ASSERT_NO_THROW(host->waitAndDispatchMessage());
    unload();

    // Posted before run, as this action is what ends the loop.
    host->postAction(make<CCallback>([&] { host->requestStop(); }).get());
    host->run();
    EXPECT_EQ(count, 1);
}

} // namespace
} // namespace vimo::test
