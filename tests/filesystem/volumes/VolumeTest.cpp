#include "core/errors/URIErrors.h"
#include "core/errors/Win32Errors.h"
#include "data/uri/CURI.h"
#include "filesystem/shell/ShellURIs.h"
#include "filesystem/volumes/CDeviceManager.h"
#include "filesystem/volumes/CFileSystemVolume.h"
#include "tests/support/FakeExports.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/TestNames.h"

#include <gmock/gmock.h>
#include <shlobj.h>
#include <winioctl.h>

#include <array>
#include <cstring>

namespace vimo::test {
namespace {

using namespace std::literals;
using namespace win32;
using testing::ElementsAre;

constexpr const wchar_t* kRoot = LR"(C:\)";

Names mountPointsOf(const String& id) {
    Names uris;
    for (const P<IConstEnum> points = CFileSystemVolume(id).getMountPoints(); points->hasMore();)
        uris.push_back(textOf(points->next()));
    return uris;
}

/// Answers as the functions do that tell the size they need.
BOOL answer(std::wstring_view text, void* buffer, DWORD capacity, DWORD* size, DWORD unit, DWORD tooSmall) {
    *size = static_cast<DWORD>(text.size()) * unit;
    if (capacity < *size) {
        SetLastError(tooSmall);
        return FALSE;
    }
    text.copy(static_cast<wchar_t*>(buffer), text.size());
    return TRUE;
}

TEST(Volume, IsFoundAgainByItsId) {
    const CVolumeManager volumes;
    const String name = volumes.getVolumeNameForMountPoint(L"C:");
    EXPECT_THAT(utf8(name), testing::StartsWith(R"(\\?\Volume{)"));
    EXPECT_THAT(namesOf(volumes.getVolumeNames()), testing::Contains(utf8(name)));
    EXPECT_EQ(volumes.getVolumePathName(LR"(C:\windows\notepad.exe)"), kRoot);

    for (const String& id : {String(kRoot), String(L"osfs:C:"), String(L"osfs:C:/"), L"osfs:" + name})
        EXPECT_EQ(CFileSystemVolume(id).getId(), L"osfs:" + name);
    EXPECT_THAT(mountPointsOf(kRoot), ElementsAre("file:///C:/"));
}

TEST(Volume, TellsItsLabelAndSpace) {
    wchar_t label[MAX_PATH] = {};
    ULARGE_INTEGER total{};
    ASSERT_TRUE(GetVolumeInformationW(kRoot, label, MAX_PATH, nullptr, nullptr, nullptr, nullptr, 0));
    ASSERT_TRUE(GetDiskFreeSpaceExW(kRoot, nullptr, &total, nullptr));
    const CFileSystemVolume volume(kRoot);
    EXPECT_EQ(volume.getLabel(), label);
    for (const std::int64_t space : {volume.getFreeSpace(), volume.getFreeSpaceForCaller()})
        EXPECT_THAT(space, testing::AllOf(testing::Gt(0), testing::Le(static_cast<std::int64_t>(total.QuadPart))));

    const CFileSystemVolume missing(LR"(Q:\)");
    EXPECT_THROW(missing.getLabel(), CError);
    EXPECT_THROW(missing.getFreeSpace(), CFileNotFoundError);
}

BOOL WINAPI spaceWithQuota(LPCWSTR, PULARGE_INTEGER forCaller, PULARGE_INTEGER, PULARGE_INTEGER unused) {
    forCaller->QuadPart = 10;
    unused->QuadPart = 20;
    return TRUE;
}

BOOL WINAPI pathNotFound(LPCWSTR, LPWSTR, DWORD) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
}

TEST(Volume, WithoutANameGoesByItsRootIfThatExists) {
    const FakeExports exports(
        {{"GetVolumeNameForVolumeMountPointW", &pathNotFound}, {"GetDiskFreeSpaceExW", &spaceWithQuota}});
    const CFileSystemVolume volume(kRoot);
    EXPECT_EQ(volume.getId(), LR"(osfs:C:\)");
    EXPECT_EQ(volume.getFreeSpaceForCaller(), 10);
    EXPECT_EQ(volume.getFreeSpace(), 20);
    EXPECT_THROW(CFileSystemVolume(LR"(Q:\)").getId(), CFileNotFoundError);
}

TEST(Volume, DoesWithoutTheFunctionsThatOldSystemsLack) {
    const FakeExports exports({{"GetVolumeNameForVolumeMountPointW", nullptr},
                               {"GetVolumePathNameW", nullptr},
                               {"GetVolumePathNamesForVolumeNameW", nullptr},
                               {"FindVolumeClose", nullptr},
                               {"GetDiskFreeSpaceExW", nullptr}});
    const ImportPatch<GetDiskFreeSpaceW> clusters([](LPCWSTR, DWORD* sectors, DWORD* bytes, DWORD* unused, DWORD*) {
        *sectors = 8;
        *bytes = 512;
        *unused = 1 << 30;
        return TRUE;
    });
    const CVolumeManager volumes;
    EXPECT_FALSE(volumes.hasVolumeNameSupport());
    EXPECT_FALSE(volumes.getVolumeNames());
    EXPECT_FALSE(volumes.getVolumePathNames(L"name"));
    EXPECT_EQ(volumes.getVolumePathName(kRoot), L"");

    const CFileSystemVolume volume(kRoot);
    EXPECT_EQ(volume.getId(), LR"(osfs:C:\)");
    EXPECT_EQ(volume.getFreeSpace(), std::int64_t{1} << 42);
    EXPECT_TRUE(volume.getDiskDriveLocation()->isNull());
    EXPECT_THAT(mountPointsOf(kRoot), ElementsAre("file:///C:/"));
}

BOOL WINAPI twoMountPoints(LPCWSTR, LPWCH buffer, DWORD capacity, PDWORD size) {
    return answer(L"E:\\\0C:\\"s + std::wstring(300, L'm') + L"\\\0\0"s, buffer, capacity, size, 1, ERROR_MORE_DATA);
}

TEST(Volume, ListsAllOfItsMountPoints) {
    {
        const FakeExports exports({{"GetVolumePathNamesForVolumeNameW", &twoMountPoints}});
        EXPECT_THAT(mountPointsOf(kRoot), ElementsAre("file:///E:/", "file:///C:/" + std::string(300, 'm') + "/"));
    }
    const FakeExports exports({{"GetVolumePathNamesForVolumeNameW", nullptr}});
    EXPECT_THAT(mountPointsOf(L"osfs:c:"), ElementsAre("file:///C:/"));
}

using VolumeKind = ShellFixture;

TEST_F(VolumeKind, IsThatOfTheDriveOfTheURI) {
    const ImportPatch<GetDriveTypeW> drives([](std::wstring_view root) {
        return root == LR"(D:\)" ? DRIVE_CDROM : root == LR"(N:\)" ? DRIVE_REMOTE : DRIVE_FIXED;
    });
    const struct {
        std::string uri;
        int type;
        bool remote;
    } cases[] = {{"file:///d:/a/b", DRIVE_CDROM, false},
                 {"file:///N:/" + std::string(300, 'n'), DRIVE_REMOTE, true},
                 {"shellid:/", DRIVE_FIXED, false},
                 {"file://server/share/x", DRIVE_UNKNOWN, true},
                 {"file:///", DRIVE_UNKNOWN, false},
                 {"other:/D:/", DRIVE_UNKNOWN, false},
                 {textOf(getSpecialFolderURI(CSIDL_DRIVES)), DRIVE_UNKNOWN, false}};
    const CFileSystemVolume volume(kRoot);
    for (const auto& [text, type, remote] : cases) {
        const CURI uri(fromUTF8(text));
        EXPECT_EQ(volume.getDriveType(&uri), type) << text;
        EXPECT_EQ(volume.isCD(&uri), type == DRIVE_CDROM) << text;
        EXPECT_EQ(volume.isRemote(&uri), remote) << text;
    }
    EXPECT_TRUE(CVolumeManager().isCD(L" /D:/x "));
    EXPECT_EQ(volume.getSerialNumber(make<CURI>(L"file://server/share/").get()), L"");
    EXPECT_THROW(volume.getSerialNumber(make<CURI>(L"other:/").get()), CURITypeNotSupportedError);
}

TEST(StorageDevice, IsAskedForItsDescriptor) {
    const CVolumeManager volumes;
    STORAGE_DEVICE_DESCRIPTOR descriptor[10];
    const auto ask = [&](const wchar_t* drive) {
        volumes.getStorageDeviceDescriptor(drive, descriptor, sizeof(descriptor));
    };
    ask(L"C:");
    EXPECT_EQ(descriptor->Version, sizeof(STORAGE_DEVICE_DESCRIPTOR));
    EXPECT_EQ(messageOf<CError>([&] { ask(L"c:"); }),
              "Error getting the storage properties for drive letter 'c' (Invalid drive letter).");
    EXPECT_EQ(messageOf<CError>([&] { ask(L"Q:"); }), "Error getting the storage properties for drive letter 'Q' (" +
                                                          utf8(getWin32ErrorDescription(ERROR_FILE_NOT_FOUND)) + ").");
}

/// Drive C, whose device says what the test wants; the rest of its answer is filled with "x".
class DescribedDevice : public testing::Test {
protected:
    STORAGE_DEVICE_DESCRIPTOR descriptor{};
    std::string serial;
    const ImportPatch<DeviceIoControl> device{[this](HANDLE, DWORD, void*, DWORD, void* out, DWORD size, auto...) {
        std::memset(out, 'x', size);
        std::memcpy(out, &descriptor, sizeof(descriptor));
        std::strcpy(static_cast<char*>(out) + 100, serial.c_str());
        return TRUE;
    }};

    const CFileSystemVolume volume{kRoot};
    const CURI file{L"file:///c:/a"};
};

TEST_F(DescribedDevice, HasASerialNumberOnlyInsideItsAnswer) {
    const struct {
        DWORD offset;
        const char* text;
        const char* expected;
    } cases[] = {{100, " \x01 WD-\xE9 ", "WD-é"},
                 {100, " 3231204b ", "12K"},
                 {100, "333", "333"},
                 {100, "3119", "3119"},
                 {100, "317F", "317F"},
                 {100, "31g1", "31g1"},
                 {100, "  ", ""},
                 {0, "1", ""},
                 {9997, "", "xxx"},
                 {10000, "1", ""},
                 {MAXDWORD, "1", ""}};
    for (const auto& [offset, text, expected] : cases) {
        descriptor.SerialNumberOffset = offset;
        serial = text;
        EXPECT_EQ(utf8(volume.getSerialNumber(&file)), expected) << offset;
    }
}

TEST_F(DescribedDevice, IsRemovableByItsBusItsMediaOrItsType) {
    for (int bus = 0; bus < 16; ++bus) {
        descriptor.BusType = static_cast<STORAGE_BUS_TYPE>(bus);
        EXPECT_EQ(volume.isRemovable(&file), bus == 4 || bus == 6 || bus == 7 || bus == 12 || bus == 13) << bus;
    }
    descriptor.RemovableMedia = TRUE;
    EXPECT_TRUE(volume.isRemovable(&file));

    descriptor.RemovableMedia = FALSE;
    const ImportPatch<GetDriveTypeW> floppy([](LPCWSTR) { return DRIVE_REMOVABLE; });
    EXPECT_TRUE(volume.isRemovable(&file));
}

/// A device tree, which Wine lacks. The volumes Z: and C: are the devices 0 and 10, and the parent of each device is
/// the next one.
struct DeviceTree {
    static inline std::map<std::pair<DWORD, DWORD>, std::wstring> properties;

    static BOOL WINAPI enumerate(HDEVINFO, PSP_DEVINFO_DATA, const GUID*, DWORD index, PSP_DEVICE_INTERFACE_DATA out) {
        out->Reserved = index;
        return out->cbSize == sizeof(*out) && index < 2;
    }

    static BOOL WINAPI describe(HDEVINFO, PSP_DEVICE_INTERFACE_DATA volume, PSP_DEVICE_INTERFACE_DETAIL_DATA_W detail,
                                DWORD capacity, PDWORD size, PSP_DEVINFO_DATA device) {
        device->DevInst = static_cast<DWORD>(10 * volume->Reserved);
        return detail->cbSize == sizeof(*detail) && device->cbSize == sizeof(*device) &&
               answer(volume->Reserved ? L"..C:\0"sv : L"..Z:\0"sv, detail, capacity, size, 2,
                      ERROR_INSUFFICIENT_BUFFER);
    }

    static CONFIGRET WINAPI getParent(PDEVINST parent, DEVINST child, ULONG) {
        *parent = child + 1;
        return CR_SUCCESS;
    }

    static CONFIGRET WINAPI getIdSize(PULONG length, DEVINST device, ULONG) {
        *length = static_cast<ULONG>(std::to_wstring(device).size());
        return CR_SUCCESS;
    }

    static CONFIGRET WINAPI getId(DEVINST device, PWCHAR id, ULONG capacity, ULONG) {
        return wcscpy_s(id, capacity, std::to_wstring(device).c_str()) == 0 ? CR_SUCCESS : CR_BUFFER_SMALL;
    }

    static BOOL WINAPI open(HDEVINFO, PCWSTR id, HWND, DWORD, PSP_DEVINFO_DATA device) {
        device->DevInst = std::stoul(id);
        return device->cbSize == sizeof(*device);
    }

    static BOOL WINAPI getProperty(HDEVINFO, PSP_DEVINFO_DATA device, DWORD property, PDWORD type, PBYTE buffer,
                                   DWORD capacity, PDWORD size) {
        *type = REG_SZ;
        return answer(properties[{device->DevInst, property}] + L'\0', buffer, capacity, size, 2,
                      ERROR_INSUFFICIENT_BUFFER);
    }
};

TEST(Volume, FindsWhereItsDiskIsAttached) {
    const CFileSystemVolume volume(kRoot);
    EXPECT_TRUE(volume.getDiskDriveLocation()->isNull());

    const FakeExports exports({{"SetupDiEnumDeviceInterfaces", &DeviceTree::enumerate},
                               {"SetupDiGetDeviceInterfaceDetailW", &DeviceTree::describe},
                               {"SetupDiOpenDeviceInfoW", &DeviceTree::open},
                               {"SetupDiGetDeviceRegistryPropertyW", &DeviceTree::getProperty},
                               {"CM_Get_Parent", &DeviceTree::getParent},
                               {"CM_Get_Device_ID_Size", &DeviceTree::getIdSize},
                               {"CM_Get_Device_IDW", &DeviceTree::getId}});
    const std::array<const wchar_t*, 3> cases[] = {
        {L"diskdrive", L"Port", L"Port"}, {L"DiskDrive", L"USB", L""}, {L"CDROM", L"Port", L""}};
    for (const auto& [parentClass, location, expected] : cases) {
        DeviceTree::properties = {{{11, SPDRP_CLASS}, parentClass}, {{12, SPDRP_LOCATION_INFORMATION}, location}};
        EXPECT_EQ(volume.getDiskDriveLocation(), expected);
    }
}

} // namespace
} // namespace vimo::test
