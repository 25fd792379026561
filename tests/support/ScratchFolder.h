#pragma once

#include "data/uri/IURI.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vimo::test {

/// A new, empty folder in the temporary folder, which is removed with all that is in it when this object dies.
///
/// A `name` is a path below the folder, of any length, with "/" or "\" between its parts; the empty name is the folder
/// itself. Files are reached by plain Windows calls, never through the library, and a failure throws.
class ScratchFolder {
public:
    enum class Current { No, Yes };

    /// Every file and folder below a folder by its name, with "/" between the parts. The name of a folder ends in "/"
    /// and has no bytes. Links are not followed.
    using Tree = std::map<std::wstring, std::string>;

    /// With `Current::Yes` it is the process's current folder for as long as this object lives.
    explicit ScratchFolder(Current current = Current::No);

    /// In another folder, such as one on a drive of its own; `parent` ends in "\\".
    explicit ScratchFolder(std::wstring_view parent);
    ~ScratchFolder();

    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    /// The native path, with the long-path prefix if it needs one. The folder's own path ends in "\".
    std::wstring path(std::wstring_view name = {}) const;

    /// A "file" URI; it ends in "/" if the name does or is empty.
    P<IURI> uri(std::wstring_view name = {}) const;

    /// These two also create missing parents.
    void createFolder(std::wstring_view name) const;
    void write(std::wstring_view name, std::string_view bytes) const;

    /// Creates all of a tree.
    void write(const Tree& tree) const;

    enum class LinkTo { Folder, File };

    /// Makes a symbolic link. A target with a drive is a path of its own, any other a name in this folder.
    void createLink(std::wstring_view name, std::wstring_view targetName, LinkTo kind = LinkTo::Folder) const;

    /// Makes a device that takes no byte, as a full disk, where the platform lets a test make one; else it throws.
    void createFullDevice(std::wstring_view name) const;

    /// Runs a shell command of the system below Wine in this folder, for what Windows calls cannot make: names that
    /// differ only in case, or that end in a dot or a blank, and links made by hand. False, doing nothing, where the
    /// tests do not run under Wine.
    bool runOnHost(const char* command) const;

    std::string read(std::wstring_view name) const;
    bool exists(std::wstring_view name) const;
    Tree tree(std::wstring_view name = {}) const;

    /// A name that ends in "/" and takes any path beyond MAX_PATH.
    static std::wstring longFolderName();

private:
    std::wstring m_path;
    std::wstring m_previousCurrent;
    mutable std::vector<std::pair<std::wstring, LinkTo>> m_links;
};

} // namespace vimo::test
