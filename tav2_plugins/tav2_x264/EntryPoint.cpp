#include "core/win32/Windows.h"
#include "tav2_plugins/tav2_x264/CPlugin.h"

#include <type_traits>

/// The module's only export. The result comes back through a hidden pointer, as any C++ class does.
extern "C" vimo::P<tav2::common::ITAVPlugin> __stdcall tav2_pluginCreate(tav2::common::IHost* host) {
    return vimo::make<tav2::x264::CPlugin>(host);
}

static_assert(std::is_same_v<decltype(tav2_pluginCreate), tav2::common::PluginCreateFunction>);

/// The run-time library's own entry point, which constructs the module's statics and destroys them again.
extern "C" BOOL WINAPI DllMainCRTStartup(HINSTANCE module, DWORD reason, void* reserved);

/// The entry point that Windows calls; the linker is told its name.
///
/// When the process ends, Windows has already killed its other threads wherever they stood, and whatever locks they
/// held stay held: those of the heap, of the window manager, of the singletons. The statics' destructors would free
/// memory, destroy windows and give up the window class, and each of those may wait for ever. So the module leaves
/// them all to Windows, which reclaims the memory, the handles and the windows of the process itself. Unloaded by
/// `FreeLibrary` while the process goes on, the module tears everything down as usual.
extern "C" BOOL WINAPI tav2_moduleEntry(HINSTANCE module, DWORD reason, void* reserved) {
    const bool processEnds = reason == DLL_PROCESS_DETACH && reserved != nullptr;
    if (processEnds)
        return TRUE;
    return DllMainCRTStartup(module, reason, reserved);
}
