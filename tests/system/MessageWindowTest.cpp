#include "core/errors/ObjectErrors.h"
#include "tests/support/ImportPatch.h"
#include "tests/support/TestText.h"
#include "tests/system/WorkLoopSupport.h"

#include <gmock/gmock.h>

#include <thread>

namespace vimo::test {
namespace {

using win32::CMessageWindow;
using win32::CWindowTimer;

constexpr WPARAM kTimerId = 17;

TEST(MessageWindow, CallsListenersNewestFirstAndThenTheDefaultProcedure) {
    std::string journal;
    const ListeningWindow target([&] { journal += "a"; });
    const auto newer = makeNoting(journal, "b");
    target.window->addListener(newer.get());

    target.post();
    ASSERT_TRUE(pumpAsHostUntil([&] { return !journal.empty(); }));
    EXPECT_TRUE(target.window->removeListener(newer.get()));
    EXPECT_FALSE(target.window->removeListener(newer.get()));
    SendMessageW(target.window->getHandle(), CCallback::kMessage, 0, 0);
    EXPECT_EQ(journal, "baa");

    SendMessageW(target.window->getHandle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(target.window->getHandle(), nullptr);
}

TEST(MessageWindow, AListenerMayReleaseTheWindow) {
    auto window = make<CMessageWindow>(nullptr);
    const HWND handle = window->getHandle();
    CCallback listener([&] {
        window.reset();
        EXPECT_TRUE(IsWindow(handle));
    });
    window->addListener(&listener);
    SendMessageW(handle, CCallback::kMessage, 0, 0);
    EXPECT_FALSE(IsWindow(handle));
}

TEST(MessageWindow, ReportsAWindowThatCannotBeMade) {
    const ImportPatch<CreateWindowExW> refuse([](auto...) { return HWND{}; });
    EXPECT_EQ(messageOf<CError>([] { CMessageWindow window(nullptr); }), "Error creating window.");
}

TEST(MessageWindow, LeavesAHandleAloneThatHasPassedToAnotherWindow) {
    P<CWindowTimer> orphan;
    std::thread([&] { orphan = make<CWindowTimer>(nullptr, 10); }).join();
    EXPECT_FALSE(orphan->postMessage(WM_NULL, 0, 0));

    // Windows cannot be made to reuse a handle on cue, so a living window changes hands instead.
    auto timer = make<CWindowTimer>(nullptr, 10);
    const HWND handle = timer->getHandle();
    SetWindowLongPtrW(handle, GWLP_USERDATA, 0);
    timer->start();
    EXPECT_FALSE(KillTimer(handle, kTimerId));
    timer.reset();
    EXPECT_TRUE(DestroyWindow(handle));
}

struct WindowTimer : testing::Test {
    WindowTimer() { timer.addListener(static_cast<CWindowTimer::ITimerListener*>(&listener)); }

    void sendTick(WPARAM id = kTimerId) const { SendMessageW(timer.getHandle(), WM_TIMER, id, 0); }
    bool hasQueuedTick() const {
        MSG message;
        return PeekMessageW(&message, timer.getHandle(), WM_TIMER, WM_TIMER, PM_NOREMOVE);
    }

    static constexpr int kNever = 1'000'000'000;
    int ticks = 0;
    CCallback listener{[this] { ++ticks; }};
    CWindowTimer timer{nullptr, kNever};
};

TEST_F(WindowTimer, FiresOnlyForItsOwnTimerWhileThatRuns) {
    timer.setInterval(kNever);
    sendTick();
    sendTick(0);
    timer.start();
    sendTick(kTimerId + 1);
    EXPECT_EQ(ticks, 0);

    EXPECT_THAT(messageOf<CInvalidArgError>([&] { timer.setInterval(-5); }),
                testing::EndsWith("window timer intervals have to be >=0"));
    timer.setInterval(10);
    ASSERT_TRUE(pumpAsHostUntil([&] { return ticks == 2; }));
    timer.stop();
    sendTick();
    EXPECT_EQ(ticks, 2);
}

TEST_F(WindowTimer, DropsQueuedTicksButNotTheQuitMessage) {
    timer.start();
    timer.postMessage(WM_TIMER, kTimerId, 0);
    sendTick();
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(hasQueuedTick());

    timer.postMessage(WM_TIMER, kTimerId, 0);
    PostQuitMessage(7);
    timer.stop();
    MSG message{};
    PeekMessageW(&message, timer.getHandle(), WM_TIMER, WM_TIMER, PM_NOREMOVE);
    EXPECT_NE(message.message, UINT{WM_TIMER});
    EXPECT_EQ(takeQuitCode(), 7);
}

} // namespace
} // namespace vimo::test
