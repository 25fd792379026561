#pragma once

#include "system/time/CDateTime.h"

namespace vimo {

/// The three time stamps of a file.
class IFileTimes : public virtual IBase {
public:
    virtual P<CDateTime> getCreationTime() const = 0;
    virtual P<CDateTime> getLastAccessTime() const = 0;
    virtual P<CDateTime> getLastWriteTime() const = 0;

    /// In milliseconds since 1900-01-01 00:00 UTC.
    virtual std::int64_t getCreationTimeValue() const = 0;
    virtual std::int64_t getLastAccessTimeValue() const = 0;
    virtual std::int64_t getLastWriteTimeValue() const = 0;
};

} // namespace vimo
