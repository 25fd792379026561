#include "tav2_plugins/tav2_x264/CPlugin.h"

#include "tav2_plugins/common/CPluginExtensions.h"
#include "tav2_plugins/common/CTAVError.h"
#include "tav2_plugins/common/HostLogRegistry.h"
#include "tav2_plugins/tav2_x264/CX264Format.h"

#include <cstring>

namespace tav2::x264 {

namespace {

/// The host's block may be shorter than ours, so no byte is read beyond the size that it states.
common::VideoSettings copySettings(const void* block) {
    common::VideoSettings settings;
    std::uint32_t size = 0;
    if (block)
        std::memcpy(&size, block, sizeof(size));
    if (size > 0 && size <= sizeof(settings))
        std::memcpy(static_cast<void*>(&settings), block, size);
    return settings;
}

} // namespace

CPlugin::CPlugin(common::IHost* host) : m_host(host) {
    if (!m_host)
        throw common::CTAVError("CPlugin: no host");
    common::registerHostLog(m_host->getLog().get());
}

CPlugin::~CPlugin() {
    try {
        common::unregisterHostLogs();
    } catch (...) {
        // Only a log manager that could not be made fails here, and that one holds no bridge.
    }
}

vimo::String CPlugin::getName() const {
    return "tav2_x264";
}

vimo::P<common::IPluginExtensions> CPlugin::getExtensions(std::uint32_t kinds) const {
    auto extensions = vimo::make<common::CPluginExtensions>();
    if (kinds & common::FormatKind::Video) {
        for (const char* extension : {"264", "h264", "mkv"})
            extensions->add(extension);
    }
    return extensions;
}

vimo::P<common::IFormat> CPlugin::createFormat(const vimo::IURI* target, std::uint32_t kinds,
                                               std::uint32_t /*reserved*/, const void* settings) {
    if (!(kinds & common::FormatKind::Video) || !target)
        return nullptr;
    try {
        return vimo::make<CX264Format>(m_host.get(), getName(), target, copySettings(settings));
    } catch (...) {
        return nullptr;
    }
}

} // namespace tav2::x264
