#pragma once

namespace vimo::win32 {

/// In a version test: no version of this platform qualifies.
inline constexpr int kNoVersion = -1;

/// Whether Windows has at least the version asked of its platform: the first pair on NT, the second on any other.
/// Like the two tests below, it asks the system on every call.
bool isWindowsVersionAtLeast(int ntMajor, int ntMinor, int w9xMajor = kNoVersion, int w9xMinor = kNoVersion) noexcept;

/// Whether this is Windows NT of exactly that major version and at least that minor version.
bool isWindowsNTVersion(int major, int minor) noexcept;

bool isWindowsNT() noexcept;

void outputDebugString(const wchar_t* text) noexcept;

void sleepOneMillisecond() noexcept;

/// The UTF-16 unit that a single byte stands for in the ANSI code page; 0 when it stands for none.
wchar_t ansiCharToWide(char byte) noexcept;

} // namespace vimo::win32
