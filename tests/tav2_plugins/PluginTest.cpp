#include "tests/support/ImportPatch.h"
#include "tests/tav2_plugins/PluginFixture.h"

#include <gmock/gmock.h>

#include <cstring>
#include <numeric>
#include <thread>

namespace tav2::test {
namespace {

using namespace common;
using namespace vimo;
using namespace vimo::test;

using Plugin = PluginFixture;

std::vector<std::string> textsOf(const IPluginExtensions& extensions) {
    std::vector<std::string> texts;
    texts.reserve(extensions.getCount());
    for (int index = 0; index < extensions.getCount(); ++index)
        texts.push_back(utf8(extensions.getExtension(index)));
    return texts;
}

TEST_F(Plugin, ExportsNothingButItsEntryPoint) {
    const auto* image = reinterpret_cast<const char*>(module.getHandle());
    const auto* headers =
        reinterpret_cast<const IMAGE_NT_HEADERS*>(image + reinterpret_cast<const IMAGE_DOS_HEADER*>(image)->e_lfanew);
    const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(
        image + headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT].VirtualAddress);
    EXPECT_EQ(exports->NumberOfFunctions, 1U);
}

TEST_F(Plugin, CarriesEvenThePartsOfTheLibraryThatItNeverCalls) {
    // Only the service control wants this function, and the plug-in has no use for services.
    EXPECT_NO_THROW(detail::findImport(module.getHandle(), "OpenSCManagerW"));
}

TEST_F(Plugin, NeedsAHostAndHoldsItAndItsLogWhileItLives) {
    EXPECT_THROW(module.createPlugin(nullptr), CError);

    const auto references = [&] { return std::pair(host->getReferenceCount(), log->getReferenceCount()); };
    EXPECT_EQ(references(), std::pair(2, 3));
    plugin.reset();
    EXPECT_EQ(references(), std::pair(1, 2));
}

TEST_F(Plugin, DescribesItself) {
    EXPECT_EQ(utf8(plugin->getName()), "tav2_x264");
    EXPECT_EQ(plugin->getSupportedFormatKinds(), 8U);
    EXPECT_THAT(textsOf(*plugin->getExtensions(0xFFFF'FFFF)), testing::ElementsAre("264", "h264", "mkv"));
    EXPECT_THAT(textsOf(*plugin->getExtensions(4)), testing::IsEmpty());
}

TEST_F(Plugin, MakesOnlyVideoFormatsForATarget) {
    const P<IURI> target = folder.uri(L"out.264");
    EXPECT_FALSE(plugin->createFormat(target.get(), 4, 0, &kSmallVideo));
    EXPECT_FALSE(plugin->createFormat(nullptr, FormatKind::Video, 0, &kSmallVideo));

    const P<IVideoFormat> format = createFormat();
    EXPECT_FALSE(format->isOpen());
    EXPECT_EQ(utf8(format->getPluginName()), "tav2_x264");
    EXPECT_TRUE(format->getTarget()->equals(target.get()));
    EXPECT_EQ(static_cast<int>(format->getPictureFormat()), 4);
    EXPECT_FALSE(folder.exists(L"out.264"));
}

TEST_F(Plugin, CopiesAsMuchOfTheSettingsAsTheyClaimToHold) {
    const auto copyOf = [&](const void* block) {
        const P<IFormat> format = plugin->createFormat(folder.uri(L"out.264").get(), FormatKind::Video, 0, block);
        return std::string(reinterpret_cast<const char*>(cast<IVideoFormat>(format)->getSettings()), 120);
    };
    EXPECT_EQ(copyOf(nullptr), std::string(120, '\0'));

    for (const auto& [size, copied] : {std::pair(0U, 0U), {40, 40}, {120, 120}, {121, 0}, {0xFFFF'FFFF, 0}}) {
        std::string block(128, '\0');
        std::iota(block.begin(), block.end(), '\0');
        std::memcpy(block.data(), &size, sizeof(size));
        EXPECT_EQ(copyOf(block.data()), block.substr(0, copied) + std::string(120 - copied, '\0')) << size;
    }
}

TEST_F(Plugin, FormatOutlivesIt) {
    const P<IVideoFormat> format = createFormat();
    plugin.reset();
    format->open();
    encodePictures(*format, 3);
    format->close();
    EXPECT_EQ(folder.read(L"out.264.metadata").size(), 3U * 17);
}

/// Dispatches messages for longer than a tick of the plug-in's system object.
void pumpMessages() {
    for (const DWORD start = GetTickCount(); GetTickCount() - start < 150; Sleep(10)) {
        for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);)
            DispatchMessageW(&message);
    }
}

TEST(PluginModule, CanBeUnloadedFromAnyThreadAndLoadedAgain) {
    const ScratchFolder folder;
    const auto log = make<CRecordingHostLog>();
    const auto host = make<host::CHost>(log);
    const P<IURI> target = folder.uri(L"out.264");

    for (const bool onAnotherThread : {false, true, false, true}) {
        std::optional<host::CPluginModule> module(std::in_place);
        {
            const P<IVideoFormat> format = createVideoFormat(*module->createPlugin(host.get()), target);
            format->open();
            pumpMessages();
            encodePictures(*format, 5);
        }
        if (onAnotherThread)
            std::jthread([&] { module.reset(); }).join();
        module.reset();
        pumpMessages();

        EXPECT_EQ(GetModuleHandleW(L"tav2_x264.dll"), nullptr);
        EXPECT_EQ(folder.read(L"out.264.metadata").size(), 5U * 17);
        EXPECT_EQ(host->getReferenceCount(), 1);
        EXPECT_EQ(log->getReferenceCount(), 2);
        EXPECT_EQ(cast<CObject>(target)->getReferenceCount(), 1);
    }
}

TEST(PluginModule, GivesUpItsWindowsAndItsWindowClassWhenUnloadedWhileTheProcessGoesOn) {
    constexpr wchar_t kClassName[] = L"vimo.win32.CMessageWindow.WindowClass";
    const ScratchFolder folder;
    const auto host = make<host::CHost>(make<CRecordingHostLog>());
    HMODULE handle = nullptr;
    {
        const host::CPluginModule module;
        handle = module.getHandle();
        const P<IVideoFormat> format = createVideoFormat(*module.createPlugin(host.get()), folder.uri(L"out.264"));
        format->open();
        pumpMessages();
        encodePictures(*format, 5);
        WNDCLASSEXW found{};
        found.cbSize = sizeof(found);
        ASSERT_TRUE(GetClassInfoExW(handle, kClassName, &found)) << "the plug-in made no window class";
    }
    pumpMessages();
    WNDCLASSEXW found{};
    found.cbSize = sizeof(found);
    EXPECT_FALSE(GetClassInfoExW(handle, kClassName, &found));
    for (const HWND root : {HWND{}, HWND_MESSAGE}) {
        for (HWND window = nullptr; (window = FindWindowExW(root, window, kClassName, nullptr));) {
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            EXPECT_NE(process, GetCurrentProcessId()) << "a window of the plug-in outlived it";
        }
    }
}

/// The path of a program that was built beside this one.
std::wstring programBesideThis(std::wstring_view name) {
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return path.substr(0, path.find_last_of(L'\\') + 1).append(name);
}

TEST(PluginModule, LetsTheProcessEndWhileOtherThreadsMakeWindows) {
    // At the end of a process its other threads are killed wherever they stand, perhaps holding a lock that the
    // module's teardown would wait for. Such a wait happens in some runs only, so there are many.
    constexpr int kRuns = 20;
    constexpr DWORD kPatience = 5000;
    // x264 need not tell this test about every picture. The child gets a real device for its output, as a host
    // started from a shell or a service has: with none, Wine's own end of a process may wait for ever on a request
    // for the missing handles, while the killed threads hold its locks, before any module hears of the end.
    SECURITY_ATTRIBUTES inherited{sizeof(inherited), nullptr, TRUE};
    const win32::FileHandle nowhere(CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_EXISTING, 0,
                                                nullptr));
    ASSERT_TRUE(nowhere);
    for (const wchar_t* mode : {L"", L" encoding", L" returning"}) {
        const ScratchFolder folder;
        std::wstring commandLine = L"\"" + programBesideThis(L"exiting_host.exe") + L"\"" + mode;
        int hung = 0;
        for (int run = 0; run < kRuns; ++run) {
            STARTUPINFOW startup{};
            startup.cb = sizeof(startup);
            startup.dwFlags = STARTF_USESTDHANDLES;
            startup.hStdInput = startup.hStdOutput = startup.hStdError = nowhere.get();
            PROCESS_INFORMATION child{};
            ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                       folder.path().c_str(), &startup, &child));
            const win32::KernelHandle process(child.hProcess);
            const win32::KernelHandle thread(child.hThread);
            if (WaitForSingleObject(process.get(), kPatience) == WAIT_TIMEOUT) {
                ++hung;
                TerminateProcess(process.get(), 1);
                WaitForSingleObject(process.get(), INFINITE);
            } else {
                DWORD code = 1;
                GetExitCodeProcess(process.get(), &code);
                EXPECT_EQ(code, 0U) << run;
            }
        }
        EXPECT_EQ(hung, 0) << utf8(String(mode));
        // The picture went all the way through: the child did load, encode and release.
        EXPECT_EQ(folder.read(L"out.264.metadata").size(), 17U);
    }
}

TEST(PluginModule, UnloadsX264AfterOpensThatItRefusedForTheirSettings) {
    // A program of its own, since this one imports x264 itself.
    const ScratchFolder folder;
    std::wstring commandLine = L"\"" + programBesideThis(L"exiting_host.exe") + L"\" refused";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    PROCESS_INFORMATION child{};
    ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.path().c_str(),
                               &startup, &child));
    const win32::KernelHandle process(child.hProcess);
    const win32::KernelHandle thread(child.hThread);
    ASSERT_EQ(WaitForSingleObject(process.get(), 30000), WAIT_OBJECT_0);
    DWORD code = 1;
    GetExitCodeProcess(process.get(), &code);
    // 3: x264 stayed loaded; 4: the settings were taken; 5: x264 was never loaded.
    EXPECT_EQ(code, 0U);
}

} // namespace
} // namespace tav2::test
