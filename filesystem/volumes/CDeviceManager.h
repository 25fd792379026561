#pragma once

#include "core/object/CObject.h"
#include "core/win32/CLibrary.h"
#include "strings/String.h"

#include <cfgmgr32.h>
#include <setupapi.h>

namespace vimo::win32 {

/// The devices that are present and offer one class of interface. On a system that lacks any of the functions for it,
/// and whenever one fails, the answers are false and empty texts. One thread at a time.
class CDeviceManager final : public CObject {
public:
    /// The class of the interface that each volume offers.
    static constexpr GUID kVolumeInterface = {
        0x53F5630D, 0xB6BF, 0x11D0, {0x94, 0xF2, 0x00, 0xA0, 0xC9, 0x1E, 0xFB, 0x8B}};

    explicit CDeviceManager(const GUID& interfaceClass);
    ~CDeviceManager() override;

    /// The device of the volume with that GUID name.
    bool findVolumeInterface(SP_DEVINFO_DATA* device, const String& volumeName) const;

    /// The path by which an interface is opened, and its device.
    bool getInterfacePath(String& path, SP_DEVINFO_DATA* device, SP_DEVICE_INTERFACE_DATA* deviceInterface) const;

    bool getParentDevice(SP_DEVINFO_DATA* parent, const SP_DEVINFO_DATA* child) const;

    /// `property` is an SPDRP value. One that is not a plain text is empty.
    String getDeviceRegistryProperty(const SP_DEVINFO_DATA* device, DWORD property) const;

private:
    bool isInert() const noexcept { return m_devices == INVALID_HANDLE_VALUE; }

    const CLibrary m_setupLibrary{L"setupapi.dll"};
    const CLibrary m_configurationLibrary{L"cfgmgr32.dll"};

    decltype(SetupDiDestroyDeviceInfoList)* m_destroyList = nullptr;
    decltype(SetupDiEnumDeviceInterfaces)* m_enumInterfaces = nullptr;
    decltype(SetupDiGetDeviceInterfaceDetailW)* m_getInterfaceDetail = nullptr;
    decltype(SetupDiOpenDeviceInfoW)* m_openDevice = nullptr;
    decltype(SetupDiGetDeviceRegistryPropertyW)* m_getProperty = nullptr;
    decltype(CM_Get_Parent)* m_getParent = nullptr;
    decltype(CM_Get_Device_ID_Size)* m_getIdSize = nullptr;
    decltype(CM_Get_Device_IDW)* m_getId = nullptr;

    HDEVINFO m_devices = INVALID_HANDLE_VALUE;
};

} // namespace vimo::win32
