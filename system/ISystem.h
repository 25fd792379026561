#pragma once

#include "core/object/GlobalObject.h"
#include "data/uri/IURI.h"
#include "strings/String.h"
#include "system/IWorker.h"
#include "system/WorkLoop.h"
#include "system/machine/COSVersionInfo.h"

#include <cstdint>

namespace vimo {

class IArray;
class ICopyProgress;
class IEnum;
class IFileInformation;
class IFileTimes;
class IProcessorInformation;

/// In bytes.
struct SMemoryStatus {
    std::uint64_t totalVirtual = 0;
    std::uint64_t availableVirtual = 0;
    std::uint64_t totalPhysical = 0;
    std::uint64_t availablePhysical = 0;
};

/// The user's well-known folders. Any other number stands for the documents.
enum class SFolderKind : int {
    Documents = 0,
    Music = 1,
    Videos = 2,
    Pictures = 3,
    Other = 4, ///< Has no folder of its own.
    Startup = 5,
    CommonMusic = 6,
    CommonPictures = 7,
    CommonDocuments = 8,
    UserProfile = 9,
    Network = 10,
    Computer = 11,
};

/// The bits of `ISystem::setKeepAwake`.
inline constexpr int kKeepAwakeContinuously = 0x2;
inline constexpr int kKeepDisplayAwake = 0x4;
inline constexpr int kKeepSystemAwake = 0x8;

/// The machine, the process and its files, and the work loop. The order of the operations is a binary contract.
///
/// The thread that first asks for the singleton is the system's thread. Workers, actions and idle callbacks run there,
/// on the ticks of a window timer, and only while it pumps messages. What they throw comes out of `run` or of the pump
/// that dispatched the tick; under any other message loop it is logged. Unless an operation says otherwise, any thread
/// may call it.
///
/// The file operations answer "file" URIs themselves and leave all others to the file-system manager.
class ISystem : public virtual IWorkerManager {
public:
    /// Locale names such as "de-DE". Throw `CException` when there is none.
    virtual String getUserLanguage() const = 0;
    virtual String getSystemLanguage() const = 0;

    /// Empty when it cannot be read.
    virtual String getComputerName() const = 0;
    virtual int getProcessId() const = 0;

    /// The real version, whatever the program's manifest says: major, minor, 0 and the build number.
    virtual COSVersionInfo getOSVersion() const = 0;
    virtual void getMemoryStatus(SMemoryStatus& status) const = 0;

    /// The number of logical processors.
    virtual int getProcessorCount() const = 0;
    virtual P<IProcessorInformation> getProcessorInformation() const = 0;

    /// The head of the list, for the system's thread to link nodes in. The callbacks run after each tick that
    /// dispatched a message or executed an action, and whenever `run` has emptied the queue.
    virtual SIdleCallback** getIdleCallbackList() = 0;

    /// Opens a file with its program, or any other URI with the handler of its scheme. Failure is not reported.
    virtual void openWithShell(const IURI* uri) = 0;

    /// Files an object under a type name, in which case does not matter. It may be filed more than once.
    virtual void registerSubSystem(const String& type, IBase* object) = 0;
    virtual bool unregisterSubSystem(const String& type, IBase* object) = 0;

    /// The oldest object of a type. Without one the first throws `CNoSuchObjectError`, the second gives null.
    virtual P<IBase> getSubSystem(const String& type) const = 0;
    virtual P<IBase> findSubSystem(const String& type) const = 0;

    /// The objects of a type, oldest first; those of all types for the null string.
    virtual P<IEnum> getSubSystems(const String& type) const = 0;

    /// The process's program, not the module that holds this library.
    virtual P<IURI> getExecutableURI() const = 0;

    /// The program that opens a file; null when there is none.
    virtual P<IURI> getAssociatedExecutable(const IURI* uri) const = 0;

    /// Null when neither the shell nor the registry knows the folder.
    virtual P<IURI> getLocalAppDataFolder() const = 0;
    virtual P<IURI> getDesktopFolder() const = 0;

    virtual P<IURI> getCurrentDirectory() const = 0;

    /// In the form "DOMAIN\user".
    virtual String getUserName() const = 0;

    /// A "file" URI if the folder has a path, else a "shellid" URI. The documents stand in for a folder that is
    /// missing; null when they are missing too.
    virtual P<IURI> getFolderByKind(SFolderKind kind) const = 0;

    /// The same as a "shellid" URI. The common documents come as from `getFolderByKind`, and the documents stand in for
    /// the network and the computer.
    virtual P<IURI> getShellFolderByKind(SFolderKind kind) const = 0;

    virtual P<IURI> getWindowsDirectory() const = 0;
    virtual P<IURI> getTempFolder() const = 0;

    /// `createUniqueFile` in the temporary folder. The file stays until `deleteTemporaryFiles`.
    virtual P<IURI> createTemporaryFile(const String& prefix, const String& suffix) = 0;
    virtual void deleteTemporaryFiles() = 0;

    /// Make an empty file or folder named by the prefix, eight random hex digits and the suffix. A missing `folder` is
    /// made too.
    virtual P<IURI> createUniqueFile(const IURI* folder, const String& prefix, const String& suffix) = 0;
    virtual P<IURI> createUniqueTempFolder(const String& prefix, const String& suffix) = 0;
    virtual P<IURI> createUniqueFolder(const IURI* folder, const String& prefix, const String& suffix) = 0;

    virtual String getLineSeparator() const = 0;

    /// Whether the URI names an existing file; a folder is none.
    virtual bool exists(const IURI* uri) const = 0;
    virtual bool isDirectory(const IURI* uri) const = 0;

    /// Throws `CFileNotFoundError`.
    virtual std::int64_t getFileSize(const IURI* uri) const = 0;
    virtual P<IFileInformation> getFileInformation(const IURI* uri) const = 0;

    /// Tries every `intervalMs` (100 at least) until nobody else has the file open; a negative time-out never ends.
    /// False when the time is up, and for anything but a "file" URI.
    virtual bool waitForExclusiveAccess(const IURI* file, int timeoutMs, int intervalMs, bool mustExist) = 0;

    /// Throw `CFileError`. `progress` may be null.
    virtual void moveFile(const IURI* source, const IURI* target, bool overwrite, ICopyProgress* progress) = 0;
    virtual void moveFile(const IURI* source, const IURI* target, bool overwrite) = 0;
    virtual void moveFolder(const IURI* source, const IURI* target, bool overwrite) = 0;
    virtual void copyFile(const IURI* source, const IURI* target, bool overwrite, ICopyProgress* progress) = 0;
    virtual void copyFile(const IURI* source, const IURI* target, bool overwrite) = 0;

    /// A "file" URI with the contents of `source`: the source itself if it is one, else a copy under a free name in
    /// `folder`. Null when the source is missing or `progress` stops the copy.
    virtual P<IURI> copyFileToLocalFolder(const IURI* folder, const IURI* source, ICopyProgress* progress) = 0;

    /// False when there is nothing to delete; other failures throw. What is undoable goes to the recycle bin.
    virtual bool deleteFile(const IURI* uri) = 0;
    virtual bool deleteFileUndoable(const IURI* uri) = 0;
    virtual bool deleteFolder(const IURI* uri) = 0;
    virtual bool deleteFolderRecursive(const IURI* uri) = 0;
    virtual bool deleteFolderUndoable(const IURI* uri) = 0;

    /// Make a folder and its missing parents.
    virtual bool createFolder(const IURI* uri, bool failIfExists) = 0;
    virtual void ensureFolderExists(const IURI* uri, bool failIfExists) = 0;

    /// Pumps the calling thread's messages until a stop is requested, which WM_QUIT does too.
    virtual void run() = 0;

    /// The two single steps of that loop. The second does not wait, and tells whether there was a message.
    virtual void waitAndDispatchMessage() = 0;
    virtual bool dispatchPendingMessage() = 0;

    /// Keeps the action until the next tick, which executes it after the workers.
    virtual void postAction(IAction* action) = 0;

    /// Ends `run` on the system's thread, now and for good.
    virtual void requestStop() = 0;
    virtual bool isStopRequested() const = 0;

    /// A number to which the system gives no meaning; 0 at first.
    virtual void setUserValue(int value) = 0;
    virtual int getUserValue() const = 0;

    /// As in `IPathes`.
    virtual String toNativePath(const IURI* uri, bool otherAsText) const = 0;
    virtual P<IURI> fromNativePath(const String& path) const = 0;
    virtual bool isRelativePath(const String& path) const = 0;

    virtual bool hasTouchInput() const = 0;

    /// Without its window the system has no ticks, and `requestStop` wakes nobody. For the system's thread only.
    virtual void setMessageWindowEnabled(bool enabled) = 0;

    /// The first keeps no reference: its listener must be removed before it dies.
    virtual void addWorkLoopListener(IWorkLoopListener* listener) = 0;
    virtual void addOwnedWorkLoopListener(IWorkLoopListener* listener) = 0;
    virtual bool removeWorkLoopListener(IWorkLoopListener* listener) = 0;

    /// An `IDisplayInformation` for each display that is part of the desktop.
    virtual P<IArray> getDisplays() const = 0;

    /// An `INetworkAdapterInformation` for each Ethernet and wireless adapter.
    virtual P<IEnum> getNetworkAdapters() const = 0;

    /// All three are 0 for a file that cannot be opened.
    virtual P<IFileTimes> getFileTimes(const IURI* uri) const = 0;

    /// Replace each character that no file name may hold, by its percent form if `replacement` is the null string, and
    /// trim blanks. A path keeps its slashes.
    virtual String cleanFileName(const String& name, const String& replacement) const = 0;
    virtual String cleanPathName(const String& path, const String& replacement, bool keepDriveColon) const = 0;

    /// Resets the idle timers that the `kKeep...` bits name. With `kKeepAwakeContinuously` that holds until the calling
    /// thread asks again with this bit.
    virtual bool setKeepAwake(int flags) = 0;

    /// The place in `toFolder` that `uri` has in `fromFolder`; null when it lies outside.
    virtual P<IURI> getFileURIInFolder(const IURI* uri, const IURI* fromFolder, const IURI* toFolder) const = 0;

    /// Asks Windows only once.
    virtual bool isProcessDPIAware() const = 0;

    /// 0 unaware, 1 aware of the system's DPI, 2 of each monitor's. It is 1 where Windows does not tell them apart.
    virtual int getProcessDPIAwareness() const = 0;
};

template <>
P<ISystem>* createGlobalObject<ISystem>(P<ISystem>* empty);

/// `toNativePath` and `fromNativePath` of the singleton.
String getSystemPathFromURI(const IURI* uri, bool otherAsText);
P<IURI> getSystemURIFromPath(const String& path);

} // namespace vimo
