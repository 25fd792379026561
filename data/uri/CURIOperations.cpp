// What a URI does beyond holding its parts: tests, query parameters, and its relation to other URIs.

#include "data/uri/CURI.h"

#include "data/CConstArray.h"
#include "data/uri/URIText.h"
#include "strings/WideText.h"

#include <algorithm>

namespace vimo {

bool CURI::isEmpty() const {
    return !hasScheme() && !hasUserInfo() && !hasHost() && !hasPort() && !hasQuery() && !hasFragment() &&
           m_path.decoded->isEmpty();
}

bool CURI::isDirectory() const {
    // Only the text decides; whether such a folder exists is not asked.
    return WideText(m_path.decoded).view().ends_with(L'/');
}

bool CURI::isRoot() const {
    return m_path.decoded == L"/";
}

bool CURI::isInRoot() const {
    // True for "/a.txt" and for "/a/", whose directory is "/" as well, and for the root itself.
    return m_directory.decoded == L"/";
}

bool CURI::hasScheme(const String& name) const {
    return hasScheme() && m_scheme->equalsNoCase(name.get());
}

bool CURI::hasExtension(const String& extension) const {
    // The extension includes its dot, so ask for ".txt" and not for "txt".
    return m_extension.decoded->equalsNoCase(extension.get());
}

// "/a/b.txt" and "/a/b/" both give "/a/". The root gives itself, so a loop that climbs up must
// stop at `isRoot` and not wait for null. Decoded parts are passed on, because the constructor
// escapes them. Query and fragment come along.
P<IURI> CURI::getParent() const {
    if (!hasDirectory())
        return nullptr;
    return make<CURI>(m_scheme, m_directory.decoded, m_host, m_portText, m_userInfo.decoded, m_query.decoded,
                      m_fragment.decoded);
}

P<IURI> CURI::getFolder() const {
    return isDirectory() ? clone() : getParent();
}

P<IConstEnum> CURI::getQueryParameterNames() const {
    const WideText query(m_query.decoded);
    const std::vector<std::wstring_view> parameters = splitAt(query.view(), L'&');
    const P<IConstArray> names = makeConstArray();
    // Sized at once: growing in the array's fixed steps would take quadratic time.
    names->setCount(static_cast<int>(parameters.size()));
    // "a=1&b&a=2" gives "a", "b" and "a": a parameter without "=" is all name, and repeated names
    // stay.
    for (int index = 0; const std::wstring_view parameter : parameters)
        names->set(index++, fromWide(parameter.substr(0, parameter.find(L'='))).get());
    return names->getConstEnum();
}

String CURI::getQueryParameter(const String& name) const {
    const WideText query(m_query.decoded);
    const std::size_t nameLength = WideText(name).view().size();
    for (const std::wstring_view parameter : splitAt(query.view(), L'&')) {
        // The size is tested first, so the index stays within the parameter. Searching "a" in
        // "ab=1&A=2" skips "ab=1", which has "b" where the "=" should be, and returns "2". The
        // first match wins; a parameter without "=" is not found.
        if (parameter.size() > nameLength && parameter[nameLength] == L'=' &&
            name->equalsNoCase(fromWide(parameter.substr(0, nameLength)).get()))
            return decodeURIPart(fromWide(parameter.substr(nameLength + 1)));
    }
    return {};
}

void CURI::setQuery(const String& query) {
    m_query = {escapeURIPart(query, URIPart::Query), query};
}

bool CURI::equals(const IURI* other) const {
    // Compares the texts with their escapes, so "%41" and "A" make different URIs.
    return other && getDescription() == other->getDescription();
}

P<IURI> CURI::clone() const {
    return make<CURI>(*this);
}

void CURI::resolve(const IURI* base) {
    if (!m_isRelative)
        return;

    if (!hasAuthority() && !hasPath() && !hasQuery()) {
        // A reference such as "#f" means the base itself, query included, with another fragment.
        // `assign` overwrites the fragment, hence the copy.
        const Part fragment = m_fragment;
        assign(base);
        m_fragment = fragment;
        return;
    }

    // Scheme first, then authority, then path: `getPathRoot` and `setRawPath` look at the earlier
    // ones.
    m_scheme = base->getScheme();
    m_isRelative = !hasScheme();
    if (hasAuthority()) {
        // The scheme decides what ".." may take away.
        setRawPath(m_path.raw);
        return;
    }

    if (base->hasAuthority())
        parseAuthority(WideText(base->getRawAuthority()).view());
    if (m_path.raw->startsWith(L"/")) {
        setRawPath(m_path.raw);
    } else {
        // Without a "/" between them, the reference would become the end of the host's name.
        const bool startsAtRoot = base->hasAuthority() && !base->hasPath() && hasPath();
        setRawPath(mergePaths(startsAtRoot ? String(L"/") : base->getRawPath(), m_path.raw, getPathRoot()));
    }
    rebuildSchemeSpecificPart();
}

void CURI::relativize(const IURI* base) {
    if (m_isRelative || !base->hasScheme() || m_scheme != base->getScheme())
        return;

    const WideText ownPath(m_path.raw);
    const WideText basePath(base->getRawPath());
    const std::vector<std::wstring_view> own = splitSegments(ownPath.view());
    const std::vector<std::wstring_view> bases = splitSegments(basePath.view());
    const auto [firstOwn, firstBase] = std::mismatch(own.begin(), own.end(), bases.begin(), bases.end());
    // Without a common first segment, as on two different drives, the URI stays absolute.
    if (firstOwn == own.begin() && !base->isRoot())
        return;

    std::wstring path;
    for (auto segment = firstBase; segment != bases.end(); ++segment)
        path += L"../";
    for (auto segment = firstOwn; segment != own.end(); ++segment)
        path.append(*segment) += L'/';
    // Each segment brought a "/", but only a directory may keep the last one. This must be asked
    // before `setRawPath` replaces the path.
    if (!path.empty() && !isDirectory())
        path.pop_back();

    // Cleared before the path is set, so that `setRawPath` sees a relative URI and protects a
    // first segment that holds a colon.
    m_scheme = {};
    m_isRelative = true;
    clearAuthority();
    setRawPath(fromWide(path));
    rebuildSchemeSpecificPart();
}

} // namespace vimo
