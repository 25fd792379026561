#include "core/win32/SystemCalls.h"

#include "core/win32/Windows.h"
#include "strings/encodings/CUTF8CharEncoding.h"
#include "strings/encodings/CodePoints.h"

#include <algorithm>
#include <atomic>
#include <iterator>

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

/// What Windows says of the ANSI code page. The page cannot change while the process runs, so it is asked once.
struct ANSICodePage {
    bool isUTF8 = false;
    int maxCharSize = 1;

    /// For each byte, the bytes of the character that it starts; 0 for a byte that starts none.
    std::uint8_t sizes[256] = {};

    /// For each byte that is a character by itself, that character; 0 when Windows makes nothing of it.
    wchar_t units[256] = {};
};

/// The bytes of the character that starts with `lead`; 0 for a byte that starts none.
int sequenceLength(const CPINFOEXW& codePage, std::uint8_t lead) noexcept {
    if (codePage.CodePage == CP_UTF8)
        return std::max(utf8SequenceLength(lead), 0);
    for (const BYTE* range = codePage.LeadByte; range < std::end(codePage.LeadByte) && range[0] != 0; range += 2) {
        if (lead >= range[0] && lead <= range[1])
            return 2;
    }
    return 1;
}

void learn(ANSICodePage& page) noexcept {
    CPINFOEXW info{};
    if (!GetCPInfoExW(CP_ACP, 0, &info))
        info.MaxCharSize = 1;
    page.isUTF8 = info.CodePage == CP_UTF8;
    page.maxCharSize = static_cast<int>(info.MaxCharSize);
    for (int byte = 0; byte < 256; ++byte) {
        page.sizes[byte] = static_cast<std::uint8_t>(sequenceLength(info, static_cast<std::uint8_t>(byte)));
        page.units[byte] = page.sizes[byte] == 1 ? ansiCharToWide(static_cast<char>(byte)) : L'\0';
    }
}

enum : int { kUnknown, kLearning, kKnown };

// Plain data without a destructor, so that nothing of it runs as the module unloads.
constinit ANSICodePage g_ansiCodePage;
constinit std::atomic<int> g_ansiCodePageState = kUnknown;

const ANSICodePage& ansiCodePage() noexcept {
    if (g_ansiCodePageState.load(std::memory_order_acquire) == kKnown) [[likely]]
        return g_ansiCodePage;
    int expected = kUnknown;
    if (g_ansiCodePageState.compare_exchange_strong(expected, kLearning, std::memory_order_acq_rel)) {
        learn(g_ansiCodePage);
        g_ansiCodePageState.store(kKnown, std::memory_order_release);
        return g_ansiCodePage;
    }
    // Another thread is asking Windows, which takes it a few hundred calls that wait for nothing.
    while (g_ansiCodePageState.load(std::memory_order_acquire) != kKnown)
        Sleep(0);
    return g_ansiCodePage;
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

void forgetANSICodePage() noexcept {
    g_ansiCodePageState.store(kUnknown, std::memory_order_release);
}

int getANSIMaxCharSize() noexcept {
    return ansiCodePage().maxCharSize;
}

int decodeANSIChar(std::uint32_t& codePoint, const std::uint8_t* bytes, int available) noexcept {
    const ANSICodePage& page = ansiCodePage();
    const int size = page.sizes[*bytes];
    if (size == 1) {
        // A byte that stands for nothing is skipped like any invalid unit: taken for U+0000, it would end the text
        // early wherever it goes on as a C string, a file name among them.
        const wchar_t unit = page.units[*bytes];
        if (unit == L'\0' && *bytes != 0)
            return 0;
        codePoint = unit;
        return 1;
    }
    if (size < 1 || size > available)
        return 0;
    // Without the flag Windows would take a sequence that is no character for some default one.
    const char* text = reinterpret_cast<const char*>(bytes);
    wchar_t units[2] = {};
    const int count = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text, size, units, 2);
    if (count == 1 && !isSurrogate(units[0]))
        codePoint = units[0];
    else if (count == 2 && isHighSurrogate(units[0]) && isLowSurrogate(units[1]))
        codePoint = joinSurrogates(units[0], units[1]);
    else
        return 0;
    return size;
}

int encodeANSIChar(std::uint32_t codePoint, std::uint8_t* bytes) noexcept {
    if (codePoint > kMaxCodePoint || isSurrogate(codePoint))
        return 0;
    wchar_t units[2] = {static_cast<wchar_t>(codePoint)};
    int count = 1;
    if (codePoint >= kFirstSupplementary) {
        units[0] = static_cast<wchar_t>(highSurrogateOf(codePoint));
        units[1] = static_cast<wchar_t>(lowSurrogateOf(codePoint));
        count = 2;
    }
    // A conversion that fails still writes its default character, so it goes to a buffer of its own.
    char text[kMaxANSICharSize];
    BOOL usedDefault = FALSE;
    const bool isUTF8 = ansiCodePage().isUTF8;
    // A best fit would write "a" for "ā", and "/" for a full-width solidus in a file name. UTF-8 holds everything and
    // takes neither the flag nor the question.
    const int size = WideCharToMultiByte(CP_ACP, isUTF8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS, units, count,
                                         text, kMaxANSICharSize, nullptr, isUTF8 ? nullptr : &usedDefault);
    if (size <= 0 || usedDefault)
        return 0;
    std::copy_n(text, size, bytes);
    return size;
}

} // namespace vimo::win32
