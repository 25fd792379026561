#pragma once

#include "core/threading/CMutex.h"
#include "filesystem/IFileSystem.h"
#include "system/CSystemBase.h"

#include <vector>

namespace vimo::win32 {

/// The system object of Windows: `CSystemBase` with the files, the special folders and the shell. It answers "file"
/// URIs itself, through a Windows file system of its own, and hands every other URI to the file-system manager.
class CSystem final : public CSystemBase {
public:
    CSystem() = default;

    /// Temporary files stay.
    ~CSystem() override = default;

    // Files: CSystem.Files.cpp and CSystem.FileNames.cpp.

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

    // Special folders and the shell: CSystem.ShellFolders.cpp and CSystem.Shell.cpp.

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
    /// The Windows file system that serves "file" URIs for this object alone.
    static P<IFileSystem> makeFileSystem();

    /// The private file system for a "file" URI, the manager for any other.
    IFileSystem& fileSystemOf(const IURI* uri) const;

    const P<IFileSystem> m_fileSystem = makeFileSystem();

    CMutex m_temporaryItemsLock;
    std::vector<P<IURI>> m_temporaryItems;
};

} // namespace vimo::win32
