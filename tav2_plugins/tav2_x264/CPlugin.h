#pragma once

#include "core/object/CObject.h"
#include "tav2_plugins/common/ITAVPlugin.h"

namespace tav2::x264 {

/// The plug-in: it makes H.264 formats, and while it lives the library's log output reaches the host's log.
class CPlugin final : public vimo::CObject, public common::ITAVPlugin {
public:
    /// Keeps a reference to the host. Throws `CTAVError` for a null host.
    explicit CPlugin(common::IHost* host);
    ~CPlugin() override;

    CPlugin(const CPlugin&) = delete;
    CPlugin& operator=(const CPlugin&) = delete;

    vimo::String getName() const override;
    std::uint32_t getSupportedFormatKinds() const override { return common::FormatKind::Video; }
    vimo::P<common::IPluginExtensions> getExtensions(std::uint32_t kinds) const override;
    vimo::P<common::IFormat> createOtherFormat(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) override {
        return nullptr;
    }
    vimo::P<common::IFormat> createFormat(const vimo::IURI* target, std::uint32_t kinds, std::uint32_t reserved,
                                          const void* settings) override;
    vimo::P<vimo::IBase> createOtherObject(std::uint32_t, std::uint32_t) override { return nullptr; }

private:
    const vimo::P<common::IHost> m_host;
};

} // namespace tav2::x264
