#include "data/valuestores/StoreFile.h"

#include "core/errors/Win32Errors.h"
#include "core/win32/CFileReplacement.h"
#include "core/win32/FinalPath.h"
#include "core/win32/Handles.h"
#include "core/win32/Links.h"
#include "core/win32/NativePath.h"
#include "data/streams/IStreamManager.h"
#include "data/uri/CPathes.h"
#include "data/uri/IPathes.h"
#include "strings/WideText.h"

#include <optional>

namespace vimo {

namespace {

using namespace win32;

void writeThroughStream(const IURI* uri, std::string_view bytes) {
    const P<IOutStream> stream = openOutStream(uri, ShareMode::None, OpenMode::CreateAlways, /*deleteOnClose=*/false);
    stream->write(bytes.data(), static_cast<int>(bytes.size()));
    stream->flush();
    stream->close();
}

/// The file that a store's path leads to, behind any links, and whether it is a device.
struct StoreTarget {
    std::wstring path;
    bool isDevice = false;
};

StoreTarget findTarget(const std::wstring& path, const IURI* uri) {
    // No access is asked for, so that no other program's way of sharing the file stands in the way.
    const FileHandle file(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file) {
        // A link that leads nowhere is no file that could be replaced.
        const DWORD error = GetLastError();
        if (isLink(path))
            throwWin32Error(error, {}, uri);
        return {path};
    }

    // A device cannot be replaced, and must not be: a file in its place would take its name from everyone.
    StoreTarget target{path, GetFileType(file.get()) != FILE_TYPE_DISK};

    // Replacing the link itself would cut it off from the file that it stands for.
    if (!target.isDevice) {
        const std::optional<std::wstring> finalPath = queryFinalPath(file.get());
        if (finalPath)
            target.path = *finalPath;
        else if (const DWORD error = GetLastError(); isLink(path))
            throwWin32Error(error, {}, uri);
    }
    return target;
}

void writeDevice(const std::wstring& path, std::string_view bytes) {
    const FileHandle device(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    DWORD done = 0;
    if (!device || !WriteFile(device.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) ||
        !FlushFileBuffers(device.get()))
        failToWrite(path, GetLastError());
    // A device takes less than it was given only when there is no more room.
    if (done != bytes.size())
        failToWrite(path, ERROR_DISK_FULL);
}

} // namespace

void writeStoreFile(const IURI* uri, std::string_view bytes) {
    if (!isFileURI(uri))
        return writeThroughStream(uri, bytes);

    const StoreTarget target = findTarget(toLiteralPath(WideText(getPathFromURI(uri, false)).view()), uri);
    if (target.isDevice)
        return writeDevice(target.path, bytes);

    // The old file stays as it is until the new one is complete on the disk and renamed over it.
    CFileReplacement replacement(target.path, /*overwrite*/ true);
    replacement.write(bytes);
    replacement.commit();
}

} // namespace vimo
