// Declares rand_s, the runtime's door to the system's random source; it must come before the first standard header.
#define _CRT_RAND_S
#include <stdlib.h>

#include "core/win32/CFileReplacement.h"

#include "core/errors/ErrorTexts.h"
#include "core/errors/URIErrors.h"
#include "core/errors/Win32Errors.h"
#include "core/win32/Links.h"
#include "core/win32/NativePath.h"
#include "strings/CStringFormat.h"
#include "strings/WideText.h"

#include <algorithm>
#include <atomic>
#include <cwchar>

namespace vimo::win32 {
namespace {

constexpr std::wstring_view kStaleSuffix = L".tmp";
/// "~", eight digits, "-", eight digits and the suffix.
constexpr std::size_t kOwnNameLength = 1 + 8 + 1 + 8 + kStaleSuffix.size();

/// The attributes of the old file that its successor takes over, since the rename would drop them.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

std::wstring_view nameOf(std::wstring_view path) {
    return path.substr(path.find_last_of(L"\\/") + 1);
}

std::wstring_view folderOf(std::wstring_view path) {
    return path.substr(0, path.find_last_of(L"\\/") + 1);
}

/// Ties the second number of a new file's name to the first and to the target's name, whatever its case.
std::uint32_t tagOf(std::wstring_view targetName, std::uint32_t number) {
    std::wstring upper(targetName);
    if (!upper.empty())
        CharUpperBuffW(upper.data(), static_cast<DWORD>(upper.size()));
    // FNV-1a over the number and the name's units.
    std::uint32_t hash = 2166136261u;
    const auto mix = [&](std::uint32_t value) {
        hash ^= value;
        hash *= 16777619u;
    };
    for (int shift = 0; shift < 32; shift += 8)
        mix((number >> shift) & 0xFF);
    for (const wchar_t unit : upper) {
        mix(unit & 0xFF);
        mix(static_cast<std::uint32_t>(unit) >> 8);
    }
    return hash;
}

std::wstring hex(std::uint32_t value) {
    return WideText(formatString(L"%08X", value)).c_str();
}

/// The name of the target as its folder lists it, which is its long name; the given one where it does not exist.
std::wstring findTargetName(const std::wstring& target) {
    WIN32_FIND_DATAW entry;
    const FindHandle search(FindFirstFileW(target.c_str(), &entry));
    return search ? std::wstring(entry.cFileName) : std::wstring(nameOf(target));
}

String describe(const wchar_t* id, const wchar_t* english, const std::wstring& path) {
    return localizeAndFill(id, english, L"%FILE%", toShownPath(path));
}

} // namespace

std::uint32_t makeFreshNumber() {
    unsigned int number = 0;
    if (rand_s(&number) == 0)
        return number;
    // Without the random source, the names still differ within the process and most likely from other processes'.
    static std::atomic<std::uint32_t> count{0};
    return (GetTickCount() ^ (GetCurrentProcessId() << 16)) + count++ * 2654435761u;
}

std::wstring getFreshPathBeside(const std::wstring& fullPath, std::wstring_view suffix) {
    const std::wstring folder(folderOf(fullPath));
    for (;;) {
        std::wstring path = folder + L'~' + hex(makeFreshNumber()) + std::wstring(suffix);
        // Where the folder is missing, what is made there fails and tells why.
        if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES)
            return path;
    }
}

String toShownPath(const std::wstring& path) {
    const std::wstring plain = withoutLongPathPrefix(path);
    return fromWide(plain.size() < kLongPathLength ? plain : path);
}

void refuseLink(const std::wstring& path) {
    if (isLink(path)) {
        throw CFileError(localizeAndFill(L"vimo.win32.DiskReplacement.IsLink",
                                         L"'%ITEM%' is a link, which is not replaced. Nothing was changed.", L"%ITEM%",
                                         toShownPath(path)));
    }
}

void refuseReadOnly(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
        (attributes & FILE_ATTRIBUTE_READONLY))
        throw CFileError(describe(L"vimo.win32.FileReplacement.ReadOnly",
                                  L"The file '%FILE%' is read-only, and was left as it is.", path));
}

void failToWrite(const std::wstring& path, unsigned long error) {
    const String message =
        localizeAndFill(L"vimo.win32.FileReplacement.Failed", L"Error writing the file '%FILE%' (%MSG%).",
                        {{L"%FILE%", toShownPath(path)}, {L"%MSG%", getWin32ErrorDescription(error)}});
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
        throw CFileNotFoundError(message);
    throw CFileError(message);
}

CFileReplacement::CFileReplacement(std::wstring target, bool overwrite)
    : m_target(withLongPathPrefix(target)), m_overwrite(overwrite) {
    refuseLink(m_target);
    refuseReadOnly(m_target);
    removeStaleFiles();

    const std::wstring targetName = findTargetName(m_target);
    const DWORD old = GetFileAttributesW(m_target.c_str());
    const DWORD kept = old == INVALID_FILE_ATTRIBUTES ? 0 : old & kKeptAttributes;
    const std::wstring folder(folderOf(m_target));
    for (;;) {
        const std::uint32_t number = makeFreshNumber();
        std::wstring path = folder + L'~' + hex(number) + L'-' + hex(tagOf(targetName, number));
        path += kStaleSuffix;
        // Deleting is shared, so that the rename can take the file while it is held. The file is plain until it is
        // complete: Windows refuses to copy onto a hidden file, and to make one anew over it.
        m_file = FileHandle(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
        if (m_file) {
            m_path = std::move(path);
            m_keptAttributes = kept;
            return;
        }
        if (const DWORD error = GetLastError(); error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            fail(error);
    }
}

CFileReplacement::~CFileReplacement() {
    m_file.reset();
    if (m_isInPlace || m_path.empty())
        return;
    // A copy may have made it read-only.
    SetFileAttributesW(m_path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(m_path.c_str());
}

const std::wstring& CFileReplacement::handOver() {
    m_file.reset();
    return m_path;
}

void CFileReplacement::write(std::string_view bytes) {
    if (!m_file)
        reopen();
    while (!bytes.empty()) {
        const auto size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD done = 0;
        if (!WriteFile(m_file.get(), bytes.data(), size, &done, nullptr))
            fail(GetLastError());
        // A file takes less than it was given only when there is no more room for it.
        if (done == 0)
            fail(ERROR_DISK_FULL);
        bytes.remove_prefix(done);
    }
}

void CFileReplacement::commit() {
    if (!m_file)
        reopen();
    if (!FlushFileBuffers(m_file.get()))
        fail(GetLastError());
    // The target may have changed while the new file was written.
    refuseLink(m_target);
    refuseReadOnly(m_target);
    if (m_keptAttributes) {
        const DWORD attributes = GetFileAttributesW(m_path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES ||
            !SetFileAttributesW(m_path.c_str(), (attributes & ~FILE_ATTRIBUTE_NORMAL) | m_keptAttributes))
            fail(GetLastError());
    }
    const DWORD flags = (m_overwrite ? MOVEFILE_REPLACE_EXISTING : 0) | MOVEFILE_WRITE_THROUGH;
    if (!MoveFileExW(m_path.c_str(), m_target.c_str(), flags))
        fail(GetLastError());
    m_isInPlace = true;
    m_file.reset();
}

void CFileReplacement::reopen() {
    const auto open = [&] {
        return FileHandle(CreateFileW(m_path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, 0, nullptr));
    };
    m_file = open();
    const DWORD attributes = GetFileAttributesW(m_path.c_str());
    if (m_file || attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_READONLY)) {
        if (!m_file)
            fail(GetLastError());
        return;
    }
    // A copy of a read-only file is read-only too, and is flushed all the same.
    SetFileAttributesW(m_path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    m_file = open();
    const DWORD error = GetLastError();
    SetFileAttributesW(m_path.c_str(), attributes);
    if (!m_file)
        fail(error);
}

bool CFileReplacement::isOwnName(std::wstring_view name, std::wstring_view targetName) {
    const auto isHex = [](std::wstring_view digits) {
        return digits.find_first_not_of(L"0123456789ABCDEF") == digits.npos;
    };
    if (name.size() != kOwnNameLength || name[0] != L'~' || name[9] != L'-' || !name.ends_with(kStaleSuffix))
        return false;
    const std::wstring_view number = name.substr(1, 8);
    const std::wstring_view tag = name.substr(10, 8);
    if (!isHex(number) || !isHex(tag))
        return false;
    return tag ==
           hex(tagOf(targetName, static_cast<std::uint32_t>(std::wcstoul(std::wstring(number).c_str(), nullptr, 16))));
}

void CFileReplacement::removeStaleFiles() const {
    const std::wstring folder(folderOf(m_target));
    const std::wstring targetName = findTargetName(m_target);
    WIN32_FIND_DATAW entry;
    const FindHandle search(FindFirstFileW((folder + L"~*" + std::wstring(kStaleSuffix)).c_str(), &entry));
    for (bool found = static_cast<bool>(search); found; found = FindNextFileW(search.get(), &entry)) {
        constexpr DWORD kNoFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
        const std::wstring path = folder + entry.cFileName;
        // A link that its attributes do not show would be followed by the delete, which would take what it leads to.
        if ((entry.dwFileAttributes & kNoFile) || !isOwnName(entry.cFileName, targetName) || isLink(path, entry))
            continue;
        // Nobody else may hold it, else it is another writer's, which is left alone.
        FileHandle stale(CreateFileW(path.c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    }
}

void CFileReplacement::fail(unsigned long error) const {
    failToWrite(m_target, error);
}

} // namespace vimo::win32
