#include "data/valuestores/StoreFile.h"

#include "core/errors/Win32Errors.h"
#include "core/win32/FinalPath.h"
#include "core/win32/Handles.h"
#include "core/win32/NativePath.h"
#include "data/streams/IStreamManager.h"
#include "data/uri/CPathes.h"
#include "data/uri/IPathes.h"
#include "strings/WideText.h"

#include <algorithm>
#include <array>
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

/// The file that a store's path leads to, behind any links, and what kind of file it is.
struct StoreTarget {
    std::wstring path;
    DWORD attributes = FILE_ATTRIBUTE_NORMAL;
    bool isDevice = false;
};

/// Whether the name itself is a link, whatever it leads to.
bool isLink(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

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

    StoreTarget target{path};
    BY_HANDLE_FILE_INFORMATION information;
    if (GetFileInformationByHandle(file.get(), &information))
        target.attributes = information.dwFileAttributes;
    // A device cannot be replaced, and must not be: a file in its place would take its name from everyone.
    target.isDevice = GetFileType(file.get()) != FILE_TYPE_DISK;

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

void writeAll(HANDLE file, std::string_view bytes, const IURI* uri) {
    DWORD done = 0;
    if (!WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr))
        throwLastError(nullptr, uri);
    // A file takes less than it was given only when there is no more room for it.
    if (done != bytes.size())
        throwWin32Error(ERROR_DISK_FULL, {}, uri);
    if (!FlushFileBuffers(file))
        throwLastError(nullptr, uri);
}

/// A new, empty file beside the target, and its name. Where the usual name is taken, as by what a write that was cut
/// off left behind, another one is: what is there is never opened nor deleted, since it may be a link that leads to
/// some other file. `attributes` are those of the file that is to be replaced, which a rename would otherwise drop.
std::pair<FileHandle, std::wstring> createReplacement(const std::wstring& target, DWORD attributes, const IURI* uri) {
    constexpr DWORD kKept =
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    constexpr std::array<DWORD, 4> kOtherName = {ERROR_FILE_EXISTS, ERROR_ALREADY_EXISTS, ERROR_ACCESS_DENIED,
                                                 ERROR_SHARING_VIOLATION};
    constexpr int kNames = 100;
    const DWORD kept = attributes & kKept;

    DWORD error = ERROR_SUCCESS;
    for (int number = 0; number < kNames; ++number) {
        std::wstring name = withLongPathPrefix(target + L".new" + (number ? std::to_wstring(number) : L""));
        FileHandle file(CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    kept ? kept : FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file)
            return {std::move(file), std::move(name)};
        error = GetLastError();
        if (std::find(kOtherName.begin(), kOtherName.end(), error) == kOtherName.end())
            break;
    }
    throwWin32Error(error, {}, uri);
}

void writeDevice(const std::wstring& path, std::string_view bytes, const IURI* uri) {
    const FileHandle device(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!device)
        throwLastError(nullptr, uri);
    writeAll(device.get(), bytes, uri);
}

} // namespace

void writeStoreFile(const IURI* uri, std::string_view bytes) {
    if (!isFileURI(uri))
        return writeThroughStream(uri, bytes);

    const StoreTarget target = findTarget(toLiteralPath(WideText(getPathFromURI(uri, false)).view()), uri);
    if (target.isDevice)
        return writeDevice(target.path, bytes, uri);

    // The old file stays as it is until the new one is complete on the disk, and then the rename either happens as a
    // whole or not at all. Where it cannot be done, the old file is kept and the error told.
    auto [file, replacement] = createReplacement(target.path, target.attributes, uri);
    try {
        writeAll(file.get(), bytes, uri);
        file.reset();
        if (!MoveFileExW(replacement.c_str(), target.path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            throwLastError(nullptr, uri);
    } catch (...) {
        file.reset();
        DeleteFileW(replacement.c_str());
        throw;
    }
}

} // namespace vimo
