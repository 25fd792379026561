#include "tools/host/CPluginModule.h"

#include "core/errors/Win32Errors.h"

namespace tav2::host {

CPluginModule::CPluginModule()
    : m_library(L"tav2_x264.dll"), m_create(m_library.find<common::PluginCreateFunction>(common::kPluginCreateName)) {
    if (!m_create)
        vimo::win32::throwLastError(L"cannot load tav2_x264.dll: %ERRORDESC%");
}

} // namespace tav2::host
