#pragma once

// How the URIs of files and folders relate to one another.

#include "data/uri/IURI.h"

namespace vimo {

/// Whether a URI has the form of a file's: it is not empty and does not end in "/".
bool hasFileForm(const IURI* uri);

/// A copy of the URI whose path ends in "/".
P<IURI> toFolderForm(const IURI* uri);

/// The URI of an entry of a folder. The name is plain text, not part of a URI; a final "/" makes it a folder's.
P<IURI> getChildURI(const IURI* folder, const String& name);

/// Whether the text of `item` leads to `folder` or below it, once escapes and dot segments are gone. Case is ignored.
bool isWithinFolder(const IURI* item, const IURI* folder);

/// Whether two folders are the same or one lies in the other. For "file" URIs the disk is asked as well, since links,
/// short names and relative paths give one folder many names.
bool foldersOverlap(const IURI* first, const IURI* second);

/// Whether two URIs name one file; the disk is asked likewise.
bool isSameFile(const IURI* first, const IURI* second);

} // namespace vimo
