/*
 * Tests how arriving and departing drives reach registered listeners, first through the disk file
 * system and then through a manager placed above several file systems. A test registers listeners,
 * sends WM_DEVICECHANGE to windows of its own thread and compares the text the listeners appended
 * to a shared log. SendMessageW returns after the window has handled the message, so the log can
 * be read right after a broadcast.
 */
#include "filesystem/CFileSystemManager.h"

#include "tests/filesystem/FileSystemFixture.h"
#include "tests/filesystem/MirrorFileSystem.h"

#include <atomic>
#include <dbt.h>
#include <thread>

namespace vimo::test {
namespace {

class Listener final : public CObject, public IFileSystemVolumeListener {
public:
    Listener(std::string name, std::string& log) : m_name(std::move(name)), m_log(log) {}

    void onVolumeArrived(IFileSystem* fileSystem, const IURI* root) override { note('+', fileSystem, root); }
    void onVolumeRemoved(IFileSystem* fileSystem, const IURI* root) override { note('-', fileSystem, root); }

    std::function<void()> onEvent = [] {};
    IFileSystem* source = nullptr;

private:
    // Writes the log entry before running the hook, so the entry is there even if the hook blocks
    // or removes listeners.
    void note(char kind, IFileSystem* fileSystem, const IURI* root) {
        m_log += m_name + kind + utf8(root->getDescription()) + ' ';
        source = fileSystem;
        onEvent();
    }

    const std::string m_name;
    std::string& m_log;
};

/// Sends a device change to this thread's top-level windows, as Windows does.
void broadcast(WPARAM event, std::string_view letters, DWORD deviceType = DBT_DEVTYP_VOLUME) {
    DEV_BROADCAST_VOLUME volume{sizeof volume, deviceType, 0, 0, 0};
    // Bit 0 stands for A, so "ZA" sets bits 25 and 0. The order of the letters is lost, which is
    // why the test expects A before Z.
    for (const char letter : letters)
        volume.dbcv_unitmask |= 1u << (letter - 'A');
    for (HWND window = nullptr; (window = FindWindowExW(nullptr, window, nullptr, nullptr));) {
        if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId())
            SendMessageW(window, WM_DEVICECHANGE, event, reinterpret_cast<LPARAM>(&volume));
    }
}

class VolumeEvents : public FileSystemFixture {
protected:
    // Declared before the listeners, which hold a reference to it.
    std::string log;
    const P<Listener> one = make<Listener>("1", log);
    const P<Listener> two = make<Listener>("2", log);
};

TEST_F(VolumeEvents, ReachTheNewestListenerFirst) {
    fileSystem->addVolumeListener(one.get());
    // The temporary pointer is gone after this statement, so the file system must hold its own
    // reference for "owned" to be heard.
    fileSystem->addOwnedVolumeListener(make<Listener>("owned", log).get());
    broadcast(DBT_DEVICEARRIVAL, "ZA");
    broadcast(DBT_DEVICEQUERYREMOVE, "E");
    broadcast(DBT_DEVICEARRIVAL, "E", DBT_DEVTYP_PORT);
    fileSystem->removeVolumeListener(one.get());
    broadcast(DBT_DEVICEREMOVECOMPLETE, "E");
    EXPECT_EQ(log, "owned+file:///A:/ 1+file:///A:/ owned+file:///Z:/ 1+file:///Z:/ owned-file:///E:/ ");
    EXPECT_EQ(one->source, fileSystem.get());
}

TEST_F(VolumeEvents, AListenerMayWaitForAThreadThatRemovesAnother) {
    fileSystem->addOwnedVolumeListener(one.get());
    fileSystem->addOwnedVolumeListener(two.get());
    // The hook runs inside the notification and waits for the other thread. A lock held during the
    // call and needed by removeVolumeListener would hang here. Listener "1" is removed before its
    // turn and must stay silent.
    two->onEvent = [&] { std::thread([&] { fileSystem->removeVolumeListener(one.get()); }).join(); };
    broadcast(DBT_DEVICEARRIVAL, "E");
    EXPECT_EQ(log, "2+file:///E:/ ");
}

TEST_F(VolumeEvents, SurviveListenersThatComeAndGoOnAnotherThread) {
    constexpr int kEvents = 300;
    fileSystem->addOwnedVolumeListener(one.get());
    int heard = 0;
    // A plain int is enough, because broadcast() has the listeners called on this thread.
    one->onEvent = [&] { ++heard; };
    std::atomic<bool> done = false;
    std::thread other([&] {
        while (!done) {
            const auto passing = make<Listener>("passing", log);
            fileSystem->addOwnedVolumeListener(passing.get());
            fileSystem->removeVolumeListener(passing.get());
        }
    });
    for (int i = 0; i < kEvents; ++i)
        broadcast(DBT_DEVICEARRIVAL, "E");
    done = true;
    other.join();
    EXPECT_EQ(heard, kEvents);
}

TEST_F(VolumeEvents, TheManagerListensOnlyWhileItHasListeners) {
    MirrorFileSystem early(scratch.uri());
    MirrorFileSystem late(scratch.uri());
    P<IFileSystemManager> manager = make<CFileSystemManager>();
    manager->addFileSystem(fileSystem.get());
    manager->addFileSystem(&early);
    EXPECT_TRUE(early.listeners.empty());

    manager->addVolumeListener(one.get());
    manager->addOwnedVolumeListener(two.get());
    manager->addFileSystem(&late);
    // Two listeners on the manager still make one registration per file system.
    EXPECT_EQ(early.listeners.size(), 1u);
    EXPECT_EQ(late.listeners.size(), 1u);
    broadcast(DBT_DEVICEREMOVECOMPLETE, "E");
    EXPECT_EQ(log, "2-file:///E:/ 1-file:///E:/ ");
    EXPECT_EQ(one->source, manager.get());

    manager->removeFileSystem(&late);
    manager->removeVolumeListener(one.get());
    EXPECT_TRUE(late.listeners.empty() && !early.listeners.empty());
    manager->removeVolumeListener(two.get());
    EXPECT_TRUE(early.listeners.empty());

    manager->addVolumeListener(one.get());
    // The manager goes away with a listener still registered, and must first withdraw from the
    // file system that outlives it.
    manager = nullptr;
    EXPECT_TRUE(early.listeners.empty());
}

} // namespace
} // namespace vimo::test
