#include "system/machine/CDisplayInformation.h"

#include "system/machine/CDisplaySetting.h"

namespace vimo::win32 {

namespace {

/// Null when the device has no such mode.
P<IDisplaySetting> readSetting(const DISPLAY_DEVICEW& device, DWORD index) {
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    return EnumDisplaySettingsW(device.DeviceName, index, &mode) ? make<CDisplaySetting>(mode) : nullptr;
}

P<IDisplaySetting> readCurrentSetting(const DISPLAY_DEVICEW& device) {
    if (P<IDisplaySetting> setting = readSetting(device, ENUM_CURRENT_SETTINGS))
        return setting;
    return make<CDisplaySetting>(DEVMODEW{});
}

} // namespace

CDisplayInformation::CDisplayInformation(const DISPLAY_DEVICEW& device)
    : m_description(String::copyOf(device.DeviceString).trim(' ')), m_current(readCurrentSetting(device)),
      m_settings(makeArray()) {
    for (DWORD index = 0; const P<IDisplaySetting> setting = readSetting(device, index); ++index)
        m_settings->add(setting);
}

DisplayArea CDisplayInformation::getCurrentArea() const {
    const auto [x, y] = m_current->getPosition();
    const auto [width, height] = m_current->getSize();
    return {x, y, width, height};
}

P<IArray> listDisplays() {
    P<IArray> displays = makeArray();
    DISPLAY_DEVICEW device{};
    device.cb = sizeof device;
    for (DWORD index = 0; EnumDisplayDevicesW(nullptr, index, &device, EDD_GET_DEVICE_INTERFACE_NAME); ++index) {
        if (device.StateFlags & DISPLAY_DEVICE_ATTACHED_TO_DESKTOP)
            displays->add(make<CDisplayInformation>(device));
    }
    return displays;
}

} // namespace vimo::win32
