#pragma once

#include "core/object/CObject.h"
#include "core/win32/Windows.h"
#include "data/IArray.h"
#include "system/machine/IDisplayInformation.h"

namespace vimo::win32 {

/// A display device with all its modes, read once.
class CDisplayInformation final : public CObject, public IDisplayInformation {
public:
    explicit CDisplayInformation(const DISPLAY_DEVICEW& device);

    String getDescription() const override { return m_description; }
    DisplayArea getCurrentArea() const override;
    P<IDisplaySetting> getCurrentSetting() const override { return m_current; }
    P<IArray> getSettings() const override { return m_settings; }

private:
    const String m_description;
    const P<IDisplaySetting> m_current;
    const P<IArray> m_settings;
};

/// A `CDisplayInformation` for each device that is part of the desktop.
P<IArray> listDisplays();

} // namespace vimo::win32
