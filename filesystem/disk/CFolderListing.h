#pragma once

#include "core/win32/Handles.h"

#include <string>

namespace vimo::win32 {

/// Reads the entries of a folder on disk one by one, without "." and "..". It starts on the first.
class CFolderListing {
public:
    /// A folder that cannot be read has no entries. The filter is a pattern for names in the folder: one that Windows
    /// would take for a path to another folder matches nothing.
    explicit CFolderListing(const std::wstring& folder, std::wstring_view filter = L"*");

    bool hasEntry() const { return static_cast<bool>(m_search); }
    const WIN32_FIND_DATAW& getEntry() const { return m_entry; }
    void advance();

    /// Whether the entries have ended for another reason than that there are no more.
    bool hasFailed() const { return m_hasFailed; }

private:
    void noteEnd();

    WIN32_FIND_DATAW m_entry{};
    FindHandle m_search;
    bool m_hasFailed = false;
};

} // namespace vimo::win32
