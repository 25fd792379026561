/*
 * Runs the file operations of the system object, and often those of the manager beside them,
 * against real scratch folders, and judges them by what is on the disk afterwards. The usual
 * course is to write a tree, keep a snapshot, run an operation that has to fail or be refused, and
 * compare the tree with the snapshot. Refusals and full disks are made by patching Windows
 * functions for the life of a local object, whose callback hands the other calls to the real
 * function. The rule behind most of the tests is that a target is replaced whole or stays as it
 * was, and that links are not followed.
 */
#include "system/ISystem.h"

#include "core/errors/ObjectErrors.h"
#include "core/win32/FinalPath.h"
#include "core/win32/SizedQuery.h"
#include "data/uri/IPathes.h"
#include "filesystem/IFileSystemManager.h"
#include "filesystem/disk/TDiskFileObject.h"
#include "system/CMersenneTwisterRandomNumberGenerator.h"
#include "system/time/IFileTimes.h"
#include "tests/filesystem/FileSystemFixture.h"
#include "tests/filesystem/MirrorFileSystem.h"
#include "tests/support/LinkItselfPatch.h"

#include <algorithm>
#include <cwctype>
#include <functional>
#include <iterator>
#include <memory>
#include <shellapi.h>

#include <gmock/gmock.h>

namespace vimo::test {
namespace {

using testing::MatchesRegex;

class SystemFiles : public FileSystemFixture {
protected:
    ISystem& system = *getGlobalObject<ISystem>();
    // Maps onto the scratch folder itself, so "mirror:/x" and uri(L"x") are one file reached by
    // two file systems. As a member of the derived class it is made after the scratch folder and
    // goes before it.
    MirrorFileSystem mirror{scratch.uri()};
};

TEST_F(SystemFiles, TellsWhatIsThere) {
    scratch.write({{deep + odd, "abc"}, {L"dir/file", "de"}, {L"x", "fg"}});
    // Windows drops a final dot from a name in an ordinary path, so the file is written under a
    // plain name and renamed afterwards.
    renameLiterally(L"x", L"dot.");
    // The sizes are 3 bytes for the deep file and 2 for the others, so a bound of 2 fits them all.
    // The next loop shows the reverse: exists() is true for files only, and a folder is found with
    // or without its final slash.
    for (const URI& file : {uri(deep + odd), uri(L"dir/file"), uri(L"dot."), URI("mirror:/dir/file")})
        EXPECT_TRUE(system.exists(file) && !system.isDirectory(file) && system.getFileSize(file) >= 2) << file.text();
    for (const URI& folder : {uri(deep), uri(L"dir"), URI("file:///C:/"), URI("mirror:/dir/")})
        EXPECT_TRUE(system.isDirectory(folder) && !system.exists(folder)) << folder.text();
    EXPECT_FALSE(system.isDirectory(uri(L"missing/")));
    EXPECT_EQ(system.getFileSize(uri(deep + odd)), 3);
    // A search function would take the last two names as patterns, and L"dir/fil?" would then find
    // dir/file. They have to count as names of files that are not there.
    for (const wchar_t* name : {L"missing", L"dir/*", L"dir/fil?"})
        EXPECT_THROW(system.getFileSize(uri(name)), CFileNotFoundError);
}

TEST_F(SystemFiles, ConvertsNativePaths) {
    const URI file = system.fromNativePath(L"C:\\a b\\é#.txt");
    EXPECT_EQ(file.text(), "file:///C:/a%20b/é%23.txt");
    EXPECT_EQ(system.toNativePath(file, false), L"C:\\a b\\é#.txt");
    // A URI without a native path gives its own text, still escaped, where the flag is true. With
    // false, as in the next line, the answer is empty.
    EXPECT_EQ(utf8(system.toNativePath(URI("http://host/a%20b"), true)), "http://host/a%20b");
    EXPECT_TRUE(system.toNativePath(URI("http://host/a"), false)->isEmpty());
    EXPECT_TRUE(system.isRelativePath(L"a\\b") && !system.isRelativePath(L"C:\\a"));
}

TEST_F(SystemFiles, CreatesCopiesAndDeletesOnEitherFileSystem) {
    // Each round ends with an empty tree, so the second one starts from the same state as the
    // first. In the "mirror:" round the copy and the move of the file have their source and target
    // on different file systems, so they cannot be done by a rename on one of them.
    for (const String& root : {uri()->getDescription(), String("mirror:/")}) {
        const auto at = [&](const char* name) { return URI(root + name); };
        scratch.write(L"file", "x");
        system.ensureFolderExists(at("a/b/c/"), true);
        EXPECT_TRUE(system.createFolder(at("d/"), true));
        system.copyFile(uri(L"file"), at("a/copy"), false);
        system.moveFile(at("file"), uri(L"d/moved"), false);
        system.moveFolder(at("d/"), at("a/e/"), false);
        // The order matters: deleteFolder takes an empty folder only, as the throw for "a/" below
        // shows, so "a/b/c/" has to go before "a/b/".
        EXPECT_TRUE(system.deleteFolder(at("a/b/c/")) && system.deleteFolderUndoable(at("a/b/")));
        EXPECT_EQ(scratch.tree(), (Tree{{L"a/", ""}, {L"a/copy", "x"}, {L"a/e/", ""}, {L"a/e/moved", "x"}}));

        EXPECT_TRUE(system.deleteFile(at("a/copy")) && system.deleteFileUndoable(at("a/e/moved")));
        EXPECT_THROW(system.deleteFolder(at("a/")), CError);
        EXPECT_TRUE(system.deleteFolderRecursive(at("a/")));
        EXPECT_EQ(scratch.tree(), Tree{});
    }
    // Neither a null URI nor a scheme that nobody here serves is an error for this call.
    system.ensureFolderExists(nullptr, true);
    system.ensureFolderExists(URI("ftp://host/a/b/"), true);
}

TEST_F(SystemFiles, MovesAFileOverAnother) {
    scratch.write({{L"source", "new"}, {deep + odd, "old"}});
    SetFileAttributesW(scratch.path(deep + odd).c_str(), FILE_ATTRIBUTE_READONLY);
    // The target is read-only as well, but without overwrite the answer is that it exists, which
    // is code 183.
    EXPECT_EQ(messageOf<CFileError>([&] { system.moveFile(uri(L"source"), uri(deep + odd), false); }),
              "Error moving file '" + path(L"source") + "' to '" + path(deep + odd) + "'. (Code: 183, " +
                  describe(ERROR_ALREADY_EXISTS) + ")");
    // With overwrite allowed, a missing source and a target that is a folder are still refused,
    // and the checks below show that the old file outlived both attempts.
    EXPECT_THROW(system.moveFile(uri(L"missing"), uri(deep + odd), true), CFileNotFoundError);
    EXPECT_THROW(system.moveFile(uri(L"source"), uri(deep), true), CFileError);

    // A read-only file stays, as it would for a copy.
    EXPECT_THAT(messageOf<CFileError>([&] { system.moveFile(uri(L"source"), uri(deep + odd), true); }),
                testing::EndsWith("The file '" + path(deep + odd) + "' is read-only, and was left as it is."));
    EXPECT_EQ(scratch.tree(deep), (Tree{{odd, "old"}}));
    SetFileAttributesW(scratch.path(deep + odd).c_str(), FILE_ATTRIBUTE_NORMAL);

    const auto progress = make<Progress>();
    system.moveFile(uri(L"source"), uri(deep + odd), true, progress.get());
    // The content "new" has three bytes, so the progress goes from 0 of 3 to 3 of 3.
    EXPECT_EQ(progress->calls, (Progress::Calls{{0, 3}, {3, 3}}));
    EXPECT_EQ(scratch.tree(deep), (Tree{{odd, "new"}}));
    EXPECT_FALSE(scratch.exists(L"source"));
}

TEST_F(SystemFiles, MovesAFolderOverAnother) {
    scratch.write({{L"source/new", "1"}, {deep + odd + L"/old", "2"}});
    EXPECT_THROW(system.moveFolder(uri(L"source/"), uri(deep + odd), false), CFileError);
    system.moveFolder(uri(L"source/"), uri(deep + odd), true);
    // The old folder is replaced, not merged with the new one: the file "old" is gone. The target
    // is given without a final slash, which a folder move accepts.
    EXPECT_EQ(scratch.tree(deep), (Tree{{odd + L"/", ""}, {odd + L"/new", "1"}}));
    EXPECT_FALSE(scratch.exists(L"source"));
}

TEST_F(SystemFiles, AFailedMoveKeepsTheOldTarget) {
    scratch.write({{L"source/file", "new"}, {L"target/file", "old"}});
    const Tree before = scratch.tree();
    // Fails just the rename that would put the new item into a free place. A try while the old
    // target is still there goes to the real function, which refuses it by itself. Renames that
    // take the old target aside and back pass too, as their first path holds no "source".
    const ImportPatch<MoveFileW> diskFull([](LPCWSTR from, LPCWSTR to) -> BOOL {
        if (!std::wcsstr(from, L"source") || GetFileAttributesW(to) != INVALID_FILE_ATTRIBUTES)
            return ImportPatch<MoveFileW>::real(from, to);
        SetLastError(ERROR_DISK_FULL);
        return FALSE;
    });
    // 112 is ERROR_DISK_FULL, so the caller is told of the failure that stopped the move, and not
    // of a later step that put the old target back.
    EXPECT_THAT(messageOf<CFileError>([&] { system.moveFile(uri(L"source/file"), uri(L"target/file"), true); }),
                testing::HasSubstr("(Code: 112, "));
    EXPECT_THROW(system.moveFolder(uri(L"source/"), uri(L"target/"), true), CFileError);
    EXPECT_EQ(scratch.tree(), before);
}

TEST_F(SystemFiles, NoCopyOrMoveReplacesAReadOnlyFile) {
    IFileSystemManager& manager = *getGlobalObject<IFileSystemManager>();
    const URI source = uri(L"source");
    const URI mirrored("mirror:/source");
    const URI target = uri(L"target");
    // The transfers differ in who is asked, whether progress is reported, and whether the source
    // is read from disk or through "mirror:". Both source URIs name the same file, so one snapshot
    // serves for the whole table.
    const std::pair<const char*, std::function<void()>> transfers[] = {
        {"a copy", [&] { fileSystem->copyFile(source, target, true, nullptr); }},
        {"a copy with progress", [&] { fileSystem->copyFile(source, target, true, make<Progress>().get()); }},
        {"the manager's copy", [&] { manager.copyFile(source, target, true, nullptr); }},
        {"the manager's copy through streams", [&] { manager.copyFile(mirrored, target, true, nullptr); }},
        {"the manager's move", [&] { manager.moveFile(source, target, true); }},
        {"the manager's move through streams", [&] { manager.moveFile(mirrored, target, true); }},
        {"a move", [&] { system.moveFile(source, target, true); }},
    };
    scratch.write({{L"source", "new"}, {L"target", "old"}});
    SetFileAttributesW(scratch.path(L"target").c_str(), FILE_ATTRIBUTE_READONLY);
    const Tree before = scratch.tree();
    for (const auto& [what, transfer] : transfers) {
        SCOPED_TRACE(what);
        EXPECT_THAT(messageOf<CFileError>(transfer),
                    testing::HasSubstr("The file '" + path(L"target") + "' is read-only, and was left as it is."));
        EXPECT_EQ(scratch.tree(), before);
        // The tree holds names and contents but no attributes, so the flag is checked by itself.
        // It also has to be there still for the next entry, as the target is set up once, before
        // the loop.
        EXPECT_TRUE(GetFileAttributesW(scratch.path(L"target").c_str()) & FILE_ATTRIBUTE_READONLY);
    }
}

/// Whether a file exists with an attribute that Windows will not replace without being asked to keep it: a copy onto
/// such a file is refused, and so is a creation that would overwrite it with other attributes.
bool isGuarded(LPCWSTR path, DWORD guarded) {
    const DWORD attributes = GetFileAttributesW(path);
    // INVALID_FILE_ATTRIBUTES has all its bits set, so a file that is not there would pass the
    // mask test if it were not ruled out first.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & guarded);
}

TEST_F(SystemFiles, ACopyReplacesAHiddenFileAsWindowsWouldLetIt) {
    // Windows refuses a copy onto an existing hidden or read-only file, and a CREATE_ALWAYS over a hidden or system
    // file that does not ask for those attributes. Wine does neither, so both refusals are put in here.
    const ImportPatch<CopyFileW> copy([](LPCWSTR from, LPCWSTR to, BOOL failIfExists) -> BOOL {
        // Asks about the target before the copy starts, so a refused copy leaves the old content
        // untouched. The error is set by hand, because a caller learns the reason from
        // GetLastError.
        if (isGuarded(to, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        return ImportPatch<CopyFileW>::real(from, to, failIfExists);
    });
    const ImportPatch<CreateFileW> create([](LPCWSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                                             DWORD disposition, DWORD flags, HANDLE model) -> HANDLE {
        // Takes from the flags just the two attributes that have to match. For a hidden target the
        // file has 2: a creation with FILE_ATTRIBUTE_NORMAL asks for 0 and is refused, while one
        // that passes FILE_ATTRIBUTE_HIDDEN asks for 2 and goes through.
        const DWORD asked = flags & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
        if (disposition == CREATE_ALWAYS && isGuarded(path, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM) &&
            (GetFileAttributesW(path) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != asked) {
            SetLastError(ERROR_ACCESS_DENIED);
            return INVALID_HANDLE_VALUE;
        }
        return ImportPatch<CreateFileW>::real(path, access, share, security, disposition, flags, model);
    });
    IFileSystemManager& manager = *getGlobalObject<IFileSystemManager>();
    const URI source = uri(L"source");
    const URI mirrored("mirror:/source");
    const URI target = uri(L"target");
    const std::pair<const char*, std::function<void()>> transfers[] = {
        {"a copy", [&] { fileSystem->copyFile(source, target, true, nullptr); }},
        {"the manager's copy", [&] { manager.copyFile(source, target, true, nullptr); }},
        {"the manager's copy through streams", [&] { manager.copyFile(mirrored, target, true, nullptr); }},
    };
    for (const auto& [what, transfer] : transfers) {
        SCOPED_TRACE(what);
        // Written anew in each round, since a transfer that worked has left "new" in the target
        // and the next one would prove nothing.
        scratch.write({{L"source", "new"}, {L"target", "old"}});
        SetFileAttributesW(scratch.path(L"target").c_str(), FILE_ATTRIBUTE_HIDDEN);
        EXPECT_NO_THROW(transfer());
        EXPECT_EQ(scratch.tree(), (Tree{{L"source", "new"}, {L"target", "new"}}));
        EXPECT_TRUE(GetFileAttributesW(scratch.path(L"target").c_str()) & FILE_ATTRIBUTE_HIDDEN);
        // The next round writes this file again, and a hidden target could refuse a plain
        // creation.
        SetFileAttributesW(scratch.path(L"target").c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

DWORD volumeOf(const std::wstring& folder) {
    // An access of 0 asks for no more than the file's data about itself, and the backup flag is
    // what lets CreateFileW open a folder. If either step fails the answer is 0, so two places
    // that cannot be read count as one volume, and a test that needs two volumes is skipped.
    const win32::FileHandle file(CreateFileW(folder.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                             OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION information;
    return file && GetFileInformationByHandle(file.get(), &information) ? information.dwVolumeSerialNumber : 0;
}

/// A scratch folder beside the test program, where that lies on another volume than `scratch`, as under Wine, whose
/// temporary folder lies in a drive of its own; else null.
std::unique_ptr<ScratchFolder> makeScratchOnOtherVolume(const ScratchFolder& scratch) {
    const auto program =
        win32::queryText([](wchar_t* data, DWORD size) { return GetModuleFileNameW(nullptr, data, size); });
    // Empty if TMP is not set, which decides below whether the variable gets its old value back or
    // is removed again.
    const auto temporary =
        win32::queryText([](wchar_t* data, DWORD size) { return GetEnvironmentVariableW(L"TMP", data, size); });
    // Keeps the final backslash: from C:\t\a.exe, where the last one is at index 4, the first 5
    // characters remain, C:\t\.
    const std::wstring folder = program->substr(0, program->rfind(L'\\') + 1);
    if (volumeOf(folder) == volumeOf(scratch.path()))
        return nullptr;
    // A ScratchFolder is made in the temporary folder, so TMP points beside the program just while
    // the constructor runs.
    SetEnvironmentVariableW(L"TMP", folder.c_str());
    auto other = std::make_unique<ScratchFolder>();
    SetEnvironmentVariableW(L"TMP", temporary ? temporary->c_str() : nullptr);
    return other;
}

TEST_F(SystemFiles, AMoveToAnotherDriveThatFailsPartWayLeavesNothingBroken) {
    const auto other = makeScratchOnOtherVolume(scratch);
    if (!other)
        GTEST_SKIP() << "no other volume";
    scratch.write(L"source", "new content");
    other->write(L"target", "old");
    const Tree sources = scratch.tree();
    const Tree targets = other->tree();
    // The other drive fills up half-way through every copy onto it, as Windows makes one to move a file there.
    const ImportPatch<CopyFileW> copy([](LPCWSTR from, LPCWSTR to, BOOL) { return copyHalf(from, to); });
    const ImportPatch<MoveFileW> move([](LPCWSTR from, LPCWSTR to) {
        // The target may not exist yet, so its volume is read from the folder that holds it: for
        // D:\t\target that is D:\t. The source does exist and can be asked directly.
        const bool isAcross =
            volumeOf(from) !=
            volumeOf(win32::withoutFinalSeparator(std::wstring_view(to).substr(0, std::wstring_view(to).rfind(L'\\'))));
        // Only a move to a free place on the other drive breaks off half-way. A target that is
        // still there is left to the real function to refuse, and renames within one drive, such
        // as putting the old target aside, work as usual.
        return isAcross && GetFileAttributesW(to) == INVALID_FILE_ATTRIBUTES ? copyHalf(from, to)
                                                                             : ImportPatch<MoveFileW>::real(from, to);
    });
    // One round replaces an existing file, the other makes a new one. For L"target" the equal tree
    // means that the old content is back, for L"fresh" that no half-written file was left behind.
    for (const auto& [name, overwrite] : {std::pair{L"target", true}, std::pair{L"fresh", false}}) {
        SCOPED_TRACE(overwrite);
        EXPECT_THAT(messageOf<CFileError>([&] { system.moveFile(uri(L"source"), other->uri(name).get(), overwrite); }),
                    testing::HasSubstr("(Code: 112, "));
        EXPECT_EQ(scratch.tree(), sources);
        EXPECT_EQ(other->tree(), targets);
    }
}

TEST_F(SystemFiles, AMoveToAnotherDriveWhoseSourceCannotGoKeepsTheOldTarget) {
    const auto other = makeScratchOnOtherVolume(scratch);
    if (!other)
        GTEST_SKIP() << "no other volume";
    IFileSystemManager& manager = *getGlobalObject<IFileSystemManager>();
    scratch.write(L"source", "new content");
    other->write(L"target", "old");
    const Tree sources = scratch.tree();
    const Tree targets = other->tree();
    // Another program reads the source, and lets nobody delete it: it can be copied, but not moved.
    const win32::FileHandle reader(CreateFileW(scratch.path(L"source").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                               OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(reader);
    const std::pair<const char*, std::function<void()>> moves[] = {
        {"a move", [&] { system.moveFile(uri(L"source"), other->uri(L"target").get(), true); }},
        {"the manager's move", [&] { manager.moveFile(uri(L"source"), other->uri(L"target").get(), true); }},
    };
    for (const auto& [what, move] : moves) {
        SCOPED_TRACE(what);
        // The two callers may fail with different types, so the common base is expected here; what
        // they leave on the disk is checked in the same way for both.
        EXPECT_THROW(move(), CException);
        // A move that fails has not replaced the old target.
        EXPECT_EQ(other->tree(), targets);
        EXPECT_EQ(scratch.tree(), sources);
        // An EXPECT that fails does not end the loop, so the target is put right for the next
        // entry in any case.
        other->write(L"target", "old");
    }
}

/// The name of the item that a handle is open on.
std::wstring pathOf(HANDLE handle) {
    // Falls back to an empty text, for which a test on the ending of a path is simply false.
    return win32::queryFinalPath(handle).value_or(L"");
}

/// Has Windows refuse to delete the files for which `refuses` is true, as it refuses a running program that it lets
/// a caller open and rename.
class UndeletableFiles {
public:
    // A file can be deleted by its path or by marking an open handle, so both ways are patched and
    // each holds its own copy of the predicate. Folders are not covered, since RemoveDirectoryW is
    // left alone.
    explicit UndeletableFiles(std::function<bool(std::wstring_view path)> refuses)
        : m_deletion([refuses](LPCWSTR path) {
              if (!refuses(path))
                  return ImportPatch<DeleteFileW>::real(path);
              SetLastError(ERROR_ACCESS_DENIED);
              return FALSE;
          }),
          m_marking([refuses](HANDLE file, FILE_INFO_BY_HANDLE_CLASS kind, LPVOID info, DWORD size) {
              // The same call can also take a deletion mark back, or set other data such as
              // attributes. Those uses pass, so that code may still probe a file, rename it and
              // undo its own mark.
              if (kind == FileDispositionInfo && static_cast<FILE_DISPOSITION_INFO*>(info)->DeleteFile &&
                  refuses(pathOf(file))) {
                  SetLastError(ERROR_ACCESS_DENIED);
                  return FALSE;
              }
              return ImportPatch<SetFileInformationByHandle>::real(file, kind, info, size);
          }) {}

private:
    const ImportPatch<DeleteFileW> m_deletion;
    const ImportPatch<SetFileInformationByHandle> m_marking;
};

TEST_F(SystemFiles, NothingMovesOverATargetThatCannotBeDeleted) {
    scratch.write({{L"source/file", "new"}, {L"target/file", "old"}});
    const Tree before = scratch.tree();
    // Refuses for any path, so the old target cannot be deleted under its own name or under one
    // that it gets when it is put aside.
    const UndeletableFiles undeletable([](std::wstring_view) { return true; });
    EXPECT_THROW(system.moveFile(uri(L"source/file"), uri(L"target/file"), true), CError);
    // The second move needs the items of the first, so the test stops here if they were lost.
    ASSERT_EQ(scratch.tree(), before);
    EXPECT_THROW(system.moveFolder(uri(L"source/"), uri(L"target/"), true), CError);
    EXPECT_EQ(scratch.tree(), before);
}

TEST_F(SystemFiles, AFolderMoveDeletesNoFileOfAnOldTargetThatHoldsOneThatCannotGo) {
    // The program stands between "a" and "z/b", so a deletion that worked through the names in
    // either direction would have lost a file before it met the refusal.
    scratch.write({{L"source/new", "1"}, {L"target/a", "2"}, {L"target/program.exe", "3"}, {L"target/z/b", "4"}});
    // Read-only files are deleted too, or kept read-only.
    SetFileAttributesW(scratch.path(L"target/z/b").c_str(), FILE_ATTRIBUTE_READONLY);
    const Tree before = scratch.tree();
    {
        // The refusal ends with this block. The last move of the test then finds the same tree,
        // can delete it, and succeeds, which shows that the failed attempts left nothing in the
        // way.
        const UndeletableFiles running([](std::wstring_view path) { return path.ends_with(L"\\program.exe"); });
        EXPECT_THAT(messageOf<CFileError>([&] { system.moveFolder(uri(L"source/"), uri(L"target/"), true); }),
                    testing::HasSubstr("could not be deleted whole, so both items were put back"));
        ASSERT_EQ(scratch.tree(), before);
        EXPECT_THROW(getGlobalObject<IFileSystemManager>()->moveFolder(uri(L"source/"), uri(L"target/"), true),
                     CFileError);
        ASSERT_EQ(scratch.tree(), before);
    }
    // Clearing the flag is a step towards deleting such a file, so a move that gives up has to set
    // it again. The tree would not show the difference.
    EXPECT_TRUE(GetFileAttributesW(scratch.path(L"target/z/b").c_str()) & FILE_ATTRIBUTE_READONLY);
    system.moveFolder(uri(L"source/"), uri(L"target/"), true);
    EXPECT_EQ(scratch.tree(), (Tree{{L"target/", ""}, {L"target/new", "1"}}));
}

TEST_F(SystemFiles, AFolderMoveKeepsAnOldTargetThatCannotBeDeletedWhole) {
    scratch.write({{L"source/new", "1"}, {L"target/f0", "2"}, {L"target/f1", "3"}, {L"target/sub/f2", "4"}});
    const Tree before = scratch.tree();
    {
        // The locked file lies in a subfolder, behind f0 and f1, so the refusal may come after a
        // deletion has already passed other files. The snapshot shows whether it did.
        const auto locked = lock(L"target/sub/f2");
        EXPECT_THAT(messageOf<CFileError>([&] { system.moveFolder(uri(L"source/"), uri(L"target/"), true); }),
                    testing::StartsWith("Error moving folder '" + uri(L"source/").text() + "' to '" +
                                        uri(L"target/").text() + "'. The old item at '" + path(L"target") +
                                        "' could not be deleted whole, so both items were put back: "));
    }
    ASSERT_EQ(scratch.tree(), before);

    // Where the new folder cannot go back, the old one stays whole beside it, and the error says where.
    const ImportPatch<MoveFileW> noWayBack([&](LPCWSTR from, LPCWSTR to) {
        if (std::wstring_view(from).ends_with(L"\\target") && std::wstring_view(to).ends_with(L"\\source")) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        return ImportPatch<MoveFileW>::real(from, to);
    });
    std::string message;
    {
        const auto locked = lock(L"target/sub/f2");
        message = messageOf<CFileError>([&] { system.moveFolder(uri(L"source/"), uri(L"target/"), true); });
    }
    Tree after = scratch.tree();
    // The full name of the folder put aside is not fixed, so it is looked up by its ending. The
    // tree lists folders with a final slash, which is cut off before the name is compared with the
    // message.
    const auto aside =
        std::find_if(after.begin(), after.end(), [](const auto& item) { return item.first.ends_with(L".old/"); });
    ASSERT_NE(aside, after.end());
    const std::wstring asideName = aside->first;
    EXPECT_THAT(message, testing::HasSubstr("is kept at '" + path(asideName.substr(0, asideName.size() - 1)) + "'"));
    EXPECT_EQ(scratch.tree(asideName), (Tree{{L"f0", "2"}, {L"f1", "3"}, {L"sub/", ""}, {L"sub/f2", "4"}}));
    EXPECT_EQ(scratch.tree(L"target"), (Tree{{L"new", "1"}}));
}

TEST_F(SystemFiles, AReadOnlyFolderInAnOldTargetIsReplacedWhole) {
    scratch.write({{L"source/new", "1"}, {L"target/a", "2"}, {L"target/z/b", "3"}});
    // Wine keeps no read-only flag on a folder, and removes such a folder. Windows keeps the flag, and refuses.
    bool isReadOnly = true;
    const auto isFolderZ = [](std::wstring_view path) { return path.ends_with(L"\\z"); };
    // Three patches share isReadOnly: this one shows the flag on the folder z, the next lets a
    // caller set or clear it, and the third refuses to remove z while it is set. The move can
    // therefore succeed only if it clears the flag before it removes the folder. The folder is
    // known by the end of its path, so the match still holds once the old target has been renamed.
    const ImportPatch<GetFileInformationByHandleEx> reading([&](HANDLE file, auto kind, LPVOID info, DWORD size) {
        const BOOL done = ImportPatch<GetFileInformationByHandleEx>::real(file, kind, info, size);
        if (done && kind == FileBasicInfo && isReadOnly && isFolderZ(pathOf(file)))
            static_cast<FILE_BASIC_INFO*>(info)->FileAttributes |= FILE_ATTRIBUTE_READONLY;
        return done;
    });
    const ImportPatch<SetFileInformationByHandle> writing([&](HANDLE file, auto kind, LPVOID info, DWORD size) {
        if (kind == FileBasicInfo && isFolderZ(pathOf(file)))
            isReadOnly = static_cast<FILE_BASIC_INFO*>(info)->FileAttributes & FILE_ATTRIBUTE_READONLY;
        return ImportPatch<SetFileInformationByHandle>::real(file, kind, info, size);
    });
    const ImportPatch<RemoveDirectoryW> removing([&](LPCWSTR path) {
        // The real function is not asked here, as under Wine it would remove the folder in spite
        // of the flag.
        if (isReadOnly && isFolderZ(path)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        return ImportPatch<RemoveDirectoryW>::real(path);
    });
    system.moveFolder(uri(L"source/"), uri(L"target/"), true);
    EXPECT_EQ(scratch.tree(), (Tree{{L"target/", ""}, {L"target/new", "1"}}));
}

TEST_F(SystemFiles, AFolderMoveThatCannotPutItemsBackSaysWhereTheyAre) {
    // The old target cannot be deleted whole, so both moves put the items back, and each of their renames fails in
    // turn. The renames are told apart by their paths: the old target goes aside under a name that ends in ".old".
    using Rename = std::function<bool(const std::wstring& from, const std::wstring& to, const std::wstring& target)>;
    // The paths are compared without a final separator or a long-path prefix, so this ending is
    // found whichever form the caller used.
    const auto isAside = [](const std::wstring& path) { return path.ends_with(L".old"); };
    struct Failure {
        const char* name;
        Rename isFailing;
        /// Whether every rename that it names fails, not only the first.
        bool isLasting = false;
    };
    // The first four entries each name one rename on the way in or back, and fail it once. The
    // last one fails as long as the target's place is free, which stops both the new folder going
    // in and the old one coming back.
    const std::vector<Failure> renames = {
        {"the old target goes aside", [&](auto&, auto& to, auto&) { return isAside(to); }},
        {"the new one goes in",
         [&](auto& from, auto& to, auto& target) {
             // While the old target is still in place the real function gives the refusal, so that
             // try is not counted. Leaving out names that end in ".old" keeps the old folder's way
             // back for its own entry.
             return to == target && !isAside(from) && GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES;
         }},
        {"the new one goes back", [&](auto& from, auto& to, auto& target) { return from == target && !isAside(to); }},
        {"the old target goes back", [&](auto& from, auto& to, auto& target) { return isAside(from) && to == target; }},
        // Neither the new tree nor the old one can be renamed to the target once the old one has gone aside.
        {"nothing goes in",
         [&](auto&, auto& to, auto& target) {
             return to == target && GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES;
         },
         true},
    };
    IFileSystemManager& manager = *getGlobalObject<IFileSystemManager>();
    const std::vector<std::pair<const char*, std::function<void(const IURI*, const IURI*)>>> moves = {
        {"system", [&](const IURI* source, const IURI* target) { system.moveFolder(source, target, true); }},
        {"manager", [&](const IURI* source, const IURI* target) { manager.moveFolder(source, target, true); }},
    };
    const Tree oldItems = {{L"f0", "2"}, {L"sub/", ""}, {L"sub/f2", "4"}};
    const Tree newItems = {{L"new", "1"}};
    // Brings the paths that reach MoveFileW and the expected target to one form, since they are
    // compared as plain text.
    const auto plain = [](const std::wstring& path) {
        return win32::withoutLongPathPrefix(win32::withoutFinalSeparator(path));
    };
    // Two callers times five failures make ten rounds. Each has a scratch folder of its own, as a
    // round may end with its items in other places than it began with.
    for (const auto& [moveName, move] : moves) {
        for (const auto& [renameName, isFailing, isLasting] : renames) {
            SCOPED_TRACE(std::string(moveName) + ": " + renameName);
            const ScratchFolder folder;
            folder.write({{L"source/new", "1"}, {L"target/f0", "2"}, {L"target/sub/f2", "4"}});
            const std::wstring target = plain(folder.path(L"target"));
            int failed = 0;
            const ImportPatch<MoveFileW> failingMove([&](LPCWSTR from, LPCWSTR to) {
                // Without isLasting only the first match fails, so a second try at the same
                // rename, or another way to the same end, may work.
                if ((failed == 0 || isLasting) && isFailing(plain(from), plain(to), target)) {
                    ++failed;
                    SetLastError(ERROR_ACCESS_DENIED);
                    return FALSE;
                }
                return ImportPatch<MoveFileW>::real(from, to);
            });
            std::string message;
            {
                // Opened without any sharing, the file cannot be deleted, and that is what sends
                // the move into putting the items back. The handle is closed at the end of the
                // block, before the contents are read.
                const win32::FileHandle held(CreateFileW(folder.path(L"target/sub/f2").c_str(), GENERIC_READ, 0,
                                                         nullptr, OPEN_EXISTING, 0, nullptr));
                ASSERT_TRUE(held);
                message = messageOf<CError>([&] { move(folder.uri(L"source/").get(), folder.uri(L"target/").get()); });
            }
            // The count shows that the rename under test was really tried. At 0 the round would
            // prove nothing, and a lasting failure has to be met at least twice, on the way in and
            // on the way back.
            if (isLasting)
                ASSERT_GE(failed, 2) << message;
            else
                ASSERT_EQ(failed, 1) << message;

            // Each folder holds the one set of items or the other. The old target is whole in one of them, and the
            // new items in their source or in a copy; the message names each that is not in its own place.
            int oldOnes = 0;
            for (const auto& [name, content] : folder.tree()) {
                // Keeps the folders at the top only. In L"target/" the first slash is at 6, the
                // last index of 7 characters; in L"target/sub/" it is at 6 as well, but the last
                // index is 10, so that one is passed over.
                if (!name.ends_with(L"/") || name.find(L'/') != name.size() - 1)
                    continue;
                const std::wstring place = name.substr(0, name.size() - 1);
                const Tree items = folder.tree(place);
                ASSERT_TRUE(items == oldItems || items == newItems) << utf8(fromWide(place));
                // Adds 1 for a folder that holds the old items. The sum has to be exactly 1: at 0
                // they would be lost, at 2 a copy would have been left behind.
                oldOnes += items == oldItems;
                if (place != (items == oldItems ? L"target" : L"source")) {
                    EXPECT_THAT(message, testing::HasSubstr("'" + utf8(fromWide(folder.path(place))) + "'"));
                }
            }
            EXPECT_EQ(oldOnes, 1);
            constexpr std::string_view kNewItemAt = "The new item is at '";
            // This sentence is not in every message, so it is checked where it occurs. The path
            // runs from the end of the phrase to the next quote, and without the scratch folder's
            // own path it is a name that tree() takes. The new items have to be there, whole.
            if (const std::size_t at = message.find(kNewItemAt); at != std::string::npos) {
                const std::size_t start = at + kNewItemAt.size();
                const std::string named = message.substr(start, message.find('\'', start) - start);
                // The scratch folder's path has no letters beyond ASCII.
                const std::string root = utf8(fromWide(folder.path()));
                ASSERT_TRUE(named.starts_with(root)) << named;
                EXPECT_EQ(
                    folder.tree(std::wstring(named.begin() + static_cast<std::ptrdiff_t>(root.size()), named.end())),
                    newItems)
                    << message;
            }
        }
    }
}

TEST_F(SystemFiles, AFolderMoveDeletesNothingOfAnOldTargetThatAnotherHasOpenEvenToDelete) {
    scratch.write({{L"source/new", "1"}, {L"target/a", "2"}, {L"target/sub/held", "3"}});
    const Tree before = scratch.tree();
    IFileSystemManager& manager = *getGlobalObject<IFileSystemManager>();
    // One who allows deletion still keeps the file, and so its folder, until he closes it.
    const win32::FileHandle held(CreateFileW(scratch.path(L"target/sub/held").c_str(), GENERIC_READ,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                             OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);
    EXPECT_THAT(messageOf<CFileError>([&] { system.moveFolder(uri(L"source/"), uri(L"target/"), true); }),
                testing::HasSubstr("could not be deleted whole, so both items were put back"));
    ASSERT_EQ(scratch.tree(), before);
    EXPECT_THROW(manager.moveFolder(uri(L"source/"), uri(L"target/"), true), CFileError);
    EXPECT_EQ(scratch.tree(), before);
}

TEST_F(SystemFiles, ANameOfADeviceIsNoFile) {
    scratch.write({{L"source", "x"}, {L"dir/", ""}});
    // Only the long-path prefix makes a file of such a name.
    win32::FileHandle real(CreateFileW(win32::withLongPathPrefix(scratch.path(L"dir/nul.txt")).c_str(), GENERIC_WRITE,
                                       0, nullptr, CREATE_NEW, 0, nullptr));
    ASSERT_TRUE(real);
    // The handle shares nothing, so it is closed before the tree is read.
    real.reset();
    const Tree before = scratch.tree();
    IFileSystemManager& manager = *getGlobalObject<IFileSystemManager>();
    // A device name counts with an extension, in either letter case and inside a folder. For
    // L"dir/nul.txt" there is a real file on the disk, and the answer still has to be no, because
    // an ordinary path with that name leads to the device.
    for (const std::wstring name : {L"nul.txt", L"nul", L"aux.txt", L"COM1.log", L"dir/nul.txt", L"dir/lpt1"}) {
        const URI file = uri(name);
        const URI folder = uri(name + L"/");
        EXPECT_FALSE(manager.isFile(file) || manager.isFolder(folder) || system.exists(file) ||
                     system.isDirectory(folder))
            << file.text();
        EXPECT_THAT(messageOf<CFileError>([&] { manager.copyFile(uri(L"source"), file, true, nullptr); }),
                    testing::EndsWith("(the target is the name of a device)."));
        // The transfers take different ways: a plain copy above, a move that reports progress
        // here, and a move that reads through "mirror:" next. Each has to refuse the device by
        // itself.
        EXPECT_THROW(manager.moveFile(uri(L"source"), file, true, make<Progress>().get()), CFileError);
        EXPECT_THROW(manager.moveFile(URI("mirror:/source"), file, true), CFileError);
        ASSERT_EQ(scratch.tree(), before) << file.text();
    }
}

TEST_F(SystemFiles, ALinkToAFolderIsNotReplacedAndIsDeletedAlone) {
    scratch.write({{L"outside/precious", "1"}, {L"tree/source/new", "2"}});
    scratch.createLink(L"tree/link", L"outside");
    const Tree before = scratch.tree();
    EXPECT_THAT(
        messageOf<CFileError>([&] { system.moveFolder(uri(L"tree/source/"), uri(L"tree/link/"), true); }),
        testing::EndsWith("'" + path(L"tree/link") + "' is a link, which is not replaced. Nothing was changed."));
    // A source on another file system cannot simply be renamed, so the refusal of the link is
    // tried on that way too.
    EXPECT_THROW(system.moveFolder(URI("mirror:/tree/source/"), uri(L"tree/link/"), true), CFileError);
    ASSERT_EQ(scratch.tree(), before);

    // Wine cannot remove a link, so its removal is only written down.
    const LinkItselfPatch linkItself;
    std::vector<std::wstring> removed;
    // Answers TRUE without removing anything, so the tree stays comparable, and the list shows
    // which path was asked for.
    const ImportPatch<RemoveDirectoryW> remove([&](LPCWSTR folder) {
        removed.emplace_back(folder);
        return TRUE;
    });
    const ImportPatch<SHFileOperationW> shell([](SHFILEOPSTRUCTW*) {
        ADD_FAILURE() << "The shell takes what a link leads to";
        return 0;
    });
    EXPECT_TRUE(system.deleteFolderUndoable(uri(L"tree/link/")));
    // Just one removal, of the link by its own path. A walk into the folder would have added paths
    // below it, or lost the file in "outside".
    EXPECT_EQ(removed, (std::vector<std::wstring>{win32::withLongPathPrefix(scratch.path(L"tree/link"))}));
    EXPECT_EQ(scratch.tree(), before);
}

TEST_F(SystemFiles, ALinkToAFileIsNotReplacedAndIsDeletedAlone) {
    scratch.write({{L"outside/precious", "1"}, {L"source", "2"}});
    scratch.createLink(L"link", L"outside/precious", ScratchFolder::LinkTo::File);
    const Tree before = scratch.tree();
    // Wine shows such a link as the file it leads to. Windows marks it, and these patches do the same.
    const auto isTheLink = [](LPCWSTR path) { return std::wstring_view(path).ends_with(L"\\link"); };
    const ImportPatch<GetFileAttributesW> attributes([&](LPCWSTR path) {
        const DWORD found = ImportPatch<GetFileAttributesW>::real(path);
        return isTheLink(path) && found != INVALID_FILE_ATTRIBUTES ? found | FILE_ATTRIBUTE_REPARSE_POINT : found;
    });
    // For an entry marked as a reparse point Windows gives the kind in dwReserved0, and this tag
    // is the one for a symbolic link. Attributes and tag are patched together, so that both ways
    // of asking agree.
    const ImportPatch<FindFirstFileW> find([&](LPCWSTR path, WIN32_FIND_DATAW* entry) {
        const HANDLE search = ImportPatch<FindFirstFileW>::real(path, entry);
        if (isTheLink(path) && search != INVALID_HANDLE_VALUE) {
            entry->dwFileAttributes |= FILE_ATTRIBUTE_REPARSE_POINT;
            entry->dwReserved0 = IO_REPARSE_TAG_SYMLINK;
        }
        return search;
    });
    const ImportPatch<SHFileOperationW> shell([](SHFILEOPSTRUCTW*) {
        ADD_FAILURE() << "The shell takes what a link leads to";
        return 0;
    });
    // A move and a copy on disk and a move through "mirror:" are all refused. Writing through the
    // link would have changed outside/precious, which the snapshot would show.
    EXPECT_THROW(system.moveFile(uri(L"source"), uri(L"link"), true), CFileError);
    EXPECT_THROW(system.copyFile(uri(L"source"), uri(L"link"), true), CFileError);
    EXPECT_THROW(system.moveFile(URI("mirror:/source"), uri(L"link"), true), CFileError);
    ASSERT_EQ(scratch.tree(), before);

    // Wine would delete the file that the link leads to.
    const LinkItselfPatch linkItself;
    std::vector<std::wstring> removed;
    const ImportPatch<DeleteFileW> remove([&](LPCWSTR file) {
        removed.emplace_back(file);
        return TRUE;
    });
    EXPECT_TRUE(system.deleteFileUndoable(uri(L"link")));
    // The path of the link itself, and nothing else, is passed to DeleteFileW; the undoable call
    // has not gone to the shell, which is patched to fail the test.
    EXPECT_EQ(removed, (std::vector<std::wstring>{win32::withLongPathPrefix(scratch.path(L"link"))}));
    EXPECT_EQ(scratch.tree(), before);
}

TEST_F(SystemFiles, NoOperationFollowsALinkThatIsNotMarked) {
    // Wine shows a link to a file as a plain file, and would delete or move the file it leads to in its place. A link
    // may go by itself, where the file system can remove it alone; nothing else changes, inside or outside the tree.
    const std::vector<std::wstring> links = {L"tree/link", L"tree/folder/", L"dst/link"};
    IFileSystemManager& manager = *getGlobalObject<IFileSystemManager>();
    // The operations cover a link that is deleted, moved, replaced, held by a folder that is
    // deleted or replaced, and opened while it leads nowhere. They run one at a time, each on a
    // fresh tree.
    const std::vector<std::pair<const char*, std::function<void(const ScratchFolder&)>>> operations = {
        {"deleteFile", [&](const ScratchFolder& at) { system.deleteFile(URI(at.uri(L"tree/link"))); }},
        {"manager deleteFile", [&](const ScratchFolder& at) { manager.deleteFile(URI(at.uri(L"tree/link")), false); }},
        {"deleteFileUndoable", [&](const ScratchFolder& at) { system.deleteFileUndoable(URI(at.uri(L"tree/link"))); }},
        {"deleteFolderRecursive", [&](const ScratchFolder& at) { system.deleteFolderRecursive(URI(at.uri(L"dst/"))); }},
        {"moveFile onto it",
         [&](const ScratchFolder& at) {
             system.moveFile(URI(at.uri(L"tree/new.txt")), URI(at.uri(L"tree/link")), true);
         }},
        {"moveFile onto a link that leads nowhere",
         [&](const ScratchFolder& at) {
             system.moveFile(URI(at.uri(L"tree/new.txt")), URI(at.uri(L"tree/nowhere")), false);
         }},
        {"moveFile with overwrite onto a link that leads nowhere",
         [&](const ScratchFolder& at) {
             system.moveFile(URI(at.uri(L"tree/new.txt")), URI(at.uri(L"tree/nowhere")), true);
         }},
        {"moveFolder onto a folder that holds it",
         [&](const ScratchFolder& at) { system.moveFolder(URI(at.uri(L"src/")), URI(at.uri(L"dst/")), true); }},
        {"manager moveFolder onto a folder that holds it",
         [&](const ScratchFolder& at) { manager.moveFolder(URI(at.uri(L"src/")), URI(at.uri(L"dst/")), true); }},
        {"moveFile of it",
         [&](const ScratchFolder& at) {
             system.moveFile(URI(at.uri(L"tree/link")), URI(at.uri(L"moved.txt")), false);
         }},
        {"manager moveFile of it",
         [&](const ScratchFolder& at) {
             manager.moveFile(URI(at.uri(L"tree/link")), URI(at.uri(L"moved.txt")), false);
         }},
        {"moveFolder of a folder link",
         [&](const ScratchFolder& at) {
             system.moveFolder(URI(at.uri(L"tree/folder/")), URI(at.uri(L"moved/")), false);
         }},
        {"manager moveFolder of a folder link",
         [&](const ScratchFolder& at) {
             manager.moveFolder(URI(at.uri(L"tree/folder/")), URI(at.uri(L"moved/")), false);
         }},
        {"waitForExclusiveAccess through a link that leads nowhere",
         [&](const ScratchFolder& at) { system.waitForExclusiveAccess(URI(at.uri(L"tree/nowhere")), 0, 0, false); }},
    };
    for (const auto& [name, operation] : operations) {
        const ScratchFolder at;
        at.write({{L"outside.txt", "o"}, {L"outside/precious", "p"}, {L"tree/keep.txt", "k"}, {L"tree/new.txt", "n"}});
        at.write({{L"src/a", "a"}, {L"dst/keep.txt", "k"}});
        at.createLink(L"tree/link", L"outside.txt", ScratchFolder::LinkTo::File);
        at.createLink(L"dst/link", L"outside.txt", ScratchFolder::LinkTo::File);
        at.createLink(L"tree/folder", L"outside");
        at.createLink(L"tree/nowhere", L"missing.txt", ScratchFolder::LinkTo::File);
        const Tree before = at.tree();
        // A link to a file is listed with the content of that file, so "o" shows that the link was
        // made and leads outside.
        ASSERT_EQ(before.at(L"tree/link"), "o");
        try {
            operation(at);
        } catch (const CException&) {
            // A refusal is the expected answer; what counts is what is on the disk.
        }
        Tree after = at.tree();
        for (const std::wstring& link : links) {
            // A link that went by itself is put back into the snapshot, so its loss is forgiven.
            // Nothing else is: a file that was moved through the link would appear as
            // L"moved.txt", and a lost outside.txt would be absent from the tree.
            if (!after.contains(link))
                after[link] = before.at(link);
        }
        EXPECT_EQ(after, before) << name;
    }
}

TEST_F(SystemFiles, ALinkIsALinkWhateverItsTargetHasInCommonWithItsName) {
    // Windows takes names that differ only in case, or in final dots and blanks, for one; the disk below Wine does
    // not. A link that leads to such a neighbour, in the tree or beside it, is no item of its folder all the same.
    struct Case {
        const char* what;
        const char* make;
        std::wstring link;
    };
    // Each command runs in the scratch folder, in the shell of the system below Wine, and makes a
    // file with the content "p" and a link to it. The last member is the name under which the tree
    // lists that link.
    const std::vector<Case> cases = {
        {"to a folder beside the tree that differs in case", "mkdir Tree && printf p >Tree/x && ln -s ../Tree/x tree/x",
         L"tree/x"},
        {"to a folder beside the tree with a final dot", "mkdir tree. && printf p >tree./x && ln -s ../tree./x tree/x",
         L"tree/x"},
        {"to a folder beside the tree with a final blank",
         "mkdir 'tree ' && printf p >'tree /x' && ln -s '../tree /x' tree/x", L"tree/x"},
        {"to a neighbour that differs in case", "printf p >tree/x && ln -s x tree/X", L"tree/X"},
        {"to a neighbour without the final dot", "printf p >tree/x && ln -s x tree/x.", L"tree/x."},
        {"to a neighbour named as Wine shortens its name",
         "printf p >'tree/AVER~ISH.TXT' && ln -s 'AVER~ISH.TXT' tree/averylongfilename.txt",
         L"tree/averylongfilename.txt"},
    };
    IFileSystemManager& manager = *getGlobalObject<IFileSystemManager>();
    const std::vector<std::pair<const char*, std::function<void(const ScratchFolder&, const std::wstring&)>>>
        operations = {
            {"deleteFile",
             [&](const ScratchFolder& at, const std::wstring& link) { system.deleteFile(URI(at.uri(link))); }},
            {"manager deleteFile",
             [&](const ScratchFolder& at, const std::wstring& link) { manager.deleteFile(at.uri(link).get(), false); }},
            {"deleteFileUndoable",
             [&](const ScratchFolder& at, const std::wstring& link) { system.deleteFileUndoable(URI(at.uri(link))); }},
            {"deleteFolderRecursive of the tree",
             [&](const ScratchFolder& at, const std::wstring&) {
                 system.deleteFolderRecursive(URI(at.uri(L"tree/")));
             }},
            {"moveFile onto it",
             [&](const ScratchFolder& at, const std::wstring& link) {
                 system.moveFile(URI(at.uri(L"new")), URI(at.uri(link)), true);
             }},
            {"moveFile of it",
             [&](const ScratchFolder& at, const std::wstring& link) {
                 system.moveFile(URI(at.uri(link)), URI(at.uri(L"moved")), false);
             }},
        };
    for (const Case& link : cases) {
        for (const auto& [name, operation] : operations) {
            const ScratchFolder at;
            at.write({{L"tree/keep", "k"}, {L"new", "n"}});
            // Where the commands cannot run there are no such neighbours to test, so the first
            // failure skips the whole test.
            if (!at.runOnHost(link.make))
                GTEST_SKIP() << "Only the system below Wine makes such names.";
            const Tree before = at.tree();
            // Reading "p" through the link shows that the command worked; without the link the
            // operations would have nothing to get wrong.
            ASSERT_EQ(before.at(link.link), "p") << link.what;
            try {
                operation(at, link.link);
            } catch (const CException&) {
                // A refusal is the expected answer; what counts is what is on the disk.
            }
            Tree after = at.tree();
            // As in the test before, the link may go. The neighbour that it leads to has its own
            // entry in the tree if it lies inside the scratch folder, and would be found absent
            // there.
            if (!after.contains(link.link))
                after[link.link] = before.at(link.link);
            EXPECT_EQ(after, before) << name << ", a link " << link.what;
        }
    }
}

TEST_F(SystemFiles, ALinkToTheSamePathOnAnotherDriveIsALink) {
    // Two drives that Wine maps to folders of one disk below it share its serial number, and the same path from either
    // root names a different item.
    if (GetLogicalDrives() & (1U << (L'P' - L'A') | 1U << (L'Q' - L'A')))
        GTEST_SKIP() << "Drives P: and Q: are taken.";
    const ScratchFolder elsewhere(L"Z:\\dev\\shm\\");
    // The link in p/tree and its target in q/tree have the same path below their roots, \tree\x,
    // once each folder is a drive.
    if (!elsewhere.runOnHost(R"(mkdir -p p/tree q/tree && printf p >q/tree/x && ln -s "$PWD/q/tree/x" p/tree/x)"))
        GTEST_SKIP() << "Only Wine maps drives to folders of the system below it.";
    // Removes both mappings however the test ends, also when an assertion returns early. It is
    // declared before they are made, and after the folder it runs its command in, so it is
    // destroyed while that folder is still there.
    struct Drives {
        const ScratchFolder& at;
        ~Drives() { at.runOnHost(R"(rm -f "$WINEPREFIX/dosdevices/p:" "$WINEPREFIX/dosdevices/q:")"); }
    } drives{elsewhere};
    elsewhere.runOnHost(R"(ln -s "$PWD/p" "$WINEPREFIX/dosdevices/p:" && ln -s "$PWD/q" "$WINEPREFIX/dosdevices/q:")");
    // Wine looks at its drives again once a second.
    Sleep(1100);
    ASSERT_EQ(elsewhere.read(L"p/tree/x"), "p");
    // A comparison of serial number and path alone would take the link for a plain file, and the
    // deletion could then reach the item on Q:, which has to be there still.
    EXPECT_ANY_THROW(system.deleteFile(URI(String("file:///P:/tree/x"))));
    EXPECT_TRUE(elsewhere.exists(L"q/tree/x"));
}

TEST_F(SystemFiles, ALinkToAnEmptyFolderGoesWithoutTheFolder) {
    // The folder that a link leads to may well be empty; it is no part of the tree all the same.
    const std::vector<std::pair<const char*, std::function<void(const ScratchFolder&)>>> operations = {
        {"deleteFolder of the link", [&](const ScratchFolder& at) { system.deleteFolder(URI(at.uri(L"tree/link/"))); }},
        {"deleteFolderRecursive of the link",
         [&](const ScratchFolder& at) { system.deleteFolderRecursive(URI(at.uri(L"tree/link/"))); }},
        {"deleteFolderUndoable of the link",
         [&](const ScratchFolder& at) { system.deleteFolderUndoable(URI(at.uri(L"tree/link/"))); }},
        {"deleteFileUndoable of the link, which is no file",
         [&](const ScratchFolder& at) { system.deleteFileUndoable(URI(at.uri(L"tree/link"))); }},
        {"deleteFolderRecursive of a tree that holds it",
         [&](const ScratchFolder& at) { system.deleteFolderRecursive(URI(at.uri(L"tree/"))); }},
    };
    for (const auto& [name, operation] : operations) {
        const ScratchFolder at;
        // A folder with items in it would refuse to be removed, and so hide a deletion that
        // followed the link. The empty one has no such protection.
        at.write({{L"outside/", ""}, {L"tree/keep", "k"}});
        at.createLink(L"tree/link", L"outside");
        try {
            operation(at);
        } catch (const CException&) {
            // What counts is what is on the disk.
        }
        // Only the outer folder is judged; whether the link itself went or stayed is left open.
        EXPECT_TRUE(at.tree().contains(L"outside/")) << name;
    }
}

TEST_F(SystemFiles, AMoveOntoALinkThatLeadsNowhereIsRefused) {
    // Without overwrite nothing may be replaced, and a link is never replaced.
    IFileSystemManager& manager = *getGlobalObject<IFileSystemManager>();
    for (const bool overwrite : {false, true}) {
        for (const bool byManager : {false, true}) {
            const ScratchFolder at;
            at.write(L"new", "n");
            at.createLink(L"nowhere", L"missing", ScratchFolder::LinkTo::File);
            try {
                if (byManager)
                    manager.moveFile(at.uri(L"new").get(), at.uri(L"nowhere").get(), overwrite);
                else
                    system.moveFile(URI(at.uri(L"new")), URI(at.uri(L"nowhere")), overwrite);
            } catch (const CException&) {
                // A refusal is the expected answer.
            }
            const std::string what =
                std::string(byManager ? "manager " : "") + "moveFile, overwrite " + (overwrite ? "true" : "false");
            // Wine does not list a link that leads nowhere, so the tree holds the new file alone.
            // A move that wrote through the link would have made L"missing", and a move that
            // worked would have taken L"new" away.
            EXPECT_EQ(at.tree(), (Tree{{L"new", "n"}})) << what;
            EXPECT_NO_THROW(at.runOnHost("test -L nowhere")) << what;
        }
    }
}

TEST_F(SystemFiles, AnUndoableDeleteGoesToTheBinWholeOrNotAtAll) {
    // Wine's bin takes nothing from another file system, such as this one, and the shell then deletes for good.
    const ScratchFolder elsewhere(L"Z:\\dev\\shm\\");
    elsewhere.write({{L"precious/p", "p"}, {L"src/a.txt", "a"}, {L"plain/x", "x"}});
    elsewhere.createLink(L"src/link", L"precious");
    // Six files with a locked one among them: a deletion that went file by file would lose some of
    // the others before it failed.
    for (int i = 0; i < 6; ++i)
        elsewhere.write(L"held/f" + std::to_wstring(i), "f");
    Tree before = elsewhere.tree();
    // A tree that holds a link is refused as a whole, and the message names the link so that the
    // user can find it.
    EXPECT_THAT(messageOf<CError>([&] { system.deleteFolderUndoable(URI(elsewhere.uri(L"src/"))); }),
                testing::HasSubstr("link '" + utf8(fromWide(elsewhere.path(L"src\\link"))) + "'"));
    {
        const win32::FileHandle held(
            CreateFileW(elsewhere.path(L"held/f3").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(held);
        EXPECT_THROW(system.deleteFolderUndoable(URI(elsewhere.uri(L"held/"))), CError);
    }
    ASSERT_EQ(elsewhere.tree(), before);
    // Where the shell deleted for good, the answer says so.
    EXPECT_THAT(messageOf<CError>([&] { system.deleteFolderUndoable(URI(elsewhere.uri(L"plain/"))); }),
                testing::HasSubstr("deleted for good"));

    // A drive without a bin is refused before anything goes.
    scratch.write({{L"dir/file", "1"}, {L"file", "2"}});
    before = scratch.tree();
    // A failed query counts as a drive without a bin. The snapshot below shows that this is asked
    // before the shell gets to delete anything, for folders and files alike.
    const ImportPatch<SHQueryRecycleBinW> noBin([](LPCWSTR, SHQUERYRBINFO*) { return E_FAIL; });
    for (const bool isFolder : {true, false}) {
        EXPECT_THAT(messageOf<CError>([&] {
                        isFolder ? system.deleteFolderUndoable(uri(L"dir/")) : system.deleteFileUndoable(uri(L"file"));
                    }),
                    testing::EndsWith("(the drive has no recycle bin, so nothing was deleted)."));
    }
    EXPECT_EQ(scratch.tree(), before);
}

TEST_F(SystemFiles, AnUndoableDeleteThatTheShellStopsPartWaySaysWhatWasDeletedForGood) {
    // Wine lists no link that leads nowhere, so the check that every item could go does not see it; the shell then
    // deletes for good what comes before it, and stops at the folder that holds it.
    const ScratchFolder elsewhere(L"Z:\\dev\\shm\\");
    elsewhere.write({{L"tree/keep", "k"}, {L"tree/sub/", ""}});
    elsewhere.createLink(L"tree/sub/nowhere", L"missing", ScratchFolder::LinkTo::File);
    const Tree before = elsewhere.tree();
    const std::string message = messageOf<CError>([&] { system.deleteFolderUndoable(URI(elsewhere.uri(L"tree/"))); });
    // The text is required only if something went. Where the whole tree was kept, there is no loss
    // to tell of.
    if (elsewhere.tree() != before) {
        EXPECT_THAT(message, testing::HasSubstr("deleted for good"));
    }
}

TEST_F(SystemFiles, AnItemOfTheOtherKindIsRefusedBeforeAnythingChanges) {
    scratch.write({{L"folder/inner", "1"}, {L"target.txt", "2"}});
    const Tree before = scratch.tree();
    // Code 5 is ERROR_ACCESS_DENIED. The kind of the source has to be known before the target
    // makes room, or target.txt would be gone for a move that cannot be done.
    EXPECT_THAT(messageOf<CFileError>([&] { system.moveFile(uri(L"folder"), uri(L"target.txt"), true); }),
                testing::EndsWith("(Code: 5, " + describe(ERROR_ACCESS_DENIED) + ")"));
    // The final slash asks for a folder, but the name is that of a file, hence ERROR_DIRECTORY.
    EXPECT_EQ(messageOf<CError>([&] { system.deleteFolderUndoable(uri(L"target.txt/")); }),
              "Error deleting the folder '" + path(L"target.txt") + "' (" + describe(ERROR_DIRECTORY) + ").");
    EXPECT_THROW(system.deleteFileUndoable(uri(L"folder")), CError);
    EXPECT_EQ(scratch.tree(), before);
}

TEST_F(SystemFiles, AFolderNameWithAFinalBlankReplacesNoOtherFolder) {
    scratch.write({{L"source/new", "1"}, {L"target/old", "2"}});
    // Windows drops a final blank from a name in an ordinary path, so this target could be taken
    // for L"target" and replace it. The move has to make a second folder instead, which the last
    // line then deletes by the same name.
    system.moveFolder(uri(L"source/"), uri(L"target /"), true);
    EXPECT_EQ(scratch.tree(L"target"), (Tree{{L"old", "2"}}));
    EXPECT_TRUE(system.deleteFolderRecursive(uri(L"target /")));
}

TEST_F(SystemFiles, WorksAtEveryLengthOfPath) {
    scratch.write(L"source", "abc");
    // Around the length that takes the prefix, and around Windows' limits for a folder and for a file.
    for (const std::size_t length : {237, 239, 240, 247, 248, 257, 259, 260, 280}) {
        SCOPED_TRACE(length);
        // Fills up with the letter n so that the scratch path, odd, one slash and the filler add
        // up to length. With a scratch path of 40 characters and an odd of 10, a length of 237
        // takes 186. The sum is unsigned, so the first two together have to stay below 236.
        const std::wstring name = odd + L"/" + std::wstring(length - scratch.path().size() - odd.size() - 1, L'n');
        // The path of the file is two characters longer than that of its folder: at a length of
        // 257 it has 259, and at 259 it has 261.
        const URI file = uri(name + L"/#");
        system.ensureFolderExists(uri(name + L"/"), true);
        EXPECT_TRUE(system.waitForExclusiveAccess(file, 0, 0, false));
        // The source is given as "mirror:", because a file on the local disk would be handed back
        // as it is, without a copy.
        const URI copy = system.copyFileToLocalFolder(uri(name + L"/"), URI("mirror:/source"), nullptr);
        system.moveFile(copy, file, false);
        system.copyFile(file, copy, false);
        EXPECT_EQ(system.getFileInformation(file)->getFileSize(), 3);
        EXPECT_GT(system.getFileTimes(file)->getLastWriteTimeValue(), 0);
        // Makes the copy read-only, so that the folder move and the deletion after it are tried
        // with such a file too.
        fileSystem->getFileObject(copy)->setAttributes(IFileObject::kReadOnly);
        system.moveFolder(uri(name + L"/"), uri(name + L"2/"), false);
        EXPECT_EQ(scratch.tree(name + L"2"), (Tree{{L"#", "abc"}, {L"source", "abc"}}));

        EXPECT_TRUE(system.deleteFile(uri(name + L"2/source")) && system.deleteFileUndoable(uri(name + L"2/#")));
        // Leaves just the source for the next length, and shows that the folders were empty by
        // then.
        EXPECT_TRUE(system.deleteFolder(uri(name + L"2/")) && system.deleteFolder(uri(odd + L"/")));
        ASSERT_EQ(scratch.tree(), (Tree{{L"source", "abc"}}));
    }
}

TEST_F(SystemFiles, RefusesToMoveAFolderOverItself) {
    scratch.write({{L"a/b/c/file", "1"}, {L"other/sub/file", "2"}});
    scratch.createLink(L"link", L"a");
    const Tree before = scratch.tree();
    // The targets are the folder itself, its parent in other letters, a folder inside it, and two
    // of these again through a link to L"a". Then come a missing source, a file as source, and a
    // target whose name is one blank. As overwriting is allowed, making room for the first five
    // would delete the source.
    for (const auto& [source, target] : {std::pair{L"a/b/", L"a/b"},
                                         {L"a/b/", L"A/"},
                                         {L"a/b", L"a/b/c/"},
                                         {L"link/b/", L"a/"},
                                         {L"a/", L"link/b/c/"},
                                         {L"missing/", L"other/"},
                                         {L"a/b/c/file", L"other/"},
                                         {L"a/", L"other/ /"}}) {
        // No code or reason follows the names, so the refusal has the same text for each pair, and
        // is not that of a rename which Windows turned down.
        EXPECT_EQ(messageOf<CFileError>(
                      [&, &source = source, &target = target] { system.moveFolder(uri(source), uri(target), true); }),
                  "Error moving folder '" + uri(source).text() + "' to '" + uri(target).text() + "'.");
        ASSERT_EQ(scratch.tree(), before) << uri(target).text();
    }
}

TEST_F(SystemFiles, UniqueNamesStayInTheirFolder) {
    const auto create = [&](auto operation, const wchar_t* prefix, const wchar_t* suffix) {
        // Every call draws the same numbers, and so has to step over the names that are taken.
        getGlobalObject<CMersenneTwisterRandomNumberGenerator>()->seed(5489);
        return URI((system.*operation)(uri(deep + L"new"), prefix, suffix)).text();
    };
    const std::wstring folder = deep + L"new/";
    EXPECT_EQ(create(&ISystem::createUniqueFile, L"é #%41", L".txt"), uri(folder + L"é #%41D091BB5C.txt").text());
    EXPECT_EQ(create(&ISystem::createUniqueFile, L"é #%41", L".txt"), uri(folder + L"é #%4122AE9EF6.txt").text());
    // Slashes, backslashes and colons turn into underscores, so L"../c:" becomes L".._c_" and the
    // name cannot lead out of the folder. A % or # stays part of the name and is escaped in the
    // URI.
    EXPECT_EQ(create(&ISystem::createUniqueFile, L"../c:", L"/..\\x"), uri(folder + L".._c_D091BB5C_.._x").text());
    EXPECT_EQ(create(&ISystem::createUniqueFolder, L"../", L"#"), uri(folder + L".._D091BB5C#/").text());
    EXPECT_EQ(create(&ISystem::createUniqueFolder, L"../", L"#"), uri(folder + L".._22AE9EF6#/").text());
    // Three files and two folders, all made directly in a folder that was not there before the
    // first call.
    EXPECT_EQ(scratch.tree(folder).size(), 5u);
}

TEST_F(SystemFiles, ReportsThatNoUniqueItemCouldBeMade) {
    EXPECT_THAT(messageOf<CError>([&] { system.createUniqueFolder(URI("file:///B:/a/"), "", ""); }),
                testing::StartsWith("Error creating unique folder name. "));
    // With this prefix the name would be that of a device whatever number follows the dot, so it
    // is refused as invalid.
    EXPECT_EQ(messageOf<CError>([&] { system.createUniqueFile(uri(), "nul.", ""); }),
              "Error creating unique file name. " + describe(ERROR_INVALID_NAME));
    // Refuses each creation for a reason other than a taken name. The search has to end with that
    // error; if it took the refusal for a collision, it would go on drawing names.
    const ImportPatch<CreateFileW> denied([](auto...) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    });
    EXPECT_EQ(messageOf<CError>([&] { system.createUniqueFile(uri(), "", ""); }),
              "Error creating unique file name. " + describe(ERROR_ACCESS_DENIED));
}

TEST_F(SystemFiles, DeletesItsTemporaryFilesButNotItsFolders) {
    const URI gone = system.createTemporaryFile("a", ".tmp");
    const URI file = system.createTemporaryFile("b", ".tmp");
    const URI folder = system.createUniqueTempFolder("c", "");
    EXPECT_TRUE(file->getParent()->equals(*system.getTempFolder()));
    // One of the two files is deleted early, so that the cleanup also meets a temporary file which
    // is no longer there.
    EXPECT_TRUE(system.deleteFile(gone) && system.exists(file));
    system.deleteTemporaryFiles();
    EXPECT_FALSE(system.exists(file));
    // The deletion succeeds because the folder outlived the cleanup, and it keeps the test from
    // leaving the folder behind.
    EXPECT_TRUE(system.deleteFolder(folder));
}

TEST_F(SystemFiles, WaitsForExclusiveAccess) {
    scratch.write(L"file", "x");
    win32::FileHandle locked = lock(L"file");
    std::vector<DWORD> pauses;
    // Replaces the real waiting by a list of the times asked for. The lock is let go in the sixth
    // pause, so the call without a time limit comes to an end.
    const ImportPatch<Sleep> sleep([&](DWORD millis) {
        pauses.push_back(millis);
        if (pauses.size() == 6)
            locked.reset();
    });
    EXPECT_FALSE(system.waitForExclusiveAccess(uri(L"file"), 0, 500, true));
    EXPECT_FALSE(system.waitForExclusiveAccess(uri(L"file"), 250, 1, false));
    EXPECT_FALSE(system.waitForExclusiveAccess(uri(L"missing"), 30, 500, true));
    EXPECT_TRUE(system.waitForExclusiveAccess(uri(L"file"), -1, 500, false));
    // A limit of 0 makes no pause. A limit of 250 with a pause of 1 gives three of 100, so short
    // pauses are lengthened. A limit of 30 cuts the pause of 500 to 30. The call with -1 pauses
    // for 500 twice, and the second of these is the sixth, which frees the file.
    EXPECT_EQ(pauses, (std::vector<DWORD>{100, 100, 100, 30, 500, 500}));

    // With false as the last argument a missing file is no obstacle; the same file was refused
    // above with true. The tree at the end shows that asking does not leave a file behind.
    EXPECT_TRUE(system.waitForExclusiveAccess(uri(L"missing"), 0, 0, false));
    // This URI gives false at once, even without a time limit.
    EXPECT_FALSE(system.waitForExclusiveAccess(URI("mirror:/file"), -1, 0, true));
    EXPECT_EQ(scratch.tree(), (Tree{{L"file", "x"}}));
}

TEST_F(SystemFiles, CopiesToALocalFolderUnderAFreeName) {
    scratch.write(L"a.b.c", "bytes");
    const auto progress = make<Progress>();
    const auto copy = [&](const URI& source) {
        return URI(system.copyFileToLocalFolder(uri(L"to/"), source, progress.get()));
    };
    // A source that is already on the local disk comes back unchanged, and nothing is copied into
    // L"to/".
    EXPECT_EQ(copy(uri(L"a.b.c")).text(), uri(L"a.b.c").text());
    EXPECT_EQ(copy(URI("mirror:/missing")).text(), "(null)");
    EXPECT_EQ(copy(URI("mirror:/a.b.c")).text(), uri(L"to/a.b.c").text());
    EXPECT_EQ(progress->name, L"a.b.c");
    EXPECT_EQ(progress->calls, (Progress::Calls{{5, 5}}));

    // The name is taken by now, so a number is put in: what stands before the first dot, a hyphen,
    // digits, and the last extension, as in a-12.c. The middle part ".b" is dropped.
    const String second = copy(URI("mirror:/a.b.c"))->getName();
    EXPECT_THAT(utf8(second), MatchesRegex(R"(a-\d+\.c)"));
    EXPECT_EQ(scratch.tree(L"to"), (Tree{{L"a.b.c", "bytes"}, {WideText(second).c_str(), "bytes"}}));

    // A progress that says no ends the copy with a null URI and not with an exception.
    progress->mayGoOn = [] { return false; };
    EXPECT_EQ(copy(URI("mirror:/a.b.c")).text(), "(null)");
}

TEST_F(SystemFiles, TheNameOfACopiedItemIsOnlyAName) {
    struct NamedObject : win32::TDiskFileObject<IFileObject> {
        String getName() const override { return name; }
        P<IURI> getURI() const override { return nullptr; }
        String getTypeDescription() const override { return {}; }
        String name;
    };
    const auto object = make<NamedObject>();
    // The mirror now gives this object for any URI, so the name of the copy comes from the test,
    // while the bytes are still read from the source.
    mirror.fileObject = object;
    scratch.write(L"source", "x");
    Tree expected{{L"source", "x"}, {L"to/", ""}};
    // Separators and colons are replaced, and a name of two dots becomes one underscore. %2E and #
    // are taken as they stand, because this is a name and not a piece of a URI: decoding
    // L"%2E%2E%2Fup" would give a path that leads upwards.
    for (const auto& [name, file] : {std::pair{L"..", L"_"},
                                     {L"../up", L".._up"},
                                     {L"%2E%2E%2Fup", L"%2E%2E%2Fup"},
                                     {L"a#b", L"a#b"},
                                     {L"file:x", L"file_x"}}) {
        object->name = name;
        system.copyFileToLocalFolder(uri(L"to/"), URI("mirror:/source"), nullptr);
        // The expected names add up over the rounds and the whole scratch tree is compared at the
        // end, so a copy that landed outside L"to/" would show.
        expected[std::wstring(L"to/") + file] = "x";
    }
    EXPECT_EQ(scratch.tree(), expected);
}

TEST_F(SystemFiles, CleansNames) {
    EXPECT_EQ(system.cleanFileName(L" a:b?é.txt ", "_"), L"a_b_é.txt");
    // Without a replacement a forbidden character becomes a percent sign and its code in
    // hexadecimal: < is 3C and a tab is 09. The characters 7F, # and % are allowed and stay.
    EXPECT_EQ(system.cleanFileName(L"<>:\"/\\|?*\t\x7F#%", {}), L"%3C%3E%3A%22%2F%5C%7C%3F%2A%09%7F#%");
    EXPECT_EQ(system.cleanFileName("a*", L"日本"), L"a日本");
    // With true as the last argument the colon of the drive stays and the later one is replaced;
    // with false, as in the last line, the drive's colon is replaced as well.
    EXPECT_EQ(system.cleanPathName("/C:/d:r/x?", "_", true), L"/C:/d_r/x_");
    EXPECT_EQ(system.cleanPathName("C::\\", "", true), L"C:");
    EXPECT_EQ(system.cleanPathName("/C:/x", "_", false), L"/C_/x");
}

TEST_F(SystemFiles, MapsAPlaceIntoAnotherFolder) {
    constexpr const char* kFrom = "file:///C:/src/";
    constexpr const char* kTo = "file:///D:/dst/";
    // The last two members have defaults, so a row names its folders only where they differ from
    // kFrom and kTo.
    const struct {
        const char* item;
        const char* expected;
        const char* from = kFrom;
        const char* to = kTo;
    } cases[] = {{"file:///C:/src/x/y%20%25.txt", "file:///D:/dst/x/y%20%25.txt"},
                 {"file:///C:/src/x/", "file:///D:/dst/x/"},
                 {kFrom, kTo},
                 {"x/y", "file:///D:/dst/x/y"},
                 {"wpd:/a/b:%25/c", "file:///D:/dst/b_3A_/c", "wpd:/a/"},
                 {"file:///C:/src/x", "wpd:/d/x#device", kFrom, "wpd:/d/#device"},
                 {"", "(null)"},
                 {"file:///C:/src/x", "(null)", "file:///C:/src"},
                 {"file:///C:/src/x", "(null)", kFrom, "dst/"},
                 {"file:///E:/src/x", "(null)"},
                 {"file:///C:/dst/x", "(null)"},
                 {"file:///C:/src2/x", "(null)"},
                 {"file://two/share/x", "(null)", "file://one/share/"},
                 {"file:///C:/src/%2E%2E/x", "(null)"},
                 {"file:///C:/src/..%5Cx", "(null)"},
                 {"file:///C:/src/a%5C%5C..%5C..%5Cx", "(null)"},
                 {"../x", "(null)"},
                 {"../x", "(null)", kFrom, "file://server/"},
                 {"../x", "(null)", kFrom, "file:///D:/"},
                 {"//server/D:/dst/x", "(null)"},
                 {"wpd:/a/%20../x", "(null)", "wpd:/a/"}};
    // A row that expects "(null)" is refused: another drive or server, a neighbour such as src2
    // that merely begins with the same letters, a folder without its final slash, or a path that
    // climbs. The climbing is also tried in escaped form, where %2E%2E is two dots and ..%5Cx is
    // ..\x once decoded.
    for (const auto& [item, expected, from, to] : cases)
        EXPECT_EQ(URI(system.getFileURIInFolder(URI(item), URI(from), URI(to))).text(), expected) << item;
}

} // namespace
} // namespace vimo::test
