#pragma once

#include "core/object/IBase.h"
#include "core/object/P.h"
#include "strings/String.h"

#include <cstdint>

namespace vimo {

class CVersion;
class IFileTimes;

/// What a file's version resource says, with its size and times; it never changes. A text that the file lacks is empty.
class IFileInformation : public virtual IBase {
public:
    virtual String getCompanyName() const = 0;
    virtual String getLegalCopyright() const = 0;
    virtual String getLegalTrademarks() const = 0;
    virtual String getOriginalFilename() const = 0;
    virtual String getProductName() const = 0;
    virtual String getProductVersion() const = 0;
    virtual String getFileDescription() const = 0;
    virtual String getInternalName() const = 0;

    virtual bool hasFileVersion() const = 0;

    /// Null when there is none.
    virtual P<CVersion> getFileVersion() const = 0;

    virtual std::int64_t getFileSize() const = 0;

    /// May be null.
    virtual P<IFileTimes> getFileTimes() const = 0;
};

} // namespace vimo
