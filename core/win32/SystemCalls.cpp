#include "core/win32/SystemCalls.h"

#include "core/win32/Windows.h"

namespace vimo::win32 {

namespace {

/// All zero, which is no version at all, should the query fail.
OSVERSIONINFOW queryVersion() noexcept {
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof(version);
    GetVersionExW(&version);
    return version;
}

bool isNT(const OSVERSIONINFOW& version) noexcept {
    return version.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

bool isAtLeast(const OSVERSIONINFOW& version, int major, int minor) noexcept {
    if (major == kNoVersion || minor == kNoVersion)
        return false;
    if (version.dwMajorVersion != static_cast<DWORD>(major))
        return version.dwMajorVersion > static_cast<DWORD>(major);
    return version.dwMinorVersion >= static_cast<DWORD>(minor);
}

} // namespace

bool isWindowsVersionAtLeast(int ntMajor, int ntMinor, int w9xMajor, int w9xMinor) noexcept {
    const OSVERSIONINFOW version = queryVersion();
    return isNT(version) ? isAtLeast(version, ntMajor, ntMinor) : isAtLeast(version, w9xMajor, w9xMinor);
}

bool isWindowsNTVersion(int major, int minor) noexcept {
    const OSVERSIONINFOW version = queryVersion();
    return isNT(version) && version.dwMajorVersion == static_cast<DWORD>(major) && isAtLeast(version, major, minor);
}

bool isWindowsNT() noexcept {
    return isNT(queryVersion());
}

void outputDebugString(const wchar_t* text) noexcept {
    OutputDebugStringW(text);
}

void sleepOneMillisecond() noexcept {
    Sleep(1);
}

wchar_t ansiCharToWide(char byte) noexcept {
    wchar_t unit = 0;
    return MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, &byte, 1, &unit, 1) == 1 ? unit : L'\0';
}

} // namespace vimo::win32
