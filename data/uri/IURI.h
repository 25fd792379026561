#pragma once

#include "core/object/IBase.h"
#include "core/object/P.h"
#include "strings/String.h"

namespace vimo {

class IConstEnum;

/// The address of a resource, in the generic syntax of RFC 2396; no scheme has a meaning of its own here.
///
/// Getters with `Raw` in their name give a part as it is written, the others give it with its escapes decoded. A part
/// that is absent is the null string; one that is present but empty, like the host of "file:///x", is an empty string.
/// `getDescription` gives the whole text. Any thread may read a URI that no thread changes.
///
/// The host hands URIs across the module boundary: the order of the operations is a binary contract.
class IURI : public virtual IBase {
public:
    /// Whether there is no part at all, an empty path aside.
    virtual bool isEmpty() const = 0;

    /// Whether there is no scheme.
    virtual bool isRelative() const = 0;

    /// False for an opaque URI such as "urn:a:b", whose path is all that follows the scheme.
    virtual bool isHierarchical() const = 0;

    /// Whether the path ends in "/".
    virtual bool isDirectory() const = 0;

    virtual bool hasScheme() const = 0;

    /// Ignores case.
    virtual bool hasScheme(const String& name) const = 0;
    virtual String getScheme() const = 0;

    /// All that follows the scheme's ":", query and fragment included.
    virtual String getSchemeSpecificPart() const = 0;
    virtual String getRawSchemeSpecificPart() const = 0;

    /// An authority whose port is not a number has no user info, host or port.
    virtual bool hasAuthority() const = 0;
    virtual String getAuthority() const = 0;
    virtual String getRawAuthority() const = 0;

    virtual bool hasUserInfo() const = 0;
    virtual String getUserInfo() const = 0;
    virtual String getRawUserInfo() const = 0;

    virtual bool hasHost() const = 0;
    /// Decoded: the text of a URI writes "@", ":" and "%" in a host as escapes.
    virtual String getHost() const = 0;

    virtual bool hasPort() const = 0;
    virtual String getPortString() const = 0;

    /// -1 when there is none.
    virtual int getPort() const = 0;

    /// The decoded path is free of removable "." and ".." segments; the raw path of a parsed text keeps them.
    virtual bool hasPath() const = 0;
    virtual String getPath() const = 0;
    virtual String getRawPath() const = 0;

    /// The last segment of a path that does not end in "/".
    virtual bool hasFileName() const = 0;
    virtual String getFileName() const = 0;
    virtual String getRawFileName() const = 0;

    /// The last segment, also of a path that ends in "/": "b" for "/a/b" and for "/a/b/".
    virtual bool hasName() const = 0;
    virtual String getName() const = 0;
    virtual String getRawName() const = 0;

    /// Ignores case. `extension` includes its "."; an empty one matches a URI that has none.
    virtual bool hasExtension(const String& extension) const = 0;

    /// The file name from its last "." on.
    virtual bool hasExtension() const = 0;
    virtual String getExtension() const = 0;
    virtual String getRawExtension() const = 0;

    /// The path up to the name: "/a/" for "/a/b" and for "/a/b/". The directory of "/" is "/".
    virtual bool hasDirectory() const = 0;
    virtual String getDirectory() const = 0;
    virtual String getRawDirectory() const = 0;

    /// This URI with its directory as the path; null when it has no directory.
    virtual P<IURI> getParent() const = 0;

    /// A copy of a URI that is a directory, else the parent.
    virtual P<IURI> getFolder() const = 0;

    virtual bool hasQuery() const = 0;
    virtual String getQuery() const = 0;
    virtual String getRawQuery() const = 0;

    /// The names in a query "a=1&b=2" as `IString` objects, in their order and with repeats.
    virtual P<IConstEnum> getQueryParameterNames() const = 0;

    /// The value of the first parameter of that name, ignoring case, decoded once more; null when there is none.
    virtual String getQueryParameter(const String& name) const = 0;

    virtual bool hasFragment() const = 0;
    virtual String getFragment() const = 0;
    virtual String getRawFragment() const = 0;

    /// Whether the path is "/".
    virtual bool isRoot() const = 0;

    /// Whether the directory is "/".
    virtual bool isInRoot() const = 0;

    /// Turns this relative reference into the URI that it means when seen from `base`, which must not be null. An
    /// absolute URI stays as it is.
    virtual void resolve(const IURI* base) = 0;

    /// Turns this URI into a reference relative to `base`, which must not be null and all of whose segments count as
    /// folders. Nothing happens unless both have the same scheme and either the same first segment or `base` is the
    /// root. Authorities are not compared.
    virtual void relativize(const IURI* base) = 0;

    virtual P<IURI> clone() const = 0;

    /// The text with every character beyond ASCII written as the escapes of its UTF-8 bytes.
    virtual String toASCIIString() const = 0;
    virtual String toUTF8String() const = 0;

    /// Whether the two texts are the same, character by character. No URI equals null.
    virtual bool equals(const IURI* other) const = 0;
    virtual bool equals(const IURI& other) = 0;
    virtual bool equals(const IURI& other) const = 0;
};

} // namespace vimo
