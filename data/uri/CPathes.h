#pragma once

#include "core/object/CObject.h"
#include "data/uri/IPathes.h"

#include <string>
#include <string_view>

namespace vimo::win32 {

/// A native path as Windows is to read it: with the long-path prefix also where it leads through an existing name that
/// ends in a dot or a blank. Without it Windows trims such a name, and may so arrive at a neighbour.
std::wstring toLiteralPath(std::wstring_view path);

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
