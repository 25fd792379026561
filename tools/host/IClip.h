#pragma once

#include "strings/CStringFormat.h"
#include "tav2_plugins/common/VideoSettings.h"
#include "tools/host/CPlanarPicture.h"

namespace tav2::host {

/// A source of pictures.
class IClip : public virtual vimo::IBase {
public:
    /// Size, frame rate and aspect ratio; the other fields are 0.
    virtual common::VideoSettings getSettings() const = 0;

    /// The number of pictures, as far as the clip can tell before it is read; 0 when it cannot.
    virtual int getPictureCount() const = 0;

    /// Fills a picture of the clip's size with the next one; false at the end. Throws `vimo::CError` for damage.
    virtual bool read(CPlanarPicture& picture) = 0;
};

/// "1 picture", "2 pictures".
inline vimo::String describePictures(int count) {
    return vimo::formatString(count == 1 ? "%d picture" : "%d pictures", count);
}

} // namespace tav2::host
