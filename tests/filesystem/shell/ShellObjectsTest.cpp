/*
 * Checks the cursor over a shell folder, the file objects made from its items and the search for
 * their icons. Helpers turn a URI into an object or a whole folder into a list of texts. Tests on
 * real files use a scratch folder and patch single shell functions to make them fail or answer
 * differently. For answers that a real shell would hardly give, a fake folder takes the place of
 * the desktop, and each test sets its fields before it creates or asks an object.
 */
#include "core/errors/ObjectErrors.h"
#include "core/errors/URIErrors.h"
#include "data/uri/CURI.h"
#include "filesystem/icons/IIconFactory.h"
#include "filesystem/shell/CDesktopFileObject.h"
#include "filesystem/shell/CShellFolderCursor.h"
#include "filesystem/shell/ShellURIs.h"
#include "tests/support/ImportPatch.h"
#include "tests/support/ShellFixture.h"

#include <gmock/gmock.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <set>
#include <thread>

namespace vimo::test {
namespace {

using namespace win32;
using testing::ElementsAre;

// Splits the full ID list into parent and last item, since a file object is made from a folder and
// an item relative to it.
P<IFileObject> objectOf(const P<IURI>& uri) {
    P<CItemIDList> parent;
    P<CItemIDList> child;
    uriToItemIDList(uri.get())->split(parent, child);
    return make<CShellFileObject>(make<CShellFolder>(*parent).get(), *child);
}

std::vector<std::string> list(const P<IFileObjectCursor>& cursor) {
    std::vector<std::string> uris;
    // A new cursor stands before the first item, so next() has to come before the first question.
    while (cursor->next())
        uris.push_back(textOf(cursor->getURI()));
    return uris;
}

std::vector<std::string> list(const P<IURI>& folder) {
    return list(make<CShellFolderCursor>(folder.get()));
}

using ShellObjects = ShellFixture;

TEST_F(ShellObjects, CursorDescribesEachItemAfresh) {
    scratch.write({{L"é #%41/in.txt", ""}, {L"a.txt", "123"}, {L"hidden.exe", "12345"}});
    SetFileAttributesW(scratch.path(L"hidden.exe").c_str(), FILE_ATTRIBUTE_HIDDEN);

    // Keyed by name, so the result does not depend on the order in which the shell lists the
    // files.
    std::map<std::string, std::tuple<std::string, FileObjectType, std::int64_t, int>> items;
    std::set<std::string> icons;
    const P<IFileObjectCursor> cursor = make<CShellFolderCursor>(scratch.uri().get());
    while (cursor->next()) {
        // The size of a folder is replaced by 0 and thus left out of the comparison.
        items[utf8(cursor->getName())] = {textOf(cursor->getURI()), cursor->getType(),
                                          cursor->isFile() ? cursor->getSize() : 0, cursor->getAttributes()};
        icons.insert(textOf(cursor->getIconURI(false)));
        EXPECT_EQ(cursor->isFileSystemAncestor(), cursor->isFolder());
        if (cursor->isFolder()) {
            // The folder's own cursor is used up in here while the outer one is still under way,
            // so the two must not disturb each other.
            EXPECT_THAT(list(cursor->createFolderCursor()), ElementsAre(textOf(scratch.uri(L"é #%41/in.txt"))));
        }
    }
    EXPECT_FALSE(cursor->next());
    // At least two different icons show that the cursor does not go on giving the icon of an
    // earlier item.
    EXPECT_GT(icons.size(), 1u);
    const decltype(items) expected = {
        {"é #%41", {textOf(scratch.uri(L"é #%41/")), FileObjectType::Folder, 0, 0}},
        {"a.txt", {textOf(scratch.uri(L"a.txt")), FileObjectType::File, 3, 0}},
        {"hidden.exe", {textOf(scratch.uri(L"hidden.exe")), FileObjectType::File, 5, IFileObject::kHidden}}};
    EXPECT_EQ(items, expected);
}

TEST_F(ShellObjects, CursorHasNoItemBeforeTheFirst) {
    const P<IFileObjectCursor> cursor = make<CShellFolderCursor>(scratch.uri().get());
    // The folder is empty, so the cursor never gets an item. Type and size then have neutral
    // answers, while calls that need an item throw.
    EXPECT_FALSE(cursor->next());
    EXPECT_EQ(cursor->getType(), FileObjectType::Unknown);
    EXPECT_EQ(cursor->getSize(), -1);
    EXPECT_THROW(cursor->createFolderCursor(), CInvalidObjectStateError);
    EXPECT_THROW(cursor->getIconURI(false), CInvalidObjectStateError);
    EXPECT_THROW(cursor->setAttributes(0), CInvalidObjectStateError);
}

TEST_F(ShellObjects, CursorNeedsAFolder) {
    scratch.write(L"a.txt", "");
    EXPECT_EQ(messageOf<CError>([&] { list(scratch.uri(L"a.txt")); }), "Error binding to shell folder.");
    EXPECT_EQ(messageOf<CError>([&] { list(scratch.uri(L"none")); }),
              "Error obtaining ITEMIDLIST from path or name:" + utf8(pathOf(L"none")) + " result:18446744071562526722");
    EXPECT_THROW(list(P<IURI>(make<CURI>(L"http://host/"))), CURITypeNotSupportedError);
}

TEST_F(ShellObjects, CursorFallsBackOnTheParsingNameAndSkipsWhatHasNone) {
    scratch.write({{L"a", ""}, {L"b", ""}});
    int failures = 0;
    // Fails as many conversions as the counter says and then calls the real function. The counter
    // goes on falling below 0, so it is set anew before each listing.
    const ImportPatch<StrRetToStrW> failing([&](STRRET* name, LPCITEMIDLIST item, LPWSTR* text) {
        return failures-- > 0 ? E_FAIL : ImportPatch<StrRetToStrW>::real(name, item, text);
    });
    // The first name fails and the fallback for the same item succeeds, so both files are listed.
    failures = 1;
    EXPECT_EQ(list(scratch.uri()).size(), 2u);
    // Now name and fallback of the first item both fail. That item is skipped, but the listing
    // goes on to the second.
    failures = 2;
    EXPECT_EQ(list(scratch.uri()).size(), 1u);
}

TEST_F(ShellObjects, CursorBringsTheDrivesAndTheNetworkToTheFront) {
    EXPECT_EQ(list(getSpecialFolderURI(CSIDL_DESKTOP)).at(0), textOf(getSpecialFolderURI(CSIDL_DRIVES)));

    // Two files play the preferred folders, since this shell has no network on its desktop.
    scratch.write({{L"a", ""}, {L"b", ""}, {L"c", ""}, {L"d", ""}});
    // Taken before the patch, as the order to which the later lists are compared.
    const auto inShellOrder = list(scratch.uri());
    std::map<int, std::size_t> roles;
    // The lambda reads the map by reference, so a new map changes which file plays which folder
    // without a new patch. A folder that is not in the map is reported as missing.
    const ImportPatch<SHGetSpecialFolderLocation> located([&](HWND, int csidl, LPITEMIDLIST* result) {
        if (!roles.contains(csidl))
            return E_FAIL;
        // Only the last item is handed out, because the items of a listed folder are relative to
        // it. The caller receives the memory, hence the detach.
        const P<CItemIDList> item = uriToItemIDList(make<CURI>(fromUTF8(inShellOrder.at(roles[csidl]))).get());
        *result = CItemIDList::allocate(CItemIDList::getLastItem(item->get())).detach();
        return S_OK;
    });
    // Files 3 and 1 play the drives and the network. They come first, in that order, and 0 and 2
    // follow as the shell had them.
    roles = {{CSIDL_DRIVES, 3}, {CSIDL_NETWORK, 1}};
    EXPECT_THAT(list(scratch.uri()), ElementsAre(inShellOrder[3], inShellOrder[1], inShellOrder[0], inShellOrder[2]));
    // Without drives the network alone moves to the front: 2, 0, 1, 3.
    roles = {{CSIDL_NETWORK, 2}};
    EXPECT_THAT(list(scratch.uri()), ElementsAre(inShellOrder[2], inShellOrder[0], inShellOrder[1], inShellOrder[3]));
}

TEST_F(ShellObjects, FileIsReadOnceAndChangedOnDisk) {
    associate(L".vimoshell", L"Shell Test Document", LR"(C:\windows\notepad.exe)");
    scratch.write(L"a.vimoshell", "1");
    const P<IFileObject> file = objectOf(scratch.uri(L"a.vimoshell"));
    EXPECT_EQ(file->getTypeDescription(), L"Shell Test Document");

    // Changed after the object was made but before it was asked for a size, so the answer is 2.
    // The next change comes too late, and the answer stays 2.
    scratch.write(L"a.vimoshell", "12");
    EXPECT_EQ(file->getSize(), 2);
    scratch.write(L"a.vimoshell", "123");
    EXPECT_EQ(file->getSize(), 2);
    EXPECT_GT(file->getLastWriteTime(), 0);

    constexpr std::int64_t kTime = 3'200'000'000'000'000;
    // A value set through the object must show in its later answers, although it has read the file
    // already.
    file->setCreationTime(kTime);
    EXPECT_EQ(file->getCreationTime(), kTime);

    // Comes last, because a read-only file could not be written again.
    file->setAttributes(IFileObject::kReadOnly);
    EXPECT_EQ(file->getAttributes(), IFileObject::kReadOnly);
    EXPECT_TRUE(GetFileAttributesW(scratch.path(L"a.vimoshell").c_str()) & FILE_ATTRIBUTE_READONLY);
}

TEST_F(ShellObjects, FileThatIsGoneHasNoSize) {
    scratch.write(L"a", "1");
    const P<IFileObject> file = objectOf(scratch.uri(L"a"));
    // The object was made while the file existed. A lost file gives a size of -1, whereas an
    // attempt to change it throws, and the refused attribute must not stay behind in the object.
    DeleteFileW(scratch.path(L"a").c_str());
    EXPECT_EQ(file->getSize(), -1);
    EXPECT_THROW(file->setAttributes(IFileObject::kHidden), CFileNotFoundError);
    EXPECT_EQ(file->getAttributes(), 0);
}

TEST_F(ShellObjects, VirtualFoldersAreReadOnly) {
    const std::pair<P<IFileObject>, int> cases[] = {{make<CDesktopFileObject>(), CSIDL_DESKTOP},
                                                    {objectOf(getSpecialFolderURI(CSIDL_DRIVES)), CSIDL_DRIVES}};
    for (const auto& [folder, csidl] : cases) {
        EXPECT_EQ(textOf(folder->getURI()), textOf(getSpecialFolderURI(csidl)));
        EXPECT_TRUE(folder->isFolder() && folder->hasSubFolders() && folder->isFileSystemAncestor());
        EXPECT_FALSE(folder->getName()->isEmpty());
        EXPECT_EQ(folder->getSize(), -1);
        EXPECT_TRUE(getGlobalObject<IIconFactory>()->tryLoadIcon(folder->getIconURI(false).get(), 16, 16));
        // The message names the object in parentheses: the desktop by a plain word, the drives by
        // their URI. The lambda captures the structured binding under its own name with an
        // initializer.
        EXPECT_THAT(messageOf<CReadOnlyError>([&, &folder = folder] { folder->setAttributes(0); }),
                    testing::HasSubstr("(" + (csidl == CSIDL_DESKTOP ? "desktop" : textOf(folder->getURI())) + ")"));
        EXPECT_THROW(folder->setCreationTime(0), CReadOnlyError);
    }

    const ImportPatch<SHGetFileInfoW> failing([](auto...) { return 0; });
    EXPECT_EQ(messageOf<CError>([] { CDesktopFileObject(); }),
              "Error obtaining information about the shell's root item.");
}

TEST_F(ShellObjects, IconComesFromTheFirstSourceThatHasOne) {
    EXPECT_THAT(textOf(getShellIconURI(make<CURI>(L"file:///C:/").get(), false)), testing::StartsWith("winsysicon:"));

    std::vector<UINT> asked;
    std::size_t refusals = 0;
    // Refuses the first calls, as many as the counter says, and passes the others on. The current
    // call is already in the list when it is counted, so with one refusal the second call gets
    // through.
    const ImportPatch<SHGetFileInfoW> reluctant([&](LPCWSTR item, DWORD, SHFILEINFOW* info, UINT size, UINT flags) {
        asked.push_back(flags);
        return asked.size() <= refusals ? 0 : ImportPatch<SHGetFileInfoW>::real(item, 0, info, size, flags);
    });
    // Each round refuses one request more than the one before. After none or one the icon is an
    // index, after two a handle, and after three it has to come from a file.
    for (const char* scheme : {"winsysicon", "winsysicon", "winHandle", "iconfile"}) {
        asked.clear();
        const P<IURI> icon = getShellIconURI(scratch.uri().get(), true);
        ASSERT_TRUE(icon);
        EXPECT_EQ(utf8(icon->getScheme()), scheme);
        // Compares before it counts up, so this holds in the fourth round, where all three
        // requests were refused and logged.
        if (refusals++ == 3) {
            EXPECT_THAT(asked, ElementsAre(0xC02B, 0x400B, 0x812B));
        }
        EXPECT_TRUE(getGlobalObject<IIconFactory>()->tryLoadIcon(icon.get(), 16, 16)) << textOf(icon);
    }
}

TEST_F(ShellObjects, IconOfALongPathIsThatOfItsType) {
    const std::wstring deep = ScratchFolder::longFolderName();
    scratch.write(deep + L"a.txt", "");
    const auto iconOf = [&](const std::wstring& name) {
        return textOf(getShellIconURI(scratch.uri(name).get(), false));
    };
    EXPECT_THAT(iconOf(deep), testing::StartsWith("winsysicon:"));
    EXPECT_THAT(iconOf(deep + L"a.txt"), testing::StartsWith("winsysicon:"));
    // Were the long path simply given up, folder and file would share one icon.
    EXPECT_NE(iconOf(deep), iconOf(deep + L"a.txt"));
    // The icon of the type is no answer for a file that does not exist.
    EXPECT_THROW(iconOf(L"none"), CError);
}

/// A folder of some other part of the namespace, in the place of the desktop. It cannot be listed.
class ForeignFolder final : public IShellFolder, public IShellIcon {
public:
    // Each object that used the folder must have released it by now. A test therefore declares the
    // folder first, so that it is destroyed last.
    ~ForeignFolder() { EXPECT_EQ(m_references, 0u); }

    // Every interface other than IShellIcon is answered with the folder, without regard to whether
    // it is supported.
    HRESULT WINAPI QueryInterface(REFIID iid, void** object) override {
        *object = iid == IID_IShellIcon ? static_cast<void*>(static_cast<IShellIcon*>(this))
                                        : static_cast<IShellFolder*>(this);
        AddRef();
        return S_OK;
    }
    // Only counts. The object lives on the stack of a test, so reaching 0 must not delete it.
    ULONG WINAPI AddRef() override { return ++m_references; }
    ULONG WINAPI Release() override { return --m_references; }

    HRESULT WINAPI EnumObjects(HWND, SHCONTF, IEnumIDList** items) override {
        *items = nullptr;
        return listing;
    }
    // Keeps just those bits that the caller asked for and the test has set. Without a value the
    // call fails.
    HRESULT WINAPI GetAttributesOf(UINT, LPCITEMIDLIST*, SFGAOF* result) override {
        *result &= attributes.value_or(0);
        return attributes ? S_OK : E_FAIL;
    }
    // The caller frees the text, so it gets a copy made with the shell's allocator.
    HRESULT WINAPI GetDisplayNameOf(LPCITEMIDLIST, SHGDNF, STRRET* result) override {
        result->uType = STRRET_WSTR;
        return SHStrDupW(name, &result->pOleStr);
    }
    // The open icon has the number after the closed one. A number of 0 stands for an item without
    // an icon.
    HRESULT WINAPI GetIconOf(LPCITEMIDLIST, UINT flags, int* index) override {
        *index = flags == GIL_OPENICON ? icon + 1 : icon;
        return icon != 0 ? S_OK : S_FALSE;
    }

    HRESULT WINAPI ParseDisplayName(HWND, IBindCtx*, LPWSTR, ULONG*, LPITEMIDLIST*, ULONG*) override { return E_FAIL; }
    HRESULT WINAPI BindToObject(LPCITEMIDLIST, IBindCtx*, REFIID, void**) override { return E_FAIL; }
    HRESULT WINAPI BindToStorage(LPCITEMIDLIST, IBindCtx*, REFIID, void**) override { return E_FAIL; }
    HRESULT WINAPI CompareIDs(LPARAM, LPCITEMIDLIST, LPCITEMIDLIST) override { return E_FAIL; }
    HRESULT WINAPI CreateViewObject(HWND, REFIID, void**) override { return E_FAIL; }
    HRESULT WINAPI GetUIObjectOf(HWND, UINT, LPCITEMIDLIST*, REFIID, UINT*, void**) override { return E_FAIL; }
    HRESULT WINAPI SetNameOf(HWND, LPCITEMIDLIST, LPCWSTR, SHGDNF, LPITEMIDLIST*) override { return E_FAIL; }

    HRESULT listing = E_ACCESSDENIED;
    std::optional<SFGAOF> attributes = SFGAO_FOLDER;
    const wchar_t* name = LR"(C:\item)";
    int icon = 0;

private:
    ULONG m_references = 0;
    // Going through QueryInterface counts the reference, so the destructor notices a desktop
    // folder that is not released.
    const ImportPatch<SHGetDesktopFolder> m_asDesktop{
        [this](IShellFolder** desktop) { return QueryInterface(IID_IShellFolder, reinterpret_cast<void**>(desktop)); }};
    // With no answer from here, icons have to come from GetIconOf, and the type description stays
    // empty.
    const ImportPatch<SHGetFileInfoW> m_unknownToTheShell{[](auto...) { return 0; }};
};

// The list has a single item, so its parent is the desktop, which is the fake folder here.
P<IFileObject> foreignItem() {
    return objectOf(make<CURI>(L"shellid:/01"));
}

TEST(ForeignShellFolder, IsEmptyWhenItCannotBeListed) {
    ForeignFolder folder;
    // The folder itself reports the failure. The cursor below turns the same failure into an empty
    // listing.
    EXPECT_EQ(messageOf<CError>([] { CShellFolder(CItemIDList()).enumObjects(nullptr, SHCONTF_FOLDERS); }),
              "Error enumerating shell folder contents.");
    // With S_FALSE Windows gives no enumeration at all, as for a drive without a disk.
    for (const HRESULT result : {E_ACCESSDENIED, S_FALSE}) {
        folder.listing = result;
        EXPECT_THAT(list(P<IURI>(make<CURI>(L"shellid:/"))), testing::IsEmpty());
    }
}

TEST(ForeignShellFolder, DescribesItsItemsByTheirAttributes) {
    ForeignFolder folder;
    const struct {
        SFGAOF attributes;
        const char* uri;
        bool ancestor;
        int bits;
    } cases[] = {{SFGAO_FOLDER | SFGAO_FILESYSANCESTOR | SFGAO_READONLY, "shellid:/01/", true, IFileObject::kReadOnly},
                 {SFGAO_FOLDER | SFGAO_FILESYSANCESTOR | SFGAO_BROWSABLE, "shellid:/01", false, 0},
                 {SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_HIDDEN, "file:///C:/item/", false, IFileObject::kHidden}};
    // Only the first case counts as an ancestor and ends in a slash: the second is browsable as
    // well and is written like a file. The third belongs to the file system, so its URI comes from
    // the name C:\item.
    for (const auto& [attributes, uri, ancestor, bits] : cases) {
        SCOPED_TRACE(uri);
        folder.attributes = attributes;
        const P<IFileObject> item = foreignItem();
        EXPECT_EQ(textOf(item->getURI()), uri);
        EXPECT_EQ(item->isFileSystemAncestor(), ancestor);
        EXPECT_EQ(item->getAttributes(), bits);
        EXPECT_EQ(item->getTypeDescription(), L"");
    }
    // An optional without a value makes the request for attributes fail, and then no object can be
    // made.
    folder.attributes.reset();
    EXPECT_EQ(messageOf<CError>(foreignItem), "Error obtaining shell folder item information.");
}

TEST(ForeignShellFolder, IsAskedOnceForEachIconThatTheShellLacks) {
    ForeignFolder folder;
    EXPECT_FALSE(foreignItem()->getIconURI(false));

    const P<IFileObject> item = foreignItem();
    folder.icon = 10;
    EXPECT_EQ(textOf(item->getIconURI(false)), "winsysicon:10");
    // The closed icon was kept at the first question, so it stays 10. The open one has not been
    // asked for yet and is 20 + 1.
    folder.icon = 20;
    EXPECT_EQ(textOf(item->getIconURI(false)), "winsysicon:10");
    EXPECT_EQ(textOf(item->getIconURI(true)), "winsysicon:21");
}

TEST_F(ShellObjects, LeaveTheApartmentOfTheThreadAlone) {
    scratch.write(L"a", "");
    // A new thread starts without a COM apartment. The cursor is still alive when this is checked,
    // so it must not hold one either.
    std::thread([&] {
        const P<IFileObjectCursor> cursor = make<CShellFolderCursor>(scratch.uri().get());
        EXPECT_TRUE(cursor->next());
        EXPECT_TRUE(cursor->getIconURI(false));
        // Only a thread that is in no apartment gets this answer.
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        CoUninitialize();
    }).join();
}

} // namespace
} // namespace vimo::test
