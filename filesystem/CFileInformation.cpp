#include "filesystem/CFileInformation.h"

#include "data/uri/IPathes.h"
#include "filesystem/CFileVersion.h"
#include "strings/CStringFormat.h"
#include "strings/WideText.h"
#include "system/ISystem.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

namespace vimo::win32 {

namespace {

struct Translation {
    WORD language;
    WORD codePage;
};

/// The version resource of a file. One that cannot be read has no values.
class CVersionResource {
public:
    explicit CVersionResource(const wchar_t* path) : m_size(GetFileVersionInfoSizeW(path, nullptr)) {
        if (m_size != 0)
            m_bytes.reset(new (std::nothrow) std::byte[m_size]());
        if (m_bytes && !GetFileVersionInfoW(path, 0, m_size, m_bytes.get()))
            m_bytes.reset();
    }

    template <class Record>
    std::optional<Record> findRecord(const wchar_t* query) const {
        const Value value = find(query, 1);
        if (value.size < sizeof(Record))
            return std::nullopt;
        Record record;
        std::memcpy(&record, value.data, sizeof(record));
        return record;
    }

    String findText(const Translation& translation, const wchar_t* name) const {
        const WideText query(
            formatString(LR"(\StringFileInfo\%04x%04x\%s)", translation.language, translation.codePage, name));
        const Value value = find(query.c_str(), sizeof(wchar_t));
        const std::wstring_view text(static_cast<const wchar_t*>(value.data), value.size / sizeof(wchar_t));
        return fromWide(text.substr(0, text.find(L'\0')));
    }

private:
    struct Value {
        const void* data = nullptr;
        std::size_t size = 0;
    };

    Value find(const wchar_t* query, std::size_t unitSize) const {
        void* data = nullptr;
        UINT units = 0;
        if (!m_bytes || !VerQueryValueW(m_bytes.get(), query, &data, &units))
            return {};
        // The length is the file's own claim, and some tools count a text in bytes.
        const auto offset = static_cast<std::size_t>(static_cast<const std::byte*>(data) - m_bytes.get());
        return offset < m_size ? Value{data, std::min<std::size_t>(units * unitSize, m_size - offset)} : Value{};
    }

    const DWORD m_size;
    std::unique_ptr<std::byte[]> m_bytes;
};

} // namespace

CFileInformation::CFileInformation(const IURI* file)
    : m_size(getGlobalObject<ISystem>()->getFileSize(file)), m_times(getGlobalObject<ISystem>()->getFileTimes(file)) {
    readVersionResource(file);
}

void CFileInformation::readVersionResource(const IURI* file) {
    const CVersionResource resource(WideText(getPathFromURI(file, false)).c_str());
    const auto fixed = resource.findRecord<VS_FIXEDFILEINFO>(LR"(\)");
    if (!fixed)
        return;
    m_fileVersion = make<CFileVersion>(*fixed);

    const auto translation = resource.findRecord<Translation>(LR"(\VarFileInfo\Translation)");
    if (!translation)
        return;
    m_companyName = resource.findText(*translation, L"CompanyName");
    m_legalCopyright = resource.findText(*translation, L"LegalCopyright");
    m_legalTrademarks = resource.findText(*translation, L"LegalTrademarks");
    m_originalFilename = resource.findText(*translation, L"OriginalFilename");
    m_productName = resource.findText(*translation, L"ProductName");
    m_productVersion = resource.findText(*translation, L"ProductVersion");
    m_fileDescription = resource.findText(*translation, L"FileDescription");
    m_internalName = resource.findText(*translation, L"InternalName");
}

} // namespace vimo::win32
