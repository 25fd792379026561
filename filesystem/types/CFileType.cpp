#include "filesystem/types/CFileType.h"

#include "data/CArray.h"
#include "filesystem/icons/IconURIs.h"

namespace vimo::win32 {

namespace {

constexpr int kExtensionsGrowStep = 10;

} // namespace

CFileType::CFileType() : m_extensions(make<CArray>(kExtensionsGrowStep)) {}

CFileType::CFileType(const SHFILEINFOW& info) : CFileType() {
    m_description = String::copyOf(info.szTypeName);
    m_iconIndex = info.iIcon;
}

P<IURI> CFileType::getIconURI() const {
    return m_iconIndex >= 0 ? makeSystemIconURI(m_iconIndex) : m_iconURI;
}

} // namespace vimo::win32
