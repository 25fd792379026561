#include "data/valuestores/StoreFile.h"

#include "core/errors/Win32Errors.h"
#include "core/win32/Handles.h"
#include "data/streams/IStreamManager.h"
#include "data/uri/IPathes.h"
#include "strings/WideText.h"

namespace vimo {

namespace {

void writeThroughStream(const IURI* uri, std::string_view bytes) {
    const P<IOutStream> stream = openOutStream(uri, ShareMode::None, OpenMode::CreateAlways, /*deleteOnClose=*/false);
    stream->write(bytes.data(), static_cast<int>(bytes.size()));
    stream->flush();
    stream->close();
}

/// Null when the file cannot be made, as in a folder that only lets the old file be changed, or where a file of that
/// name is there already. `attributes` are those of the file that it is to replace, which a rename would otherwise
/// drop.
win32::FileHandle createReplacement(const wchar_t* path, DWORD attributes) {
    constexpr DWORD kKept =
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    const DWORD kept = attributes & kKept;
    return win32::FileHandle(
        CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, kept ? kept : FILE_ATTRIBUTE_NORMAL, nullptr));
}

void writeAll(HANDLE file, std::string_view bytes) {
    DWORD done = 0;
    if (!WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr))
        win32::throwLastError();
    if (done != bytes.size())
        win32::throwWin32Error(ERROR_WRITE_FAULT);
    if (!FlushFileBuffers(file))
        win32::throwLastError();
}

/// False when the old file may not be replaced, as when it is read-only or another program holds it open. The rename
/// either happens as a whole or not at all.
bool replaceFile(const wchar_t* path, const wchar_t* replacement) {
    if (MoveFileExW(replacement, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    const DWORD error = GetLastError();
    if (error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION)
        return false;
    win32::throwWin32Error(error);
}

} // namespace

void writeStoreFile(const IURI* uri, std::string_view bytes) {
    if (!isFileURI(uri) || !getGlobalObject<IPathes>()->exists(uri))
        return writeThroughStream(uri, bytes);

    // A link stays one, and leads to the new content.
    const WideText path(getPathFromURI(uri, false));
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return writeThroughStream(uri, bytes);

    const std::wstring replacement = std::wstring(path.view()) + L".new";
    win32::FileHandle file = createReplacement(replacement.c_str(), attributes);
    if (!file)
        return writeThroughStream(uri, bytes);

    bool isReplaced = false;
    try {
        writeAll(file.get(), bytes);
        file.reset();
        isReplaced = replaceFile(path.c_str(), replacement.c_str());
    } catch (...) {
        file.reset();
        DeleteFileW(replacement.c_str());
        throw;
    }
    if (isReplaced)
        return;

    // Written in place, as well as it goes.
    DeleteFileW(replacement.c_str());
    writeThroughStream(uri, bytes);
}

} // namespace vimo
