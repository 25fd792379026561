#pragma once

#include "core/threading/CMutex.h"
#include "data/uri/IPathes.h"
#include "system/CWindowTimer.h"
#include "system/CWorkerManager.h"
#include "system/IWin32System.h"

#include <atomic>
#include <deque>

namespace vimo {
class CPartitionedBucket;
}

namespace vimo::win32 {

/// What the system object of Windows is on this floor: everything but its files, its special folders and the shell,
/// which `CSystem` adds on the floor of the file system.
///
/// Its timer ticks every 100 ms, or at the workers' common interval (20 ms at least) once one of them has called
/// `onWorkerIntervalChanged`. While there is no worker, action or idle callback to serve, its windows are muted: the
/// module then neither runs on the host's thread nor pumps its messages, and any thread may unload it at any moment.
class CSystemBase : public CWorkerManager, public IWin32System, public CWindowTimer::ITimerListener {
public:
    /// Pending actions are dropped. It waits for no other thread.
    ~CSystemBase() override; // NOLINT(bugprone-exception-escape): lists that shrink allocate nothing

    // Workers, sub-systems and the work loop: CSystemBase.cpp.

    /// One tick: the workers, the waiting messages, the actions, and the idle callbacks if there was any of these two.
    void work() override;
    int getInterval() const override;
    void addManager(IWorkerManager* manager) override;
    bool removeManager(IWorkerManager* manager) override;
    void addWorker(IWorker* worker) override;
    void addOwnedWorker(IWorker* worker) override;
    void removeWorker(IWorker* worker) override;
    void onWorkerIntervalChanged(IWorker* worker) override;
    void onTimer(CWindowTimer* timer) override;

    SIdleCallback** getIdleCallbackList() override;
    void registerSubSystem(const String& type, IBase* object) override;
    bool unregisterSubSystem(const String& type, IBase* object) override;
    P<IBase> getSubSystem(const String& type) const override;
    P<IBase> findSubSystem(const String& type) const override;
    P<IEnum> getSubSystems(const String& type) const override;
    void run() override;
    void waitAndDispatchMessage() override;
    bool dispatchPendingMessage() override;
    void postAction(IAction* action) override;
    void requestStop() override;
    bool isStopRequested() const override;
    void setUserValue(int value) override;
    int getUserValue() const override;
    void setMessageWindowEnabled(bool enabled) override;
    void addWorkLoopListener(IWorkLoopListener* listener) override;
    void addOwnedWorkLoopListener(IWorkLoopListener* listener) override;
    bool removeWorkLoopListener(IWorkLoopListener* listener) override;
    String toNativePath(const IURI* uri, bool otherAsText) const override;
    P<IURI> fromNativePath(const String& path) const override;
    bool isRelativePath(const String& path) const override;

    // The machine, the process and the user: CSystemBase.Information.cpp.

    String getUserLanguage() const override;
    String getSystemLanguage() const override;
    String getComputerName() const override;
    int getProcessId() const override;
    COSVersionInfo getOSVersion() const override;
    void getMemoryStatus(SMemoryStatus& status) const override;
    int getProcessorCount() const override;
    P<IProcessorInformation> getProcessorInformation() const override;
    P<IURI> getExecutableURI() const override;
    String getUserName() const override;
    P<IURI> getWindowsDirectory() const override;
    P<IURI> getTempFolder() const override;
    String getLineSeparator() const override;
    bool hasTouchInput() const override;
    P<IArray> getDisplays() const override;
    P<IEnum> getNetworkAdapters() const override;
    bool setKeepAwake(int flags) override;
    bool isProcessDPIAware() const override;
    int getProcessDPIAwareness() const override;
    int getDllVersion(const String& dllName) const override;
    int getShell32Version() const override;
    int getShlwapiVersion() const override;
    int getComctl32Version() const override;
    bool isShell32VersionAtLeast(int major, int minor) const override;
    bool isShlwapiVersionAtLeast(int major, int minor) const override;
    bool isComctl32VersionAtLeast(int major, int minor) const override;
    bool isWindowsNT() const override;
    bool isWindows2000Or98OrLater() const override;
    bool isWindows2000OrMeOrLater() const override;
    bool isWindows2000OrLater() const override;
    bool isWindowsXPOr2003() const override;
    bool isWindowsXPOrLater() const override;
    bool isWindowsVistaOrLater() const override;
    bool isWindows7OrLater() const override;
    bool isWindows8OrLater() const override;

protected:
    /// Turns off the message boxes for critical errors in the whole process, and seeds `rand`.
    CSystemBase();

    /// The URI of a folder's native path, whether or not that ends with a separator.
    P<IURI> fromNativeFolder(const String& path) const;

    const P<IPathes> m_pathes;

private:
    static constexpr int kVersionNotRead = -1;

    P<IURI> readExecutableURI() const;
    int getCachedDllVersion(std::atomic<int>& cache, const String& dllName) const;

    bool pumpMessage(bool wait);
    bool hasIdleWork() const;
    void doIdleWork();

    // These expect the lock to be held, or nobody else to know the object.
    void openWindows();
    void closeWindows() noexcept; // NOLINT(bugprone-exception-escape): lists that shrink allocate nothing
    int getTickInterval() const;
    void updateMuting() noexcept;
    bool pumpDuringTick();
    bool executeActions();
    void callIdleCallbacks() const;

    const P<IURI> m_executableURI;

    mutable std::atomic<int> m_shell32Version = kVersionNotRead;
    mutable std::atomic<int> m_shlwapiVersion = kVersionNotRead;
    mutable std::atomic<int> m_comctl32Version = kVersionNotRead;
    std::atomic<bool> m_stopRequested = false;
    std::atomic<int> m_userValue = 0;

    /// Guards the workers and all that follows.
    CMutex m_lock;

    /// Both are null while the message window is disabled.
    P<CMessageWindow> m_messageWindow;
    P<CWindowTimer> m_timer;

    const P<CPartitionedBucket> m_subSystems;
    std::deque<P<IAction>> m_actions;
    TFrailArray<IWorkLoopListener> m_workLoopListeners;
    SIdleCallback* m_idleCallbacks = nullptr;

    /// Whoever has the head of the list may link a callback in at any time, unnoticed.
    bool m_idleCallbackListShared = false;
};

} // namespace vimo::win32
