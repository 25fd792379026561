#pragma once

#include "core/win32/CLibrary.h"
#include "tav2_plugins/common/ITAVPlugin.h"

namespace tav2::host {

/// The loaded plug-in DLL. Everything that came out of it, exceptions included, must be gone before this is.
class CPluginModule {
public:
    /// Loads tav2_x264.dll from beside the program; throws `vimo::CError` when it cannot.
    CPluginModule();

    vimo::P<common::ITAVPlugin> createPlugin(common::IHost* host) const { return m_create(host); }

    HMODULE getHandle() const noexcept { return m_library.getHandle(); }

private:
    const vimo::win32::CLibrary m_library;
    common::PluginCreateFunction* const m_create;
};

} // namespace tav2::host
