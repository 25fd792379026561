#include "core/win32/CLibrary.h"
#include "core/win32/SystemCalls.h"
#include "tests/support/ImportPatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vimo::test {
namespace {

using namespace win32;

TEST(WindowsVersion, ComparesOnTheRunningPlatform) {
    const struct {
        DWORD platform, major, minor;
        bool atLeastNT60, atLeastNT51Or9x410, isNT51;
    } cases[] = {
        {VER_PLATFORM_WIN32_NT, 10, 0, true, true, false},
        {VER_PLATFORM_WIN32_NT, 6, 0, true, true, false},
        {VER_PLATFORM_WIN32_NT, 5, 2, false, true, true},
        {VER_PLATFORM_WIN32_NT, 5, 0, false, false, false},
        {VER_PLATFORM_WIN32_WINDOWS, 4, 90, false, true, false},
        {VER_PLATFORM_WIN32_WINDOWS, 4, 0, false, false, false},
        {VER_PLATFORM_WIN32_WINDOWS, 6, 1, false, true, false},
    };
    for (const auto& system : cases) {
        SCOPED_TRACE(testing::Message() << system.platform << ": " << system.major << "." << system.minor);
        const ImportPatch<GetVersionExW> patch([&](OSVERSIONINFOW* version) {
            version->dwPlatformId = system.platform;
            version->dwMajorVersion = system.major;
            version->dwMinorVersion = system.minor;
            return TRUE;
        });
        EXPECT_EQ(isWindowsVersionAtLeast(6, 0), system.atLeastNT60);
        EXPECT_EQ(isWindowsVersionAtLeast(5, 1, 4, 10), system.atLeastNT51Or9x410);
        EXPECT_EQ(isWindowsNTVersion(5, 1), system.isNT51);
        EXPECT_EQ(isWindowsNT(), system.platform == VER_PLATFORM_WIN32_NT);
    }
}

TEST(UniqueHandle, ClosesWhenItsLastOwnerLetsGo) {
    const auto isOpen = [](HANDLE handle) { return SetEvent(handle) != FALSE; };
    KernelHandle first(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    const HANDLE event = first.get();

    KernelHandle second = std::move(first);
    first = KernelHandle();
    EXPECT_TRUE(isOpen(event));
    second.reset();
    EXPECT_FALSE(isOpen(event));
}

TEST(Library, AnswersNullForWhatIsMissing) {
    using Function = decltype(GetCurrentProcessId);
    EXPECT_EQ(CLibrary(L"no such library.dll").find<Function>("GetCurrentProcessId"), nullptr);

    const CLibrary kernel(L"kernel32.dll");
    EXPECT_EQ(kernel.find<Function>("NoSuchFunction"), nullptr);
    EXPECT_EQ(kernel.find<Function>("GetCurrentProcessId")(), GetCurrentProcessId());
}

TEST(Library, TakesWindowsOwnOnlyFromTheSystemFolder) {
    // A DLL beside the program, where an ordinary search finds it.
    constexpr wchar_t kBesideTheProgram[] = L"singleton_module.dll";
    ASSERT_TRUE(CLibrary(kBesideTheProgram));

    const auto expectSystemFolderOnly = [&] {
        EXPECT_FALSE(CLibrary::fromSystemFolder(kBesideTheProgram));
        const CLibrary user32 = CLibrary::fromSystemFolder(L"user32.dll");
        EXPECT_EQ(user32.getHandle(), GetModuleHandleW(L"user32.dll"));
    };
    expectSystemFolderOnly();

    // Windows before the search flags: the system folder is named in full.
    std::vector<std::wstring> loaded;
    const ImportPatch<LoadLibraryExW> noFlags([](const wchar_t*, HANDLE, DWORD) -> HMODULE {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    });
    const ImportPatch<LoadLibraryW> plain([&](const wchar_t* path) {
        loaded.emplace_back(path);
        return ImportPatch<LoadLibraryW>::real(path);
    });
    expectSystemFolderOnly();
    ASSERT_EQ(loaded.size(), 2U);
    for (const std::wstring& path : loaded)
        EXPECT_EQ(path.find(L":\\"), 1U) << testing::PrintToString(path);
}

} // namespace
} // namespace vimo::test
