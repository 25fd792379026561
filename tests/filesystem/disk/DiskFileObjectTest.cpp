/*
 * Tests the file objects and folder cursors that the disk file system hands out: the properties
 * they report, the changes they write back, and the names and filters they must refuse to match.
 * The tests build real files in a scratch folder and compare the results with what was written.
 * Where the outcome depends on the machine or on Wine, an ImportPatch replaces or watches the
 * Windows call, and the patch lasts until the end of its scope.
 */
#include "tests/filesystem/FileSystemFixture.h"

#include "core/errors/ObjectErrors.h"
#include "core/object/Cast.h"
#include "system/time/FileTime.h"

#include <set>

namespace vimo::test {
namespace {

using DiskFileObject = FileSystemFixture;
using Texts = std::set<std::string>;

// A year of 365 days without leap days, which is enough to build distinct times. The LL suffix
// keeps the product in 64 bits.
constexpr std::int64_t kMicrosPerYear = 365LL * 24 * 3600 * 1'000'000;

// Drains the cursor into a set, because a folder listing has no promised order. The extra next()
// checks that a finished cursor stays finished.
Texts urisOf(const P<IFileObjectCursor>& cursor) {
    Texts uris;
    while (cursor->next())
        uris.insert(URI(cursor->getURI()).text());
    EXPECT_FALSE(cursor->next());
    return uris;
}

TEST_F(DiskFileObject, DescribesFilesAndFolders) {
    scratch.write(deep + odd, "12345");
    {
        FILETIME access, write;
        win32::microsSince1900ToFileTime(110 * kMicrosPerYear, &access);
        // The odd 7 microseconds show whether the time is rounded on its way through FILETIME,
        // which counts in steps of 100 nanoseconds.
        win32::microsSince1900ToFileTime(100 * kMicrosPerYear + 7, &write);
        const win32::FileHandle file(
            CreateFileW(scratch.path(deep + odd).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(SetFileTime(file.get(), nullptr, &access, &write));
    }
    const P<IFileObject> file = fileSystem->getFileObject(uri(deep + odd));
    EXPECT_EQ(file->getType(), FileObjectType::File);
    EXPECT_TRUE(file->isFile() && !file->isFolder() && !file->hasSubFolders());
    EXPECT_EQ(file->getName(), fromWide(odd));
    EXPECT_EQ(file->getSize(), 5);
    EXPECT_EQ(file->getLastAccessTime(), 110 * kMicrosPerYear);
    EXPECT_EQ(file->getLastWriteTime(), 100 * kMicrosPerYear + 7);
    EXPECT_TRUE(file->getURI()->equals(uri(deep + odd)));

    const P<IFileObject> folder = fileSystem->getFileObject(uri(deep));
    EXPECT_EQ(folder->getType(), FileObjectType::Folder);
    EXPECT_EQ(folder->getName(), uri(deep)->getName());
}

TEST_F(DiskFileObject, IsNotFoundByAPattern) {
    scratch.write(L"a.txt", "");
    // Windows search functions take "*", "?" and "<" as wildcards, so a lookup that passed these
    // names on unchecked would find a.txt.
    for (const URI& missing :
         {uri(L"b.txt"), uri(L"*"), uri(L"?.txt"), uri(L"<.txt"), URI("file:///B:/"), URI("file:///")})
        EXPECT_THROW(fileSystem->getFileObject(missing), CFileNotFoundError) << missing.text();
}

TEST_F(DiskFileObject, NamesADriveAfterItsLabel) {
    // The patch captures this variable by reference, so assigning it later changes the label that
    // the next lookup sees.
    const wchar_t* label = L"";
    const ImportPatch<GetVolumeInformationW> volume([&](LPCWSTR root, LPWSTR buffer, DWORD size, auto...) {
        EXPECT_STREQ(root, L"C:\\");
        lstrcpynW(buffer, label, size);
        return TRUE;
    });
    EXPECT_EQ(fileSystem->getFileObject(URI("file:///C:"))->getName(), L"C:");
    label = L"System";
    const P<IFileObject> drive = fileSystem->getFileObject(URI("file:///C:/"));
    EXPECT_EQ(drive->getName(), L"System (C:)");
    EXPECT_TRUE(drive->isFolder());
}

TEST_F(DiskFileObject, ChangesTwoAttributesAndNoOthers) {
    scratch.write(L"file", "");
    // Taken before the first change, as the bits that setAttributes must carry over untouched.
    const DWORD plain = GetFileAttributesW(L"file");
    const P<IFileObject> file = fileSystem->getFileObject(uri(L"file"));
    DWORD written = 0;
    {
        // Whether Wine can store "hidden" depends on the disk below it.
        const ImportPatch<SetFileAttributesW> watch([&](LPCWSTR name, DWORD attributes) {
            return ImportPatch<SetFileAttributesW>::real(name, written = attributes);
        });
        // The order matters: hidden is set, then 0 must clear it again, and read-only comes last
        // so that the file keeps it for the checks below.
        for (const auto& [bits, flag] : {std::pair{IFileObject::kHidden, FILE_ATTRIBUTE_HIDDEN},
                                         {0, 0},
                                         {IFileObject::kReadOnly, FILE_ATTRIBUTE_READONLY}}) {
            file->setAttributes(bits);
            EXPECT_EQ(written, plain | flag);
            EXPECT_EQ(file->getAttributes(), bits);
        }
    }
    // A new object has to read the attribute from the disk, so this proves more than asking the
    // old one.
    EXPECT_EQ(fileSystem->getFileObject(uri(L"file"))->getAttributes(), IFileObject::kReadOnly);

    fileSystem->deleteFile(uri(L"file"), false);
    EXPECT_THROW(file->setAttributes(0), CFileNotFoundError);
    // The failed call must not alter what the object remembers.
    EXPECT_EQ(file->getAttributes(), IFileObject::kReadOnly);
}

TEST_F(DiskFileObject, SetsOnlyTheCreationTime) {
    scratch.write(L"dir/file", "");
    // Wine does not keep a creation time.
    std::int64_t written = 0;
    const ImportPatch<SetFileTime> watch([&](HANDLE file, const FILETIME* creation, auto access, auto write) {
        // Null pointers tell SetFileTime to leave the access and write times alone.
        EXPECT_FALSE(access || write);
        written = win32::fileTimeToMicrosSince1900(*creation);
        return ImportPatch<SetFileTime>::real(file, creation, access, write);
    });
    // The time grows by one for each item, so the folder cannot pass with the value left over from
    // the file.
    for (std::int64_t time = 100 * kMicrosPerYear; const wchar_t* name : {L"dir/file", L"dir/"}) {
        const P<IFileObject> item = fileSystem->getFileObject(uri(name));
        item->setCreationTime(++time);
        EXPECT_EQ(written, time);
        EXPECT_EQ(item->getCreationTime(), time);
    }
}

TEST_F(DiskFileObject, CursorListsAFolder) {
    scratch.write({{deep + odd + L".txt", "abc"}, {deep + L"b.dat", ""}, {deep + L"sub/c.txt", ""}, {L"empty/", ""}});
    // The folder "sub/" is listed, but not the c.txt inside it.
    const Texts all{uri(deep + odd + L".txt").text(), uri(deep + L"b.dat").text(), uri(deep + L"sub/").text()};
    EXPECT_EQ(urisOf(fileSystem->getFolderCursor(uri(deep), {})), all);
    EXPECT_EQ(urisOf(fileSystem->getFolderCursor(uri(deep + L"sub"), "")), Texts{uri(deep + L"sub/c.txt").text()});
    // A missing folder gives an empty cursor and no exception, just like an empty one.
    for (const URI& folder : {uri(L"empty/"), uri(L"missing/"), URI("file:///")})
        EXPECT_EQ(urisOf(fileSystem->getFolderCursor(folder, {})), Texts{});
    EXPECT_EQ(urisOf(fileSystem->getFolderCursor(uri(deep), "*.none")), Texts{});

    P<IFileObjectCursor> cursor = fileSystem->getFolderCursor(uri(deep), "*.t?t");
    ASSERT_TRUE(cursor->next());
    EXPECT_EQ(cursor->getSize(), 3);
    EXPECT_EQ(messageOf<CError>([&] { cursor->createFolderCursor(); }), "The file object is not a folder.");
    // The filter lets through one file. After this call the cursor has no current item, so setting
    // attributes must throw.
    EXPECT_FALSE(cursor->next());
    EXPECT_THROW(cursor->setAttributes(IFileObject::kHidden), CInvalidObjectStateError);

    cursor = fileSystem->getFolderCursor(uri(deep), "s*");
    ASSERT_TRUE(cursor->next());
    EXPECT_EQ(urisOf(cursor->createFolderCursor()), Texts{uri(deep + L"sub/c.txt").text()});
}

TEST_F(DiskFileObject, CursorFilterMatchesOnlyNamesInItsFolder) {
    scratch.write({{L"dir/sub/c.txt", ""}, {L"dir/d.txt", ""}, {L"e.txt", ""}});
    // Files lie below, in and above "dir/", so a filter used as a path would find something:
    // "sub\*" would reach c.txt and "..\*" would reach e.txt.
    for (const char* filter : {"sub\\*", "sub/c.txt", "..\\*", "../*", "..", ".", "...", " . "}) {
        const P<IFileObjectCursor> cursor = fileSystem->getFolderCursor(uri(L"dir/"), fromUTF8(filter));
        EXPECT_EQ(urisOf(cursor), Texts{}) << filter;
        // Finding nothing has to count as an empty result, not as a failed search.
        EXPECT_FALSE(cast<IFallibleCursor>(cursor)->hasFailed()) << filter;
    }
}

} // namespace
} // namespace vimo::test
