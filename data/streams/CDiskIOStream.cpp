#include "data/streams/CDiskIOStream.h"

#include "core/errors/ObjectErrors.h"
#include "core/errors/URIErrors.h"
#include "core/errors/Win32Errors.h"
#include "core/win32/SystemCalls.h"
#include "data/uri/CPathes.h"
#include "data/uri/IPathes.h"
#include "strings/WideText.h"

#include <algorithm>

namespace vimo::win32 {
namespace {

DWORD toDesiredAccess(FileAccess access) {
    return (access != FileAccess::Write ? GENERIC_READ : 0) | (access != FileAccess::Read ? GENERIC_WRITE : 0);
}

DWORD toSharing(int mode) {
    switch (mode) {
    case ShareMode::None:
        return 0;
    case ShareMode::Read:
        return FILE_SHARE_READ;
    case ShareMode::ReadWrite:
        return FILE_SHARE_READ | FILE_SHARE_WRITE | (isWindowsVersionAtLeast(5, 0) ? FILE_SHARE_DELETE : 0);
    }
    throw CInvalidArgError(String());
}

DWORD toDisposition(int mode) {
    switch (mode) {
    case OpenMode::OpenExisting:
        return OPEN_EXISTING;
    case OpenMode::CreateAlways:
        return CREATE_ALWAYS;
    case OpenMode::OpenAlways:
        return OPEN_ALWAYS;
    }
    throw CInvalidArgError(String());
}

/// Windows would take a negative count for some gigabytes, and run over the buffer.
DWORD toByteCount(int count) {
    if (count < 0)
        throw CInvalidArgError(L"count");
    return static_cast<DWORD>(count);
}

} // namespace

CDiskIOStream::CDiskIOStream(const IURI* uri, int shareMode, int openMode, FileAccess access, bool deleteOnClose)
    : m_uri(uri->clone()) {
    if (!isFileURI(uri) || !uri->hasPath())
        throw CFileNotFoundError(uri);
    const DWORD sharing = toSharing(shareMode);
    const DWORD disposition = toDisposition(openMode);
    const DWORD flags = FILE_ATTRIBUTE_NORMAL | (deleteOnClose ? FILE_FLAG_DELETE_ON_CLOSE : 0);
    // The file that the other operations find, also behind a name that ends in a dot or a blank.
    const std::wstring path = toLiteralPath(WideText(getPathFromURI(uri, true)).view());

    m_file.reset(CreateFileW(path.c_str(), toDesiredAccess(access), sharing, nullptr, disposition, flags, nullptr));
    if (m_file)
        return;
    const DWORD error = GetLastError();
    if (error == ERROR_ACCESS_DENIED)
        throw CFileAccessDeniedError(uri);
    throwWin32Error(error, {}, uri);
}

template <class Call>
void CDiskIOStream::useFile(Call call) const {
    const CScopedLock lock(m_mutex);
    if (!m_file)
        throw CStreamClosedError();
    if (!call(m_file.get()))
        throwLastError();
}

std::int64_t CDiskIOStream::seek(std::int64_t offset, DWORD origin) const {
    LARGE_INTEGER position{};
    useFile([&](HANDLE file) { return SetFilePointerEx(file, {.QuadPart = offset}, &position, origin); });
    return position.QuadPart;
}

std::int64_t CDiskIOStream::getPosition() const {
    return seek(0, FILE_CURRENT);
}

std::int64_t CDiskIOStream::getSize() const {
    LARGE_INTEGER size{};
    useFile([&](HANDLE file) { return GetFileSizeEx(file, &size); });
    return size.QuadPart;
}

void CDiskIOStream::close() {
    const CScopedLock lock(m_mutex);
    m_file.reset();
    m_isClosed = true;
}

void CDiskIOStream::readExact(void* buffer, int count) {
    if (read(buffer, count) != count)
        throw CEndOfStreamError();
}

int CDiskIOStream::read(void* buffer, int count) {
    DWORD done = 0;
    useFile([&](HANDLE file) { return ReadFile(file, buffer, toByteCount(count), &done, nullptr); });
    return static_cast<int>(done);
}

int CDiskIOStream::skip(int count) {
    const CScopedLock lock(m_mutex);
    const std::int64_t left = std::max<std::int64_t>(getSize() - getPosition(), 0);
    const int skipped = static_cast<int>(std::min<std::int64_t>(count, left));
    seekFromCurrent(skipped);
    return skipped;
}

void CDiskIOStream::write(const void* buffer, int count) {
    DWORD done = 0;
    useFile([&](HANDLE file) { return WriteFile(file, buffer, toByteCount(count), &done, nullptr); });
    // A file takes less than it was given only when there is no more room for it.
    if (done != static_cast<DWORD>(count))
        throwWin32Error(ERROR_DISK_FULL);
}

int CDiskIOStream::writeSome(const void* buffer, int count) {
    write(buffer, count);
    return count;
}

void CDiskIOStream::flush() {
    useFile([](HANDLE file) { return FlushFileBuffers(file); });
}

void CDiskIOStream::resetToMarker(IStreamMarker* marker) {
    seekFromBegin(CMarker::positionOf(marker));
}

} // namespace vimo::win32
