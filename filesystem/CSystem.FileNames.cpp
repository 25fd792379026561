// Choosing names for files: clean ones, unique ones, and those of the same place in another folder.

#include "filesystem/CSystem.h"

#include "core/errors/ErrorTexts.h"
#include "core/errors/IStringLocalizer.h"
#include "core/errors/URIErrors.h"
#include "core/errors/Win32Errors.h"
#include "core/win32/Handles.h"
#include "data/streams/IStreamManager.h"
#include "data/uri/CURI.h"
#include "data/uri/URIText.h"
#include "filesystem/IFileSystemManager.h"
#include "filesystem/ItemURIs.h"
#include "filesystem/StreamCopy.h"
#include "filesystem/disk/DiskItems.h"
#include "strings/CStringFormat.h"
#include "strings/WideText.h"
#include "system/CMersenneTwisterRandomNumberGenerator.h"

namespace vimo::win32 {
namespace {

constexpr int kUniqueNameAttempts = 10000;

constexpr std::wstring_view kInvalidInName = LR"(<>:"/\|?*)";
constexpr std::wstring_view kInvalidInPath = LR"(<>:"\|?*)";

/// Replaces the control characters and those of `invalid`, except for a colon at the index `keptColon`.
String replaceInvalid(const String& text, std::wstring_view invalid, const String& replacement,
                      std::size_t keptColon = std::wstring_view::npos) {
    constexpr wchar_t kDelete = 127;
    const WideText wide(text);
    std::wstring result;
    for (std::size_t index = 0; index < wide.view().size(); ++index) {
        const wchar_t ch = wide.view()[index];
        const bool isInvalid = ch < L' ' || ch == kDelete || invalid.find(ch) != invalid.npos;
        if (isInvalid && !(ch == L':' && index == keptColon))
            result += WideText(replacement->isNull() ? escapeCodePoint(ch) : replacement).view();
        else
            result += ch;
    }
    return fromWide(result);
}

/// Neither the prefix nor the suffix can lead to another folder, or into a stream of another file.
String makeRandomName(const String& prefix, const String& suffix) {
    const std::uint32_t number = getGlobalObject<CMersenneTwisterRandomNumberGenerator>()->next();
    return replaceInvalid(prefix, kInvalidInName, L"_") + formatString(L"%08X", number) +
           replaceInvalid(suffix, kInvalidInName, L"_");
}

/// "a.b.c" becomes "a-<number>.c".
String makeNumberedName(const String& name, std::uint32_t number) {
    const WideText wide(name);
    const std::wstring_view text = wide.view();
    const std::size_t lastDot = std::min(text.rfind(L'.'), text.size());
    return fromWide(std::wstring(text.substr(0, text.find(L'.')))
                        .append(L"-" + std::to_wstring(number))
                        .append(text.substr(lastDot)));
}

/// Null for a missing item.
P<IFileObject> findFileObject(const IURI* uri) {
    try {
        return getGlobalObject<IFileSystemManager>()->getFileObject(uri);
    } catch (const CFileNotFoundError&) {
        return nullptr;
    }
}

bool isAbsoluteFolder(const IURI* uri) {
    return uri && uri->isDirectory() && !uri->isRelative();
}

String withoutLeadingSlash(const String& path) {
    return path->startsWith(L"/") ? path.substring(1) : path;
}

} // namespace

String CSystem::cleanFileName(const String& name, const String& replacement) const {
    return toUTF16String(replaceInvalid(name, kInvalidInName, replacement).trim(L' '));
}

String CSystem::cleanPathName(const String& path, const String& replacement, bool keepDriveColon) const {
    const std::size_t driveColon = path->startsWith(L"/") ? 2 : 1;
    return toUTF16String(
        replaceInvalid(path, kInvalidInPath, replacement, keepDriveColon ? driveColon : std::wstring_view::npos)
            .trim(L' '));
}

P<IURI> CSystem::createUniqueFile(const IURI* folder, const String& prefix, const String& suffix) {
    if (!isDirectory(folder))
        createFolder(folder, false);

    DWORD error = ERROR_SUCCESS;
    for (int attempt = 0; attempt < kUniqueNameAttempts; ++attempt) {
        P<IURI> candidate = getChildURI(folder, makeRandomName(prefix, suffix));
        const std::wstring path = getNativePath(candidate.get());
        const FileHandle file(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
        // A prefix such as "NUL." makes every name one of a device, which opens but keeps nothing.
        if (file && GetFileType(file.get()) != FILE_TYPE_DISK) {
            error = ERROR_INVALID_NAME;
            break;
        }
        if (file)
            return candidate;
        error = GetLastError();
    }
    throwWin32Error(error, localize(L"vimo.CSystem.CreateUniqueFileFailed", L"Error creating unique file name.") +
                               L" %ERRORDESC%");
}

P<IURI> CSystem::createUniqueFolder(const IURI* folder, const String& prefix, const String& suffix) {
    String reason = getWin32ErrorDescription(ERROR_PATH_NOT_FOUND);
    for (int attempt = 0; attempt < kUniqueNameAttempts; ++attempt) {
        P<IURI> candidate = getChildURI(folder, makeRandomName(prefix, suffix) + L"/");
        try {
            ensureFolderExists(candidate.get(), true);
        } catch (const CException& error) {
            reason = error.getMessage();
            continue;
        }
        if (isDirectory(candidate.get()))
            return candidate;
        // It did nothing for want of a drive or a server, which no other name will bring back.
        break;
    }
    throw CError(
        toUTF16String(localize(L"vimo.CSystem.CreateUniqueFolderFailed", L"Error creating unique folder name.")) +
        L" " + reason);
}

P<IURI> CSystem::createUniqueTempFolder(const String& prefix, const String& suffix) {
    return createUniqueFolder(getTempFolder().get(), prefix, suffix);
}

P<IURI> CSystem::createTemporaryFile(const String& prefix, const String& suffix) {
    P<IURI> file = createUniqueFile(getTempFolder().get(), prefix, suffix);
    const CScopedLock lock(m_temporaryItemsLock);
    // A copy, since what is deleted later must not depend on what the caller does with the result.
    m_temporaryItems.push_back(file->clone());
    return file;
}

void CSystem::deleteTemporaryFiles() {
    const CScopedLock lock(m_temporaryItemsLock);
    for (const P<IURI>& file : m_temporaryItems) {
        if (exists(file.get()))
            deleteFile(file.get());
    }
    m_temporaryItems.clear();
}

P<IURI> CSystem::copyFileToLocalFolder(const IURI* folder, const IURI* source, ICopyProgress* progress) {
    constexpr int kBufferSize = 65535;
    constexpr std::uint32_t kNumberLimit = 100000;
    if (source->getScheme() == L"file")
        return make<CURI>(source);

    createFolder(folder, false);
    const P<IFileObject> object = findFileObject(source);
    if (!object)
        return nullptr;
    String name = cleanFileName(object->getName(), L"_");
    // Nothing but dots and blanks would name the folder or its parent.
    if (WideText(name).view().find_first_not_of(L". ") == std::wstring_view::npos)
        name = L"_";

    // The source comes first, so that no empty file is left when it cannot be read.
    const P<IInStream> in = openInStream(source, ShareMode::Read);
    CMersenneTwisterRandomNumberGenerator random;
    P<IURI> target = getChildURI(folder, name);
    while (exists(target.get()) || isDirectory(target.get()))
        target = getChildURI(folder, makeNumberedName(name, (random.next() >> 1) % kNumberLimit));

    const P<IOutStream> out = openOutStream(target.get(), ShareMode::None, OpenMode::CreateAlways, false);
    const bool isComplete = copyStream(*in, *out, kBufferSize, [&](int count) {
        return count == 0 || !progress || progress->onProgress(name, in->getPosition(), in->getSize());
    });
    return isComplete ? target : nullptr;
}

P<IURI> CSystem::getFileURIInFolder(const IURI* uri, const IURI* fromFolder, const IURI* toFolder) const {
    if (uri->isEmpty() || !isAbsoluteFolder(toFolder))
        return nullptr;

    P<IURI> result = uri->clone();
    // Below a drive, ".." would stop at its root and land inside the folder after all.
    if (const String path = uri->getPath(); path == L".." || path->startsWith(L"../"))
        return nullptr;
    if (!uri->isRelative()) {
        // `relativize` alone would answer with ".." for a neighbour, and does not look at hosts.
        if (!isAbsoluteFolder(fromFolder) || !isWithinFolder(uri, fromFolder))
            return nullptr;
        result->relativize(fromFolder);
        if (!result->isRelative())
            return nullptr;
    }

    if (toFolder->hasScheme(L"file") && (!fromFolder || fromFolder->getScheme() != toFolder->getScheme())) {
        const String path = cleanPathName(withoutLeadingSlash(result->getPath()), String(), false);
        result = make<CURI>(String(), path.replace(L"%", L"_"));
    }
    if ((toFolder->hasScheme(L"wpd") || toFolder->hasScheme(L"wmd")) && toFolder->hasFragment()) {
        const String none;
        result =
            make<CURI>(none, withoutLeadingSlash(result->getPath()), none, none, none, none, toFolder->getFragment());
    }

    result->resolve(toFolder);
    return isWithinFolder(result.get(), toFolder) ? result : nullptr;
}

} // namespace vimo::win32
