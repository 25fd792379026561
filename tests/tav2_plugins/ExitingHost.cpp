// Usage: exiting_host
//
// A host that ends its process as many do: it encodes one picture into out.264 in the current folder, releases
// everything but the loaded plug-in, and calls ExitProcess while threads of its own create and destroy windows. The
// process must end, whatever those threads held when Windows killed them.

#include "core/object/Cast.h"
#include "data/uri/CURI.h"
#include "tools/host/CHost.h"
#include "tools/host/CPlanarPicture.h"
#include "tools/host/CPluginModule.h"

#include <windows.h>

namespace {

constexpr int kWindowThreads = 4;

DWORD WINAPI makeWindows(void*) {
    for (;;) {
        const HWND window =
            CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
        if (window)
            DestroyWindow(window);
    }
}

} // namespace

int main() {
    using namespace tav2;
    const host::CPluginModule module;
    {
        const common::VideoSettings settings = {.size = sizeof(settings),
                                                .width = 64,
                                                .height = 64,
                                                .bitRate = 2'000'000,
                                                .frameRateDenominator = 1,
                                                .frameRateNumerator = 25};
        host::CPlanarPicture picture(settings.width, settings.height, common::PixelFormat::YV12);
        const vimo::CURI target("out.264");
        const auto format = module.createPlugin(vimo::make<host::CHost>(nullptr).get())
                                ->createFormat(&target, common::FormatKind::Video, 0, &settings);
        format->open();
        vimo::cast<common::IVideoFormat>(format)->encodePicture(&picture);
        format->close();
    }
    for (int count = 0; count < kWindowThreads; ++count)
        CloseHandle(CreateThread(nullptr, 0, makeWindows, nullptr, 0, nullptr));
    Sleep(50);
    ExitProcess(0);
}
