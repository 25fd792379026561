#pragma once

#include "core/object/CObject.h"
#include "data/uri/IPathes.h"

namespace vimo::win32 {

/// The paths of Windows: drives, UNC names and the "\\?\" prefix. It has no state.
class CPathes final : public CObject, public IPathes {
public:
    String toNativePath(const IURI* uri, bool otherAsText) const override;
    P<IURI> fromNativePath(const String& path) const override;
    bool isRelative(const String& path) const override;
    String getSeparator() const override;
    bool exists(const IURI* uri) const override;
    bool isValidFileName(const String& name, String& invalidCharacters) const override;
    bool isInside(const IURI* uri, const IURI* folder) const override;
    String expandEnvironmentStrings(const String& text) const override;
    String unexpandEnvironmentStrings(const String& text) const override;
};

} // namespace vimo::win32
