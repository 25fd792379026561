/*
 * Answers questions about paths by asking Windows, and keeps nothing between calls. `toFullPath`
 * and `besideProgram` get their text through `queryPath`, which throws when the query fails, and
 * `toFileURI` builds on the first of them. Comparing files and translating a path for the user do
 * not treat a failed lookup as an error: the files count as different, and the path comes back as
 * it was.
 */
#include "tools/host/Paths.h"

#include "core/errors/Win32Errors.h"
#include "core/win32/CLibrary.h"
#include "core/win32/SizedQuery.h"
#include "data/uri/IPathes.h"
#include "strings/WideText.h"

#include <algorithm>
#include <memory>
#include <tuple>

namespace tav2::host {

using namespace vimo::win32;

namespace {

template <class Query>
std::wstring queryPath(Query query) {
    // An empty optional means failure. No other Windows call may come before `throwLastError`, as
    // it could replace the error code.
    std::optional<std::wstring> path = queryText(query);
    if (!path)
        throwLastError();
    return std::move(*path);
}

/// The volume and the number that make a file what it is.
std::optional<std::tuple<DWORD, DWORD, DWORD>> identify(const vimo::IURI* uri) {
    // Access 0 is enough to query a file's identity, and sharing everything avoids getting in the
    // way of other users of the file. A folder cannot be opened with these flags and so has no
    // identity.
    const FileHandle file(CreateFileW(vimo::WideText(vimo::getPathFromURI(uri, false)).c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0,
                                      nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (!file || !GetFileInformationByHandle(file.get(), &information))
        return std::nullopt;
    // The index is unique only within its volume, so the serial number belongs to the key. Two
    // hard links to one file give equal tuples.
    return std::tuple(information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow);
}

} // namespace

// The path need not exist: Windows works from the text and the current folder.
std::wstring toFullPath(const std::wstring& path) {
    return queryPath(
        [&](wchar_t* data, DWORD capacity) { return GetFullPathNameW(path.c_str(), capacity, data, nullptr); });
}

vimo::P<vimo::IURI> toFileURI(const std::wstring& path) {
    return vimo::getURIFromNativePath(vimo::fromWide(toFullPath(path)));
}

// `openFormat` throws the returned text in place of the original error, and rethrows that error
// when the text is empty.
std::wstring findFolderProblem(const std::wstring& path) {
    // `clips\out.264` gives an `end` of 5 and the folder `clips`; for `\out.264` it is 0, and the
    // length is raised to 1.
    const std::size_t end = path.find_last_of(L"\\/");
    if (end == std::wstring::npos)
        return {};
    // The root keeps its separator.
    const std::wstring folder = path.substr(0, std::max<std::size_t>(end, 1));
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return L"the folder " + folder + L" does not exist";
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return folder + L" is not a folder";
    return {};
}

bool isSameFile(const vimo::IURI* first, const vimo::IURI* second) {
    const auto identity = identify(first);
    // Two empty optionals compare equal, so without the first test two missing files would count
    // as one.
    return identity && identity == identify(second);
}

std::wstring toUsersPath(const std::wstring& path) {
    // Only Wine exports this function; on Windows the pointer is null and the path is returned
    // unchanged.
    const auto toUnixPath = findFunction<char*(const wchar_t*)>(L"kernel32.dll", "wine_get_unix_file_name");
    const auto free = [](char* text) { HeapFree(GetProcessHeap(), 0, text); };
    const std::unique_ptr<char, decltype(free)> unixPath(toUnixPath ? toUnixPath(path.c_str()) : nullptr);
    if (!unixPath)
        return path;

    // Wine answers by way of its link for the drive; the drive that holds the whole machine needs no such detour.
    constexpr std::string_view kRootDrive = "/dosdevices/z:";
    // `/w/dosdevices/z:/tmp/a.264` has the link at 2; skipping its 14 characters leaves
    // `/tmp/a.264`. Paths by way of other drives stay whole.
    const std::string_view text = unixPath.get();
    const std::size_t link = text.find(kRootDrive);
    const char* shortest = unixPath.get() + (link == std::string_view::npos ? 0 : link + kRootDrive.size());
    return vimo::WideText(vimo::makeUTF8String(shortest)).c_str();
}

std::wstring besideProgram(const wchar_t* name) {
    const std::wstring program =
        queryPath([](wchar_t* data, DWORD capacity) { return GetModuleFileNameW(nullptr, data, capacity); });
    // The `+ 1` keeps the backslash, and turns `npos` into 0 when there is none, which leaves the
    // bare name.
    return program.substr(0, program.rfind(L'\\') + 1) + name;
}

} // namespace tav2::host
