#include "filesystem/volumes/CDeviceManager.h"

#include "core/win32/SizedQuery.h"
#include "filesystem/volumes/CVolumeManager.h"
#include "strings/WideText.h"

#include <cstddef>
#include <vector>

namespace vimo::win32 {

namespace {

template <class Function>
bool lookUp(const CLibrary& library, const char* name, Function*& function) noexcept {
    function = library.find<Function>(name);
    return function != nullptr;
}

/// An empty record that tells its size, as the set-up functions demand.
template <class Record>
Record makeRecord() noexcept {
    Record record{};
    record.cbSize = sizeof(record);
    return record;
}

/// The text from an offset up to its terminator or the end of the bytes.
String readText(const std::vector<BYTE>& bytes, std::size_t offset) {
    if (offset >= bytes.size())
        return String::empty();
    const std::wstring_view text(reinterpret_cast<const wchar_t*>(bytes.data() + offset),
                                 (bytes.size() - offset) / sizeof(wchar_t));
    return fromWide(text.substr(0, text.find(L'\0')));
}

} // namespace

CDeviceManager::CDeviceManager(const GUID& interfaceClass) {
    decltype(SetupDiGetClassDevsW)* getClassDevices = nullptr;
    if (lookUp(m_setupLibrary, "SetupDiGetClassDevsW", getClassDevices) &&
        lookUp(m_setupLibrary, "SetupDiDestroyDeviceInfoList", m_destroyList) &&
        lookUp(m_setupLibrary, "SetupDiEnumDeviceInterfaces", m_enumInterfaces) &&
        lookUp(m_setupLibrary, "SetupDiGetDeviceInterfaceDetailW", m_getInterfaceDetail) &&
        lookUp(m_setupLibrary, "SetupDiOpenDeviceInfoW", m_openDevice) &&
        lookUp(m_setupLibrary, "SetupDiGetDeviceRegistryPropertyW", m_getProperty) &&
        lookUp(m_configurationLibrary, "CM_Get_Parent", m_getParent) &&
        lookUp(m_configurationLibrary, "CM_Get_Device_ID_Size", m_getIdSize) &&
        lookUp(m_configurationLibrary, "CM_Get_Device_IDW", m_getId))
        m_devices = getClassDevices(&interfaceClass, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
}

CDeviceManager::~CDeviceManager() {
    if (!isInert())
        m_destroyList(m_devices);
}

bool CDeviceManager::findVolumeInterface(SP_DEVINFO_DATA* device, const String& volumeName) const {
    if (isInert())
        return false;
    const CVolumeManager volumes;
    auto deviceInterface = makeRecord<SP_DEVICE_INTERFACE_DATA>();
    for (DWORD index = 0; m_enumInterfaces(m_devices, nullptr, &kVolumeInterface, index, &deviceInterface); ++index) {
        String path;
        SP_DEVINFO_DATA candidate{};
        if (!getInterfacePath(path, &candidate, &deviceInterface) || path->isEmpty())
            continue;
        if (const String name = volumes.getVolumeNameForMountPoint(path); !name->isNull() && name == volumeName) {
            *device = candidate;
            return true;
        }
    }
    return false;
}

bool CDeviceManager::getInterfacePath(String& path, SP_DEVINFO_DATA* device,
                                      SP_DEVICE_INTERFACE_DATA* deviceInterface) const {
    using Detail = SP_DEVICE_INTERFACE_DETAIL_DATA_W;
    if (isInert())
        return false;
    *device = makeRecord<SP_DEVINFO_DATA>();
    std::vector<BYTE> bytes(sizeof(Detail));
    const DWORD error = queryBuffer(bytes, [&](BYTE* data, DWORD& size) {
        auto* const detail = reinterpret_cast<Detail*>(data);
        detail->cbSize = sizeof(Detail);
        return errorOf(m_getInterfaceDetail(m_devices, deviceInterface, detail, size, &size, device));
    });
    if (error == ERROR_SUCCESS)
        path = readText(bytes, offsetof(Detail, DevicePath));
    return error == ERROR_SUCCESS;
}

bool CDeviceManager::getParentDevice(SP_DEVINFO_DATA* parent, const SP_DEVINFO_DATA* child) const {
    DEVINST instance = 0;
    ULONG length = 0;
    if (isInert() || m_getParent(&instance, child->DevInst, 0) != CR_SUCCESS ||
        m_getIdSize(&length, instance, 0) != CR_SUCCESS)
        return false;
    std::wstring id(length + 1, L'\0');
    if (m_getId(instance, id.data(), length + 1, 0) != CR_SUCCESS)
        return false;
    *parent = makeRecord<SP_DEVINFO_DATA>();
    return m_openDevice(m_devices, id.c_str(), nullptr, 0, parent);
}

String CDeviceManager::getDeviceRegistryProperty(const SP_DEVINFO_DATA* device, DWORD property) const {
    if (isInert())
        return String::empty();
    SP_DEVINFO_DATA record = *device;
    DWORD type = REG_NONE;
    std::vector<BYTE> bytes;
    const DWORD error = queryBuffer(bytes, [&](BYTE* data, DWORD& size) {
        return errorOf(m_getProperty(m_devices, &record, property, &type, data, size, &size));
    });
    return error == ERROR_SUCCESS && type == REG_SZ ? readText(bytes, 0) : String::empty();
}

} // namespace vimo::win32
