#pragma once

#include "core/object/Cast.h"
#include "tools/host/CConsoleLog.h"
#include "tools/host/CHost.h"
#include "tools/host/CPluginModule.h"

namespace tav2::bench {

/// A plug-in, and one open format of it, for a host that logs errors. It must die before its module.
class OpenFormat {
public:
    OpenFormat(const host::CPluginModule& module, const vimo::IURI* target, common::VideoSettings settings)
        : m_plugin(
              module.createPlugin(vimo::make<host::CHost>(vimo::make<host::CConsoleLog>(m_console, false)).get())) {
        settings.size = sizeof(settings);
        const vimo::P<common::IFormat> format = m_plugin->createFormat(target, common::FormatKind::Video, 0, &settings);
        m_format = vimo::cast<common::IVideoFormat>(format);
        m_format->open();
    }

    common::IVideoFormat* operator->() const { return m_format.get(); }

private:
    host::CConsole m_console{STD_ERROR_HANDLE};
    const vimo::P<common::ITAVPlugin> m_plugin;
    vimo::P<common::IVideoFormat> m_format;
};

} // namespace tav2::bench
