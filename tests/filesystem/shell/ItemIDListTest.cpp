/*
 * Checks item ID lists and their text form, in which each item is a run of hex digits after a
 * slash. Two helpers turn text into a list and back, so most expectations are plain strings. The
 * later tests go between file URIs and shell URIs, with exports of the shell removed or replaced
 * to reach its older and longer path calls.
 */
#include "core/errors/URIErrors.h"
#include "data/uri/CURI.h"
#include "filesystem/shell/CShellFolder.h"
#include "filesystem/shell/ShellURIs.h"
#include "tests/support/FakeExports.h"
#include "tests/support/ShellFixture.h"

#include <shlobj.h>

#include <cstring>

namespace vimo::test {
namespace {

using namespace win32;

P<CItemIDList> read(const std::string& text) {
    return shellURIToItemIDList(make<CURI>(fromUTF8(text)).get());
}

std::string write(const P<CItemIDList>& list, bool folder = false) {
    return textOf(itemIDListToShellURI(*list, folder));
}

TEST(ItemIDList, HoldsItemsInTheLayoutOfTheShell) {
    // Each item starts with a 16-bit length that counts its own two bytes: 4 for 1f 50, 3 for 2e.
    // A length of 0 ends the list.
    const unsigned char bytes[] = {4, 0, 0x1f, 0x50, 3, 0, 0x2e, 0, 0};
    const P<CItemIDList> list = read("shellid:/1f50/2e");
    EXPECT_EQ(std::memcmp(list->get(), bytes, sizeof(bytes)), 0);

    // With true the list gets memory of its own, as the differing pointers show.
    const CItemIDList copy(const_cast<ITEMIDLIST*>(list->get()), true);
    EXPECT_NE(copy.get(), list->get());
    // Source and target are the same list here, and the next call passes a pointer into it, so the
    // old memory must stay readable until the new list is built.
    list->append(*list);
    list->appendItem(list->getFirstItem());
    EXPECT_EQ(write(list), "shellid:/1f50/2e/1f50/2e/1f50");
    list->assign(copy);
    list->assign(*list);
    EXPECT_EQ(write(list), "shellid:/1f50/2e");
}

TEST(ItemIDList, SplitsDownToTheDesktop) {
    P<CItemIDList> list = read("shellid:/01/0202");
    P<CItemIDList> last;
    // The list is both the source and the first result, so it must not be overwritten before its
    // last item has been read.
    list->split(list, last);
    EXPECT_EQ(write(list) + " " + write(last), "shellid:/01 shellid:/0202");
    // Splitting a single item leaves the empty list, which is the desktop. Splitting that one
    // gives no parent at all.
    list->split(list, last);
    EXPECT_EQ(write(last), "shellid:/01");
    EXPECT_TRUE(list->isEmpty());
    EXPECT_FALSE(list->removeLast());
    list->split(list, last);
    EXPECT_FALSE(list);
    EXPECT_TRUE(last->isEmpty());

    // A null list is a state apart from an empty one: it holds no memory, and isEmpty is false for
    // it.
    last->copyFrom(nullptr);
    EXPECT_TRUE(last->isNull());
    EXPECT_FALSE(last->isEmpty());
    EXPECT_FALSE(last->removeLast());
}

TEST(ItemIDList, StaysAsItWasWithoutMemory) {
    const P<CItemIDList> list = read("shellid:/01/02");
    // The list is built before the patch. Removing an item needs memory as well, and a failed call
    // must leave the contents as they were.
    const ImportPatch<CoTaskMemAlloc> noMemory([](SIZE_T) { return nullptr; });
    EXPECT_EQ(messageOf<CError>([&] { list->append(*list); }), "could not allocate memory");
    EXPECT_THROW(list->removeLast(), CError);
    EXPECT_EQ(write(list), "shellid:/01/02");
}

TEST(ShellURIText, IsReadAndWritten) {
    // A single digit left over is dropped, so 1f5 reads as 1f. A double slash is an item without
    // data and is kept. The root gets no second slash as a folder.
    const struct {
        const char* text;
        const char* asItem;
        const char* asFolder;
    } cases[] = {{"shellid:/1F50/2e80/", "shellid:/1f50/2e80", "shellid:/1f50/2e80/"},
                 {"SHELLID:/1f5", "shellid:/1f", "shellid:/1f/"},
                 {"shellid:/01//02", "shellid:/01//02", "shellid:/01//02/"},
                 {"shellid:/", "shellid:/", "shellid:/"}};
    for (const auto& [text, asItem, asFolder] : cases) {
        EXPECT_EQ(write(read(text)), asItem);
        EXPECT_EQ(write(read(text), true), asFolder);
    }
    EXPECT_TRUE(read("shellid:/")->isNull());
}

TEST(ShellURIText, RefusesWhatIsNoList) {
    EXPECT_THROW(read("file:///1f50"), CURITypeNotSupportedError);
    EXPECT_THROW(read("shellid:1f50"), CURIFormatError);
    EXPECT_THROW(read("shellid:"), CURIFormatError);
    EXPECT_EQ(messageOf<CParseError>([] { read("shellid:/1g50"); }), "Error parsing hex data.");

    // The 65533 bytes of data and 2 of length make 65535, the most that the 16-bit length can
    // hold. One byte more must be refused.
    const std::string longest = "shellid:/" + std::string(2 * 65533, 'a');
    EXPECT_EQ(read(longest)->getFirstItem()->cb, 65535);
    EXPECT_THROW(read(longest + "aa"), CURIFormatError);
}

using ShellURIs = ShellFixture;

TEST_F(ShellURIs, LeadBackToTheFile) {
    const std::wstring names[] = {L"日本 #1 %41 é/", L"日本 #1 %41 é/a b.txt"};
    scratch.write(names[1], "x");
    for (const std::wstring& name : names) {
        const P<IURI> file = scratch.uri(name);
        const P<IURI> shell = itemIDListToShellURI(*uriToItemIDList(file.get()), file->isDirectory());
        EXPECT_EQ(textOf(toFileURI(shell.get())), textOf(file));
        EXPECT_EQ(textOf(toFileURI(file.get())), textOf(file));

        // Without this export the conversion has to find another way to the same path.
        const FakeExports oldShell({{"SHGetPathFromIDListEx", nullptr}});
        EXPECT_EQ(textOf(toFileURI(shell.get())), textOf(file));
    }
}

// Ignores the list and succeeds only if the buffer has room for 2003 characters and the
// terminator, so a caller with a buffer of MAX_PATH must enlarge it.
BOOL WINAPI getVeryLongPath(LPCITEMIDLIST, PWSTR path, DWORD capacity, GPFIDL_FLAGS) {
    return wcscpy_s(path, capacity, (LR"(C:\)" + std::wstring(2000, L'n')).c_str()) == 0;
}

TEST_F(ShellURIs, ReachLongPaths) {
    // Brings the whole path to about 250 characters, just under MAX_PATH.
    const std::wstring name(250 - scratch.path().size(), L'n');
    scratch.write(name, "x");
    const P<CItemIDList> list = uriToItemIDList(scratch.uri(name).get());
    EXPECT_EQ(textOf(itemIDListToFileURI(*list, false)), textOf(scratch.uri(name)));

    // Wine's shell has no items beyond MAX_PATH.
    const FakeExports exports({{"SHGetPathFromIDListEx", &getVeryLongPath}});
    EXPECT_EQ(textOf(itemIDListToFileURI(*list, false)), "file:///C:/" + std::string(2000, 'n'));
}

TEST_F(ShellURIs, NameTheSpecialFolders) {
    const P<IURI> desktop = getSpecialFolderURI(CSIDL_DESKTOP);
    EXPECT_EQ(textOf(desktop), "shellid:/");
    // The root has no path of its own, so it is mapped to the directory that holds the user's
    // desktop files.
    EXPECT_EQ(textOf(toFileURI(desktop.get())), textOf(toFileURI(getSpecialFolderURI(CSIDL_DESKTOPDIRECTORY).get())));
    EXPECT_FALSE(getSpecialFolderURI(0xFF));

    EXPECT_EQ(messageOf<CError>([] { toFileURI(getSpecialFolderURI(CSIDL_DRIVES).get()); }),
              "The ITEMIDLIST does not refer to a path.");
    EXPECT_THROW(toFileURI(make<CURI>(L"http://host/a").get()), CURITypeNotSupportedError);
}

} // namespace
} // namespace vimo::test
