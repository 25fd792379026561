/*
 * Asks the file system manager about volumes, paths from the desktop, shell URIs, file types and
 * icons, and compares the answers as text. The tests write their items into a scratch folder
 * first, since a shell URI is made from an item that Windows can resolve. Several ask for one item
 * by its file URI and by its shell URI and expect the same answer.
 */
#include "tests/filesystem/FileSystemFixture.h"

#include "core/object/Cast.h"
#include "filesystem/IFileSystemManager.h"
#include "filesystem/icons/IIconFactory.h"
#include "filesystem/shell/CShellFolder.h"
#include "filesystem/shell/ShellURIs.h"
#include "filesystem/types/IFileTypesManager.h"
#include "system/ISystem.h"

#include <gmock/gmock.h>

namespace vimo::test {
namespace {

/// The queries go through the manager, so that its routing is tried with them.
class FileSystemQueries : public FileSystemFixture {
protected:
    // The ID list is dereferenced at once, so the item has to exist by then. The second argument
    // is true for a name such as L"dir/" and false for L"dir/file.txt".
    URI shellURI(std::wstring_view name) const {
        return win32::itemIDListToShellURI(*win32::uriToItemIDList(uri(name)), name.ends_with(L'/'));
    }

    IFileSystemManager& manager = *getGlobalObject<IFileSystemManager>();
};

// Drains the enumeration, so a caller that needs the texts twice has to keep the vector.
std::vector<std::string> textsOf(const P<IConstEnum>& elements) {
    std::vector<std::string> texts;
    while (elements->hasMore()) {
        // Holds the element while the plain pointer below looks into it.
        const PC<IBase> element = elements->next();
        const IString* const text = tryCast<IString>(element);
        texts.push_back(utf8(text ? text : element->getDescription()));
    }
    return texts;
}

TEST_F(FileSystemQueries, FindsVolumesByIdAndByItem) {
    scratch.write({{deep + odd, ""}, {L"dir/", ""}});
    const String id = manager.getVolume("osfs:C:\\")->getId();
    EXPECT_EQ(manager.getVolumeOfURI(uri(deep + odd))->getId(), id);
    EXPECT_EQ(manager.getVolumeOfURI(shellURI(L"dir/"))->getId(), id);
    EXPECT_THAT(textsOf(manager.getVolumeIds("file")), testing::Contains(utf8(id)));
    // A default String in place of a scheme sets no filter: the ids are those of "file", in the
    // same order.
    EXPECT_EQ(textsOf(manager.getVolumeIds({})), textsOf(manager.getVolumeIds("file")));
    EXPECT_FALSE(manager.getVolumeIds("shellid")->hasMore() || manager.getVolumeIds("")->hasMore());
    EXPECT_GT(manager.getAvailableSpace(uri()), 0);
    EXPECT_THROW(fileSystem->getVolume("C:\\"), CInvalidVolumeIDError);
    EXPECT_THROW(fileSystem->getVolumeOfURI(URI("ftp://host/")), CURITypeNotSupportedError);
}

TEST_F(FileSystemQueries, DerivesTheRootWhereWindowsDoesNotTell) {
    // With this one name hidden, the root has to be worked out from the text of the path.
    const ImportPatch<GetProcAddress> hide([](HMODULE module, LPCSTR name) {
        return std::string_view(name) == "GetVolumePathNameW" ? nullptr
                                                              : ImportPatch<GetProcAddress>::real(module, name);
    });
    // Gives back the root it was asked about as the label, so that getLabel() shows what was
    // derived and no server has to exist.
    const ImportPatch<GetVolumeInformationW> rootAsLabel([](LPCWSTR root, LPWSTR label, DWORD size, auto...) {
        lstrcpynW(label, root, size);
        return TRUE;
    });
    const auto rootOf = [&](const String& text) { return fileSystem->getVolumeOfURI(URI(text))->getLabel(); };
    EXPECT_EQ(rootOf("file://server/share/dir/f.txt"), LR"(\\server\share\)");
    EXPECT_EQ(rootOf(L"file://server/share/" + fromWide(deep)), LR"(\\server\share\)");
    EXPECT_EQ(rootOf("file://server"), LR"(\\server\)");
    EXPECT_EQ(rootOf(uri(deep)->getDescription()), LR"(C:\)");
    EXPECT_THROW(rootOf("file:///dir/file"), CURITypeNotSupportedError);
}

TEST_F(FileSystemQueries, WalksFromTheDesktopToAnItem) {
    scratch.createFolder(odd);
    const std::vector<std::string> chain = textsOf(manager.getPathFromRoot(uri(odd + L"/")));
    // Desktop, computer, drive, scratch folder and item make five at the least; the indexes below
    // rely on it.
    ASSERT_GE(chain.size(), 5u);
    EXPECT_EQ(chain[0], "shellid:/");
    EXPECT_THAT(chain[1], testing::StartsWith("shellid:/1f")) << "The computer has no path";
    EXPECT_EQ(chain[2], "file:///C:/");
    EXPECT_EQ(chain[chain.size() - 2], uri().text());
    EXPECT_EQ(chain.back(), uri(odd + L"/").text());
    EXPECT_EQ(textsOf(manager.getPathFromRoot(shellURI(odd + L"/"))), chain);
}

TEST_F(FileSystemQueries, WalksOnWhereTheShellTakesNoPath) {
    scratch.write(deep + odd, "x");
    std::vector<std::string> expected = textsOf(manager.getPathFromRoot(uri()));
    // Takes one folder for each slash: a path L"a/b/" would give L"a/" and then L"a/b/".
    for (auto end = deep.find(L'/'); end != deep.npos; end = deep.find(L'/', end + 1))
        expected.push_back(uri(deep.substr(0, end + 1)).text());
    // The item is a file, yet the walk gives it with a final slash.
    expected.push_back(uri(deep + odd + L"/").text());
    EXPECT_EQ(textsOf(manager.getPathFromRoot(uri(deep + odd))), expected);
    EXPECT_THROW(manager.getPathFromRoot(uri(deep + L"missing")), CError);
}

TEST_F(FileSystemQueries, ReachesItemsByTheirShellURIs) {
    scratch.write(L"dir/file.txt", "abc");
    EXPECT_TRUE(manager.isShellURI(shellURI(L"dir/")) && !manager.isShellURI(uri()));
    EXPECT_TRUE(manager.isFolder(URI("shellid:/")));
    EXPECT_EQ(manager.getFileSize(shellURI(L"dir/file.txt")), 3);
    for (const auto& cursor :
         {manager.getFolderCursor(shellURI(L"dir/"), {}), manager.getShellFolderCursor(uri(L"dir/"))}) {
        ASSERT_TRUE(cursor->next());
        EXPECT_EQ(URI(cursor->getURI()).text(), uri(L"dir/file.txt").text());
    }

    // Source and target are one folder under two names, so making room for the move would delete
    // what is to be moved.
    EXPECT_THROW(manager.moveFolder(shellURI(L"dir/"), uri(L"dir/"), true), CFileError);
    EXPECT_EQ(scratch.read(L"dir/file.txt"), "abc");
}

TEST_F(FileSystemQueries, GivesInformationTypesAndIcons) {
    scratch.write({{L"a.ini", "abc"}, {L"b.nosuchext", ""}});
    EXPECT_EQ(getGlobalObject<ISystem>()->getFileInformation(uri(L"a.ini"))->getFileSize(), 3);

    const P<IFileObject> file = manager.getFileObject(uri(L"a.ini"));
    EXPECT_EQ(file->getTypeDescription(), getGlobalObject<IFileTypesManager>()->getFileType(".ini")->getDescription());
    EXPECT_EQ(manager.getFileObject(uri(L"b.nosuchext"))->getTypeDescription(), L"");

    const P<IURI> icon = file->getIconURI(false);
    ASSERT_TRUE(icon);
    EXPECT_TRUE(icon == file->getIconURI(false));
    EXPECT_TRUE(getGlobalObject<IIconFactory>()->tryLoadIcon(fileSystem->getIconURI().get(), 16, 16));
}

} // namespace
} // namespace vimo::test
