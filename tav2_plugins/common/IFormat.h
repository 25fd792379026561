#pragma once

#include "data/uri/IURI.h"
#include "tav2_plugins/common/IPicture.h"
#include "tav2_plugins/common/VideoSettings.h"

namespace tav2::common {

/// A writer bound to one target. Call one format from one thread at a time; failures are thrown as `vimo::CError`.
class IFormat : public virtual vimo::IBase {
public:
    virtual bool isOpen() const = 0;

    /// Creates or truncates the output. A format that is open is closed first; after a failure it is not open.
    virtual void open() = 0;

    /// Completes the output; a format that is not open does nothing. Even after a failure the format is closed.
    virtual void close() = 0;

    virtual vimo::P<vimo::IURI> getTarget() const = 0;

    /// A question of the framework's that this plug-in answers with false.
    virtual bool queryOption() const = 0;

    virtual vimo::String getPluginName() const = 0;

    /// A question of the framework's that this plug-in answers with 0.
    virtual std::int64_t queryValue64(std::int32_t, std::int32_t) const = 0;
};

class IVideoFormat : public IFormat {
public:
    /// The format's own copy, valid while it lives.
    virtual const VideoSettings* getSettings() const = 0;

    /// Encodes the next picture, which is only borrowed for the call. A picture that is refused changes nothing.
    virtual void encodePicture(IPicture* picture) = 0;

    /// The pixel format that suits the encoder best.
    virtual PixelFormat getPictureFormat() const = 0;
};

} // namespace tav2::common
