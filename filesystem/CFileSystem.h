#pragma once

#include "filesystem/CVolumeListeners.h"
#include "system/CMessageWindow.h"

namespace vimo::win32 {

/// The file system of Windows: "file" URIs for the disks, "shellid" URIs for the shell's namespace, and volume ids that
/// start with "osfs:". It copies, deletes and creates on the disks only, and caches nothing.
class CFileSystem final : public CObject, public IFileSystem, public CMessageWindow::IMessageListener {
public:
    ~CFileSystem() override; // NOLINT(bugprone-exception-escape): lists that shrink allocate nothing

    bool supportsURI(const IURI* uri) const override;
    bool isVolumeId(const String& id) const override;
    P<IFileSystemVolume> getVolumeOfURI(const IURI* uri) const override;
    P<IFileSystemVolume> getVolume(const String& id) const override;
    P<IConstEnum> getVolumeIds(const String& scheme) const override;
    void addVolumeListener(IFileSystemVolumeListener* listener) override { addListener(listener, false); }
    void addOwnedVolumeListener(IFileSystemVolumeListener* listener) override { addListener(listener, true); }
    void removeVolumeListener(IFileSystemVolumeListener* listener) override;
    std::int64_t getAvailableSpace(const IURI* uri) const override;
    P<IConstEnum> getRootURIs() const override;
    P<IConstEnum> getPathFromRoot(const IURI* uri) const override;
    P<IFileObjectCursor> getFolderCursor(const IURI* folder, const String& filter) const override;
    P<IFileObjectCursor> getShellFolderCursor(const IURI* folder) const override;
    bool isShellURI(const IURI* uri) const override;
    P<IFileObject> getFileObject(const IURI* uri) const override;
    P<IURI> getIconURI() const override;
    P<IBase> getNullObject(const IBase*) const override { return nullptr; }
    P<IFileInformation> getFileInformation(const IURI* uri) const override;
    void copyFile(const IURI* source, const IURI* target, bool overwrite, ICopyProgress* progress) override;
    bool deleteFile(const IURI* uri, bool undoable) override;
    bool deleteFolder(const IURI* uri, bool undoable) override;
    bool deleteFolderRecursive(const IURI* uri, bool undoable) override;
    bool createFolder(const IURI* uri, bool failIfExists) override;

    /// Turns the device broadcasts about drive letters into volume events.
    void onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void addListener(IFileSystemVolumeListener* listener, bool owned);

    CVolumeListeners m_listeners;

    /// Guards the window, which is made for the first listener and muted while there is none.
    CMutex m_lock;
    P<CMessageWindow> m_window;

    /// Windows ends a copy when it finds this set.
    BOOL m_cancel = FALSE;
};

} // namespace vimo::win32
