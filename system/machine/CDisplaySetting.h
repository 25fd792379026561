#pragma once

#include "core/object/CObject.h"
#include "core/win32/Windows.h"
#include "system/machine/IDisplayInformation.h"

namespace vimo::win32 {

/// A display mode as Windows has listed it.
class CDisplaySetting final : public CObject, public IDisplaySetting {
public:
    explicit CDisplaySetting(const DEVMODEW& mode)
        : m_size{static_cast<int>(mode.dmPelsWidth), static_cast<int>(mode.dmPelsHeight)},
          m_position{mode.dmPosition.x, mode.dmPosition.y}, m_frequency(static_cast<int>(mode.dmDisplayFrequency)),
          m_bitsPerPixel(static_cast<int>(mode.dmBitsPerPel)), m_logPixels(mode.dmLogPixels) {}

    DisplaySize getSize() const override { return m_size; }
    DisplayPosition getPosition() const override { return m_position; }
    int getFrequency() const override { return m_frequency; }
    int getBitsPerPixel() const override { return m_bitsPerPixel; }
    int getLogPixels() const override { return m_logPixels; }

private:
    DisplaySize m_size;
    DisplayPosition m_position;
    int m_frequency;
    int m_bitsPerPixel;
    int m_logPixels;
};

} // namespace vimo::win32
