#include "system/machine/OSDisplayName.h"

#include "core/errors/CException.h"
#include "core/win32/CLibrary.h"
#include "strings/WideText.h"

#include <cwchar>
#include <initializer_list>
#include <iterator>
#include <string>

namespace vimo::win32 {

namespace {

struct Named {
    DWORD value;
    const wchar_t* name;
};

constexpr Named kEditions[] = {
    {PRODUCT_ULTIMATE, L"Ultimate Edition"},
    {PRODUCT_HOME_BASIC, L"Home Basic Edition"},
    {PRODUCT_HOME_PREMIUM, L"Home Premium Edition"},
    {PRODUCT_ENTERPRISE, L"Enterprise Edition"},
    {PRODUCT_BUSINESS, L"Business Edition"},
    {PRODUCT_STANDARD_SERVER, L"Standard Edition"},
    {PRODUCT_DATACENTER_SERVER, L"Datacenter Edition"},
    {PRODUCT_SMALLBUSINESS_SERVER, L"Small Business Server"},
    {PRODUCT_ENTERPRISE_SERVER, L"Enterprise Edition"},
    {PRODUCT_STARTER, L"Starter Edition"},
    {PRODUCT_DATACENTER_SERVER_CORE, L"Datacenter Edition (core installation)"},
    {PRODUCT_STANDARD_SERVER_CORE, L"Standard Edition (core installation)"},
    {PRODUCT_ENTERPRISE_SERVER_CORE, L"Enterprise Edition (core installation)"},
    {PRODUCT_ENTERPRISE_SERVER_IA64, L"Enterprise Edition for Itanium-based Systems"},
    {PRODUCT_WEB_SERVER, L"Web Server Edition"},
    {PRODUCT_CLUSTER_SERVER, L"Cluster Server Edition"},
    {PRODUCT_SMALLBUSINESS_SERVER_PREMIUM, L"Small Business Server Premium Edition"},
    {PRODUCT_STARTER_N, L"Starter N Edition"},
    {PRODUCT_PROFESSIONAL, L"Professional"},
    {PRODUCT_PROFESSIONAL_N, L"Professional N Edition"},
    {PRODUCT_STARTER_E, L"Starter E Edition"},
    {PRODUCT_HOME_BASIC_E, L"Home Basic E Edition"},
    {PRODUCT_HOME_PREMIUM_E, L"Premium E Edition"},
    {PRODUCT_PROFESSIONAL_E, L"Professional E Edition"},
    {PRODUCT_ENTERPRISE_E, L"Enterprise E Edition"},
    {PRODUCT_ULTIMATE_E, L"Ultimate E Edition"},
};

struct Release {
    const wchar_t* workstation;
    const wchar_t* server;
};

/// By the minor version of NT 6; the last stands for all of NT 10 too.
constexpr Release kReleases[] = {
    {L"Windows Vista ", L"Windows Server 2008 "}, {L"Windows 7 ", L"Windows Server 2008 R2 "},
    {L"Windows 8 ", L"Windows Server 2012 "},     {L"Windows 8.1 ", L"Windows Server 2012 R2 "},
    {L"Windows 10 ", L"Windows 10 Server "},
};

constexpr Named kVersion4Releases[] = {{0, L"Windows 95"}, {10, L"Windows 98"}, {90, L"Windows ME"}};

template <std::size_t Count>
std::wstring findName(const Named (&table)[Count], DWORD value) {
    for (const Named& entry : table) {
        if (entry.value == value)
            return entry.name;
    }
    return {};
}

/// The name of the first suite that the system has.
std::wstring findSuite(const OSVERSIONINFOEXW& version, std::initializer_list<Named> suites, const wchar_t* otherwise) {
    for (const Named& suite : suites) {
        if (version.wSuiteMask & suite.value)
            return suite.name;
    }
    return otherwise;
}

bool isWorkstation(const OSVERSIONINFOEXW& version) {
    return version.wProductType == VER_NT_WORKSTATION;
}

std::wstring nameVistaOrLater(const OSVERSIONINFOEXW& version, const OSTraits& traits) {
    std::wstring edition = findName(kEditions, traits.productType);
    const std::size_t index = version.dwMajorVersion == 10 ? std::size(kReleases) - 1 : version.dwMinorVersion;
    if (index >= std::size(kReleases))
        return edition;
    return (isWorkstation(version) ? kReleases[index].workstation : kReleases[index].server) + edition;
}

std::wstring name2003Product(const OSVERSIONINFOEXW& version, const OSTraits& traits) {
    if (traits.isServerR2)
        return L"Windows Server 2003 R2, ";
    const bool isXP = isWorkstation(version) && traits.architecture == PROCESSOR_ARCHITECTURE_AMD64;
    return findSuite(
        version,
        {{VER_SUITE_STORAGE_SERVER, L"Windows Storage Server 2003"}, {VER_SUITE_WH_SERVER, L"Windows Home Server"}},
        isXP ? L"Windows XP Professional x64 Edition" : L"Windows Server 2003, ");
}

std::wstring name2003Edition(const OSVERSIONINFOEXW& version, const OSTraits& traits) {
    if (isWorkstation(version))
        return {};
    switch (traits.architecture) {
    case PROCESSOR_ARCHITECTURE_IA64:
        return findSuite(version,
                         {{VER_SUITE_DATACENTER, L"Datacenter Edition for Itanium-based Systems"},
                          {VER_SUITE_ENTERPRISE, L"Enterprise Edition for Itanium-based Systems"}},
                         L"");
    case PROCESSOR_ARCHITECTURE_AMD64:
        return findSuite(
            version,
            {{VER_SUITE_DATACENTER, L"Datacenter x64 Edition"}, {VER_SUITE_ENTERPRISE, L"Enterprise x64 Edition"}},
            L"Standard x64 Edition");
    default:
        return findSuite(version,
                         {{VER_SUITE_COMPUTE_SERVER, L"Compute Cluster Edition"},
                          {VER_SUITE_DATACENTER, L"Datacenter Edition"},
                          {VER_SUITE_ENTERPRISE, L"Enterprise Edition"},
                          {VER_SUITE_BLADE, L"Web Edition"}},
                         L"Standard Edition");
    }
}

std::wstring nameVersion5(const OSVERSIONINFOEXW& version, const OSTraits& traits) {
    switch (version.dwMinorVersion) {
    case 0:
        if (isWorkstation(version))
            return L"Windows 2000 Professional";
        return L"Windows 2000 " +
               findSuite(version,
                         {{VER_SUITE_DATACENTER, L"Datacenter Server"}, {VER_SUITE_ENTERPRISE, L"Advanced Server"}},
                         L"Server");
    case 1:
        return L"Windows XP " + findSuite(version, {{VER_SUITE_PERSONAL, L"Home Edition"}}, L"Professional");
    case 2:
        return name2003Product(version, traits) + name2003Edition(version, traits);
    default:
        return {};
    }
}

std::wstring nameRelease(const OSVERSIONINFOEXW& version, const OSTraits& traits) {
    switch (version.dwMajorVersion) {
    case 4:
        return findName(kVersion4Releases, version.dwMinorVersion);
    case 5:
        return nameVersion5(version, traits);
    case 6:
    case 10:
        return nameVistaOrLater(version, traits);
    default:
        return {};
    }
}

} // namespace

String composeOSDisplayName(const OSVERSIONINFOEXW& version, const OSTraits& traits) {
    if (version.dwPlatformId != VER_PLATFORM_WIN32_NT && version.dwMajorVersion <= 4)
        throw CException(L"Unsupported OS");

    std::wstring name = L"Microsoft " + nameRelease(version, traits);
    if (const std::size_t length = wcsnlen(version.szCSDVersion, std::size(version.szCSDVersion)))
        name.append(L" ").append(version.szCSDVersion, length);
    name += L" (build " + std::to_wstring(version.dwBuildNumber) + L")";
    if (version.dwMajorVersion > 5) {
        constexpr Named kBitness[] = {{PROCESSOR_ARCHITECTURE_AMD64, L", 64-bit"},
                                      {PROCESSOR_ARCHITECTURE_INTEL, L", 32-bit"}};
        name += findName(kBitness, traits.architecture);
    }
    return fromWide(name);
}

String getOSDisplayName(const OSVERSIONINFOEXW& version) {
    OSTraits traits{.architecture = readNativeArchitecture(), .isServerR2 = GetSystemMetrics(SM_SERVERR2) != 0};
    if (const auto getProductInfo = findFunction<decltype(GetProductInfo)>(L"kernel32.dll", "GetProductInfo"))
        getProductInfo(version.dwMajorVersion, version.dwMinorVersion, 0, 0, &traits.productType);
    return composeOSDisplayName(version, traits);
}

WORD readNativeArchitecture() noexcept {
    const auto native = findFunction<decltype(GetNativeSystemInfo)>(L"kernel32.dll", "GetNativeSystemInfo");
    SYSTEM_INFO system{};
    (native ? native : GetSystemInfo)(&system);
    return system.wProcessorArchitecture;
}

} // namespace vimo::win32
