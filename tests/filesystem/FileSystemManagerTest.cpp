#include "filesystem/CFileSystemManager.h"

#include "core/errors/ObjectErrors.h"
#include "core/object/Cast.h"
#include "filesystem/disk/TDiskFileObject.h"
#include "system/time/IFileTimes.h"
#include "tests/filesystem/FileSystemFixture.h"
#include "tests/filesystem/MirrorFileSystem.h"

#include <gmock/gmock.h>

namespace vimo::test {
namespace {

/// Lists the given URIs as files.
class ListCursor final : public win32::TDiskFileObject<IFileObjectCursor> {
public:
    explicit ListCursor(std::vector<const char*> uris) : m_uris(std::move(uris)) {}

    bool next() override { return ++m_position <= m_uris.size(); }
    P<IURI> getURI() const override { return make<CURI>(m_uris.at(m_position - 1)); }
    String getTypeDescription() const override { return {}; }
    P<IFileObjectCursor> createFolderCursor() const override { return nullptr; }

private:
    const std::vector<const char*> m_uris;
    std::size_t m_position = 0;
};

class FileSystemManager : public FileSystemFixture {
protected:
    static URI mirrored(const char* name) { return URI(String("mirror:/") + name); }

    IFileSystemManager& manager = *getGlobalObject<IFileSystemManager>();
    MirrorFileSystem mirror{scratch.uri()};
};

TEST_F(FileSystemManager, AnswersForURIsThatNobodySupports) {
    const URI ftp("ftp://host/file");
    EXPECT_TRUE(manager.supportsURI(uri()) && manager.supportsURI(URI("shellid:/")) && manager.isVolumeId("osfs:C:"));
    EXPECT_FALSE(manager.supportsURI(ftp) || manager.isVolumeId("C:") || manager.isFile(ftp));
    EXPECT_FALSE(manager.deleteFile(ftp, false) || manager.deleteFolder(ftp, false) ||
                 manager.deleteFolderRecursive(ftp, false));
    EXPECT_THROW(manager.getFileObject(ftp), CURITypeNotSupportedError);
    EXPECT_THROW(manager.createFolder(ftp, false), CURITypeNotSupportedError);
    EXPECT_THROW(manager.getVolume("C:"), CInvalidVolumeIDError);
}

TEST_F(FileSystemManager, AsksTheNewestToReadAndTheOldestToChange) {
    scratch.write({{L"file", "old"}, {L"newer/file", "newer"}});
    mirror.roots->add(make<CURI>("mirror:/"));
    {
        MirrorFileSystem newer(scratch.uri(L"newer/"));
        EXPECT_EQ(manager.getFileSize(mirrored("file")), 5);
        EXPECT_TRUE(manager.deleteFile(mirrored("file"), false));
        EXPECT_TRUE(manager.createFolder(mirrored("made/"), true));
    }
    EXPECT_EQ(scratch.tree(), (Tree{{L"made/", ""}, {L"newer/", ""}, {L"newer/file", "newer"}}));
    EXPECT_FALSE(manager.isFile(mirrored("file")));

    const P<IConstEnum> roots = manager.getRootURIs();
    ASSERT_EQ(roots->getCount(), 2);
    EXPECT_EQ(roots->next()->getDescription(), L"shellid:/");
    EXPECT_EQ(roots->next()->getDescription(), L"mirror:/");
}

TEST_F(FileSystemManager, TellsFilesFromFoldersByFormAndFact) {
    scratch.write(L"dir/file", "abc");
    EXPECT_TRUE(manager.isFile(uri(L"dir/file")) && manager.isFolder(uri(L"dir/")));
    EXPECT_FALSE(manager.isFile(uri(L"dir/file/")) || manager.isFile(uri(L"dir")) || manager.isFolder(uri(L"dir")) ||
                 manager.isFolder(uri(L"dir/file/")));
    for (const wchar_t* name : {L"dir", L"dir/", L"missing", L"dir/f*"})
        EXPECT_THROW(manager.getFileSize(uri(name)), CFileNotFoundError);
    EXPECT_THROW(manager.getFileTimes(uri(L"missing")), CFileNotFoundError);
    EXPECT_EQ(manager.getFileTimes(uri(L"dir/file"))->getLastWriteTimeValue(),
              manager.getFileObject(uri(L"dir/file"))->getLastWriteTime() / 1000);
}

TEST_F(FileSystemManager, CopiesThroughStreams) {
    const std::string bytes = std::string(0x10000, 'a') + "tail";
    scratch.write({{L"source", bytes}, {L"empty", ""}, {L"target", "old"}});
    const auto progress = make<Progress>();
    EXPECT_EQ(messageOf<CFileError>([&] { manager.copyFile(uri(L"source"), mirrored("target"), false, nullptr); }),
              "Error copying file '" + uri(L"source").text() + "' to 'mirror:/target'. The file already exists.");
    EXPECT_THROW(manager.copyFile(uri(L"source"), mirrored(""), true, nullptr), CInvalidArgError);

    manager.copyFile(mirrored("source"), uri(L"target"), true, progress.get());
    manager.copyFile(uri(L"empty"), mirrored("copy"), false, progress.get());
    EXPECT_EQ(progress->calls, (Progress::Calls{{0x10000, 0x10004}, {0x10004, 0x10004}}));

    progress->mayGoOn = [] { return false; };
    manager.copyFile(uri(L"source"), mirrored("stopped"), false, progress.get());
    EXPECT_TRUE(scratch.tree() == (Tree{{L"source", bytes}, {L"target", bytes}, {L"empty", ""}, {L"copy", ""}}));
}

TEST_F(FileSystemManager, ACopyThatCannotWorkLeavesTheTargetAlone) {
    scratch.write(L"file", "precious");
    EXPECT_THROW(manager.copyFile(mirrored("missing"), uri(L"file"), true, nullptr), CFileNotFoundError);
    for (const URI& same : {mirrored("file"), mirrored("FILE"), uri(L"file"), URI("file")}) {
        EXPECT_THROW(manager.copyFile(mirrored("file"), same, true, nullptr), CFileError) << same.text();
        EXPECT_THROW(manager.moveFile(uri(L"file"), same, true), CFileError) << same.text();
    }
    EXPECT_EQ(scratch.tree(), (Tree{{L"file", "precious"}}));
}

TEST_F(FileSystemManager, ACopyThroughStreamsWritesTheFileItNamesAndNoNeighbour) {
    scratch.write({{L"source", "new"}, {L"file", "neighbour"}, {L"x", "old"}});
    renameLiterally(L"x", L"file.");
    manager.copyFile(mirrored("source"), uri(L"file."), true, nullptr);
    EXPECT_EQ(scratch.tree(), (Tree{{L"source", "new"}, {L"file", "neighbour"}, {L"file.", "new"}}));

    // A stopped copy keeps the old file.
    scratch.write(L"source", "newer");
    const auto progress = make<Progress>();
    progress->mayGoOn = [] { return false; };
    manager.copyFile(mirrored("source"), uri(L"file."), true, progress.get());
    EXPECT_EQ(scratch.tree(), (Tree{{L"source", "newer"}, {L"file", "neighbour"}, {L"file.", "new"}}));
}

TEST_F(FileSystemManager, MovesAFile) {
    scratch.write({{L"source", "new"}, {L"target", "old"}});
    EXPECT_THROW(manager.moveFile(uri(L"source"), uri(L"target"), false), CFileError);
    EXPECT_TRUE(manager.moveFile(uri(L"source"), mirrored("target"), true, make<Progress>().get()));
    EXPECT_EQ(scratch.tree(), (Tree{{L"target", "new"}}));
}

TEST_F(FileSystemManager, AStoppedOrFailedCopyKeepsSourceAndTarget) {
    const Tree before{{L"source", "new"}, {L"target", "old"}};
    scratch.write(before);
    // What Windows does: it writes a part, and deletes it when it is asked to stop.
    DWORD failure = ERROR_REQUEST_ABORTED;
    const ImportPatch<CopyFileExW> copy([&](LPCWSTR, LPCWSTR to, LPPROGRESS_ROUTINE report, void* data, BOOL*, DWORD) {
        win32::FileHandle part(CreateFileW(to, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        DWORD written = 0;
        WriteFile(part.get(), "ne", 2, &written, nullptr);
        if (report({.QuadPart = 3}, {.QuadPart = 2}, {}, {}, 1, 0, {}, {}, data) == PROGRESS_CANCEL) {
            part.reset();
            DeleteFileW(to);
        }
        SetLastError(failure);
        return FALSE;
    });
    const auto progress = make<Progress>();
    progress->mayGoOn = [] { return false; };
    for (const URI& source : {uri(L"source"), mirrored("source")}) {
        EXPECT_FALSE(manager.moveFile(source, uri(L"target"), true, progress.get())) << source.text();
        manager.copyFile(source, uri(L"target"), true, progress.get());
        ASSERT_EQ(scratch.tree(), before) << source.text();
    }

    // The streams that copy from another file system write half, and then fail likewise.
    failure = ERROR_DISK_FULL;
    const ImportPatch<WriteFile> full([](HANDLE file, LPCVOID data, DWORD size, DWORD* done, OVERLAPPED* at) {
        ImportPatch<WriteFile>::real(file, data, size / 2, done, at);
        SetLastError(ERROR_DISK_FULL);
        return FALSE;
    });
    progress->mayGoOn = [] { return true; };
    for (const URI& source : {uri(L"source"), mirrored("source")}) {
        EXPECT_THROW(manager.moveFile(source, uri(L"target"), true, progress.get()), CError) << source.text();
        EXPECT_THROW(manager.copyFile(source, uri(L"target"), true, progress.get()), CError) << source.text();
        ASSERT_EQ(scratch.tree(), before) << source.text();
    }
}

TEST_F(FileSystemManager, MovesATree) {
    scratch.write({{L"source/" + deep + odd, "1"}, {L"source/" + odd + L"/", ""}, {L"source2/old", "2"}});
    const Tree contents = scratch.tree(L"source");
    EXPECT_THROW(manager.moveFolder(uri(L"source"), uri(L"source2/"), true), CInvalidArgError);
    EXPECT_EQ(messageOf<CFileError>([&] { manager.moveFolder(uri(L"source/"), mirrored("source2/"), false); }),
              "Error moving folder '" + uri(L"source/").text() + "' to 'mirror:/source2/'. The folder already exists.");
    EXPECT_EQ(messageOf<CFileError>([&] { manager.moveFolder(uri(L"source/"), URI("file:///B:/"), true); }),
              "Error moving folder '" + uri(L"source/").text() + "' to 'file:///B:/'. Could not create the folder.");

    EXPECT_TRUE(manager.moveFolder(uri(L"source/"), mirrored("source2/"), true));
    EXPECT_TRUE(manager.moveFolder(mirrored("source2/"), uri(L"x/y/"), false));
    EXPECT_EQ(scratch.tree(L"x/y"), contents);
    EXPECT_FALSE(scratch.exists(L"source") || scratch.exists(L"source2"));
}

TEST_F(FileSystemManager, RefusesToMoveAFolderOverItself) {
    scratch.write({{L"a/b/c/file", "1"}, {L"other/file", "2"}});
    const Tree before = scratch.tree();
    const std::pair<URI, URI> cases[] = {
        {uri(L"a/b/"), uri(L"A/B/")},       {uri(L"a/b/"), uri(L"a/")},
        {uri(L"a/b/"), uri(L"a/b/c/")},     {uri(L"a/b/"), uri(L"a/b/new/")},
        {uri(L"a/b/"), URI("file:///a/")},  {uri(L"a/b/"), mirrored("a/")},
        {uri(L"missing/"), uri(L"other/")}, {uri(L"a/b/c/"), mirrored("a/b/c/new/er/")}};
    for (const auto& [source, target] : cases) {
        EXPECT_EQ(messageOf<CFileError>(
                      [&, &source = source, &target = target] { manager.moveFolder(source, target, true); }),
                  "Error moving folder '" + source.text() + "' to '" + target.text() + "'.");
        ASSERT_EQ(scratch.tree(), before) << target.text();
    }
}

TEST_F(FileSystemManager, TheNameOfAnEntryCannotLeadOutOfTheTarget) {
    scratch.write({{L"from/source/", ""}, {L"from/victim", "foreign"}, {L"victim", "precious"}});
    mirror.cursor = make<ListCursor>(std::vector{"mirror:/from/source/..%2Fvictim"});
    EXPECT_THROW(manager.moveFolder(mirrored("from/source/"), uri(L"target/"), true), CFileError);
    EXPECT_EQ(scratch.read(L"victim"), "precious");
}

TEST_F(FileSystemManager, OneEntryOfATreeDoesNotOverwriteAnother) {
    scratch.write({{L"source/1/name", "1"}, {L"source/2/NAME", "2"}});
    const Tree before = scratch.tree(L"source");
    mirror.cursor = make<ListCursor>(std::vector{"mirror:/source/1/name", "mirror:/source/2/NAME"});
    EXPECT_THROW(manager.moveFolder(mirrored("source/"), uri(L"target/"), true), CFileError);
    EXPECT_EQ(scratch.tree(L"source"), before);
}

TEST_F(FileSystemManager, TheCopyOfAnEntryKeepsItsQueryAndFragment) {
    scratch.write(L"source/file", "x");
    mirror.cursor = make<ListCursor>(std::vector{"mirror:/source/file?a=1#device"});
    EXPECT_TRUE(manager.moveFolder(mirrored("source/#device"), mirrored("target/#device"), false));
    EXPECT_EQ(mirror.lastCopyTarget, L"mirror:/target/file?a=1#device");
    EXPECT_EQ(scratch.tree(), (Tree{{L"target/", ""}, {L"target/file", "x"}}));
}

TEST_F(FileSystemManager, AFailedTreeMoveChangesNothing) {
    scratch.write({{L"source/sub/a", "1"}, {L"source/sub/b", "2"}, {L"odd/x/", ""}, {L"odd/file", "3"}});
    scratch.write({{L"target/f0", "4"}, {L"target/f1", "5"}, {L"target/sub/f2", "6"}});
    // A name that the copy refuses, since Windows would drop it and make the folder above.
    renameLiterally(L"odd/x", L"odd/. .");
    const Tree before = scratch.tree();
    const auto expectFailure = [&](const wchar_t* source) {
        EXPECT_THAT(messageOf<CFileError>([&] { manager.moveFolder(uri(source), uri(L"target/"), true); }),
                    testing::EndsWith(" The old target and the source are as they were."));
        EXPECT_THROW(manager.moveFolder(uri(source), uri(L"new/"), true), CFileError);
        // The folders that the move made above a new target go again.
        EXPECT_THROW(manager.moveFolder(uri(source), uri(L"made/above/new/"), true), CFileError);
    };

    for (const std::wstring_view pattern : {L"source\\*", L"sub\\*"}) {
        const ImportPatch<FindFirstFileW> deny([&](LPCWSTR name, WIN32_FIND_DATAW* entry) {
            SetLastError(ERROR_ACCESS_DENIED);
            return std::wstring_view(name).ends_with(pattern) ? INVALID_HANDLE_VALUE
                                                              : ImportPatch<FindFirstFileW>::real(name, entry);
        });
        expectFailure(L"source/");
    }
    {
        const ImportPatch<FindNextFileW> breakOff([](HANDLE search, WIN32_FIND_DATAW* entry) {
            const BOOL found = ImportPatch<FindNextFileW>::real(search, entry);
            if (!found)
                SetLastError(ERROR_NETNAME_DELETED);
            return found;
        });
        expectFailure(L"source/");
    }
    expectFailure(L"odd/");
    {
        const auto locked = lock(L"source/sub/b");
        expectFailure(L"source/");
    }
    ASSERT_EQ(scratch.tree(), before);
    {
        // The old target cannot be deleted whole once the new one is complete: it stays, and so does the source.
        const auto locked = lock(L"target/sub/f2");
        EXPECT_THAT(messageOf<CFileError>([&] { manager.moveFolder(uri(L"source/"), uri(L"target/"), true); }),
                    testing::HasSubstr("could not be deleted whole, so both items were put back"));
    }
    EXPECT_EQ(scratch.tree(), before);
}

TEST_F(FileSystemManager, ALinkIsNeitherCopiedNorReplaced) {
    scratch.write({{L"outside/precious", "1"}, {L"tree/source/new", "2"}});
    scratch.createLink(L"tree/link", L"outside");
    const Tree before = scratch.tree();
    EXPECT_THROW(manager.moveFolder(uri(L"tree/source/"), uri(L"tree/link/"), true), CFileError);
    EXPECT_THROW(manager.moveFolder(uri(L"tree/link/"), uri(L"moved/"), true), CFileError);
    EXPECT_THROW(manager.moveFolder(uri(L"tree/"), uri(L"moved/"), true), CFileError);
    EXPECT_EQ(scratch.tree(), before);
}

} // namespace
} // namespace vimo::test
