#pragma once

#include "core/object/CObject.h"
#include "data/uri/IURI.h"
#include "data/uri/URIText.h"

#include <string>
#include <string_view>

namespace vimo {

/// The library's URI. It is split into its parts once, when it is made, and takes no lock.
class CURI : public CObject, public IURI {
public:
    /// The empty URI.
    CURI() = default;

    /// Parses a text; every text is some URI. Escapes of characters beyond ASCII become those characters.
    explicit CURI(const String& text);

    CURI(const CURI& other) : CURI(static_cast<const IURI*>(&other)) {}
    explicit CURI(const IURI* other) { assign(other); }
    CURI& operator=(const CURI&) = delete;

    /// What `reference` means when seen from `base`.
    CURI(const IURI* base, const IURI* reference);

    /// Builds a URI from decoded parts, which it escapes; a null string is an absent part. The path loses its dot
    /// segments. Throws `CParseError` for a port that is not a number.
    CURI(const String& scheme, const String& path, const String& host = {}, const String& port = {},
         const String& userInfo = {}, const String& query = {}, const String& fragment = {});

    /// Takes over every part of another URI.
    void assign(const IURI* other);

    /// Replaces the query by a decoded text. The scheme-specific part keeps the old one.
    void setQuery(const String& query);

    String getDescription() const override;

    bool isEmpty() const override;
    bool isRelative() const override { return m_isRelative; }
    bool isHierarchical() const override { return m_isHierarchical; }
    bool isDirectory() const override;

    bool hasScheme() const override { return !m_scheme->isNull(); }
    bool hasScheme(const String& name) const override;
    String getScheme() const override { return m_scheme; }

    String getSchemeSpecificPart() const override { return m_schemeSpecificPart.decoded; }
    String getRawSchemeSpecificPart() const override { return m_schemeSpecificPart.raw; }

    bool hasAuthority() const override { return m_authority.isPresent(); }
    String getAuthority() const override { return m_authority.decoded; }
    String getRawAuthority() const override { return m_authority.raw; }

    bool hasUserInfo() const override { return m_userInfo.isPresent(); }
    String getUserInfo() const override { return m_userInfo.decoded; }
    String getRawUserInfo() const override { return m_userInfo.raw; }

    bool hasHost() const override { return !m_host->isNull(); }
    String getHost() const override { return m_host; }

    bool hasPort() const override { return !m_portText->isNull(); }
    String getPortString() const override { return m_portText; }
    int getPort() const override { return m_port; }

    bool hasPath() const override { return m_path.isPresent(); }
    String getPath() const override { return m_path.decoded; }
    String getRawPath() const override { return m_path.raw; }

    bool hasFileName() const override { return m_fileName.isPresent(); }
    String getFileName() const override { return m_fileName.decoded; }
    String getRawFileName() const override { return m_fileName.raw; }

    bool hasName() const override { return m_name.isPresent(); }
    String getName() const override { return m_name.decoded; }
    String getRawName() const override { return m_name.raw; }

    bool hasExtension(const String& extension) const override;
    bool hasExtension() const override { return m_extension.isPresent(); }
    String getExtension() const override { return m_extension.decoded; }
    String getRawExtension() const override { return m_extension.raw; }

    bool hasDirectory() const override { return m_directory.isPresent(); }
    String getDirectory() const override { return m_directory.decoded; }
    String getRawDirectory() const override { return m_directory.raw; }

    P<IURI> getParent() const override;
    P<IURI> getFolder() const override;

    bool hasQuery() const override { return m_query.isPresent(); }
    String getQuery() const override { return m_query.decoded; }
    String getRawQuery() const override { return m_query.raw; }
    P<IConstEnum> getQueryParameterNames() const override;
    String getQueryParameter(const String& name) const override;

    bool hasFragment() const override { return m_fragment.isPresent(); }
    String getFragment() const override { return m_fragment.decoded; }
    String getRawFragment() const override { return m_fragment.raw; }

    bool isRoot() const override;
    bool isInRoot() const override;

    void resolve(const IURI* base) override;
    void relativize(const IURI* base) override;
    P<IURI> clone() const override;

    String toASCIIString() const override;
    String toUTF8String() const override;

    bool equals(const IURI* other) const override;
    bool equals(const IURI& other) override { return equals(&other); }
    bool equals(const IURI& other) const override { return equals(&other); }

private:
    static constexpr int kNoPort = -1;

    /// One part in both of its forms; null strings when it is absent.
    struct Part {
        String raw;
        String decoded;

        static Part fromRaw(const String& raw);
        static Part fromText(std::wstring_view raw);
        bool isPresent() const { return !decoded->isNull(); }
    };

    void parseSchemeSpecificPart(std::wstring_view text);
    void parseAuthority(std::wstring_view authority);

    /// Also splits the path into its pieces, and keeps a relative path from being read as a scheme. It takes a copy,
    /// since the argument may be the old path.
    void setRawPath(String path);

    /// What ".." cannot take away from this URI's path.
    PathRoot getPathRoot() const;

    void clearAuthority();
    void rebuildSchemeSpecificPart();
    std::wstring joinPartsBehindScheme() const;

    String m_scheme;
    Part m_schemeSpecificPart;
    Part m_authority;
    Part m_userInfo;
    String m_host;
    String m_portText;
    int m_port = kNoPort;
    Part m_path;
    Part m_fileName;
    Part m_name;
    Part m_extension;
    Part m_directory;
    Part m_query;
    Part m_fragment;
    bool m_isRelative = true;
    bool m_isHierarchical = true;
};

} // namespace vimo
