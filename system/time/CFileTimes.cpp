/*
 * Reads a file's three time stamps once, at construction, and turns each into a date on request.
 * The URI is opened, `Stamps` reads the handle, and the private constructor passes the values to
 * the base class, so later changes to the file do not show.
 */
#include "system/time/CFileTimes.h"

#include "core/errors/CException.h"
#include "core/win32/Handles.h"
#include "data/uri/IPathes.h"
#include "strings/WideText.h"
#include "system/time/FileTime.h"

namespace vimo {

P<CDateTime> CFileTimes::toDateTime(std::int64_t millis) const {
    return m_utc ? utcDateTimeFromMillis(millis) : localDateTimeFromMillis(millis);
}

namespace win32 {

namespace {

FileHandle openForReading(const IURI* file) {
    try {
        const WideText path(getPathFromURI(file, /*otherAsText=*/false));
        // Without write sharing this also fails while another process has the file open for
        // writing, and the stamps then stay 0.
        return FileHandle(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    } catch (const CError&) {
        return {}; // No path stands for this URI.
    }
}

} // namespace

struct CFileTimes::Stamps {
    explicit Stamps(const FileHandle& file) {
        FILETIME times[3];
        if (!file || !GetFileTime(file.get(), &times[0], &times[1], &times[2]))
            return;
        creation = fileTimeToMillisSince1900(times[0]);
        lastAccess = fileTimeToMillisSince1900(times[1]);
        lastWrite = fileTimeToMillisSince1900(times[2]);
    }

    std::int64_t creation = 0;
    std::int64_t lastAccess = 0;
    std::int64_t lastWrite = 0;
};

// The handle is a temporary that lasts through the delegated call; the finished object keeps only
// the numbers.
CFileTimes::CFileTimes(const IURI* file) : CFileTimes(Stamps(openForReading(file))) {}

CFileTimes::CFileTimes(const Stamps& stamps)
    : vimo::CFileTimes(stamps.creation, stamps.lastAccess, stamps.lastWrite, /*utc=*/true) {}

} // namespace win32

} // namespace vimo
