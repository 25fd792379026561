#pragma once

#include "strings/String.h"

namespace vimo {

class IArray;

/// In pixels; positions are those on the desktop.
struct DisplaySize {
    int width = 0;
    int height = 0;
};

struct DisplayPosition {
    int x = 0;
    int y = 0;
};

struct DisplayArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// One mode of a display.
class IDisplaySetting : public virtual IBase {
public:
    virtual DisplaySize getSize() const = 0;
    virtual DisplayPosition getPosition() const = 0;

    /// In hertz.
    virtual int getFrequency() const = 0;
    virtual int getBitsPerPixel() const = 0;

    /// The pixels to a logical inch.
    virtual int getLogPixels() const = 0;
};

/// A display device as it was when the object was made.
class IDisplayInformation : public virtual IBase {
public:
    /// The device's name for people, which is the object's description too.
    String getDescription() const override = 0;

    /// All zeros when the current mode cannot be read.
    virtual DisplayArea getCurrentArea() const = 0;
    virtual P<IDisplaySetting> getCurrentSetting() const = 0;

    /// The object's own array, with an `IDisplaySetting` for each mode.
    virtual P<IArray> getSettings() const = 0;
};

} // namespace vimo
