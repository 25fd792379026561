/*
 * Recognises a byte order mark by comparing the start of a text with an ordered table, and looks
 * up a mark's length in the same table, so both answers agree.
 */
#include "data/text/ByteOrderMark.h"

#include <algorithm>
#include <string_view>

namespace vimo {

namespace {

using namespace std::string_view_literals;
using enum EByteOrderMark;

struct Signature {
    EByteOrderMark mark;
    // Entries with zero bytes need the `sv` suffix: a view made from a plain literal ends at the
    // first zero, which would leave the `utf32BE` entry empty and matching everything.
    std::string_view bytes;
};

// The first match wins: the mark of UTF-32 LE begins with that of UTF-16 LE.
constexpr Signature kSignatures[] = {
    {utf32BE, "\0\0\xFE\xFF"sv},
    {utf32LE, "\xFF\xFE\0\0"sv},
    {utfEbcdic, "\xDD\x73\x66\x73"},
    {gb18030, "\x84\x31\x95\x33"},
    {utf8, "\xEF\xBB\xBF"},
    {utf1, "\xF7\x64\x4C"},
    {scsu, "\x0E\xFE\xFF"},
    {utf16BE, "\xFE\xFF"},
    {utf16LE, "\xFF\xFE"},
    {utf7, "\x2B\x2F"},
    {bocu1, "\xFB\xEE"},
    {none, ""},
};

} // namespace

EByteOrderMark detectByteOrderMark(const void* bytes, int count) {
    // A negative count is treated as 0, which matches only the empty entry for `none`.
    const std::string_view text(static_cast<const char*>(bytes), static_cast<std::size_t>(std::max(count, 0)));
    for (const Signature& signature : kSignatures) {
        if (text.starts_with(signature.bytes))
            return signature.mark;
    }
    return none;
}

// Gives 0 for `none`, so callers can skip the mark without testing for it.
int getByteOrderMarkLength(EByteOrderMark mark) {
    for (const Signature& signature : kSignatures) {
        if (signature.mark == mark)
            return static_cast<int>(signature.bytes.size());
    }
    return -1;
}

} // namespace vimo
