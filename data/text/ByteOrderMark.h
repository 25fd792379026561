#pragma once

namespace vimo {

/// The bytes with which a text announces its encoding.
enum class EByteOrderMark {
    none,
    utf8,
    utf16BE,
    utf16LE,
    utf32BE,
    utf32LE,
    utf7,
    utf1,
    utfEbcdic,
    scsu,
    bocu1,
    gb18030
};

/// The mark at the start of `count` bytes.
EByteOrderMark detectByteOrderMark(const void* bytes, int count);

/// In bytes; -1 for a value that is no mark's.
int getByteOrderMarkLength(EByteOrderMark mark);

} // namespace vimo
