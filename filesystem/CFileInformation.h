#pragma once

#include "filesystem/IFileInformation.h"
#include "system/machine/CVersion.h"
#include "system/time/IFileTimes.h"

namespace vimo {
class IURI;
}

namespace vimo::win32 {

/// A snapshot of a file on disk. The texts are those of the first language that its version resource names.
class CFileInformation final : public CObject, public IFileInformation {
public:
    /// Throws `CFileNotFoundError` for a missing file. One without a readable version resource is no error.
    explicit CFileInformation(const IURI* file);

    String getCompanyName() const override { return m_companyName; }
    String getLegalCopyright() const override { return m_legalCopyright; }
    String getLegalTrademarks() const override { return m_legalTrademarks; }
    String getOriginalFilename() const override { return m_originalFilename; }
    String getProductName() const override { return m_productName; }
    String getProductVersion() const override { return m_productVersion; }
    String getFileDescription() const override { return m_fileDescription; }
    String getInternalName() const override { return m_internalName; }
    bool hasFileVersion() const override { return m_fileVersion != nullptr; }
    P<CVersion> getFileVersion() const override { return m_fileVersion; }
    std::int64_t getFileSize() const override { return m_size; }
    P<IFileTimes> getFileTimes() const override { return m_times; }

private:
    void readVersionResource(const IURI* file);

    String m_companyName = String::empty();
    String m_legalCopyright = String::empty();
    String m_legalTrademarks = String::empty();
    String m_originalFilename = String::empty();
    String m_productName = String::empty();
    String m_productVersion = String::empty();
    String m_fileDescription = String::empty();
    String m_internalName = String::empty();
    P<CVersion> m_fileVersion;
    const std::int64_t m_size;
    const P<IFileTimes> m_times;
};

} // namespace vimo::win32
