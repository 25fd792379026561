#include "filesystem/disk/CFolderListing.h"

#include "core/win32/NativePath.h"

namespace vimo::win32 {
namespace {

bool isDotEntry(const WIN32_FIND_DATAW& entry) {
    const std::wstring_view name = entry.cFileName;
    return name == L"." || name == L"..";
}

/// Whether Windows would take the filter for a path to elsewhere: through a separator, or as "." or "..", which name
/// the folder itself and its parent once the dots and blanks at the end of a name are dropped.
bool leadsElsewhere(std::wstring_view filter) {
    return filter.find_first_of(L"\\/") != filter.npos || filter.find_first_not_of(L". ") == filter.npos;
}

} // namespace

CFolderListing::CFolderListing(const std::wstring& folder, std::wstring_view filter) {
    // With a separator appended, the empty path would be the root of the current drive.
    if (folder.empty()) {
        m_hasFailed = true;
        return;
    }
    // Its entries would be reported as this folder's.
    if (leadsElsewhere(filter))
        return;
    std::wstring pattern = withFinalSeparator(folder).append(filter);
    if (pattern.size() >= MAX_PATH)
        pattern = withLongPathPrefix(pattern);

    m_search.reset(FindFirstFileW(pattern.c_str(), &m_entry));
    if (!m_search)
        noteEnd();
    else if (isDotEntry(m_entry))
        advance();
}

void CFolderListing::advance() {
    while (m_search) {
        if (!FindNextFileW(m_search.get(), &m_entry))
            noteEnd();
        else if (!isDotEntry(m_entry))
            return;
    }
}

void CFolderListing::noteEnd() {
    const DWORD error = GetLastError();
    m_hasFailed = error != ERROR_NO_MORE_FILES && error != ERROR_FILE_NOT_FOUND;
    m_search.reset();
    m_entry = {};
}

} // namespace vimo::win32
