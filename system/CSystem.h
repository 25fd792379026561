#pragma once

#include "core/threading/CMutex.h"
#include "data/uri/IPathes.h"
#include "filesystem/IFileSystem.h"
#include "system/CWindowTimer.h"
#include "system/CWorkerManager.h"
#include "system/IWin32System.h"

#include <atomic>
#include <deque>
#include <vector>

namespace vimo {
class CPartitionedBucket;
}

namespace vimo::win32 {

/// The system object of Windows.
///
/// Its timer ticks every 100 ms, or at the workers' common interval (20 ms at least) once one of them has called
/// `onWorkerIntervalChanged`. While there is no worker, action or idle callback to serve, its windows are muted: the
/// module then neither runs on the host's thread nor pumps its messages, and any thread may unload it at any moment.
class CSystem final : public CWorkerManager, public IWin32System, public CWindowTimer::ITimerListener {
public:
    /// Turns off the message boxes for critical errors in the whole process, and seeds `rand`.
    CSystem();

    /// Pending actions are dropped, and temporary files stay. It waits for no other thread.
    ~CSystem() override; // NOLINT(bugprone-exception-escape): lists that shrink allocate nothing

    // Workers, sub-systems and the work loop: CSystem.cpp.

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

    // The machine, the process and the user: CSystem.Information.cpp.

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

    // Files: filesystem/CSystem.Files.cpp and filesystem/CSystem.FileNames.cpp.

    P<IURI> createTemporaryFile(const String& prefix, const String& suffix) override;
    void deleteTemporaryFiles() override;
    P<IURI> createUniqueFile(const IURI* folder, const String& prefix, const String& suffix) override;
    P<IURI> createUniqueTempFolder(const String& prefix, const String& suffix) override;
    P<IURI> createUniqueFolder(const IURI* folder, const String& prefix, const String& suffix) override;
    bool exists(const IURI* uri) const override;
    bool isDirectory(const IURI* uri) const override;
    std::int64_t getFileSize(const IURI* uri) const override;
    P<IFileInformation> getFileInformation(const IURI* uri) const override;
    bool waitForExclusiveAccess(const IURI* file, int timeoutMs, int intervalMs, bool mustExist) override;
    void moveFile(const IURI* source, const IURI* target, bool overwrite, ICopyProgress* progress) override;
    void moveFile(const IURI* source, const IURI* target, bool overwrite) override;
    void moveFolder(const IURI* source, const IURI* target, bool overwrite) override;
    void copyFile(const IURI* source, const IURI* target, bool overwrite, ICopyProgress* progress) override;
    void copyFile(const IURI* source, const IURI* target, bool overwrite) override;
    P<IURI> copyFileToLocalFolder(const IURI* folder, const IURI* source, ICopyProgress* progress) override;
    bool deleteFile(const IURI* uri) override;
    bool deleteFileUndoable(const IURI* uri) override;
    bool deleteFolder(const IURI* uri) override;
    bool deleteFolderRecursive(const IURI* uri) override;
    bool deleteFolderUndoable(const IURI* uri) override;
    bool createFolder(const IURI* uri, bool failIfExists) override;
    void ensureFolderExists(const IURI* uri, bool failIfExists) override;
    P<IFileTimes> getFileTimes(const IURI* uri) const override;
    String cleanFileName(const String& name, const String& replacement) const override;
    String cleanPathName(const String& path, const String& replacement, bool keepDriveColon) const override;
    P<IURI> getFileURIInFolder(const IURI* uri, const IURI* fromFolder, const IURI* toFolder) const override;

    // Special folders and the shell: filesystem/CSystem.ShellFolders.cpp and filesystem/CSystem.Shell.cpp.

    void openWithShell(const IURI* uri) override;
    P<IURI> getAssociatedExecutable(const IURI* uri) const override;
    P<IURI> getLocalAppDataFolder() const override;
    P<IURI> getDesktopFolder() const override;
    P<IURI> getCurrentDirectory() const override;
    P<IURI> getFolderByKind(SFolderKind kind) const override;
    P<IURI> getShellFolderByKind(SFolderKind kind) const override;
    LPITEMIDLIST splitItemIDList(LPCITEMIDLIST list, LPITEMIDLIST* last) const override;
    void* getParentFolder(LPCITEMIDLIST list, REFIID iid, LPITEMIDLIST* child) const override;
    void* bindToObject(LPCITEMIDLIST list, REFIID iid) const override;
    void* getUIObjectOf(LPCITEMIDLIST list, REFIID iid, HWND owner) const override;
    LPITEMIDLIST resolveLinkItemIDList(LPCITEMIDLIST list, bool copyIfNoLink) const override;
    IShellFolder* getDesktopShellFolder() const override;
    String getPathFromItemIDList(LPCITEMIDLIST list, bool resolveLinks) const override;
    P<IURI> getURIFromItemIDList(LPCITEMIDLIST list, bool resolveLinks) const override;
    LPITEMIDLIST copyItemIDList(LPCITEMIDLIST list) const override;
    HRESULT freeShellMemory(void* memory) const override;
    void* allocateShellMemory(std::size_t size) const override;
    P<IURI> getSpecialFolder(int csidl) const override;
    bool isRecycleBin(const IURI* uri) const override;

private:
    static constexpr int kVersionNotRead = -1;

    /// The URI of a folder's native path, whether or not that ends with a separator.
    P<IURI> fromNativeFolder(const String& path) const;

    /// The Windows file system that serves "file" URIs for this object alone.
    static P<IFileSystem> makeFileSystem();

    /// The private file system for a "file" URI, the manager for any other.
    IFileSystem& fileSystemOf(const IURI* uri) const;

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

    const P<IPathes> m_pathes;
    const P<IFileSystem> m_fileSystem;
    const P<IURI> m_executableURI;

    mutable std::atomic<int> m_shell32Version = kVersionNotRead;
    mutable std::atomic<int> m_shlwapiVersion = kVersionNotRead;
    mutable std::atomic<int> m_comctl32Version = kVersionNotRead;
    std::atomic<bool> m_stopRequested = false;
    std::atomic<int> m_userValue = 0;

    CMutex m_temporaryItemsLock;
    std::vector<P<IURI>> m_temporaryItems;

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
