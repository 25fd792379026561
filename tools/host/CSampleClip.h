#pragma once

#include "tools/host/IClip.h"

namespace tav2::host {

/// Three seconds of a bright square crossing a field of colours.
class CSampleClip final : public vimo::CObject, public IClip {
public:
    common::VideoSettings getSettings() const override;
    int getPictureCount() const override;
    bool read(CPlanarPicture& picture) override;

private:
    int m_picturesRead = 0;
};

} // namespace tav2::host
