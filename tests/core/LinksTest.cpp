/*
 * Checks `isLink` against a scratch tree that holds plain items and links to files, to folders, to
 * another link and to nothing. The fixture builds the tree anew for each test, and the tests then
 * vary how an item is named: by full, long, short or relative path, or by an entry of a folder
 * listing. Names that lead to no ordinary item, such as roots and devices, have to give false
 * rather than an error.
 */
#include "core/win32/Links.h"
#include "core/win32/Handles.h"
#include "core/win32/SizedQuery.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace vimo::test {
namespace {

using namespace win32;
using LinkTo = ScratchFolder::LinkTo;

/// A tree with links of every kind, among plain items, and a file and a folder outside it that links lead to.
class Links : public testing::Test {
protected:
    Links() {
        // A name that ends in a slash stands for a folder and has no content.
        scratch.write({{L"outside.txt", "outside"},
                       {L"outside/", ""},
                       {L"outside/inside.txt", "inside"},
                       {L"tree/plain.txt", "plain"},
                       {L"tree/folder/", ""},
                       {L"tree/" + ScratchFolder::longFolderName() + L"plain.txt", "deep"}});
        scratch.createLink(L"tree/file link", L"outside.txt", LinkTo::File);
        scratch.createLink(L"tree/folder link", L"outside");
        // The target is never created, so a check that followed the link would find nothing and
        // miss it.
        scratch.createLink(L"tree/dangling", L"nowhere.txt", LinkTo::File);
        // Its target is a link as well; the answer must come from the first name, before anything
        // is followed.
        scratch.createLink(L"tree/link to a link", L"tree/file link", LinkTo::File);
        scratch.createLink(L"tree/" + ScratchFolder::longFolderName() + L"file link", L"outside.txt", LinkTo::File);
    }

    ScratchFolder scratch;
};

TEST_F(Links, AreToldByTheirOwnNameWhateverTheAttributesShow) {
    // A slash at the end changes nothing, for a folder or for a link to one. Missing items and the
    // wildcard count as no link.
    const struct {
        const wchar_t* name;
        bool isLink;
    } cases[] = {
        {L"tree/plain.txt", false},
        {L"tree/folder", false},
        {L"tree/folder/", false},
        {L"tree/PLAIN.TXT", false},
        {L"tree/file link", true},
        {L"tree/folder link", true},
        {L"tree/folder link/", true},
        {L"tree/dangling", true},
        {L"tree/link to a link", true},
        // Through a linked folder, only the last name counts.
        {L"tree/folder link/inside.txt", false},
        {L"tree/folder/../plain.txt", false},
        {L"tree/missing.txt", false},
        {L"tree/missing/missing.txt", false},
        {L"tree/*.txt", false},
        {L"tree", false},
    };
    for (const auto& item : cases) {
        // All cases share the same expectation, so the trace tells which name failed.
        SCOPED_TRACE(testing::Message() << item.name);
        EXPECT_EQ(isLink(scratch.path(item.name)), item.isLink);
    }
}

TEST_F(Links, AreToldBeyondTheLengthOfAPath) {
    const std::wstring folder = L"tree/" + ScratchFolder::longFolderName();
    EXPECT_FALSE(isLink(scratch.path(folder + L"plain.txt")));
    // The link is the telling half of the pair: if the long path could not be read at all, the
    // plain file would still give false.
    EXPECT_TRUE(isLink(scratch.path(folder + L"file link")));
}

TEST_F(Links, AreToldByShortAndRelativeNames) {
    // On a volume that keeps no short names Windows returns the long one, and the expectation
    // holds all the same.
    const auto shortPath = queryText([&](wchar_t* data, DWORD size) {
        return GetShortPathNameW(scratch.path(L"tree/plain.txt").c_str(), data, size);
    });
    ASSERT_TRUE(shortPath);
    EXPECT_FALSE(isLink(*shortPath));

    // The bare names below are resolved against the current folder, which is why this second
    // scratch folder asks to be it.
    const ScratchFolder current(ScratchFolder::Current::Yes);
    current.write(L"plain.txt", "plain");
    // The target lies in the fixture's folder, not in the current one, and so needs its full path.
    current.createLink(L"file link", scratch.path(L"outside.txt"), LinkTo::File);
    EXPECT_FALSE(isLink(L"plain.txt"));
    EXPECT_FALSE(isLink(L".\\plain.txt"));
    EXPECT_TRUE(isLink(L"file link"));
}

TEST_F(Links, AreNoRootsDevicesOrFilesThatOthersHold) {
    // A root has no last name of its own that could be a link.
    EXPECT_FALSE(isLink(L"C:\\"));
    EXPECT_FALSE(isLink(L"nul"));
    // The device name is tried inside a folder too, where no such file was made.
    EXPECT_FALSE(isLink(scratch.path(L"tree/nul")));
    EXPECT_FALSE(isLink(L""));
    // A share mode of 0 shuts out every other opening of the file for reading or writing. The
    // handle has to stay open until `isLink` has answered.
    const FileHandle held(
        CreateFileW(scratch.path(L"tree/plain.txt").c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    // Without the handle the next check would only repeat the case of a plain file.
    ASSERT_TRUE(held);
    EXPECT_FALSE(isLink(scratch.path(L"tree/plain.txt")));
}

TEST_F(Links, AreToldTheSameWayFromAListing) {
    // The closing backslash lets both the `*` and the names found be appended directly.
    const std::wstring folder = scratch.path(L"tree\\");
    WIN32_FIND_DATAW entry;
    int entries = 0;
    const FindHandle search(FindFirstFileW((folder + L'*').c_str(), &entry));
    // `FindFirstFileW` has already filled in the first entry, so the next one is fetched only
    // after the body has used it.
    for (bool found = static_cast<bool>(search); found; found = FindNextFileW(search.get(), &entry)) {
        if (const std::wstring name = entry.cFileName; name != L"." && name != L"..") {
            SCOPED_TRACE(testing::Message() << name);
            // The overload that is given the listing's entry must agree with the one that has only
            // the path.
            EXPECT_EQ(isLink(folder + name, entry), isLink(folder + name));
            EXPECT_EQ(isLink(folder + name, entry), name.find(L"link") != name.npos);
            ++entries;
        }
    }
    // The dangling link may be missing from the listing, as it is on some platforms.
    EXPECT_GE(entries, 5);
}

} // namespace
} // namespace vimo::test
