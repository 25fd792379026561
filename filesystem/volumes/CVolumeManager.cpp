#include "filesystem/volumes/CVolumeManager.h"

#include "core/errors/CException.h"
#include "core/errors/ErrorTexts.h"
#include "core/errors/Win32Errors.h"
#include "core/win32/CLibrary.h"
#include "core/win32/SizedQuery.h"
#include "data/IArray.h"
#include "strings/Hex.h"
#include "strings/WideText.h"

#include <winioctl.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace vimo::win32 {

namespace {

constexpr const wchar_t* kKernel = L"kernel32.dll";
constexpr int kDescriptorSize = 10000;

/// Zero when there is none.
wchar_t getDriveLetter(const String& drive) {
    const WideText text(drive.trim(' '));
    return text.c_str()[text.view().starts_with(L'/') ? 1 : 0];
}

/// The texts of a list in which each ends with a zero, and an empty one ends the list.
P<IConstEnum> enumerateTexts(const std::wstring& list) {
    const P<IArray> texts = makeArray();
    for (std::size_t start = 0; start < list.size() && list[start] != L'\0';) {
        const std::wstring_view text(list.c_str() + start);
        texts->add(fromWide(text).get());
        start += text.size() + 1;
    }
    return texts->getConstEnum();
}

[[noreturn]] void throwStorageError(wchar_t letter, const String& reason) {
    const String text = localizeAndFill(L"vimo.CVolumeManager.GetStoragePropertiesFailed",
                                        L"Error getting the storage properties for drive letter '%DRIVE%' (%MSG%).",
                                        L"%DRIVE%", fromWide({&letter, letter ? 1u : 0u}));
    throw CError(fillPlaceholder(text, L"%MSG%", reason));
}

/// A device's descriptor, and the bytes in which its texts lie.
struct Descriptor {
    Descriptor(const CVolumeManager& volumes, const String& drive) {
        volumes.getStorageDeviceDescriptor(drive, bytes.data(), kDescriptorSize);
        std::memcpy(&fields, bytes.data(), sizeof(fields));
    }

    std::string bytes = std::string(kDescriptorSize, '\0');
    STORAGE_DEVICE_DESCRIPTOR fields{};
};

/// Nothing unless all of the text decodes to printable ASCII.
std::optional<std::wstring> decodeSwappedPairs(std::wstring_view text) {
    constexpr std::size_t kGroupSize = 4;
    if (text.size() % kGroupSize != 0)
        return std::nullopt;
    std::wstring decoded;
    for (std::size_t group = 0; group < text.size(); group += kGroupSize) {
        for (const std::size_t pair : {group + 2, group}) {
            const auto code = parseHexByte(text[pair], text[pair + 1]);
            if (!code || *code < ' ' || *code > '~')
                return std::nullopt;
            decoded += *code;
        }
    }
    return decoded;
}

} // namespace

CVolumeManager::CVolumeManager()
    : m_getDiskFreeSpaceEx(findFunction<decltype(GetDiskFreeSpaceExW)>(kKernel, "GetDiskFreeSpaceExW")),
      m_getVolumeName(
          findFunction<decltype(GetVolumeNameForVolumeMountPointW)>(kKernel, "GetVolumeNameForVolumeMountPointW")),
      m_getVolumePathName(findFunction<decltype(GetVolumePathNameW)>(kKernel, "GetVolumePathNameW")),
      m_findFirstVolume(findFunction<decltype(FindFirstVolumeW)>(kKernel, "FindFirstVolumeW")),
      m_findNextVolume(findFunction<decltype(FindNextVolumeW)>(kKernel, "FindNextVolumeW")),
      m_findVolumeClose(findFunction<decltype(FindVolumeClose)>(kKernel, "FindVolumeClose")),
      m_getVolumePathNames(
          findFunction<decltype(GetVolumePathNamesForVolumeNameW)>(kKernel, "GetVolumePathNamesForVolumeNameW")) {}

String CVolumeManager::normalizeRootPath(const String& path) {
    std::wstring root(WideText(path).view());
    if (root.ends_with(L'/') || root.ends_with(L'\\'))
        root.pop_back();
    return fromWide(root + L'\\');
}

P<IConstEnum> CVolumeManager::getLogicalDrives() const {
    const auto roots = queryText([](wchar_t* data, DWORD size) { return GetLogicalDriveStringsW(size, data); });
    if (!roots)
        throwLastError();
    return enumerateTexts(*roots);
}

int CVolumeManager::getDriveType(const String& drive) const {
    const wchar_t root[] = {getDriveLetter(drive), L':', L'\\', L'\0'};
    return static_cast<int>(GetDriveTypeW(root));
}

void CVolumeManager::getDiskFreeSpace(const String& root, std::int64_t* forCaller, std::int64_t* totalFree) const {
    const WideText path(normalizeRootPath(root));
    ULARGE_INTEGER available{};
    ULARGE_INTEGER unused{};
    if (m_getDiskFreeSpaceEx) {
        if (!m_getDiskFreeSpaceEx(path.c_str(), &available, nullptr, &unused))
            throwLastError();
    } else {
        DWORD sectorsPerCluster = 0;
        DWORD bytesPerSector = 0;
        DWORD freeClusters = 0;
        DWORD clusters = 0;
        if (!GetDiskFreeSpaceW(path.c_str(), &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters))
            throwLastError();
        available.QuadPart = unused.QuadPart = std::uint64_t{sectorsPerCluster} * bytesPerSector * freeClusters;
    }
    if (forCaller)
        *forCaller = static_cast<std::int64_t>(available.QuadPart);
    if (totalFree)
        *totalFree = static_cast<std::int64_t>(unused.QuadPart);
}

String CVolumeManager::getVolumePathName(const String& path) const {
    const WideText text(path);
    std::wstring root(std::max<std::size_t>(MAX_PATH, 2 * text.view().size()) + 2, L'\0');
    if (!m_getVolumePathName || !m_getVolumePathName(text.c_str(), root.data(), static_cast<DWORD>(root.size())))
        return String::empty();
    return String::copyOf(root.c_str());
}

String CVolumeManager::getVolumeLabel(const String& root) const {
    const WideText path(root);
    wchar_t label[MAX_PATH + 1] = {};
    if (!GetVolumeInformationW(path.c_str(), label, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr, 0))
        throwLastError();
    return String::copyOf(label);
}

P<IConstEnum> CVolumeManager::getVolumeNames() const {
    if (!m_findFirstVolume || !m_findNextVolume || !m_findVolumeClose)
        return nullptr;
    const P<IArray> names = makeArray();
    wchar_t name[MAX_PATH] = {};
    if (const HANDLE search = m_findFirstVolume(name, MAX_PATH); search != INVALID_HANDLE_VALUE) {
        const std::unique_ptr<void, decltype(FindVolumeClose)*> owner(search, m_findVolumeClose);
        do {
            names->add(String::copyOf(name).get());
        } while (m_findNextVolume(search, name, MAX_PATH));
    }
    return names->getConstEnum();
}

P<IConstEnum> CVolumeManager::getVolumePathNames(const String& volumeName) const {
    if (!m_getVolumePathNames)
        return nullptr;
    const WideText name(volumeName);
    std::wstring paths(MAX_PATH, L'\0');
    const DWORD error = queryBuffer(paths, [&](wchar_t* data, DWORD& count) {
        return errorOf(m_getVolumePathNames(name.c_str(), data, count, &count));
    });
    if (error != ERROR_SUCCESS)
        throwWin32Error(error);
    return enumerateTexts(paths);
}

String CVolumeManager::getVolumeNameForMountPoint(const String& mountPoint) const {
    String result;
    DWORD error = ERROR_PROC_NOT_FOUND;
    if (m_getVolumeName) {
        const WideText path(normalizeRootPath(mountPoint));
        wchar_t name[MAX_PATH] = {};
        error = errorOf(m_getVolumeName(path.c_str(), name, MAX_PATH));
        if (error == ERROR_SUCCESS)
            result = String::copyOf(name);
    }
    SetLastError(error);
    return result;
}

void CVolumeManager::getStorageDeviceDescriptor(const String& drive, void* buffer, int size) const {
    const wchar_t letter = getDriveLetter(drive);
    if (letter < L'A' || letter > L'Z')
        throwStorageError(letter, L"Invalid drive letter");

    const std::wstring path = std::wstring(LR"(\\.\)") + letter + L':';
    const FileHandle device(
        CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
    STORAGE_PROPERTY_QUERY query{};
    query.PropertyId = StorageDeviceProperty;
    query.QueryType = PropertyStandardQuery;
    const auto capacity = static_cast<DWORD>(std::max(size, 0));
    std::memset(buffer, 0, capacity);
    DWORD written = 0;
    if (!device || !DeviceIoControl(device.get(), IOCTL_STORAGE_QUERY_PROPERTY, &query, sizeof(query), buffer, capacity,
                                    &written, nullptr))
        throwStorageError(letter, getWin32ErrorDescription(GetLastError()));
}

String CVolumeManager::getSerialNumber(const String& drive) const {
    const Descriptor descriptor(*this, drive);
    const DWORD offset = descriptor.fields.SerialNumberOffset;
    if (offset == 0 || offset >= descriptor.bytes.size())
        return String::empty();

    // The string's own terminator ends a text that the device left open.
    const char* text = descriptor.bytes.c_str() + offset;
    while (*text != '\0' && static_cast<unsigned char>(*text) <= ' ')
        ++text;
    return decodeHexSerialNumber(makeLatin1String(text).trim(' '));
}

String CVolumeManager::decodeHexSerialNumber(const String& text) {
    const auto decoded = decodeSwappedPairs(WideText(text).view());
    return (decoded ? fromWide(*decoded) : text).trim(' ');
}

bool CVolumeManager::isRemovable(const String& drive) const {
    constexpr STORAGE_BUS_TYPE kPluggableBuses[] = {BusType1394, BusTypeFibre, BusTypeUsb, BusTypeSd, BusTypeMmc};
    const Descriptor descriptor(*this, drive);
    return descriptor.fields.RemovableMedia || std::ranges::count(kPluggableBuses, descriptor.fields.BusType) != 0 ||
           getDriveType(drive) == DRIVE_REMOVABLE;
}

} // namespace vimo::win32
