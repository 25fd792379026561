/*
 * Keeps a plug-in's file extensions in the order they were added and writes them to or reads them
 * from a stream. Only `add` normalises the text and refuses duplicates; lookups and reading take
 * it as it is.
 */
#include "tav2_plugins/common/CPluginExtensions.h"

#include "core/errors/ObjectErrors.h"
#include "strings/WideText.h"

#include <algorithm>

namespace tav2::common {

bool CPluginExtensions::add(const vimo::String& extension) {
    const vimo::String copy = vimo::fromWide(vimo::WideText(extension.toLowerCase()).view());
    // The lower-case copy is what gets compared, so "MP3" is refused once "mp3" is listed.
    if (contains(copy))
        return false;
    m_extensions.push_back(copy);
    return true;
}

bool CPluginExtensions::contains(const vimo::String& extension) const {
    return std::ranges::find(m_extensions, extension) != m_extensions.end();
}

vimo::String CPluginExtensions::getExtension(int index) const {
    // The index comes from the host, whose mistake must not become a read beyond the list.
    if (index < 0 || index >= getCount())
        throw vimo::CInvalidArgError(L"index", L"CPluginExtensions::getExtension", this);
    return m_extensions[static_cast<std::size_t>(index)];
}

void CPluginExtensions::serialize(vimo::IDataOutStream* out) const {
    out->writeInt32(getCount());
    for (const vimo::String& extension : m_extensions)
        out->writeString(extension);
}

bool CPluginExtensions::deserialize(vimo::IDataInStream* in) {
    // A count of zero or less reads no texts, and entries already in the list stay.
    for (int remaining = in->readInt32(); remaining > 0; --remaining)
        m_extensions.push_back(in->readString());
    return true;
}

} // namespace tav2::common
