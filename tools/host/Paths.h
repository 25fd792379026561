#pragma once

#include "data/uri/IURI.h"

#include <string>

namespace tav2::host {

/// The whole Windows path of a path from the command line, which may be relative.
std::wstring toFullPath(const std::wstring& path);

/// The "file" URI of a path from the command line, which may be relative.
vimo::P<vimo::IURI> toFileURI(const std::wstring& path);

/// What keeps a file from being made at the path: that its folder does not exist, or is not a folder. Empty when
/// the folder is there, or the path names none.
std::wstring findFolderProblem(const std::wstring& path);

/// Whether both URIs lead to one existing file, by whatever names.
bool isSameFile(const vimo::IURI* first, const vimo::IURI* second);

/// The path as the user's own shell understands it: under Wine, that is the Unix path.
std::wstring toUsersPath(const std::wstring& path);

/// The path of a file in this program's folder.
std::wstring besideProgram(const wchar_t* name);

} // namespace tav2::host
