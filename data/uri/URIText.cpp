#include "data/uri/URIText.h"

#include "data/CArray.h"
#include "data/uri/IURI.h"
#include "strings/Hex.h"
#include "strings/WideText.h"
#include "strings/encodings/CUTF8CharEncoding.h"
#include "strings/encodings/CodePoints.h"

#include <optional>
#include <string>

// All work is done on UTF-16 units. Every delimiter is one unit, and a file name with an unpaired surrogate, which
// re-encoding would turn into the name of another file, passes through untouched.

namespace vimo {
namespace {

constexpr std::size_t kEscapeLength = 3;
constexpr std::uint32_t kFirstNonASCII = 0x80;

bool needsNoEscape(wchar_t ch, URIPart part) {
    constexpr std::wstring_view kAllowedEverywhere = L"-_.!~*'();:,&=+$";
    if (ch >= kFirstNonASCII || (ch >= L'0' && ch <= L'9') || (ch >= L'A' && ch <= L'Z') || (ch >= L'a' && ch <= L'z'))
        return true;
    if (ch == L'/' || ch == L'@')
        return part != URIPart::UserInfo;
    if (ch == L'?')
        return part == URIPart::Query;
    return kAllowedEverywhere.find(ch) != std::wstring_view::npos;
}

void appendEscape(std::wstring& text, std::uint8_t byte) {
    constexpr std::wstring_view kDigits = L"0123456789ABCDEF";
    text += {L'%', kDigits[byte >> 4], kDigits[byte & 0xF]};
}

/// The UTF-8 form of a text with its bytes from `firstEscaped` up written as escapes.
String escapeBytes(const String& text, std::uint32_t firstEscaped) {
    const String utf8 = toUTF8String(text);
    const auto* bytes = static_cast<const std::uint8_t*>(utf8->getData());
    std::wstring result;
    for (int i = 0, size = utf8->getByteLength(); i < size; ++i) {
        if (bytes[i] >= firstEscaped)
            appendEscape(result, bytes[i]);
        else
            result += static_cast<wchar_t>(bytes[i]);
    }
    return fromWide(result);
}

/// The byte of the escape with which a text starts.
std::optional<std::uint8_t> readByte(std::wstring_view text) {
    if (text.size() < kEscapeLength || text[0] != L'%')
        return std::nullopt;
    return parseHexByte(text[1], text[2]);
}

struct EscapedChar {
    std::uint32_t codePoint;
    std::size_t length;
};

std::optional<EscapedChar> readEscapedChar(std::wstring_view text) {
    const auto lead = readByte(text);
    if (!lead)
        return std::nullopt;
    const EscapedChar latin1{*lead, kEscapeLength};
    const int size = utf8SequenceLength(*lead);
    if (size < 2)
        return latin1;

    std::uint32_t codePoint = *lead & (0x7F >> size);
    for (int i = 1; i < size; ++i) {
        text.remove_prefix(kEscapeLength);
        const auto byte = readByte(text);
        if (!byte || (*byte & 0xC0) != 0x80)
            return latin1;
        codePoint = codePoint << 6 | (*byte & 0x3F);
    }
    // An overlong form would smuggle "/" or "." past whoever checked the text.
    constexpr std::uint32_t kSmallestOfSize[] = {0, 0, kFirstNonASCII, 0x800, kFirstSupplementary};
    if (codePoint < kSmallestOfSize[size] || codePoint > kMaxCodePoint || isSurrogate(codePoint))
        return latin1;
    return EscapedChar{codePoint, size * kEscapeLength};
}

void appendCodePoint(std::wstring& text, std::uint32_t codePoint) {
    if (codePoint < kFirstSupplementary)
        text += static_cast<wchar_t>(codePoint);
    else
        text += {static_cast<wchar_t>(highSurrogateOf(codePoint)), static_cast<wchar_t>(lowSurrogateOf(codePoint))};
}

bool isASCIILetter(wchar_t ch) {
    return (ch >= L'A' && ch <= L'Z') || (ch >= L'a' && ch <= L'z');
}

bool isDotSegment(std::wstring_view segment) {
    return segment == L"." || segment == L"..";
}

/// The part of a path that no ".." may take away.
struct Root {
    std::size_t length = 0;
    /// A drive or a share ends the climb: a ".." above it goes. Above a drive's current folder, as in "C:x/../..", a
    /// ".." stays, and so does the drive.
    bool isTop = false;
};

Root rootOf(std::wstring_view path, PathRoot root) {
    if (root == PathRoot::None)
        return {};
    const std::size_t start = path.starts_with(L'/') ? 1 : 0;
    const std::wstring_view rest = path.substr(start);
    const std::wstring_view first = rest.substr(0, rest.find(L'/'));
    if (root == PathRoot::FileOnHost) {
        if (start == 0 || first.empty() || isDotSegment(first))
            return {};
        return {std::min(start + first.size() + 1, path.size()), true};
    }
    if (first.size() < 2 || !isASCIILetter(first[0]) || first[1] != L':')
        return {};
    if (first.size() > 2)
        return {start + 2, false};
    return {std::min(start + first.size() + 1, path.size()), true};
}

std::wstring withoutDotSegments(std::wstring_view path, PathRoot pathRoot) {
    const Root root = rootOf(path, pathRoot);
    const std::size_t rootLength = root.length;
    std::wstring result(path.substr(0, rootLength));
    result.reserve(path.size());
    path.remove_prefix(rootLength);
    // Nothing before this is removed again: the root, and each ".." that had no segment to take away.
    std::size_t kept = rootLength;
    while (!path.empty()) {
        const std::wstring_view segment = path.substr(0, path.find(L'/'));
        const std::wstring_view withSlash = path.substr(0, segment.size() + 1);
        path.remove_prefix(withSlash.size());
        if (segment == L".")
            continue;
        if (segment == L"..") {
            if (result.size() > kept) {
                result.pop_back();
                const std::size_t slash = result.rfind(L'/');
                result.erase(slash == std::wstring::npos ? kept : std::max(slash + 1, kept));
                continue;
            }
            if (root.isTop)
                continue;
        }
        result += withSlash;
        if (segment == L".." || result == L"/")
            kept = result.size();
    }
    return result;
}

} // namespace

String escapeURIPart(const String& text, URIPart part) {
    if (text->isNull())
        return text;
    const WideText wide(text);
    std::wstring result;
    for (const wchar_t ch : wide.view()) {
        if (needsNoEscape(ch, part))
            result += ch;
        else
            appendEscape(result, static_cast<std::uint8_t>(ch));
    }
    return fromWide(result);
}

String decodeURIPart(const String& text, int threshold) {
    const WideText wide(text);
    std::wstring_view rest = wide.view();
    if (rest.find(L'%') == std::wstring_view::npos)
        return text;

    std::wstring result;
    result.reserve(rest.size());
    while (!rest.empty()) {
        if (const auto escaped = readEscapedChar(rest); escaped && static_cast<int>(escaped->codePoint) >= threshold) {
            appendCodePoint(result, escaped->codePoint);
            rest.remove_prefix(escaped->length);
        } else {
            result += rest.front();
            rest.remove_prefix(1);
        }
    }
    return fromWide(result);
}

String encodeNonASCII(const String& text) {
    return text->isNull() ? text : escapeBytes(text, kFirstNonASCII);
}

String escapeCodePoint(int codePoint) {
    return escapeBytes(makeUTF32String(&codePoint, 1), 0);
}

String escapeHost(const String& host) {
    const WideText wide(host);
    const std::wstring_view text = wide.view();
    if (text.find_first_of(L"%/?#@:") == std::wstring_view::npos)
        return host;
    const bool isIPLiteral = text.starts_with(L'[') && text.ends_with(L']');
    std::wstring result;
    for (const wchar_t ch : text) {
        if (std::wstring_view(L"%/?#@").find(ch) != std::wstring_view::npos || (ch == L':' && !isIPLiteral))
            appendEscape(result, static_cast<std::uint8_t>(ch));
        else
            result += ch;
    }
    return fromWide(result);
}

void normalizePath(String& path, PathRoot root) {
    if (!path->isNull())
        path = fromWide(withoutDotSegments(WideText(path).view(), root));
}

String mergePaths(const String& basePath, const String& referencePath, PathRoot root) {
    if (basePath->isNull())
        return referencePath;
    std::wstring merged(WideText(basePath).view());
    merged.erase(merged.rfind(L'/') + 1);
    merged += WideText(referencePath).view();
    return fromWide(withoutDotSegments(merged, root));
}

std::vector<std::wstring_view> splitAt(std::wstring_view text, wchar_t separator) {
    std::vector<std::wstring_view> pieces;
    while (!text.empty()) {
        pieces.push_back(text.substr(0, text.find(separator)));
        text.remove_prefix(std::min(pieces.back().size() + 1, text.size()));
    }
    return pieces;
}

std::vector<std::wstring_view> splitSegments(std::wstring_view path) {
    return splitAt(path.substr(path.starts_with(L'/') ? 1 : 0), L'/');
}

P<IArray> getPathSegments(const IURI* uri) {
    const WideText path(uri->getRawPath());
    const std::vector<std::wstring_view> segments = splitSegments(path.view());
    P<IArray> result = make<CArray>(static_cast<int>(segments.size()));
    for (const std::wstring_view segment : segments)
        result->add(fromWide(segment).get());
    return result;
}

} // namespace vimo
