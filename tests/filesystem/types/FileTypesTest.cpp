/*
 * Checks the manager that finds file types by extension or file and lists them to a visitor. The
 * fixture registers three extensions and makes a new manager for each test, so no cache carries
 * over from one test to the next. The visitor collects the types and can stop the listing.
 * Pointers are compared where the same object must come back, texts where only the description
 * counts. Patched association calls supply fixed answers or hold threads together.
 */
#include "filesystem/icons/IIconFactory.h"
#include "filesystem/types/CFileTypesManager.h"
#include "tests/support/FakeExports.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/StartLine.h"
#include "tests/support/TestNames.h"

#include <gmock/gmock.h>
#include <shellapi.h>
#include <shlwapi.h>

#include <array>
#include <thread>

namespace vimo::test {
namespace {

using testing::ElementsAre;

// Handed to each enumeration and checked at each visit, so an argument lost on the way is noticed.
constexpr int kUserArg = 42;

/// Keeps what it is shown, and stops at the type with which it has `limit` of them.
class Visitor final : public CObject, public IFileTypeVisitor {
public:
    // Without a limit the visitor never stops the listing.
    explicit Visitor(std::size_t limit = SIZE_MAX) : m_limit(limit) {}

    bool visit(IFileType* type, int userArg) override {
        EXPECT_EQ(userArg, kUserArg);
        types.emplace_back(cast<IWin32FileType>(type));
        return types.size() < m_limit;
    }

    std::vector<P<IWin32FileType>> types;

private:
    const std::size_t m_limit;
};

// Calls .vimoa text and the other test extensions images. The failure for the rest leaves those
// types unspecified, by which the test tells its own types from those of the system.
HRESULT WINAPI classify(PCWSTR extension, PERCEIVED* type, PERCEIVEDFLAG*, PWSTR*) {
    const std::wstring_view name = extension;
    if (!name.starts_with(L".vimo"))
        return E_FAIL;
    *type = name == L".vimoa" ? PERCEIVED_TYPE_TEXT : PERCEIVED_TYPE_IMAGE;
    return S_OK;
}

class FileTypes : public ShellFixture {
protected:
    FileTypes() {
        for (const wchar_t* letter : {L"a", L"b", L"c"})
            associate(std::wstring(L".vimo") + letter, std::wstring(L"Type ") + letter, LR"(C:\windows\notepad.exe)");
    }

    const P<IFileTypesManager> manager = make<win32::CFileTypesManager>();
};

TEST_F(FileTypes, ListsTheExtensionsAndThenTheGroups) {
    // "$" sorts before ".", so the scan meets this key ahead of the extensions and must pass over
    // it rather than stop or list it.
    setRegistryText(HKEY_CLASSES_ROOT, L"$vimo", L"", L"sorts before the extensions");
    const FakeExports exports({{"AssocGetPerceivedType", &classify}});
    Visitor all;
    EXPECT_TRUE(manager->enumerateFileTypes(&all, kUserArg));

    std::vector<std::pair<std::string, Names>> ours;
    for (const auto& type : all.types) {
        const Names extensions = namesOf(type->getExtensions());
        EXPECT_THAT(extensions, testing::Each(testing::StartsWith(".")));
        EXPECT_EQ(type->getIconURI()->getScheme(), L"winsysicon");
        if (type->getPerceivedType() != PERCEIVED_TYPE_UNSPECIFIED)
            ours.emplace_back((type->isGroup() ? "group " : "") + textOf(type), extensions);
    }
    // The single types come first, in the order of their extensions. Two images share a group, and
    // a group with one member is listed too.
    const decltype(ours) expected = {{"Type a", {".vimoa"}},
                                     {"Type b", {".vimob"}},
                                     {"Type c", {".vimoc"}},
                                     {"group Image Files", {".vimob", ".vimoc"}},
                                     {"group Text Files", {".vimoa"}}};
    EXPECT_EQ(ours, expected);
    // The system has types of its own, and they must have been visited as well.
    EXPECT_GT(all.types.size(), ours.size());
}

TEST_F(FileTypes, KeepsOnlyAScanThatWasCompleted) {
    const FakeExports exports({{"AssocGetPerceivedType", nullptr}});
    Visitor stopped(1), complete, replayed, stoppedAgain(2);
    // The visitor refuses to go on at its first type, so this scan is incomplete and must not be
    // kept.
    EXPECT_FALSE(manager->enumerateFileTypes(&stopped, kUserArg));
    EXPECT_TRUE(manager->enumerateFileTypes(&complete, kUserArg));
    ASSERT_EQ(stopped.types.size(), 1u);
    // Different objects for the same first type show that the second call scanned afresh.
    EXPECT_NE(stopped.types[0], complete.types.at(0));

    // Now the kept scan is replayed with the same objects. A visitor can stop a replay too, and
    // without a visitor the call still succeeds.
    EXPECT_TRUE(manager->enumerateFileTypes(&replayed, kUserArg));
    EXPECT_EQ(replayed.types, complete.types);
    EXPECT_FALSE(manager->enumerateFileTypes(&stoppedAgain, kUserArg));
    EXPECT_EQ(stoppedAgain.types.size(), 2u);
    EXPECT_TRUE(manager->enumerateFileTypes(nullptr, kUserArg));
}

TEST_F(FileTypes, ReadsAnAssociation) {
    // The quotes belong to the path only, and the index follows after them. The space in the path
    // must come out as %20.
    setRegistryText(HKEY_CLASSES_ROOT, LR"(vimo.vimoa\DefaultIcon)", L"", LR"("C:\my icons\a.dll",-3)");
    const P<IFileType> type = manager->getFileType(L".vimoa");
    ASSERT_TRUE(type);
    EXPECT_EQ(textOf(type), "Type a");
    EXPECT_THAT(namesOf(type->getExtensions()), ElementsAre(".vimoa"));
    EXPECT_EQ(textOf(type->getIconURI()), "winresicon:/C:/my%20icons/a.dll,-3");
    EXPECT_EQ(textOf(type->getApplicationURI()), "file:///C:/windows/notepad.exe");
    EXPECT_FALSE(type->getApplicationName()->isEmpty());

    // Letter case does not matter, and the answer is the same object as before. The file asked for
    // next does not exist, since its name alone decides.
    EXPECT_EQ(manager->getFileType(L".VIMOA"), type);
    EXPECT_EQ(manager->getFileTypeOfFile(scratch.uri(L"x.VimoA").get()), type);
    EXPECT_FALSE(manager->getFileType(L".nosuchext"));
}

TEST_F(FileTypes, FindsAnIconWhereTheAssociationHasNone) {
    // The factory outlives this test, so it must get its image list from the real shell.
    getGlobalObject<IIconFactory>();
    // Only the name of the type is found, so icon and application have to do without the
    // association.
    const ImportPatch<AssocQueryStringW> onlyNames([](ASSOCF, ASSOCSTR what, LPCWSTR, LPCWSTR, LPWSTR text, DWORD*) {
        std::wcscpy(text, L"Name");
        return what == ASSOCSTR_FRIENDLYDOCNAME ? S_OK : E_FAIL;
    });
    const ImportPatch<SHGetFileInfoW> icons([](LPCWSTR name, DWORD, SHFILEINFOW* info, UINT, UINT) {
        // For .vimoa the shell gives an icon number, and its type name is used with it. A number
        // of 0 counts as no icon, so the others keep the associated name and get a standard icon.
        info->iIcon = std::wstring_view(name) == L"*.vimoa" ? 17 : 0;
        std::wcscpy(info->szTypeName, L"Shell name");
        return 1;
    });
    const std::pair<const wchar_t*, const char*> cases[] = {{L".vimoa", "Shell name winsysicon:17"},
                                                            {L".vimob", "Name winresicon:imageres.dll,-2"},
                                                            {L".EXE", "Name winresicon:imageres.dll,-15"}};
    for (const auto& [extension, expected] : cases) {
        const P<IFileType> type = manager->getFileType(extension);
        EXPECT_EQ(textOf(type) + " " + textOf(type->getIconURI()), expected);
        EXPECT_FALSE(type->getApplicationURI());
    }
}

TEST_F(FileTypes, GivesFoldersProgramsAndShortcutsTypesOfTheirOwn) {
    const auto typeOf = [&](const wchar_t* name) { return manager->getFileTypeOfFile(scratch.uri(name).get()); };
    // Each row holds a name, the same name in other letter case and another name. The first two
    // must share a type object, the third must not. The slash makes a folder of the last row, in
    // spite of its registered extension.
    const std::array<const wchar_t*, 3> cases[] = {
        {L"a.exe", L"A.EXE", L"b.exe"}, {L"a.lnk", L"A.LNK", L"b.lnk"}, {L"a.vimoa/", L"A.vimoa/", L"b.vimoa/"}};
    for (const auto& [name, sameName, otherName] : cases) {
        ASSERT_TRUE(typeOf(name));
        EXPECT_EQ(typeOf(name), typeOf(sameName));
        EXPECT_NE(typeOf(name), typeOf(otherName));
    }
    EXPECT_NE(textOf(typeOf(L"a.exe")), textOf(typeOf(L"a.vimoa/")));
    // A path of great length must not change the description. None of these files was written, so
    // the answers do not depend on their contents.
    EXPECT_EQ(textOf(typeOf((ScratchFolder::longFolderName() + L"a.exe").c_str())), textOf(typeOf(L"a.exe")));
}

TEST_F(FileTypes, GivesAllThreadsTheSameTypes) {
    constexpr int kThreads = 4;
    // Every thread has missed the cache before any has an answer.
    StartLine allAsking(kThreads);
    // Holds each thread at the question for the type's name until all four have come, so that they
    // really compete to store their answer.
    const ImportPatch<AssocQueryStringW> together([&](ASSOCF flags, ASSOCSTR what, auto... rest) {
        if (what == ASSOCSTR_FRIENDLYDOCNAME)
            allAsking.arriveAndWait();
        return ImportPatch<AssocQueryStringW>::real(flags, what, rest...);
    });
    P<IFileType> types[kThreads];
    Visitor visitors[kThreads];
    {
        // The threads are joined at the end of this block, before anything reads what they have
        // written.
        std::vector<std::jthread> threads;
        threads.reserve(kThreads);
        for (int i = 0; i < kThreads; ++i) {
            // The index is copied, because the loop changes it while the threads run. Each thread
            // writes to its own places in the arrays.
            threads.emplace_back([&, i] {
                types[i] = manager->getFileType(L".vimoa");
                manager->enumerateFileTypes(nullptr, kUserArg);
                manager->enumerateFileTypes(&visitors[i], kUserArg);
            });
        }
    }
    for (int i = 0; i < kThreads; ++i) {
        EXPECT_EQ(textOf(types[i]), "Type a");
        // All threads built an answer of their own, yet each must be handed the one that was kept.
        EXPECT_EQ(types[i], types[0]);
        EXPECT_EQ(visitors[i].types, visitors[0].types);
    }
}

} // namespace
} // namespace vimo::test
