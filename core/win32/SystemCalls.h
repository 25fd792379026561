#pragma once

#include <cstdint>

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

/// The UTF-16 unit that the ANSI code page gives a single byte; 0 when Windows makes nothing of it alone, as of the
/// lead byte of a pair. It decodes the bytes of a single-byte code page.
wchar_t ansiCharToWide(char byte) noexcept;

/// The questions below learn the ANSI code page once, since it cannot change while the process runs. This makes
/// them ask again, for a caller that has made Windows answer for another code page. Nothing may decode or encode
/// code-page text on another thread meanwhile.
void forgetANSICodePage() noexcept;

/// The most bytes that a character takes in the ANSI code page: 1, 2 in a double-byte code page, 4 in UTF-8.
inline constexpr int kMaxANSICharSize = 4;

int getANSIMaxCharSize() noexcept;

/// Reads the character at the start of `bytes` in the ANSI code page and answers its size: 1, or the bytes of a
/// double-byte or UTF-8 character. 0 when a lead byte is cut off by the end, its sequence forms no character, or
/// Windows makes nothing of a single byte.
int decodeANSIChar(std::uint32_t& codePoint, const std::uint8_t* bytes, int available) noexcept;

/// Writes a character in the ANSI code page, at most `kMaxANSICharSize` bytes, and answers its size; 0 when the code
/// page has no form of its own for it. No look-alike stands in for it.
int encodeANSIChar(std::uint32_t codePoint, std::uint8_t* bytes) noexcept;

} // namespace vimo::win32
