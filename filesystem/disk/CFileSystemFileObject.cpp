#include "filesystem/disk/CFileSystemFileObject.h"

#include "core/errors/Win32Errors.h"
#include "core/win32/Handles.h"
#include "core/win32/NativePath.h"
#include "filesystem/types/IFileTypesManager.h"
#include "strings/WideText.h"

#include <iterator>

namespace vimo::win32 {

CFileSystemFileObject::CFileSystemFileObject(const IURI* uri) : m_uri(uri->clone()) {
    const std::wstring path = withoutFinalSeparator(getNativePath(uri));
    if (isDriveRoot(path)) {
        readDrive(path.substr(0, 2));
        return;
    }
    const auto entry = findItem(path);
    if (!entry)
        throwLastError(nullptr, uri);
    setEntry(*entry);
    m_name = TDiskFileObject::getName();
}

// A root is in no folder, so its entry is put together from what the volume tells.
void CFileSystemFileObject::readDrive(const std::wstring& drive) {
    const std::wstring root = withFinalSeparator(drive);
    WIN32_FIND_DATAW entry{};
    entry.dwFileAttributes = GetFileAttributesW(root.c_str());
    if (entry.dwFileAttributes == INVALID_FILE_ATTRIBUTES)
        throwLastError(nullptr, m_uri.get());

    const FileHandle device(CreateFileW((LR"(\\.\)" + drive).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, 0, nullptr));
    if (device) {
        if (LARGE_INTEGER size; GetFileSizeEx(device.get(), &size)) {
            entry.nFileSizeHigh = size.HighPart;
            entry.nFileSizeLow = size.LowPart;
        }
        GetFileTime(device.get(), &entry.ftCreationTime, &entry.ftLastAccessTime, &entry.ftLastWriteTime);
    }
    setEntry(entry);

    wchar_t label[MAX_PATH + 1] = {};
    const bool hasLabel =
        GetVolumeInformationW(root.c_str(), label, std::size(label), nullptr, nullptr, nullptr, nullptr, 0) && label[0];
    m_name = fromWide(hasLabel ? label + (L" (" + drive + L')') : drive);
}

String CFileSystemFileObject::getTypeDescription() const {
    const P<IFileType> type = getGlobalObject<IFileTypesManager>()->getFileType(m_uri->getExtension());
    return type ? type->getDescription() : String::empty();
}

} // namespace vimo::win32
