#pragma once

#include "core/object/GlobalObject.h"
#include "data/uri/IURI.h"

namespace vimo {

/// The bridge between URIs and the paths of the operating system. Any thread may call it.
class IPathes : public virtual IBase {
public:
    /// The path of a URI that has the scheme "file" or none. Any other URI gives its text if `otherAsText`, else the
    /// empty string. A path of 240 characters or more gets the prefix that lifts the system's limit. The path stays on
    /// the drive or share that the URI names, since its ".." segments stop there.
    ///
    /// Throws `CError` for a long path that cannot take a prefix, and `CURIFormatError` for one that holds U+0000 or
    /// a host that holds a separator.
    virtual String toNativePath(const IURI* uri, bool otherAsText) const = 0;

    /// A "file" URI for a path on a drive or a server, a relative reference for any other.
    virtual P<IURI> fromNativePath(const String& path) const = 0;

    virtual bool isRelative(const String& path) const = 0;
    virtual String getSeparator() const = 0;

    /// Whether the URI names an existing file; a folder is none.
    virtual bool exists(const IURI* uri) const = 0;

    /// Appends each character that no file name may hold to the list `invalidCharacters`, with ", " between them.
    virtual bool isValidFileName(const String& name, String& invalidCharacters) const = 0;

    /// Whether `uri` is `folder` or, if that ends in "/", begins with it. Only the schemes and the raw paths are
    /// compared, the paths ignoring case: this is no test of where a URI from outside leads.
    virtual bool isInside(const IURI* uri, const IURI* folder) const = 0;

    /// Replaces each "%NAME%" by the variable's value. Throws `CError`, also where the result is longer than Windows
    /// can expand (32K characters on some versions): it never gives part of the text.
    virtual String expandEnvironmentStrings(const String& text) const = 0;

    /// Replaces a well-known folder at the start of a path by its "%NAME%". Throws `CError` when there is none.
    virtual String unexpandEnvironmentStrings(const String& text) const = 0;
};

template <>
P<IPathes>* createGlobalObject<IPathes>(P<IPathes>* empty);

/// `toNativePath` of the singleton.
String getPathFromURI(const IURI* uri, bool otherAsText);

/// `fromNativePath` of the singleton.
P<IURI> getURIFromNativePath(const String& path);

/// Whether a URI stands for a native path: it has the scheme "file" or none.
bool isFileURI(const IURI* uri);

} // namespace vimo
