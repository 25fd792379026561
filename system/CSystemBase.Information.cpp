// The system object's answers about the machine, the process and the user.

#include "system/CSystemBase.h"

#include "core/errors/CException.h"
#include "core/errors/Win32Errors.h"
#include "core/win32/CLibrary.h"
#include "core/win32/SizedQuery.h"
#include "core/win32/SystemCalls.h"
#include "data/IArray.h"
#include "strings/WideText.h"
#include "system/machine/CDisplayInformation.h"
#include "system/machine/CNetworkAdapterInformation.h"
#include "system/machine/CProcessorInformation.h"
#include "system/machine/OSDisplayName.h"

#include <shlwapi.h>

#include <initializer_list>

namespace vimo::win32 {

namespace {

constexpr int kNameSamCompatible = 2;

using DpiAwarenessFunction = HRESULT WINAPI(HANDLE process, int* awareness);
constexpr int kSystemDpiAware = 1;

constexpr int makeDllVersion(DWORD major, DWORD minor) {
    return static_cast<int>(major << 16 | minor);
}

bool isAtLeast(int dllVersion, int major, int minor) {
    return static_cast<unsigned>(dllVersion) >= static_cast<unsigned>(makeDllVersion(major, minor));
}

String readLocaleName(int(WINAPI* query)(LPWSTR, int), const wchar_t* failure) {
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    if (query(name, LOCALE_NAME_MAX_LENGTH) < 1)
        throw CException(failure);
    return String::copyOf(name);
}

/// An empty path is a failure too: it would stand for the current folder.
template <class Query>
String readPath(Query query) {
    const std::optional<std::wstring> path = queryText(query);
    if (!path || path->empty())
        throwLastError();
    return fromWide(*path);
}

/// Old systems refuse the extended record.
template <class Query>
bool readVersion(OSVERSIONINFOEXW& version, Query query) {
    for (const DWORD size : {sizeof(OSVERSIONINFOEXW), sizeof(OSVERSIONINFOW)}) {
        version = {};
        version.dwOSVersionInfoSize = size;
        if (query(reinterpret_cast<OSVERSIONINFOW*>(&version)))
            return true;
    }
    return false;
}

bool readDpiAware() {
    const CLibrary shcore = CLibrary::fromSystemFolder(L"Shcore.dll");
    int awareness = 0;
    if (const auto query = shcore.find<DpiAwarenessFunction>("GetProcessDpiAwareness");
        query && query(nullptr, &awareness) == S_OK)
        return awareness != 0;

    const CLibrary user32 = CLibrary::fromSystemFolder(L"User32.dll");
    const auto query = user32.find<decltype(IsProcessDPIAware)>("IsProcessDPIAware");
    return query && query() == TRUE;
}

using UserNameFunction = BOOLEAN WINAPI(int format, wchar_t* name, ULONG* size);

/// On demand, since loading the library takes far longer than all the rest of making the system object.
UserNameFunction* findUserNameFunction() noexcept {
    if (!isWindowsVersionAtLeast(5, 0))
        return nullptr;
    // It stays loaded, so that only the first call pays for it.
    return findFunction<UserNameFunction>(loadSystemLibrary(L"secur32.dll"), "GetUserNameExW");
}

} // namespace

// The user

String CSystemBase::getUserLanguage() const {
    return readLocaleName(GetUserDefaultLocaleName, L"Unable to determine the user language of the system");
}

String CSystemBase::getSystemLanguage() const {
    return readLocaleName(GetSystemDefaultLocaleName, L"Unable to determine the system language of the system");
}

String CSystemBase::getUserName() const {
    const auto read = [](auto name, auto query) {
        const DWORD error = queryBuffer(name, [&](auto* data, DWORD& size) { return errorOf(query(data, &size)); });
        if (error != ERROR_SUCCESS)
            throwWin32Error(error);
        return String::copyOf(name.c_str());
    };
    UserNameFunction* const getUserNameEx = findUserNameFunction();
    if (!getUserNameEx)
        return read(std::string(), GetUserNameA);
    return read(std::wstring(),
                [&](wchar_t* name, ULONG* size) { return getUserNameEx(kNameSamCompatible, name, size); });
}

// The machine

String CSystemBase::getComputerName() const {
    wchar_t name[MAX_PATH];
    DWORD length = MAX_PATH;
    return GetComputerNameW(name, &length) ? fromWide({name, length}) : String::empty();
}

void CSystemBase::getMemoryStatus(SMemoryStatus& status) const {
    MEMORYSTATUSEX memory{};
    memory.dwLength = sizeof memory;
    GlobalMemoryStatusEx(&memory);
    status = {memory.ullTotalVirtual, memory.ullAvailVirtual, memory.ullTotalPhys, memory.ullAvailPhys};
}

int CSystemBase::getProcessorCount() const {
    return readProcessorCount();
}

P<IProcessorInformation> CSystemBase::getProcessorInformation() const {
    return make<CProcessorInformation>();
}

P<IArray> CSystemBase::getDisplays() const {
    return listDisplays();
}

P<IEnum> CSystemBase::getNetworkAdapters() const {
    return listNetworkAdapters()->getEnum();
}

bool CSystemBase::hasTouchInput() const {
    if (isWindowsXPOr2003())
        return false;
    const int digitizer = GetSystemMetrics(SM_DIGITIZER);
    return (digitizer & NID_READY) && (digitizer & (NID_MULTI_INPUT | NID_INTEGRATED_TOUCH));
}

bool CSystemBase::setKeepAwake(int flags) {
    const EXECUTION_STATE state = (flags & kKeepSystemAwake ? ES_SYSTEM_REQUIRED : 0) |
                                  (flags & kKeepDisplayAwake ? ES_DISPLAY_REQUIRED : 0) |
                                  (flags & kKeepAwakeContinuously ? ES_CONTINUOUS : 0);
    return SetThreadExecutionState(state) != 0;
}

// The process

int CSystemBase::getProcessId() const {
    return static_cast<int>(GetCurrentProcessId());
}

P<IURI> CSystemBase::readExecutableURI() const {
    return fromNativePath(readPath([](wchar_t* path, DWORD size) { return GetModuleFileNameW(nullptr, path, size); }));
}

P<IURI> CSystemBase::getExecutableURI() const {
    return m_executableURI;
}

P<IURI> CSystemBase::getTempFolder() const {
    return fromNativeFolder(readPath([](wchar_t* path, DWORD size) { return GetTempPathW(size, path); }));
}

bool CSystemBase::isProcessDPIAware() const {
    static const bool aware = readDpiAware();
    return aware;
}

int CSystemBase::getProcessDPIAwareness() const {
    const CLibrary shcore = CLibrary::fromSystemFolder(L"Shcore.dll");
    const auto query = shcore.find<DpiAwarenessFunction>("GetProcessDpiAwareness");
    if (!query)
        return kSystemDpiAware;
    int awareness = 0;
    if (query(nullptr, &awareness) == E_INVALIDARG)
        throwLastError();
    return awareness;
}

// Windows

P<IURI> CSystemBase::getWindowsDirectory() const {
    return fromNativeFolder(readPath(GetWindowsDirectoryW));
}

String CSystemBase::getLineSeparator() const {
    return L"\r\n";
}

COSVersionInfo CSystemBase::getOSVersion() const {
    // Unlike GetVersionExW, it does not hide the versions that the program's manifest does not name.
    const auto rtlGetVersion = findFunction<LONG WINAPI(OSVERSIONINFOW*)>(L"ntdll.dll", "RtlGetVersion");
    OSVERSIONINFOEXW version;
    if (!readVersion(version, [&](OSVERSIONINFOW* record) { return rtlGetVersion && rtlGetVersion(record) == 0; }) &&
        !readVersion(version, GetVersionExW))
        throw CException(L"Failed to get the version of of the operating system");
    return {getOSDisplayName(version), static_cast<int>(version.dwMajorVersion),
            static_cast<int>(version.dwMinorVersion), 0, static_cast<int>(version.dwBuildNumber)};
}

int CSystemBase::getDllVersion(const String& dllName) const {
    const CLibrary library(WideText(dllName).c_str());
    const auto query = library.find<HRESULT WINAPI(DLLVERSIONINFO*)>("DllGetVersion");
    DLLVERSIONINFO version{};
    version.cbSize = sizeof version;
    return query && query(&version) == S_OK ? makeDllVersion(version.dwMajorVersion, version.dwMinorVersion) : 0;
}

int CSystemBase::getCachedDllVersion(std::atomic<int>& cache, const String& dllName) const {
    if (cache == kVersionNotRead) {
        const int version = getDllVersion(dllName);
        cache = version != 0 ? version : makeDllVersion(4, 0);
    }
    return cache;
}

int CSystemBase::getShell32Version() const {
    return getCachedDllVersion(m_shell32Version, L"shell32.dll");
}

int CSystemBase::getShlwapiVersion() const {
    return getCachedDllVersion(m_shlwapiVersion, L"shlwapi.dll");
}

int CSystemBase::getComctl32Version() const {
    return getCachedDllVersion(m_comctl32Version, L"comctl32.dll");
}

bool CSystemBase::isShell32VersionAtLeast(int major, int minor) const {
    return isAtLeast(getShell32Version(), major, minor);
}

bool CSystemBase::isShlwapiVersionAtLeast(int major, int minor) const {
    return isAtLeast(getShlwapiVersion(), major, minor);
}

bool CSystemBase::isComctl32VersionAtLeast(int major, int minor) const {
    return isAtLeast(getComctl32Version(), major, minor);
}

bool CSystemBase::isWindowsNT() const {
    return win32::isWindowsNT();
}

bool CSystemBase::isWindows2000Or98OrLater() const {
    return isWindowsVersionAtLeast(5, 0, 4, 10);
}

bool CSystemBase::isWindows2000OrMeOrLater() const {
    return isWindowsVersionAtLeast(5, 0, 4, 90);
}

bool CSystemBase::isWindows2000OrLater() const {
    return isWindowsVersionAtLeast(5, 0);
}

bool CSystemBase::isWindowsXPOr2003() const {
    return isWindowsNTVersion(5, 1);
}

bool CSystemBase::isWindowsXPOrLater() const {
    return isWindowsVersionAtLeast(5, 1);
}

bool CSystemBase::isWindowsVistaOrLater() const {
    return isWindowsVersionAtLeast(6, 0);
}

bool CSystemBase::isWindows7OrLater() const {
    return isWindowsVersionAtLeast(6, 1);
}

bool CSystemBase::isWindows8OrLater() const {
    return isWindowsVersionAtLeast(6, 2);
}

} // namespace vimo::win32
