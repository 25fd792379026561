#include "tav2_plugins/tav2_x264/CPlugin.h"

#include <type_traits>

/// The module's only export. The result comes back through a hidden pointer, as any C++ class does.
extern "C" vimo::P<tav2::common::ITAVPlugin> __stdcall tav2_pluginCreate(tav2::common::IHost* host) {
    return vimo::make<tav2::x264::CPlugin>(host);
}

static_assert(std::is_same_v<decltype(tav2_pluginCreate), tav2::common::PluginCreateFunction>);
