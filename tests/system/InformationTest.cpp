/*
 * Checks what the library reports about the machine: its names, folders, memory, Windows version,
 * displays and processor. Some answers are compared with the environment or with Windows itself.
 * For the rest the tests replace the functions underneath, through ImportPatch where they are
 * imported and through FakeExports where they are looked up by name, to play failures, older
 * systems and other hardware. A replacement lasts for its scope, and some answers are kept by the
 * library, so the order of questions within a test matters. The processor and display-name tests
 * also hand made-up registers and version records straight to the decoding code.
 */
#include "core/errors/Win32Errors.h"
#include "core/object/Cast.h"
#include "data/IArray.h"
#include "filesystem/CSystem.h"
#include "system/machine/CProcessorInformation.h"
#include "system/machine/IDisplayInformation.h"
#include "system/machine/OSDisplayName.h"
#include "tests/support/FakeExports.h"
#include "tests/support/TestText.h"

#include <gmock/gmock.h>

#include <array>
#include <cstring>

namespace vimo::test {
namespace {

using namespace win32;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::StartsWith;

/// A replacement that fails with that error.
auto failWith(DWORD error) {
    // Takes any arguments, so it fits functions of different signatures. Its 0 is the failure
    // value of those it replaces: FALSE for some, a length of no characters for others.
    return [error](auto...) {
        SetLastError(error);
        return 0;
    };
}

struct Information : testing::Test {
    std::string pathOf(const P<IURI>& uri) const { return utf8(system->toNativePath(uri.get(), false)); }

    // GoogleTest makes a new fixture for each test, so every test begins with an object of its
    // own.
    const P<IWin32System> system = make<CSystem>();
};

TEST_F(Information, DescribesThisMachineAndProcess) {
    EXPECT_THAT(utf8(system->getUserLanguage()), MatchesRegex("\\w+-\\w+"));
    EXPECT_THAT(utf8(system->getSystemLanguage()), MatchesRegex("\\w+-\\w+"));
    EXPECT_EQ(utf8(system->getComputerName()), std::getenv("COMPUTERNAME"));
    // The name has its domain or machine before the backslash, which differs between machines, so
    // just the end is compared.
    EXPECT_THAT(utf8(system->getUserName()), EndsWith(std::string("\\") + std::getenv("USERNAME")));
    EXPECT_EQ(system->getProcessorCount(), std::atoi(std::getenv("NUMBER_OF_PROCESSORS")));
    // CPUID gives the vendor in three registers of four characters.
    EXPECT_EQ(system->getProcessorInformation()->getVendor()->getLength(), 12);
    // Holds as long as the test program is built under this name.
    EXPECT_THAT(pathOf(system->getExecutableURI()), EndsWith("\\system_tests.exe"));
    EXPECT_THAT(pathOf(system->getWindowsDirectory()),
                testing::StrCaseEq(std::getenv("SystemRoot") + std::string("\\")));
    // The blank must survive the way into a URI and back.
    EXPECT_EQ(getSystemPathFromURI(getSystemURIFromPath(L"C:\\a b").get(), false), L"C:\\a b");

    SMemoryStatus memory;
    system->getMemoryStatus(memory);
    // Windows promises no order between the figures: under an emulator, Wine has reported less memory in all than
    // free. What the library must do is pass on each figure, in bytes.
    EXPECT_GT(memory.totalPhysical, 0U);
    EXPECT_GT(memory.availablePhysical, 0U);
    EXPECT_GT(memory.totalVirtual, 0U);
    EXPECT_GT(memory.availableVirtual, 0U);
}

TEST_F(Information, PassesOnEachMemoryFigureAsWindowsGivesIt) {
    // Less in all than free, and above 4 GiB, as Wine under an emulator has answered.
    const ImportPatch<GlobalMemoryStatusEx> figures([](MEMORYSTATUSEX* memory) {
        // The four figures differ in both their upper and lower 32 bits, so a field that is
        // swapped or cut to 32 bits shows up.
        memory->ullTotalPhys = 0x1'0000'0001;
        memory->ullAvailPhys = 0x5'0000'0002;
        memory->ullTotalVirtual = 0x7'0000'0003;
        memory->ullAvailVirtual = 0x9'0000'0004;
        return TRUE;
    });
    SMemoryStatus memory;
    system->getMemoryStatus(memory);
    EXPECT_EQ(memory.totalPhysical, 0x1'0000'0001U);
    EXPECT_EQ(memory.availablePhysical, 0x5'0000'0002U);
    EXPECT_EQ(memory.totalVirtual, 0x7'0000'0003U);
    EXPECT_EQ(memory.availableVirtual, 0x9'0000'0004U);
}

TEST_F(Information, ReportsWhatWindowsCannotTell) {
    const ImportPatch<GetUserDefaultLocaleName> user(failWith(ERROR_INVALID_DATA));
    const ImportPatch<GetSystemDefaultLocaleName> machine(failWith(ERROR_INVALID_DATA));
    const ImportPatch<GetComputerNameW> computer(failWith(ERROR_INVALID_DATA));
    const ImportPatch<GetWindowsDirectoryW> windows(failWith(ERROR_INVALID_DATA));
    EXPECT_EQ(messageOf([&] { system->getUserLanguage(); }), "Unable to determine the user language of the system");
    EXPECT_EQ(messageOf([&] { system->getSystemLanguage(); }), "Unable to determine the system language of the system");
    // A computer name that cannot be read comes back empty, while the other three questions throw.
    EXPECT_TRUE(system->getComputerName()->isEmpty());
    EXPECT_THROW(system->getWindowsDirectory(), CError);
}

TEST_F(Information, TheTempFolderIsAFolderOrAnError) {
    // The last of the three paths has 3 + 300 + 2 = 305 characters, more than a buffer of MAX_PATH
    // holds.
    const std::wstring name(300, L'x');
    for (const std::wstring& path : {std::wstring(L"C:\\t\\"), std::wstring(L"C:\\t"), L"C:\\" + name + L"\\t"}) {
        const ImportPatch<GetTempPathW> temp([&](DWORD size, wchar_t* buffer) -> DWORD {
            // Follows the contract of GetTempPathW: if the buffer is too small, the result is the
            // size needed with the terminator, otherwise the length without it. For the four
            // characters of "C:\t" that is 5 and then 4.
            if (size <= path.size())
                return path.size() + 1;
            std::wcscpy(buffer, path.c_str());
            return path.size();
        });
        // Two of the paths come without a final backslash, which the library has to add for the
        // result to be a folder.
        EXPECT_THAT(pathOf(system->getTempFolder()), EndsWith("\\t\\"));
    }
    // A length of 0 is a failure even when the last error says success, so that case must throw as
    // well.
    for (const DWORD error : {ERROR_ACCESS_DENIED, ERROR_SUCCESS}) {
        const ImportPatch<GetTempPathW> temp(failWith(error));
        EXPECT_EQ(messageOf<CError>([&] { system->getTempFolder(); }), utf8(getWin32ErrorDescription(error)));
    }
}

TEST_F(Information, TheUserNameFallsBackToThePlainOne) {
    const FakeExports lookup({{"GetUserNameExW", nullptr}});
    const CSystem old;
    // Without GetUserNameExW the name has no domain before it. GetUserNameA is then the last
    // source, and its failure is an error.
    EXPECT_EQ(utf8(old.getUserName()), std::getenv("USERNAME"));
    const ImportPatch<GetUserNameA> denied(failWith(ERROR_ACCESS_DENIED));
    EXPECT_THROW(old.getUserName(), CError);
}

/// Plays a Windows that knows only the short version record.
auto reportVersion(DWORD platform, DWORD major, DWORD minor) {
    return [=](OSVERSIONINFOW* version) -> BOOL {
        // The size tells which record the caller passed. The longer OSVERSIONINFOEXW is refused,
        // so the caller has to ask again with the short one.
        if (version->dwOSVersionInfoSize != sizeof *version)
            return FALSE;
        *version = {sizeof *version, major, minor, 2600, platform, {}};
        return TRUE;
    };
}

TEST_F(Information, ReadsTheOSVersionByTheFirstWayThatWorks) {
    const COSVersionInfo real = system->getOSVersion();
    EXPECT_THAT(utf8(real.getName()), StartsWith("Microsoft Windows "));
    EXPECT_THAT(utf8(real.getName()), HasSubstr("(build " + std::to_string(real.getRevision()) + ")"));
    {
        // GetVersionExW claims 5.0 here, yet the answer must stay the real one, which shows that
        // RtlGetVersion is asked first.
        const ImportPatch<GetVersionExW> lowered(reportVersion(VER_PLATFORM_WIN32_NT, 5, 0));
        EXPECT_EQ(system->getOSVersion().getDescription(), real.getDescription());
    }

    const FakeExports lookup(
        {{"RtlGetVersion", nullptr}, {"GetProductInfo", nullptr}, {"GetNativeSystemInfo", nullptr}});
    {
        const ImportPatch<GetVersionExW> version(reportVersion(VER_PLATFORM_WIN32_NT, 6, 0));
        // The build number comes last in the description, after the major and minor version and a
        // 0.
        EXPECT_EQ(system->getOSVersion().getDescription(), L"6.0.0.2600");
        EXPECT_THAT(utf8(system->getOSVersion().getName()),
                    StartsWith("Microsoft Windows Server 2008  (build 2600), "));
    }
    // RtlGetVersion is still gone, so with this no source is left.
    const ImportPatch<GetVersionExW> none(failWith(ERROR_INVALID_DATA));
    EXPECT_EQ(messageOf([&] { system->getOSVersion(); }), "Failed to get the version of of the operating system");
}

TEST_F(Information, TellsTheWindowsVersionsApart) {
    constexpr DWORD kNT = VER_PLATFORM_WIN32_NT;
    constexpr DWORD k9x = VER_PLATFORM_WIN32_WINDOWS;
    // Each digit is one answer, in the order of the list in the loop. For 5.1, "111111000" says
    // yes up to "XP or later" and no from Vista on. The fifth digit asks for XP or 2003 alone, so
    // it falls back to 0 from 6.0 on.
    const std::tuple<DWORD, DWORD, DWORD, const char*> cases[] = {
        {k9x, 4, 0, "000000000"}, {k9x, 4, 10, "010000000"}, {k9x, 4, 90, "011000000"},
        {kNT, 4, 0, "100000000"}, {kNT, 5, 0, "111100000"},  {kNT, 5, 1, "111111000"},
        {kNT, 6, 0, "111101100"}, {kNT, 6, 1, "111101110"},  {kNT, 6, 2, "111101111"}};
    for (const auto& [platform, major, minor, expected] : cases) {
        // These questions follow GetVersionExW although RtlGetVersion is there, unlike
        // getOSVersion, and they ask again each time.
        const ImportPatch<GetVersionExW> version(reportVersion(platform, major, minor));
        std::string answers;
        for (const bool answer :
             {system->isWindowsNT(), system->isWindows2000Or98OrLater(), system->isWindows2000OrMeOrLater(),
              system->isWindows2000OrLater(), system->isWindowsXPOr2003(), system->isWindowsXPOrLater(),
              system->isWindowsVistaOrLater(), system->isWindows7OrLater(), system->isWindows8OrLater()})
            answers += answer ? '1' : '0';
        EXPECT_EQ(answers, expected);
    }
}

TEST_F(Information, ReadsDllVersionsOnce) {
    // A DLL that cannot be found has version 0, not an error.
    EXPECT_EQ(system->getDllVersion(L"no such.dll"), 0);
    EXPECT_EQ(system->getShell32Version(), system->getDllVersion(L"shell32.dll"));
    EXPECT_TRUE(system->isShlwapiVersionAtLeast(5, 0));

    const FakeExports lookup({{"DllGetVersion", nullptr}});
    // Still true without DllGetVersion, because the version of shell32 was read and kept above.
    EXPECT_TRUE(system->isShell32VersionAtLeast(5, 0));
    // This test has not asked for comctl32 before, so the missing export shows: the version falls
    // back to 4.0, with the major number in the upper 16 bits and the minor in the lower.
    EXPECT_EQ(system->getComctl32Version(), 0x40000);
    EXPECT_TRUE(system->isComctl32VersionAtLeast(4, 0));
    EXPECT_FALSE(system->isComctl32VersionAtLeast(4, 1));
    // 0x8000 moved up by 16 bits sets the sign bit of an int. Compared as signed, it would be
    // negative and every version would seem new enough.
    EXPECT_FALSE(system->isComctl32VersionAtLeast(0x8000, 0));
}

TEST_F(Information, TranslatesTouchAndKeepAwakeBits) {
    // Touch needs 0x80 together with 0x40 or 0x01: 0x41 lacks the first, and 0x82 has neither of
    // the others.
    for (const auto& [bits, expected] : {std::pair{0xC0, true}, {0x81, true}, {0x82, false}, {0x41, false}}) {
        const ImportPatch<GetSystemMetrics> metrics(
            [bits = bits](int index) { return index == SM_DIGITIZER ? bits : 0; });
        EXPECT_EQ(system->hasTouchInput(), expected) << bits;
        // On 5.1 the answer is no, whatever the bits say.
        const ImportPatch<GetVersionExW> xp(reportVersion(VER_PLATFORM_WIN32_NT, 5, 1));
        EXPECT_FALSE(system->hasTouchInput()) << bits;
    }

    std::vector<EXECUTION_STATE> asked;
    // emplace_back returns the new element, so the replacement answers with the state it was asked
    // for. A state of 0 therefore looks like a failure, which makes the third call below return
    // false.
    const ImportPatch<SetThreadExecutionState> spy([&](EXECUTION_STATE state) { return asked.emplace_back(state); });
    EXPECT_TRUE(system->setKeepAwake(0x2 | 0x8));
    EXPECT_TRUE(system->setKeepAwake(0x4));
    EXPECT_FALSE(system->setKeepAwake(0x1));
    // 0x4 becomes the display flag, and 0x1 has no counterpart, so Windows is asked for nothing.
    EXPECT_THAT(asked, ElementsAre(ES_CONTINUOUS | ES_SYSTEM_REQUIRED, ES_DISPLAY_REQUIRED, 0));
}

// The result is a template argument because a plain function pointer cannot carry a captured
// value. The awareness is written even on failure, so a caller that ignores the result is caught.
template <HRESULT Result>
HRESULT WINAPI reportPerMonitorAwareness(HANDLE, int* awareness) {
    *awareness = 2;
    return Result;
}

TEST_F(Information, AsksForTheDpiAwareness) {
    {
        const FakeExports lookup({{"GetProcessDpiAwareness", &reportPerMonitorAwareness<S_OK>}});
        EXPECT_EQ(system->getProcessDPIAwareness(), 2);
        EXPECT_TRUE(system->isProcessDPIAware());
    }
    {
        const FakeExports lookup({{"GetProcessDpiAwareness", &reportPerMonitorAwareness<E_INVALIDARG>}});
        EXPECT_THROW(system->getProcessDPIAwareness(), CError);
    }
    const FakeExports lookup({{"GetProcessDpiAwareness", nullptr}, {"IsProcessDPIAware", nullptr}});
    EXPECT_EQ(system->getProcessDPIAwareness(), 1);
    // True because the answer from the first block is kept; by now neither function is there to
    // ask.
    EXPECT_TRUE(system->isProcessDPIAware());
}

BOOL WINAPI reportDpiAware() {
    return TRUE;
}

TEST_F(Information, AsksUser32ForTheDpiAwarenessWhereShcoreCannotTell) {
    // The answer is kept for good, so each case needs a process of its own.
    const auto exitWithAnswer = [&](FakeExports::Function shcore, FakeExports::Function user32) {
        const FakeExports lookup({{"GetProcessDpiAwareness", shcore}, {"IsProcessDPIAware", user32}});
        // EXPECT_EXIT runs this in a child process, and the exit code carries the answer out: 11
        // for aware, 10 for not. _Exit leaves at once, without running destructors.
        std::_Exit(system->isProcessDPIAware() ? 11 : 10);
    };
    EXPECT_EXIT(exitWithAnswer(nullptr, &reportDpiAware), testing::ExitedWithCode(11), "");
    // Here a failure of the first function does not throw; the second is tried, and as it is
    // missing the answer is no.
    EXPECT_EXIT(exitWithAnswer(&reportPerMonitorAwareness<E_FAIL>, nullptr), testing::ExitedWithCode(10), "");
}

TEST_F(Information, ListsTheRealDisplay) {
    const P<IArray> displays = system->getDisplays();
    ASSERT_FALSE(displays->isEmpty());
    // SM_CXSCREEN is the width of the primary screen, so this also expects the primary display to
    // come first.
    EXPECT_EQ(cast<IDisplayInformation>(displays->get(0))->getCurrentArea().width, GetSystemMetrics(SM_CXSCREEN));
}

TEST_F(Information, ListsAttachedDisplaysWithTheirModes) {
    const ImportPatch<EnumDisplayDevicesW> devices([](LPCWSTR, DWORD index, DISPLAY_DEVICEW* device, DWORD) {
        device->DeviceName[0] = static_cast<wchar_t>(L'0' + index);
        std::wcscpy(device->DeviceString, L" A card  ");
        // The second of three devices is not attached to the desktop and must be left out, so two
        // displays remain.
        device->StateFlags = index == 1 ? DISPLAY_DEVICE_REMOVABLE : DISPLAY_DEVICE_ATTACHED_TO_DESKTOP;
        return index < 3;
    });
    const ImportPatch<EnumDisplaySettingsW> modes([](LPCWSTR name, DWORD index, DEVMODEW* mode) {
        mode->dmPosition = {-1, 2};
        mode->dmPelsWidth = 3;
        mode->dmPelsHeight = 4;
        mode->dmDisplayFrequency = 60 + index;
        mode->dmBitsPerPel = 32;
        mode->dmLogPixels = 96;
        // Just the device named "0" has settings: modes 0 and 1, and the current one. The record
        // is filled in even when the answer is no, so the library must go by the return value.
        return name[0] == L'0' && (index < 2 || index == ENUM_CURRENT_SETTINGS);
    });
    const P<IArray> displays = system->getDisplays();
    ASSERT_EQ(displays->getCount(), 2);

    const IDisplayInformation* display = cast<IDisplayInformation>(displays->get(0));
    // The blanks around the card's name are trimmed.
    EXPECT_EQ(display->getDescription(), L"A card");
    EXPECT_THAT(display->getCurrentArea(), testing::FieldsAre(-1, 2, 3, 4));
    ASSERT_EQ(display->getSettings()->getCount(), 2);
    const IDisplaySetting* mode = cast<IDisplaySetting>(display->getSettings()->get(1));
    // 61 is 60 plus the index of the second mode.
    EXPECT_THAT((std::array{mode->getFrequency(), mode->getBitsPerPixel(), mode->getLogPixels()}),
                ElementsAre(61, 32, 96));
    // This is the third device, which has no current setting, so its area is empty despite the
    // numbers written into the record.
    EXPECT_THAT(cast<IDisplayInformation>(displays->get(1))->getCurrentArea(), testing::FieldsAre(0, 0, 0, 0));
}

// Plays a processor whose highest basic and extended leaves are the template arguments. Being a
// template, it gives a plain function for each pair.
template <std::uint32_t Highest, std::uint32_t HighestExtended>
CpuidRegisters fakeCpuid(std::uint32_t leaf) {
    constexpr char kBrand[48] = "   A processor with a long name  ";
    // Asking for a leaf above the highest one fails the test, as a real processor's answer there
    // would mean nothing. Leaf 0x8000'0000 may be asked in any case, since it tells the highest
    // extended leaf.
    EXPECT_TRUE(leaf <= Highest || leaf == 0x8000'0000 || (leaf > 0x8000'0000 && leaf <= HighestExtended)) << leaf;
    CpuidRegisters result;
    if (leaf == 0)
        result = {Highest, 0x6463'6261, 0x6C6B'6A69, 0x6867'6665};
    else if (leaf == 1)
        result = {0xF865'E321, 0xFFFF'FF07};
    else if (leaf == 4)
        result = {0x1C00'0121};
    else if (leaf == 0x8000'0000)
        result = {HighestExtended};
    else if (leaf == 0x8000'0006)
        result = {0, 0, 0x0200'6F40};
    else
        std::memcpy(static_cast<void*>(&result), kBrand + (leaf - 0x8000'0002) * sizeof result, sizeof result);
    return result;
}

// The expected lists below depend on this order.
auto numbersOf(const IProcessorInformation& cpu) {
    return std::array{cpu.getStepping(),      cpu.getModel(),           cpu.getFamily(),
                      cpu.getProcessorType(), cpu.getExtendedModel(),   cpu.getExtendedFamily(),
                      cpu.getBrandIndex(),    cpu.getL2CacheLineSize(), cpu.getL2CacheAssociativity(),
                      cpu.getL2CacheSizeKB(), cpu.getCoreCount()};
}

TEST(ProcessorInformation, DecodesOnlyTheLeavesThatExist) {
    const CProcessorInformation modern(fakeCpuid<4, 0x8000'0006>);
    // The vendor's letters lie lowest byte first in the second, fourth and third value of leaf 0,
    // in that order.
    EXPECT_EQ(modern.getVendor(), L"abcdefghijkl");
    // Leaf 1 gives 0xF865'E321: from the lowest digit up, stepping 1, model 2 and family 3, then
    // type 2 from the low two bits of E, extended model 5 and extended family 0x86. The brand
    // index is the low byte 07. In 0x0200'6F40 the line size is 0x40 = 64, the associativity 6 and
    // the size 0x200 = 512. The top six bits of 0x1C00'0121 are 7, one less than the 8 cores.
    EXPECT_THAT(numbersOf(modern), ElementsAre(1, 2, 3, 2, 5, 0x86, 7, 64, 6, 512, 8));

    // The brand takes leaves 0x8000'0002 to 0x8000'0004, 16 bytes from each, so it is still
    // complete here. Without leaf 4 there is no core count, and without 0x8000'0006 the three
    // cache figures stay 0.
    const CProcessorInformation older(fakeCpuid<3, 0x8000'0004>);
    EXPECT_EQ(older.getBrand(), L"A processor with a long name");
    EXPECT_THAT(numbersOf(older), ElementsAre(1, 2, 3, 2, 5, 0x86, 7, 0, 0, 0, 0));

    // One of the three brand leaves is missing, so the brand is left empty rather than cut short.
    // Without leaf 1 the other numbers stay 0 too.
    const CProcessorInformation oldest(fakeCpuid<0, 0x8000'0003>);
    EXPECT_TRUE(oldest.getBrand()->isEmpty());
    EXPECT_THAT(numbersOf(oldest), testing::Each(0));
}

template <WORD Architecture>
void WINAPI reportArchitecture(SYSTEM_INFO* system) {
    system->wProcessorArchitecture = Architecture;
}

TEST(ProcessorInformation, HasTheArchitectureOfTheSystem) {
    // Architecture 6, which the display name calls Itanium, comes out as X86 here.
    for (const auto& [report, expected] : {std::pair{&reportArchitecture<9>, ProcessorArchitecture::X64},
                                           {&reportArchitecture<5>, ProcessorArchitecture::Arm},
                                           {&reportArchitecture<6>, ProcessorArchitecture::X86}}) {
        const FakeExports lookup({{"GetNativeSystemInfo", report}});
        EXPECT_EQ(CProcessorInformation().getArchitecture(), expected);
    }
}

TEST(OSDisplayName, NamesReleaseEditionAndBitness) {
    constexpr BYTE kDesk = VER_NT_WORKSTATION;
    constexpr BYTE kServer = VER_NT_SERVER;
    const struct {
        DWORD major;
        DWORD minor;
        BYTE type;
        // Where several bits are set, one edition wins: 0x2082 contains the 0x0002 of the
        // Enterprise case and yet gives Datacenter, and 0x4480 contains the 0x0400 of the Web case
        // and yet gives Compute Cluster.
        WORD suites;
        // Architecture, product and the R2 flag, in that order. From version 6 on, architecture 9
        // adds "64-bit", 0 adds "32-bit" and 12 adds nothing; before that, 9 shows as "x64" in the
        // edition.
        OSTraits traits;
        // Without the "Microsoft " that the loop puts in front. A release that is not known leaves
        // its name out, so 6.5 begins with its edition and 7.0 with the blank before the build.
        const char* name;
    } cases[] = {
        {10, 0, kDesk, 0, {9, 0x30}, "Windows 10 Professional (build 7), 64-bit"},
        {10, 3, kServer, 0, {12, 0x0C}, "Windows 10 Server Datacenter Edition (core installation) (build 7)"},
        {6, 1, kDesk, 0, {0, 1}, "Windows 7 Ultimate Edition (build 7), 32-bit"},
        {6, 3, kServer, 0, {0, 5}, "Windows Server 2012 R2  (build 7), 32-bit"},
        {6, 5, kDesk, 0, {0, 0x44}, "Premium E Edition (build 7), 32-bit"},
        {7, 0, kDesk, 0, {9, 1}, " (build 7), 64-bit"},
        {5, 2, kDesk, 0, {9}, "Windows XP Professional x64 Edition (build 7)"},
        {5, 2, kServer, 0x2082, {9, 0, true}, "Windows Server 2003 R2, Datacenter x64 Edition (build 7)"},
        {5, 2, kServer, 0x0002, {6}, "Windows Server 2003, Enterprise Edition for Itanium-based Systems (build 7)"},
        {5, 2, kServer, 0x4480, {0}, "Windows Server 2003, Compute Cluster Edition (build 7)"},
        {5, 2, kServer, 0x0400, {0}, "Windows Server 2003, Web Edition (build 7)"},
        {5, 2, kDesk, 0xA000, {9}, "Windows Storage Server 2003 (build 7)"},
        {5, 1, kDesk, 0, {0, 1}, "Windows XP Professional (build 7)"},
        {5, 1, kDesk, 0x0200, {}, "Windows XP Home Edition (build 7)"},
        {5, 0, kServer, 0x0002, {}, "Windows 2000 Advanced Server (build 7)"},
        {4, 90, kDesk, 0, {}, "Windows ME (build 7)"},
    };
    for (const auto& [major, minor, type, suites, traits, name] : cases) {
        const OSVERSIONINFOEXW version{0, major, minor, 7, VER_PLATFORM_WIN32_NT, {}, 0, 0, suites, type, 0};
        EXPECT_EQ(utf8(composeOSDisplayName(version, traits)), std::string("Microsoft ") + name);
    }

    // A service pack stands between the name and the build.
    OSVERSIONINFOEXW version{0, 4, 0, 7, VER_PLATFORM_WIN32_NT, L"Service Pack 1", 0, 0, 0, kDesk, 0};
    EXPECT_EQ(composeOSDisplayName(version, {}), L"Microsoft Windows 95 Service Pack 1 (build 7)");
    // Nothing but the platform changes, so it alone makes the record unsupported.
    version.dwPlatformId = VER_PLATFORM_WIN32_WINDOWS;
    EXPECT_EQ(messageOf([&] { composeOSDisplayName(version, {}); }), "Unsupported OS");
}

// Knows a product for 6.1 alone, so the right edition below proves that the version numbers were
// passed on.
BOOL WINAPI reportUltimateFor61(DWORD major, DWORD minor, DWORD, DWORD, DWORD* product) {
    *product = major == 6 && minor == 1 ? PRODUCT_ULTIMATE : PRODUCT_UNDEFINED;
    return TRUE;
}

TEST(OSDisplayName, AsksWindowsForTheTraitsOfTheMachine) {
    const FakeExports lookup(
        {{"GetProductInfo", &reportUltimateFor61}, {"GetNativeSystemInfo", &reportArchitecture<9>}});
    // The R2 metric is set for both records, but it shows just in the name of 5.2.
    const ImportPatch<GetSystemMetrics> metrics([](int index) { return index == SM_SERVERR2; });
    EXPECT_EQ(getOSDisplayName({0, 6, 1, 7, VER_PLATFORM_WIN32_NT, L"SP 1", 0, 0, 0, VER_NT_WORKSTATION, 0}),
              L"Microsoft Windows 7 Ultimate Edition SP 1 (build 7), 64-bit");
    // There is no product for 5.2, so the edition comes from the suites, and with none set it is
    // Standard.
    EXPECT_EQ(getOSDisplayName({0, 5, 2, 7, VER_PLATFORM_WIN32_NT, {}, 0, 0, 0, VER_NT_SERVER, 0}),
              L"Microsoft Windows Server 2003 R2, Standard x64 Edition (build 7)");
}

TEST(Version, KeepsTheOrderAndTheSigns) {
    // The parts are signed numbers, so -2 must not turn into a large positive one.
    EXPECT_EQ(CVersion(1, -2, 3, 4).getDescription(), L"1.-2.3.4");
}

} // namespace
} // namespace vimo::test
