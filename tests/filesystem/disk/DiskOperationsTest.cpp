/*
 * Tests copying, deleting and creating on the disk, with weight on what must remain when an
 * operation fails. A typical test writes a small tree, runs one operation, then compares the whole
 * tree and the exact error text, so a lost neighbour or a leftover temporary file shows up as
 * well. Failures that are hard to bring about, such as a full disk or a refusing shell, come from
 * patched Windows calls. Deletion is checked both directly and through the shell, which the last
 * argument of the delete methods selects.
 */
#include "tests/filesystem/FileSystemFixture.h"

#include "core/errors/ObjectErrors.h"
#include "core/win32/Links.h"
#include "tests/support/LinkItselfPatch.h"

#include <gmock/gmock.h>
#include <shellapi.h>

namespace vimo::test {
namespace {

using DiskCopy = FileSystemFixture;
using DiskDelete = FileSystemFixture;
using DiskCreate = FileSystemFixture;

TEST_F(DiskCopy, OverwritesOnlyWhenAsked) {
    scratch.write({{deep + odd, "new"}, {L"target", "old"}});
    // Copies run without and with a progress object, since both ways must behave alike.
    for (const P<Progress>& progress : {P<Progress>(), make<Progress>()}) {
        EXPECT_EQ(messageOf<CFileError>(
                      [&] { fileSystem->copyFile(uri(deep + odd), uri(L"target"), false, progress.get()); }),
                  "Error copying file '" + uri(deep + odd).text() + "' to '" + uri(L"target").text() + "' (" +
                      describe(ERROR_FILE_EXISTS) + ").");
        // Both names mean the same file, as Windows ignores case. Copying a file onto itself must
        // fail and keep its content.
        EXPECT_THROW(fileSystem->copyFile(uri(L"target"), uri(L"TARGET"), true, progress.get()), CFileError);
        EXPECT_EQ(scratch.read(L"target"), "old");

        scratch.write(deep + L"copy", "old");
        fileSystem->copyFile(uri(deep + odd), uri(deep + L"copy"), true, progress.get());
        EXPECT_EQ(scratch.read(deep + L"copy"), "new");
    }
    // The target is a folder URI here, which is a wrong argument and not a failed copy. A scheme
    // other than a file's is reported as not implemented.
    EXPECT_THROW(fileSystem->copyFile(uri(L"target"), uri(deep), true, nullptr), CInvalidArgError);
    EXPECT_THROW(fileSystem->copyFile(URI("shellid:/1f"), uri(L"x"), true, nullptr), CMethodNotImplementedError);
}

TEST_F(DiskCopy, ReportsProgressAndStops) {
    scratch.write(L"a", "x");
    // Wine never calls the routine.
    const ImportPatch<CopyFileExW> copy([](LPCWSTR from, LPCWSTR to, LPPROGRESS_ROUTINE report, void* data, BOOL*,
                                           DWORD flags) {
        // Both the size and the second position exceed 32 bits (4,294,967,295), so a truncated
        // count would show in the recorded calls.
        for (const LONGLONG done : {0LL, 5'000'000'000LL}) {
            // Cancel is the starting value, so an exception that did escape the routine would also
            // end the copy.
            DWORD answer = PROGRESS_CANCEL;
            // The routine is called from Windows code, which no C++ exception may cross. What the
            // progress object throws has to be kept and thrown again once the copy function has
            // returned, as the CParseError below checks.
            EXPECT_NO_THROW(answer =
                                report({.QuadPart = 6'000'000'000}, {.QuadPart = done}, {}, {}, 1, 0, {}, {}, data));
            // Windows leaves this error after a cancelled copy. It lets copyFile tell a cancel,
            // which raises nothing, from a real failure.
            SetLastError(ERROR_REQUEST_ABORTED);
            if (answer == PROGRESS_CANCEL)
                return FALSE;
        }
        return ImportPatch<CopyFileExW>::real(from, to, nullptr, nullptr, nullptr, flags);
    });
    const auto progress = make<Progress>();
    const auto run = [&] { fileSystem->copyFile(uri(L"a"), uri(L"b"), true, progress.get()); };
    run();
    EXPECT_EQ(scratch.read(L"b"), "x");
    progress->mayGoOn = [] { return false; };
    run();
    // The first run reports twice, at 0 and at 5,000,000,000. The second is stopped at its first
    // report and adds one more entry at 0.
    EXPECT_EQ(progress->calls,
              (Progress::Calls{{0, 6'000'000'000}, {5'000'000'000, 6'000'000'000}, {0, 6'000'000'000}}));

    progress->mayGoOn = []() -> bool { throw CParseError(); };
    EXPECT_THROW(run(), CParseError);
    // The "b" of the first run survives both stopped copies, and nothing half-written is left
    // beside it.
    EXPECT_EQ(scratch.tree(), (Tree{{L"a", "x"}, {L"b", "x"}}));
}

TEST_F(DiskCopy, AFileThatCannotBeReplacedStaysAsItWas) {
    scratch.write({{L"source", "new content"}, {L"target", "old"}});
    const Tree before = scratch.tree();
    const auto copy = [&](const P<Progress>& progress) {
        // Just the start of the message is compared, because the reason in brackets differs
        // between the two failures below.
        EXPECT_THAT(
            messageOf<CFileError>([&] { fileSystem->copyFile(uri(L"source"), uri(L"target"), true, progress.get()); }),
            testing::StartsWith("Error copying file '" + uri(L"source").text() + "' to '" + uri(L"target").text() +
                                "' ("));
    };
    for (const P<Progress>& progress : {P<Progress>(), make<Progress>()}) {
        {
            // The disk fills up half-way through the copy.
            const ImportPatch<CopyFileW> full([](LPCWSTR from, LPCWSTR to, BOOL) { return copyHalf(from, to); });
            // Both copy functions are patched, so the failure strikes with and without progress.
            const ImportPatch<CopyFileExW> fullToo(
                [](LPCWSTR from, LPCWSTR to, auto...) { return copyHalf(from, to); });
            copy(progress);
        }
        // Comparing the whole tree covers the old content of the target and a partial copy under
        // another name.
        EXPECT_EQ(scratch.tree(), before);
        {
            // The old file is held open, and cannot be replaced.
            const auto locked = lock(L"target");
            copy(progress);
        }
        EXPECT_EQ(scratch.tree(), before);
    }
}

TEST_F(DiskCopy, PutsNothingInThePlaceOfALinkThatLeadsNowhere) {
    scratch.write(L"source", "new");
    // A check that follows the link finds nothing there and would take the name for free, so
    // overwriting has to be refused in both modes.
    scratch.createLink(L"link", L"nowhere", ScratchFolder::LinkTo::File);
    const Tree before = scratch.tree();
    for (const bool overwrite : {false, true}) {
        for (const P<Progress>& progress : {P<Progress>(), make<Progress>()}) {
            EXPECT_THROW(fileSystem->copyFile(uri(L"source"), uri(L"link"), overwrite, progress.get()), CFileError);
            EXPECT_EQ(scratch.tree(), before);
            // Neither a file in the link's place nor one where it leads.
            EXPECT_TRUE(win32::isLink(scratch.path(L"link")));
            EXPECT_FALSE(scratch.exists(L"nowhere"));
        }
    }
}

TEST_F(DiskDelete, DeletesAReadOnlyFileOrLeavesItAsItWas) {
    // The percent signs must appear unchanged in the error message, not be taken for a
    // placeholder.
    const std::wstring name = deep + odd + L"%MSG%";
    scratch.write(name, "x");
    SetFileAttributesW(scratch.path(name).c_str(), FILE_ATTRIBUTE_READONLY);
    {
        const auto locked = lock(name);
        EXPECT_EQ(messageOf<CError>([&] { fileSystem->deleteFile(uri(name), false); }),
                  "Error deleting the file '" + path(name) + "' (" + describe(ERROR_SHARING_VIOLATION) + ").");
        // Windows does not delete a read-only file until the attribute is cleared. When the
        // deletion then fails, the attribute has to be back.
        EXPECT_TRUE(GetFileAttributesW(scratch.path(name).c_str()) & FILE_ATTRIBUTE_READONLY);
    }
    EXPECT_TRUE(fileSystem->deleteFile(uri(name), false));
    EXPECT_FALSE(scratch.exists(name));
}

TEST_F(DiskDelete, DeletesOnlyAnEmptyFolder) {
    scratch.write({{L"full/file", "x"}, {L"empty/", ""}});
    EXPECT_EQ(messageOf<CError>([&] { fileSystem->deleteFolder(uri(L"full/"), false); }),
              "Error deleting the folder '" + path(L"full/") + "' (" + describe(ERROR_DIR_NOT_EMPTY) + ").");
    // A relative URI is resolved against the current folder, which here has to be the scratch
    // folder.
    EXPECT_TRUE(fileSystem->deleteFolder(URI("empty/"), false));
    EXPECT_EQ(scratch.tree(), (Tree{{L"full/", ""}, {L"full/file", "x"}}));
}

TEST_F(DiskDelete, DeletesATreeAndNotItsNeighbours) {
    // These names begin with "dir" too, so a deletion that compared mere prefixes would take them
    // along.
    const Tree neighbours{{L"dir.txt", "1"}, {L"dir2/", ""}, {L"dir2/file", "2"}};
    scratch.write(neighbours);
    // The folder is named with a final slash, without one, and relatively. The tree is built anew
    // for each spelling.
    for (const URI& folder : {uri(L"dir/"), uri(L"dir"), URI("dir")}) {
        scratch.write({{L"dir/" + deep + odd, "x"}, {L"dir/" + odd + L"/empty/", ""}, {L"dir/read-only", "y"}});
        SetFileAttributesW(L"dir\\read-only", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
        EXPECT_TRUE(fileSystem->deleteFolderRecursive(folder, false));
        EXPECT_EQ(scratch.tree(), neighbours) << folder.text();
    }
    // Asking for a folder where a file lies is an error, and the file stays.
    EXPECT_THROW(fileSystem->deleteFolderRecursive(uri(L"dir.txt"), false), CError);
    EXPECT_EQ(scratch.tree(), neighbours);
}

TEST_F(DiskDelete, WhatNamesNoSingleItemDeletesNothing) {
    scratch.write({{L"a.txt", "1"}, {L"dir/b.txt", "2"}});
    const Tree before = scratch.tree();
    const String here = uri()->getDescription();
    // The texts include an empty one, bare roots, a foreign scheme, a missing parent and
    // wildcards, both plain and escaped: %3F is "?" and %3C is "<". The answer must be false and
    // not an exception.
    for (const String& text : {String(""), String("file:///"), String("file:"), String("registry:a.txt"),
                               here + L"missing/x", here + L"*", here + L"*/", here + L"%3F.txt", here + L"d%3C/",
                               here + L"dir/*.txt", here + L"dir/%20/", here + L"dir/.../"}) {
        // The shell expands wildcards by itself, so the undoable way needs the same check before
        // the shell is called.
        for (const bool undoable : {false, true}) {
            EXPECT_FALSE(fileSystem->deleteFile(URI(text), undoable)) << utf8(text);
            EXPECT_FALSE(fileSystem->deleteFolder(URI(text), undoable)) << utf8(text);
            EXPECT_FALSE(fileSystem->deleteFolderRecursive(URI(text), undoable)) << utf8(text);
            // ASSERT ends the test at the first loss, because the remaining texts would otherwise
            // run against a changed tree.
            ASSERT_EQ(scratch.tree(), before) << utf8(text);
        }
    }
}

TEST_F(DiskDelete, AFinalDotOrBlankDoesNotLeadToTheNeighbour) {
    const Tree neighbours{{L"file", "1"}, {L"dir/", ""}, {L"dir/file", "2"}};
    scratch.write(neighbours);
    for (const bool undoable : {false, true})
        EXPECT_FALSE(fileSystem->deleteFolderRecursive(uri(L"dir /"), undoable));
    ASSERT_EQ(scratch.tree(), neighbours);

    scratch.write({{L"x", "abc"}, {L"y/other", ""}});
    // The items are first written under plain names, since an ordinary path could not create a
    // name that ends in a dot.
    renameLiterally(L"x", L"file.");
    renameLiterally(L"y", L"dir.");
    // Size 3 belongs to "abc". The neighbour "file" has size 1, so a lookup that lost the dot
    // would be noticed.
    EXPECT_EQ(fileSystem->getFileObject(uri(L"file."))->getSize(), 3);
    EXPECT_THROW(fileSystem->deleteFile(uri(L"file."), true), CError) << "The shell cannot be given such a name";
    // "dir." holds "other" but no "file", while "dir" does hold one. An answer of true would mean
    // that the neighbour's file was deleted.
    EXPECT_FALSE(fileSystem->deleteFile(uri(L"dir./file"), false));
    EXPECT_TRUE(fileSystem->deleteFile(uri(L"file."), false));
    EXPECT_TRUE(fileSystem->deleteFolderRecursive(uri(L"dir./"), false));
    EXPECT_EQ(scratch.tree(), neighbours);
}

TEST_F(DiskDelete, RemovesALinkWithoutFollowingIt) {
    scratch.write({{L"outside/precious", "x"}, {L"dir/file", "y"}});
    scratch.createLink(L"dir/link", L"outside");
    scratch.createLink(L"link", L"outside");

    // Wine cannot remove a link, so the folders to be removed are only written down.
    const LinkItselfPatch linkItself;
    std::vector<std::wstring> removed;
    // Returning TRUE lets the recursion go on as if the folder were gone.
    const ImportPatch<RemoveDirectoryW> remove([&](LPCWSTR folder) {
        const std::wstring text = folder;
        // Keeps what follows the scratch path, whatever prefix the given path has in front of it.
        removed.push_back(text.substr(text.find(scratch.path()) + scratch.path().size()));
        return TRUE;
    });
    EXPECT_TRUE(fileSystem->deleteFolderRecursive(uri(L"dir/"), false));
    EXPECT_TRUE(fileSystem->deleteFolderRecursive(uri(L"link/"), false));
    // The link goes before the folder that contains it. A link is passed without a final backslash
    // even when the URI ends in a slash, whereas the real folder keeps its own.
    EXPECT_EQ(removed, (std::vector<std::wstring>{L"dir\\link", L"dir\\", L"link"}));
    EXPECT_FALSE(scratch.exists(L"dir/file"));
    EXPECT_EQ(scratch.read(L"outside/precious"), "x");
}

TEST_F(DiskDelete, RecyclesFilesAndFolders) {
    scratch.write({{odd, "1"}, {L"dir/file", "2"}, {deep + L"file", "3"}, {L"relative", "4"}});
    int calls = 0;
    const ImportPatch<SHFileOperationW> watch([&](SHFILEOPSTRUCTW* operation) {
        // Anything else would be deleted for good, or not at all.
        const std::wstring_view item = operation->pFrom;
        EXPECT_TRUE(operation->fFlags & FOF_ALLOWUNDO);
        // Windows, unlike Wine, would also take the neighbour "x_files" along with a file "x.htm".
        EXPECT_TRUE(operation->fFlags & FOF_NO_CONNECTED_ELEMENTS);
        // The shell gets a full path with a drive letter, shorter than MAX_PATH and without a
        // final backslash. The file below the long folders therefore has to be passed in a shorter
        // form.
        EXPECT_TRUE(item[1] == L':' && item.size() < MAX_PATH && item.back() != L'\\');
        // The shell reads names until it meets an empty one, so the list needs a second null. For
        // a name of 10 characters these are at indices 10 and 11.
        EXPECT_EQ(operation->pFrom[item.size() + 1], L'\0');
        ++calls;
        return ImportPatch<SHFileOperationW>::real(operation);
    });
    EXPECT_TRUE(fileSystem->deleteFile(uri(odd), true));
    EXPECT_TRUE(fileSystem->deleteFile(uri(deep + L"file"), true));
    EXPECT_TRUE(fileSystem->deleteFile(URI("relative"), true));
    EXPECT_TRUE(fileSystem->deleteFolderRecursive(uri(L"dir/"), true));
    // Each of the four deletions reaches the shell once. The folder "dir/" goes as one item, not
    // file by file.
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(scratch.tree().size(), 2u) << "Only the two long folders are left";
}

TEST_F(DiskDelete, ReportsWhatTheShellRefuses) {
    scratch.write(L"file", "x");
    int result = 120;
    const ImportPatch<SHFileOperationW> refuse([&](SHFILEOPSTRUCTW* operation) {
        operation->fAnyOperationsAborted = TRUE;
        return result;
    });
    EXPECT_EQ(messageOf<CError>([&] { fileSystem->deleteFile(uri(L"file"), true); }),
              "Error deleting the file '" + path(L"file") + "' (shell error 120).");
    // The shell now returns success but still has the aborted flag set, so the return value alone
    // is not enough to report a deletion.
    result = 0;
    EXPECT_THROW(fileSystem->deleteFile(uri(L"file"), true), CError);
}

TEST_F(DiskCreate, MakesMissingParents) {
    for (const std::wstring& name : {L"a/b/" + odd, deep + odd + L"/"}) {
        // With true the folder must be new, and with false an existing one also counts as success.
        // Hence the second call passes and the third fails.
        EXPECT_TRUE(fileSystem->createFolder(uri(name), true));
        EXPECT_TRUE(scratch.exists(name));
        EXPECT_TRUE(fileSystem->createFolder(uri(name), false));
        EXPECT_EQ(messageOf<CError>([&] { fileSystem->createFolder(uri(name), true); }),
                  "Error creating the folder '" + uri(name).text() + "' (" + describe(ERROR_ALREADY_EXISTS) + ").");
    }
    EXPECT_TRUE(fileSystem->createFolder(URI("file:///C:/"), false));
    // A drive that is not there gives false, not an exception.
    EXPECT_FALSE(fileSystem->createFolder(URI("file:///B:/"), false));
}

TEST_F(DiskCreate, FailsWhereAFileIsInTheWay) {
    scratch.write(L"file", "x");
    // The file is in the way whether or not the URI ends in a slash.
    for (const wchar_t* name : {L"file", L"file/"}) {
        EXPECT_EQ(messageOf<CError>([&] { fileSystem->createFolder(uri(name), false); }),
                  "Error creating the folder '" + uri(name).text() + "' - given uri is not a folder.");
    }
    // Here the obstacle is a parent, so the missing folder below it cannot be made.
    EXPECT_THROW(fileSystem->createFolder(uri(L"file/below/"), false), CError);
    // The message shows the URI in its folder form, with a final slash that the caller did not
    // give.
    EXPECT_EQ(messageOf<CError>([&] { fileSystem->createFolder(URI("ftp://host/a"), false); }),
              "Error creating the folder 'ftp://host/a/' (" + describe(ERROR_INVALID_NAME) + ").");
    EXPECT_EQ(scratch.tree(), (Tree{{L"file", "x"}}));
}

} // namespace
} // namespace vimo::test
