#pragma once

#include "core/object/CObject.h"
#include "tav2_plugins/common/IFormat.h"
#include "tav2_plugins/common/IHost.h"
#include "tav2_plugins/tav2_x264/CX264MetadataWriter.h"
#include "tav2_plugins/tav2_x264/X264.h"

#include <memory>

namespace tav2::x264 {

/// Encodes pictures with x264 into a raw H.264 stream at the target, and describes them in the side file next to it.
///
/// Its own failures are `CTAVError`s; those of the files pass through as they are. A format that is released while
/// open closes itself, but cannot report what goes wrong then: call `close`.
///
/// Once x264 has failed on a picture, those that it still holds are lost: every further picture repeats the error, and
/// so does `close` if there are any.
class CX264Format final : public vimo::CObject, public common::IVideoFormat {
public:
    CX264Format(common::IHost* host, const vimo::String& pluginName, const vimo::IURI* target,
                const common::VideoSettings& settings);
    ~CX264Format() override;

    CX264Format(const CX264Format&) = delete;
    CX264Format& operator=(const CX264Format&) = delete;

    bool isOpen() const override { return m_encoder != nullptr; }
    void open() override;
    void close() override;
    vimo::P<vimo::IURI> getTarget() const override { return m_target; }
    bool queryOption() const override { return false; }
    vimo::String getPluginName() const override { return m_pluginName; }
    std::int64_t queryValue64(std::int32_t, std::int32_t) const override { return 0; }

    const common::VideoSettings* getSettings() const override { return &m_settings; }
    void encodePicture(common::IPicture* picture) override;
    common::PixelFormat getPictureFormat() const override { return common::PixelFormat::YV12; }

    /// Passes one of x264's lines to the host's log, if it has one. x264's threads call this too.
    void onX264Log(int level, const char* format, std::va_list arguments) const;

private:
    struct EncoderCloser {
        void operator()(x264_t* encoder) const noexcept { x264_encoder_close(encoder); }
    };
    using Encoder = std::unique_ptr<x264_t, EncoderCloser>;

    static void checkResult(int result, const vimo::String& text, int line);

    void openFiles();
    void closeFiles();
    x264_param_t makeParameters();
    void writeHeaders(x264_t* encoder);

    /// Hands x264 a picture, or null to get one of those it still holds, and writes what comes out.
    void encode(x264_t* encoder, x264_picture_t* input);
    void writeUnits(const x264_nal_t* units, int count);

    const common::VideoSettings m_settings;
    const vimo::P<common::IHost> m_host;
    const vimo::P<vimo::IURI> m_target;
    const vimo::String m_pluginName;
    Encoder m_encoder;
    vimo::P<vimo::IOutStream> m_output;
    vimo::P<metadata::CX264MetadataWriter> m_metadata;
    std::int64_t m_pictureCount = 0;
    bool m_encoderFailed = false;
};

/// x264's log function; `format` is the `CX264Format`. Nothing that the host's log throws gets past it.
void x264LogCallback(void* format, int level, const char* text, std::va_list arguments) noexcept;

} // namespace tav2::x264
