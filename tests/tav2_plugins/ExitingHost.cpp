// Usage: exiting_host [encoding | returning | refused]
//
// A host that ends its process as many do: it encodes one picture into out.264 in the current folder, releases
// everything but the loaded plug-in, and calls ExitProcess while threads of its own create and destroy windows. The
// process must end, whatever those threads held when Windows killed them.
//
// With "encoding", eight threads of its own encode into formats of their own while the process ends. With
// "returning", the host returns from main instead, and never unloads the plug-in. With "refused", it opens formats
// whose settings x264 refuses, unloads the plug-in, and ends with 3 if a module of x264 is still loaded.

#include "core/object/Cast.h"
#include "data/uri/CURI.h"
#include "tools/host/CHost.h"
#include "tools/host/CPlanarPicture.h"
#include "tools/host/CPluginModule.h"

#include <tlhelp32.h>
#include <windows.h>

#include <cstring>
#include <string>

namespace {

constexpr int kWindowThreads = 4;
constexpr int kEncodingThreads = 8;

const tav2::common::VideoSettings kSettings = {.size = sizeof(kSettings),
                                               .width = 64,
                                               .height = 64,
                                               .bitRate = 2'000'000,
                                               .frameRateDenominator = 1,
                                               .frameRateNumerator = 25};

tav2::host::CPluginModule* module = nullptr;

DWORD WINAPI makeWindows(void*) {
    for (;;) {
        const HWND window =
            CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
        if (window)
            DestroyWindow(window);
    }
}

DWORD WINAPI encode(void* number) {
    using namespace tav2;
    host::CPlanarPicture picture(kSettings.width, kSettings.height, common::PixelFormat::YV12);
    const vimo::CURI target(("enc" + std::to_string(reinterpret_cast<std::intptr_t>(number)) + ".264").c_str());
    for (;;) {
        const auto format = module->createPlugin(vimo::make<host::CHost>(nullptr).get())
                                ->createFormat(&target, common::FormatKind::Video, 0, &kSettings);
        format->open();
        for (int count = 0; count < 50; ++count)
            vimo::cast<common::IVideoFormat>(format)->encodePicture(&picture);
        format->close();
    }
}

} // namespace

/// Whether a module whose name begins with "libx264" is loaded in this process.
bool isX264Loaded() {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, 0);
    MODULEENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    bool found = false;
    for (BOOL more = Module32FirstW(snapshot, &entry); more; more = Module32NextW(snapshot, &entry))
        found = found || _wcsnicmp(entry.szModule, L"libx264", 7) == 0;
    CloseHandle(snapshot);
    return found;
}

int refuseAndUnload() {
    using namespace tav2;
    module = new host::CPluginModule;
    const vimo::CURI target("out.264");
    for (const auto& [width, bitRate] : {std::pair(17, 2'000'000), std::pair(64, 999)}) {
        common::VideoSettings settings = kSettings;
        settings.width = width;
        settings.height = 48;
        settings.bitRate = bitRate;
        try {
            module->createPlugin(vimo::make<host::CHost>(nullptr).get())
                ->createFormat(&target, common::FormatKind::Video, 0, &settings)
                ->open();
            return 4;
        } catch (...) {
        }
    }
    if (!isX264Loaded())
        return 5;
    delete module;
    return isX264Loaded() ? 3 : 0;
}

int main(int argc, char** argv) {
    using namespace tav2;
    if (argc > 1 && std::strcmp(argv[1], "refused") == 0)
        return refuseAndUnload();
    const bool encoding = argc > 1 && std::strcmp(argv[1], "encoding") == 0;
    const bool returning = argc > 1 && std::strcmp(argv[1], "returning") == 0;
    module = new host::CPluginModule;
    {
        host::CPlanarPicture picture(kSettings.width, kSettings.height, common::PixelFormat::YV12);
        const vimo::CURI target("out.264");
        const auto format = module->createPlugin(vimo::make<host::CHost>(nullptr).get())
                                ->createFormat(&target, common::FormatKind::Video, 0, &kSettings);
        format->open();
        vimo::cast<common::IVideoFormat>(format)->encodePicture(&picture);
        format->close();
    }
    for (int count = 0; count < kWindowThreads; ++count)
        CloseHandle(CreateThread(nullptr, 0, makeWindows, nullptr, 0, nullptr));
    if (encoding) {
        for (std::intptr_t count = 0; count < kEncodingThreads; ++count)
            CloseHandle(CreateThread(nullptr, 0, encode, reinterpret_cast<void*>(count), 0, nullptr));
        Sleep(200);
    }
    Sleep(50);
    if (returning)
        return 0;
    ExitProcess(0);
}
