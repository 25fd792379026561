#pragma once

#include "system/time/IFileTimes.h"

namespace vimo {

class IURI;

/// Three given time stamps.
class CFileTimes : public CObject, public IFileTimes {
public:
    /// Milliseconds since 1900-01-01 00:00 UTC. `utc` only says how they are shown as dates: as UTC or as local time.
    CFileTimes(std::int64_t creation, std::int64_t lastAccess, std::int64_t lastWrite, bool utc)
        : m_creation(creation), m_lastAccess(lastAccess), m_lastWrite(lastWrite), m_utc(utc) {}

    P<CDateTime> getCreationTime() const override { return toDateTime(m_creation); }
    P<CDateTime> getLastAccessTime() const override { return toDateTime(m_lastAccess); }
    P<CDateTime> getLastWriteTime() const override { return toDateTime(m_lastWrite); }
    std::int64_t getCreationTimeValue() const override { return m_creation; }
    std::int64_t getLastAccessTimeValue() const override { return m_lastAccess; }
    std::int64_t getLastWriteTimeValue() const override { return m_lastWrite; }

private:
    P<CDateTime> toDateTime(std::int64_t millis) const;

    std::int64_t m_creation;
    std::int64_t m_lastAccess;
    std::int64_t m_lastWrite;
    bool m_utc;
};

namespace win32 {

/// The time stamps that a file has on disk now, shown as UTC. All are 0 when it cannot be opened for reading.
class CFileTimes final : public vimo::CFileTimes {
public:
    explicit CFileTimes(const IURI* file);

private:
    struct Stamps;

    explicit CFileTimes(const Stamps& stamps);
};

} // namespace win32

} // namespace vimo
