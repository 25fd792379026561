#pragma once

// The one way in which the library gives a file new content: the content is written in full to a fresh file beside
// the old one, flushed to the disk, and then renamed over it. Until that rename the old file stays as it was, and the
// rename happens whole or not at all.

#include "core/win32/Handles.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vimo {
class String;
}

namespace vimo::win32 {

/// A number for a fresh name, another on every call and in every process, from the system's random source.
std::uint32_t makeFreshNumber();

/// A path beside an item, whose full path is given, that nothing uses yet: "~", eight hexadecimal digits and `suffix`.
/// The name is short, so that it fits wherever the item's own name does.
std::wstring getFreshPathBeside(const std::wstring& fullPath, std::wstring_view suffix);

/// A path as messages show it: with the long-path prefix only where it needs one.
String toShownPath(const std::wstring& path);

/// Throws `CFileError`, naming the item, if it is a link, which is never replaced: the rename would cut the link off
/// from what it stands for, or put a file in the place of a link that leads nowhere.
void refuseLink(const std::wstring& path);

/// Throws `CFileError`, naming the file, if it is read-only. Windows refuses to replace such a file, though not every
/// platform and not every way of replacing it does, so the library asks itself, the same way everywhere.
void refuseReadOnly(const std::wstring& path);

/// Throws the error of a failure to write a file, which names it: `CFileNotFoundError` where a folder on its way is
/// missing, else `CFileError`.
[[noreturn]] void failToWrite(const std::wstring& path, unsigned long error);

/// A new file that is to take the place of another, from its making to its rename over the old one.
///
/// The new file is named "~XXXXXXXX-YYYYYYYY.tmp", where the second number is drawn from the first and from the
/// target's name. A replacement that was cut off, as by the end of its process, leaves such a file behind; the next
/// replacement of the same target recognises it by its name and removes it, unless another writer still holds it
/// open. Another's file is taken for one only if its name has exactly that form and its second number matches, which
/// by chance is one name in 2^32 of that form. The new file takes over the old one's hidden, system, archive and
/// not-indexed attributes, which the rename would drop, once it is complete.
///
/// Every error is a `CFileError` that names the target, or `CFileNotFoundError` where its folder is missing. Whatever
/// fails, the new file is removed, and the target is as it was.
class CFileReplacement {
public:
    /// `target` is a full path. Throws if the target is a link or a read-only file, before anything is written. With
    /// `overwrite` false an existing target is not replaced, and `commit` fails. Then the stale files of earlier
    /// replacements of the target go, and the new file is made, empty.
    CFileReplacement(std::wstring target, bool overwrite);
    ~CFileReplacement();

    CFileReplacement(const CFileReplacement&) = delete;
    CFileReplacement& operator=(const CFileReplacement&) = delete;

    /// The new file, given to a writer of its own, such as a copy, which may make it anew at that path. This object
    /// lets go of the file until `commit`.
    const std::wstring& handOver();

    /// Writes all of `bytes` to the new file, after what was written before.
    void write(std::string_view bytes);

    /// Flushes the new file to the disk and renames it over the target, which it checks once more. Afterwards the new
    /// file is the target's, and nothing is removed.
    void commit();

    /// Whether a name is one that a replacement of a target of the other name gives its new file.
    static bool isOwnName(std::wstring_view name, std::wstring_view targetName);

private:
    [[noreturn]] void fail(unsigned long error) const;
    void removeStaleFiles() const;
    void reopen();

    std::wstring m_target;
    bool m_overwrite;
    std::wstring m_path;
    FileHandle m_file;
    /// The old file's attributes that the new one takes over once it is complete.
    unsigned long m_keptAttributes = 0;
    bool m_isInPlace = false;
};

} // namespace vimo::win32
