// Making a URI, and its text.

#include "data/uri/CURI.h"

#include "core/errors/CException.h"
#include "data/uri/URIText.h"
#include "strings/Numbers.h"
#include "strings/WideText.h"

#include <cstdint>
#include <limits>

namespace vimo {
namespace {

constexpr auto npos = std::wstring_view::npos;

/// Cuts the text up to the first of the delimiters off `text`.
std::wstring_view takeUntil(std::wstring_view& text, std::wstring_view delimiters) {
    // Without a delimiter `find_first_of` gives `npos`, so everything is taken and `text` ends up
    // empty. A delimiter that is found stays at the front of `text`, where `takePrefix` can test
    // for it.
    const std::wstring_view taken = text.substr(0, text.find_first_of(delimiters));
    text.remove_prefix(taken.size());
    return taken;
}

/// Cuts `prefix` off `text` if it is there.
bool takePrefix(std::wstring_view& text, std::wstring_view prefix) {
    const bool isThere = text.starts_with(prefix);
    if (isThere)
        text.remove_prefix(prefix.size());
    return isThere;
}

// Null and empty differ here: an empty part still writes its delimiters, so the text "a?" keeps
// its "?".
void appendIfPresent(std::wstring& text, std::wstring_view before, const String& part, std::wstring_view after = {}) {
    if (!part->isNull())
        text.append(before).append(WideText(part).view()).append(after);
}

bool isNumber(std::wstring_view text) {
    return !text.empty() && text.find_first_not_of(L"0123456789") == npos;
}

/// A number that is too large, or written in other digits than ASCII's, gives `fallback`: it does not wrap around
/// to some other port.
int toNumber(std::wstring_view digits, int fallback) {
    // 64 bits leave room for one more digit than the limit allows. "9999999999" passes 2147483647
    // at its tenth digit and returns `fallback` before anything can overflow.
    std::int64_t value = 0;
    for (const wchar_t digit : digits) {
        if (digit < L'0' || digit > L'9')
            return fallback;
        value = value * 10 + (digit - L'0');
        if (value > std::numeric_limits<int>::max())
            return fallback;
    }
    return static_cast<int>(value);
}

} // namespace

CURI::Part CURI::Part::fromRaw(const String& raw) {
    return {raw, decodeURIPart(raw)};
}

CURI::Part CURI::Part::fromText(std::wstring_view raw) {
    return fromRaw(fromWide(raw));
}

CURI::CURI(const String& text) {
    constexpr int kFirstNonASCII = 0x80;
    // Escapes of ASCII characters stay for now. If "%2F" or "%3F" were decoded before the split,
    // they would act as delimiters and cut the text in the wrong place.
    const WideText wide(decodeURIPart(text, kFirstNonASCII));
    std::wstring_view rest = wide.view();
    if (const auto end = rest.find_first_of(L":/?#"); end != npos && rest[end] == L':') {
        m_scheme = fromWide(rest.substr(0, end));
        m_isRelative = false;
        rest.remove_prefix(end + 1);
    }
    parseSchemeSpecificPart(rest);
}

// Starts as a copy of `reference`; `resolve` then fills in from `base` what is lacking, and leaves
// an absolute reference as it is.
CURI::CURI(const IURI* base, const IURI* reference) : CURI(reference) {
    resolve(base);
}

CURI::CURI(const String& scheme, const String& path, const String& host, const String& port, const String& userInfo,
           const String& query, const String& fragment)
    : m_scheme(scheme), m_userInfo(Part::fromRaw(escapeURIPart(userInfo, URIPart::UserInfo))), m_host(host),
      m_portText(port), m_query(Part::fromRaw(escapeURIPart(query, URIPart::Query))),
      m_fragment(Part::fromRaw(escapeURIPart(fragment, URIPart::Query))), m_isRelative(scheme->isNull()) {
    if (hasPort()) {
        const WideText digits(port);
        if (!isNumber(digits.view()))
            throw CParseError(L"Error parsing integer.");
        // A port too large for an `int` keeps its text, but `getPort` then gives `kNoPort`.
        m_port = toNumber(digits.view(), kNoPort);
    }

    // User info "u", host "h" and port "80" make the authority "u@h:80". This has to come before
    // the path, because `hasAuthority` and the host decide how the path is treated.
    if (hasUserInfo() || hasHost() || hasPort()) {
        // Read back, an authority always has a host.
        if (!hasHost())
            m_host = String::empty();
        std::wstring authority;
        appendIfPresent(authority, L"", m_userInfo.raw, L"@");
        appendIfPresent(authority, L"", escapeHost(m_host));
        appendIfPresent(authority, L":", m_portText);
        m_authority = Part::fromText(authority);
    }

    if (!path->isNull()) {
        String rawPath = escapeURIPart(path, URIPart::Path);
        // Else the path would run on from the authority.
        if (hasAuthority() && !rawPath->startsWith(L"/"))
            rawPath = L"/" + rawPath;
        // `setRawPath` normalizes the decoded form only, so the raw path must lose its dot
        // segments here.
        normalizePath(rawPath, getPathRoot());
        setRawPath(rawPath);
    }
    rebuildSchemeSpecificPart();
}

// Copies through the getters, so any `IURI` will do. Both forms of a part are taken as they are,
// with no new parsing or escaping.
void CURI::assign(const IURI* other) {
    m_scheme = other->getScheme();
    m_schemeSpecificPart = {other->getRawSchemeSpecificPart(), other->getSchemeSpecificPart()};
    m_authority = {other->getRawAuthority(), other->getAuthority()};
    m_userInfo = {other->getRawUserInfo(), other->getUserInfo()};
    m_host = other->getHost();
    m_portText = other->getPortString();
    m_port = other->getPort();
    m_path = {other->getRawPath(), other->getPath()};
    m_fileName = {other->getRawFileName(), other->getFileName()};
    m_name = {other->getRawName(), other->getName()};
    m_extension = {other->getRawExtension(), other->getExtension()};
    m_directory = {other->getRawDirectory(), other->getDirectory()};
    m_query = {other->getRawQuery(), other->getQuery()};
    m_fragment = {other->getRawFragment(), other->getFragment()};
    m_isRelative = other->isRelative();
    m_isHierarchical = other->isHierarchical();
}

// `m_isRelative` must be set before this call. "//h/p?q#f" splits into authority "h", path "/p",
// query "q" and fragment "f", each cut ending at the next delimiter.
void CURI::parseSchemeSpecificPart(std::wstring_view text) {
    m_schemeSpecificPart = Part::fromText(text);
    m_isHierarchical = m_isRelative || text.starts_with(L'/');
    if (!m_isHierarchical) {
        // Behind a scheme, a text without a leading "/" is not split: in "mailto:a@b?c" all of
        // "a@b?c" is the path, and there is no query.
        setRawPath(m_schemeSpecificPart.raw);
        return;
    }

    if (takePrefix(text, L"//"))
        parseAuthority(takeUntil(text, L"/?#"));
    // An empty path stays absent instead of becoming an empty part. `resolve` relies on this to
    // recognize a reference that has no path.
    if (const std::wstring_view path = takeUntil(text, L"?#"); !path.empty())
        setRawPath(fromWide(path));
    if (takePrefix(text, L"?"))
        m_query = Part::fromText(takeUntil(text, L"#"));
    if (takePrefix(text, L"#"))
        m_fragment = Part::fromText(text);
}

void CURI::parseAuthority(std::wstring_view authority) {
    // `resolve` also calls this to take over the base's authority, so no old part may survive.
    clearAuthority();
    m_authority = Part::fromText(authority);

    const auto at = authority.find(L'@');
    // Without an "@", `at` is `npos` and `at + 1` wraps to 0, so the whole authority is taken. For
    // "u@h:80" this leaves "h:80". In "[::1]" the last match is the "]", hence no port.
    std::wstring_view host = authority.substr(at + 1);
    // The colons of an IPv6 address stand before its "]".
    if (const auto colon = host.find_last_of(L":]"); colon != npos && host[colon] == L':') {
        const String port = fromWide(host.substr(colon + 1));
        // With anything but digits behind the colon, the authority is kept as one piece, and host,
        // port and user info all stay absent.
        if (!isAllDigits(port))
            return;
        m_portText = port;
        m_port = toNumber(WideText(port).view(), kNoPort);
        host = host.substr(0, colon);
    }
    // Escaped, a host may hold what would end or split the authority.
    m_host = decodeURIPart(fromWide(host));
    if (at != npos)
        m_userInfo = Part::fromText(authority.substr(0, at));
}

void CURI::clearAuthority() {
    m_authority = m_userInfo = {};
    m_host = m_portText = {};
    m_port = kNoPort;
}

// Depends on scheme and host, so both must be set before a path is normalized. A URI without a
// scheme counts as a file, just as in `isFileURI`.
PathRoot CURI::getPathRoot() const {
    if (hasScheme() && !m_scheme->equalsNoCase(L"file"))
        return PathRoot::None;
    return m_host->isEmpty() ? PathRoot::File : PathRoot::FileOnHost;
}

// "/a/b.txt" gives the directory "/a/", the name and file name "b.txt" and the extension ".txt".
// "/a/b/" gives the directory "/a/" and the name "b", but neither file name nor extension.
void CURI::setRawPath(String path) { // NOLINT(performance-unnecessary-value-param): it may be the old path
    m_fileName = m_name = m_extension = m_directory = {};
    if (path->isNull()) {
        m_path = {};
        return;
    }

    const WideText wide(path);
    // Read back, a first segment with a ":" would be a scheme, and a path that starts with "//" an authority.
    if (!hasAuthority()) {
        const std::wstring_view text = wide.view();
        const std::wstring_view first = text.substr(0, text.find(L'/'));
        if (!hasScheme() && first.find(L':') != std::wstring_view::npos) {
            // "a:b" becomes "./a:b". The second call finds "." as the first segment, so the
            // recursion ends there. In the same way "//x" becomes "/.//x" below.
            setRawPath(L"./" + path);
            return;
        }
        if (text.starts_with(L"//")) {
            setRawPath(L"/." + path);
            return;
        }
    }
    m_path = Part::fromRaw(path);
    // Normalized after decoding, so that "%2E%2E" counts as ".." too. The raw path keeps its dot
    // segments, and the pieces below are cut from it.
    normalizePath(m_path.decoded, getPathRoot());

    std::wstring_view text = wide.view();
    // The root is its own directory and has no name.
    if (text == L"/") {
        m_directory = m_path;
        return;
    }

    const bool isFolder = text.ends_with(L'/');
    // Otherwise `rfind` would find the closing slash and not the one before the folder's name.
    if (isFolder)
        text.remove_suffix(1);
    const auto slash = text.rfind(L'/');
    const std::wstring_view name = text.substr(slash + 1);
    if (slash != npos)
        m_directory = Part::fromText(text.substr(0, slash + 1));
    if (slash != npos || !isFolder)
        m_name = Part::fromText(name);
    if (isFolder)
        return;

    m_fileName = m_name;
    // The last dot counts, and it belongs to the extension: "a.tar.gz" gives ".gz", and ".profile"
    // is all extension.
    if (const auto dot = name.rfind(L'.'); dot != npos)
        m_extension = Part::fromText(name.substr(dot));
}

std::wstring CURI::joinPartsBehindScheme() const {
    std::wstring text;
    appendIfPresent(text, L"//", m_authority.raw);
    appendIfPresent(text, L"", m_path.raw);
    appendIfPresent(text, L"?", m_query.raw);
    appendIfPresent(text, L"#", m_fragment.raw);
    return text;
}

// To be called once authority, path, query and fragment are final, since the scheme-specific part
// is a stored copy and does not follow them.
void CURI::rebuildSchemeSpecificPart() {
    m_schemeSpecificPart = Part::fromText(joinPartsBehindScheme());
}

// Joined from the parts and not from the stored scheme-specific part, so a query from `setQuery`
// shows up here.
String CURI::getDescription() const {
    std::wstring text;
    appendIfPresent(text, L"", m_scheme, L":");
    return fromWide(text + joinPartsBehindScheme());
}

String CURI::toASCIIString() const {
    return encodeNonASCII(getDescription());
}

String CURI::toUTF8String() const {
    // The qualifier is needed: inside the class the plain name finds this member, which takes no
    // argument.
    return vimo::toUTF8String(getDescription());
}

} // namespace vimo
