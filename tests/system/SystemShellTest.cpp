#include "core/object/Cast.h"
#include "core/win32/NativePath.h"
#include "data/uri/CURI.h"
#include "data/uri/IPathes.h"
#include "filesystem/disk/DiskItems.h"
#include "filesystem/shell/CShellFolder.h"
#include "filesystem/shell/ShellURIs.h"
#include "system/IWin32System.h"
#include "tests/support/FakeExports.h"
#include "tests/support/ShellFixture.h"

#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>

namespace vimo::test {
namespace {

using namespace win32;

std::string folderOf(int csidl) {
    wchar_t path[MAX_PATH] = {};
    EXPECT_EQ(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path), S_OK) << csidl;
    return textOf(getURIFromNativePath(String::copyOf(path) + L"\\"));
}

/// The text of a list, which it frees.
std::string consume(LPITEMIDLIST list) {
    return list ? textOf(itemIDListToShellURI(CItemIDList(list, false), false)) : "(null)";
}

P<CItemIDList> listOf(const wchar_t* uri) {
    return shellURIToItemIDList(make<CURI>(uri).get());
}

class SystemShell : public ShellFixture {
protected:
    const P<IWin32System> system = cast<IWin32System>(getGlobalObject<ISystem>());
};

TEST_F(SystemShell, FindsTheFolderOfEachKind) {
    const std::pair<int, int> kindsAndFolders[] = {
        {0, CSIDL_PERSONAL},         {1, CSIDL_MYMUSIC}, {2, CSIDL_MYVIDEO},      {3, CSIDL_MYPICTURES},
        {4, CSIDL_PERSONAL},         {5, CSIDL_STARTUP}, {6, CSIDL_COMMON_MUSIC}, {7, CSIDL_COMMON_PICTURES},
        {8, CSIDL_COMMON_DOCUMENTS}, {9, CSIDL_PROFILE}, {99, CSIDL_PERSONAL},    {-1, CSIDL_PERSONAL}};
    for (const auto& [number, csidl] : kindsAndFolders) {
        SCOPED_TRACE(number);
        const auto kind = static_cast<SFolderKind>(number);
        SHGetFolderPathW(nullptr, csidl | CSIDL_FLAG_CREATE, nullptr, 0, std::wstring(MAX_PATH, 0).data());
        EXPECT_EQ(textOf(system->getFolderByKind(kind)), folderOf(csidl));
        const P<IURI> shell = system->getShellFolderByKind(kind);
        EXPECT_EQ(shell->getScheme(), kind == SFolderKind::CommonDocuments ? L"file" : L"shellid");
        EXPECT_EQ(textOf(toFileURI(shell.get())), folderOf(csidl));
    }
    for (const auto& [kind, csidl] :
         {std::pair{SFolderKind::Network, CSIDL_NETWORK}, {SFolderKind::Computer, CSIDL_DRIVES}}) {
        EXPECT_EQ(textOf(system->getFolderByKind(kind)), textOf(getSpecialFolderURI(csidl)));
        EXPECT_EQ(textOf(system->getShellFolderByKind(kind)), textOf(getSpecialFolderURI(CSIDL_PERSONAL)));
    }
    EXPECT_EQ(textOf(system->getLocalAppDataFolder()), folderOf(CSIDL_LOCAL_APPDATA));
    EXPECT_EQ(textOf(system->getDesktopFolder()), folderOf(CSIDL_DESKTOPDIRECTORY));
}

TEST_F(SystemShell, FallsBackOnTheDocumentsTheRegistryAndTheFirstFixedDrive) {
    int knownFolder = CSIDL_PERSONAL;
    const ImportPatch<SHGetSpecialFolderLocation> forgetful([&](HWND owner, int csidl, LPITEMIDLIST* list) {
        return csidl == knownFolder ? ImportPatch<SHGetSpecialFolderLocation>::real(owner, csidl, list) : E_FAIL;
    });
    EXPECT_EQ(textOf(system->getFolderByKind(SFolderKind::Music)), folderOf(CSIDL_PERSONAL));
    EXPECT_EQ(textOf(system->getShellFolderByKind(SFolderKind::Music)), textOf(getSpecialFolderURI(CSIDL_PERSONAL)));
    knownFolder = -1;
    EXPECT_FALSE(system->getShellFolderByKind(SFolderKind::Music));

    const std::wstring key = LR"(Software\vimo-shell-folders)";
    const ImportPatch<RegOpenKeyExW> redirected([&](HKEY base, std::wstring_view name, auto... rest) {
        EXPECT_EQ(name, LR"(Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders)");
        return ImportPatch<RegOpenKeyExW>::real(base, key.c_str(), rest...);
    });
    const auto folders = [&] {
        return textOf(system->getLocalAppDataFolder()) + " " + textOf(system->getDesktopFolder()) + " " +
               textOf(system->getFolderByKind(SFolderKind::Music));
    };
    EXPECT_EQ(folders(), "(null) (null) (null)");
    {
        const ImportPatch<GetVersionExW> beforeNT([](OSVERSIONINFOW* version) {
            version->dwPlatformId = VER_PLATFORM_WIN32_WINDOWS;
            return TRUE;
        });
        const ImportPatch<GetLogicalDrives> letters([] { return 0b110101; });
        const ImportPatch<GetDriveTypeA> types([](LPCSTR root) { return *root == 'C' ? DRIVE_CDROM : DRIVE_FIXED; });
        EXPECT_EQ(folders(), "file:///E:/ (null) file:///E:/");
    }

    setRegistryText(HKEY_CURRENT_USER, key, L"AppData", LR"(C:\roaming)");
    setRegistryText(HKEY_CURRENT_USER, key, L"Desktop", L"");
    setRegistryText(HKEY_CURRENT_USER, key, L"Personal", LR"(C:\mine\)");
    EXPECT_EQ(folders(), "file:///C:/roaming/ (null) file:///C:/mine/");
    setRegistryText(HKEY_CURRENT_USER, key, L"Local AppData", LR"(C:\local)");
    setRegistryText(HKEY_CURRENT_USER, key, L"Desktop", LR"(C:\desk)");
    EXPECT_EQ(folders(), "file:///C:/local/ file:///C:/desk/ file:///C:/mine/");
}

BOOL WINAPI getEmptyPath(LPCITEMIDLIST, PWSTR path, DWORD, GPFIDL_FLAGS) {
    *path = L'\0';
    return TRUE;
}

TEST_F(SystemShell, TakesAFolderWithAnEmptyPathForMissing) {
    const FakeExports exports({{"SHGetPathFromIDListEx", &getEmptyPath}});
    EXPECT_EQ(textOf(system->getSpecialFolder(CSIDL_PERSONAL)), "(null)");
    EXPECT_TRUE(system->getPathFromItemIDList(getSpecialFolderItemIDList(CSIDL_PERSONAL)->get(), false)->isNull());
}

TEST_F(SystemShell, GivesTheCurrentFolderWithOneSeparator) {
    const ScratchFolder current(ScratchFolder::Current::Yes);
    EXPECT_EQ(textOf(system->getCurrentDirectory()), textOf(current.uri()));
    SetCurrentDirectoryW(LR"(C:\)");
    EXPECT_EQ(textOf(system->getCurrentDirectory()), "file:///C:/");

    const ImportPatch<GetCurrentDirectoryW> failing([](DWORD, LPWSTR) {
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
    });
    EXPECT_THROW(system->getCurrentDirectory(), CError);
}

TEST_F(SystemShell, OpensFilesByPathAndOtherURIsByText) {
    std::vector<std::wstring> calls;
    const ImportPatch<ShellExecuteW> shell([&](HWND, const std::wstring& verb, LPCWSTR file, auto...) {
        calls.push_back(verb + L' ' + file);
        return nullptr;
    });
    system->openWithShell(make<CURI>(L"file:///C:/a%20b.txt").get());
    system->openWithShell(make<CURI>(L"http://host/a%20b").get());
    EXPECT_EQ(calls, (std::vector<std::wstring>{LR"(open C:\a b.txt)", L"open http://host/a%20b"}));

    // The shell takes no long path, but the short one of the same file.
    const std::wstring deep = ScratchFolder::longFolderName() + L"a b.txt";
    scratch.write(deep, "");
    system->openWithShell(scratch.uri(deep).get());
    ASSERT_EQ(calls.size(), 3u);
    const std::wstring file = calls.back().substr(std::wcslen(L"open "));
    EXPECT_TRUE(file.size() < MAX_PATH && !file.starts_with(kLongPathPrefix)) << utf8(fromWide(file));
    EXPECT_TRUE(isSameItem(file, scratch.path(deep))) << utf8(fromWide(file));
}

TEST_F(SystemShell, FindsTheProgramOfAFile) {
    associate(L".vimoopen", L"Document", LR"(C:\windows\notepad.exe)");
    // Wine does not take the extension from a path.
    const ImportPatch<AssocQueryStringW> byExtension([](ASSOCF flags, ASSOCSTR what, LPCWSTR path, auto... rest) {
        return ImportPatch<AssocQueryStringW>::real(flags, what, PathFindExtensionW(path), rest...);
    });
    EXPECT_EQ(textOf(system->getAssociatedExecutable(scratch.uri(L"a.vimoopen").get())),
              "file:///C:/windows/notepad.exe");
    EXPECT_FALSE(system->getAssociatedExecutable(scratch.uri(L"a.nosuchext").get()));
}

TEST_F(SystemShell, DoesNotCutThePathOfAProgram) {
    const std::wstring program = LR"(C:\)" + std::wstring(2000, L'p');
    const ImportPatch<AssocQueryStringW> longAnswer([&](ASSOCF, ASSOCSTR, LPCWSTR, LPCWSTR, LPWSTR text, DWORD* size) {
        const DWORD capacity = std::exchange(*size, static_cast<DWORD>(program.size() + 1));
        return capacity >= *size && std::wcscpy(text, program.c_str()) ? S_OK : E_POINTER;
    });
    EXPECT_EQ(textOf(system->getAssociatedExecutable(scratch.uri(L"a.txt").get())),
              "file:///C:/" + std::string(2000, 'p'));
}

TEST_F(SystemShell, CopiesAndSplitsLists) {
    const ITEMIDLIST desktop{};
    const P<CItemIDList> one = listOf(L"shellid:/01");
    const P<CItemIDList> three = listOf(L"shellid:/01/0202/03");
    const struct {
        LPCITEMIDLIST list;
        const char* copyParentAndLast;
    } cases[] = {{three->get(), "shellid:/01/0202/03 shellid:/01/0202 shellid:/03"},
                 {one->get(), "shellid:/01 shellid:/ shellid:/01"},
                 {&desktop, "shellid:/ shellid:/ shellid:/"},
                 {nullptr, "(null) (null) (null)"}};
    for (const auto& [list, expected] : cases) {
        LPITEMIDLIST last = nullptr;
        const std::string parent = consume(system->splitItemIDList(list, &last));
        EXPECT_EQ(consume(system->copyItemIDList(list)) + " " + parent + " " + consume(last), expected);
        EXPECT_EQ(consume(system->splitItemIDList(list, nullptr)), parent);
    }

    void* const memory = system->allocateShellMemory(100);
    EXPECT_TRUE(memory);
    EXPECT_EQ(system->freeShellMemory(memory), S_OK);
    const ImportPatch<SHGetMalloc> noAllocator([](IMalloc**) { return E_UNEXPECTED; });
    EXPECT_FALSE(system->allocateShellMemory(100));
    EXPECT_EQ(system->freeShellMemory(nullptr), E_UNEXPECTED);
}

TEST_F(SystemShell, BindsTheFolderOfAnItem) {
    scratch.write(L"a.txt", "");
    const P<CItemIDList> file = pathToItemIDList(pathOf(L"a.txt"));
    LPITEMIDLIST child = nullptr;
    const TComPtr<IPersistFolder2> folder(
        static_cast<IPersistFolder2*>(system->getParentFolder(file->get(), IID_IPersistFolder2, &child)));
    ASSERT_TRUE(folder);
    const CItemIDList ownedChild(child, false);
    TaskMemory<ITEMIDLIST> parent;
    ASSERT_EQ(folder->GetCurFolder(parent.put()), S_OK);
    EXPECT_EQ(system->getPathFromItemIDList(parent.get(), false), pathOf());
    EXPECT_TRUE(ILIsEqual(child, ILFindLastID(file->get())));

    EXPECT_FALSE(system->getParentFolder(file->get(), IID_IMalloc, &child));
    EXPECT_FALSE(child);
    EXPECT_TRUE(TComPtr<IShellFolder>(system->getDesktopShellFolder()));
    EXPECT_FALSE(system->getURIFromItemIDList(getSpecialFolderItemIDList(CSIDL_DRIVES)->get(), true));
}

TEST_F(SystemShell, BindsAnItemAndWhatItsFolderOffersForIt) {
    scratch.write(L"a.txt", "");
    const P<CItemIDList> folder = pathToItemIDList(pathOf());
    const P<CItemIDList> file = pathToItemIDList(pathOf(L"a.txt"));
    const ITEMIDLIST desktop{};

    const TComPtr<IPersistFolder2> bound(
        static_cast<IPersistFolder2*>(system->bindToObject(folder->get(), IID_IPersistFolder2)));
    ASSERT_TRUE(bound);
    TaskMemory<ITEMIDLIST> boundList;
    ASSERT_EQ(bound->GetCurFolder(boundList.put()), S_OK);
    EXPECT_TRUE(ILIsEqual(boundList.get(), folder->get()));
    EXPECT_TRUE(TComPtr<IShellFolder>(static_cast<IShellFolder*>(system->bindToObject(&desktop, IID_IShellFolder))));
    EXPECT_FALSE(system->bindToObject(file->get(), IID_IShellFolder));

    EXPECT_TRUE(
        TComPtr<IDataObject>(static_cast<IDataObject*>(system->getUIObjectOf(file->get(), IID_IDataObject, nullptr))));
    EXPECT_FALSE(system->getUIObjectOf(file->get(), IID_IMalloc, nullptr));
}

TEST_F(SystemShell, ResolvesShortcuts) {
    scratch.write(L"a.txt", "");
    const P<CItemIDList> file = pathToItemIDList(pathOf(L"a.txt"));
    TComPtr<IShellLinkW> link;
    TComPtr<IPersistFile> linkFile;
    ASSERT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.putVoid()), S_OK);
    ASSERT_EQ(link->SetIDList(file->get()), S_OK);
    ASSERT_EQ(link->QueryInterface(IID_IPersistFile, linkFile.putVoid()), S_OK);
    ASSERT_EQ(linkFile->Save(scratch.path(L"b.lnk").c_str(), TRUE), S_OK);

    const P<CItemIDList> shortcut = pathToItemIDList(pathOf(L"b.lnk"));
    EXPECT_EQ(textOf(system->getURIFromItemIDList(shortcut->get(), true)), textOf(scratch.uri(L"a.txt")));
    EXPECT_EQ(textOf(system->getURIFromItemIDList(shortcut->get(), false)), textOf(scratch.uri(L"b.lnk")));
    EXPECT_EQ(system->getPathFromItemIDList(file->get(), true), pathOf(L"a.txt"));

    EXPECT_EQ(consume(system->resolveLinkItemIDList(file->get(), false)), "(null)");
    EXPECT_EQ(consume(system->resolveLinkItemIDList(file->get(), true)), textOf(itemIDListToShellURI(*file, false)));
}

TEST_F(SystemShell, KnowsTheRecycleBinByItsClass) {
    EXPECT_FALSE(system->isRecycleBin(scratch.uri().get()));

    // No folder on a disk is the recycle bin under Wine.
    const ImportPatch<SHGetDataFromIDListW> bin([](IShellFolder*, LPCITEMIDLIST, int format, void* data, int) {
        static_cast<SHDESCRIPTIONID*>(data)->clsid = CLSID_RecycleBin;
        return format == SHGDFIL_DESCRIPTIONID ? S_OK : E_FAIL;
    });
    EXPECT_TRUE(system->isRecycleBin(scratch.uri().get()));
    EXPECT_FALSE(system->isRecycleBin(scratch.uri(L"none/").get()));
}

} // namespace
} // namespace vimo::test
