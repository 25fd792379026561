#include "core/errors/URIErrors.h"
#include "core/win32/CFileReplacement.h"
#include "strings/WideText.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vimo::test {
namespace {

using namespace win32;
using Tree = ScratchFolder::Tree;

/// Replacements that were cut off after they wrote `bytes`, as by the end of their processes: nothing removes their
/// files. They are all made before any lets go of its file, so that none takes the others for stale.
std::vector<std::wstring> abandon(const std::wstring& target, int count, std::string_view bytes) {
    std::vector<CFileReplacement*> replacements;
    for (int i = 0; i < count; ++i) {
        // Never destroyed, on purpose.
        replacements.push_back(new CFileReplacement(target, true)); // NOLINT(cppcoreguidelines-owning-memory)
        replacements.back()->write(bytes);
    }
    std::vector<std::wstring> paths;
    for (CFileReplacement* replacement : replacements)
        paths.push_back(replacement->handOver());
    return paths;
}

std::wstring nameOf(const std::wstring& path) {
    return path.substr(path.rfind(L'\\') + 1);
}

TEST(FileReplacement, PutsTheNewFileInPlaceAndLeavesNothingBeside) {
    const ScratchFolder scratch;
    scratch.write(L"target", "old");
    for (const bool overwrite : {true, false}) {
        {
            CFileReplacement replacement(scratch.path(L"target"), overwrite);
            replacement.write("new");
            if (overwrite)
                replacement.commit();
            else
                EXPECT_THROW(replacement.commit(), CFileError);
        }
        EXPECT_EQ(scratch.tree(), (Tree{{L"target", "new"}}));
    }
}

TEST(FileReplacement, RefusesAReadOnlyTargetBeforeItWritesAnything) {
    const ScratchFolder scratch;
    scratch.write(L"target", "old");
    SetFileAttributesW(scratch.path(L"target").c_str(), FILE_ATTRIBUTE_READONLY);
    const Tree before = scratch.tree();
    EXPECT_EQ(messageOf<CFileError>([&] { CFileReplacement(scratch.path(L"target"), true); }),
              "The file '" + utf8(fromWide(scratch.path(L"target"))) + "' is read-only, and was left as it is.");

    // Nor does a target that became read-only while its successor was written lose the flag.
    SetFileAttributesW(scratch.path(L"target").c_str(), FILE_ATTRIBUTE_NORMAL);
    {
        CFileReplacement replacement(scratch.path(L"target"), true);
        replacement.write("new");
        SetFileAttributesW(scratch.path(L"target").c_str(), FILE_ATTRIBUTE_READONLY);
        EXPECT_THROW(replacement.commit(), CFileError);
    }
    EXPECT_EQ(scratch.tree(), before);
    EXPECT_TRUE(GetFileAttributesW(scratch.path(L"target").c_str()) & FILE_ATTRIBUTE_READONLY);
}

TEST(FileReplacement, RemovesTheStaleFilesOfItsTargetThatNobodyHolds) {
    const ScratchFolder scratch;
    scratch.write({{L"target", "old"}, {L"other", "other"}});
    const std::wstring target = scratch.path(L"target");
    const std::vector<std::wstring> stale = abandon(target, 100, std::string(1000, 'x'));
    // Names that look alike but are no replacement's of this target: a user's, and one of another target.
    scratch.write({{L"target.new", "user"}, {L"~0000000A-0000000B.tmp", "user"}, {L"~00000001.tmp", "user"}});
    const std::wstring others = nameOf(abandon(scratch.path(L"other"), 1, "other's").front());
    // A stale file that another writer holds is left alone.
    const std::wstring held = stale.back();
    ASSERT_EQ(scratch.tree().size(), 106U);
    {
        const FileHandle holder(CreateFileW(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(holder);
        CFileReplacement replacement(target, true);
        replacement.write("new");
        replacement.commit();
    }
    EXPECT_EQ(scratch.tree(), (Tree{{L"target", "new"},
                                    {L"other", "other"},
                                    {L"target.new", "user"},
                                    {L"~0000000A-0000000B.tmp", "user"},
                                    {L"~00000001.tmp", "user"},
                                    {others, "other's"},
                                    {nameOf(held), std::string(1000, 'x')}}));
}

TEST(FileReplacement, NeverRemovesWhatALinkOfAStaleFilesNameLeadsTo) {
    const ScratchFolder scratch;
    scratch.write({{L"target", "old"}, {L"outside/precious", "precious"}});
    // The name is that of a cut-off replacement of the target, which anyone who can write the folder can compute.
    const std::wstring name = nameOf(abandon(scratch.path(L"target"), 1, "").front());
    ASSERT_TRUE(DeleteFileW(scratch.path(name).c_str()));
    scratch.createLink(name, L"outside/precious", ScratchFolder::LinkTo::File);
    {
        CFileReplacement replacement(scratch.path(L"target"), true);
        replacement.write("new");
        replacement.commit();
    }
    EXPECT_EQ(scratch.tree(L"outside"), (Tree{{L"precious", "precious"}}));
    EXPECT_EQ(scratch.read(L"target"), "new");
}

TEST(FileReplacement, NamesItsFilesAfterTheTargetWhateverItsCase) {
    const ScratchFolder scratch;
    const std::wstring name = nameOf(abandon(scratch.path(L"Target.json"), 1, "").front());
    EXPECT_TRUE(CFileReplacement::isOwnName(name, L"TARGET.JSON"));
    EXPECT_FALSE(CFileReplacement::isOwnName(name, L"Target.jso"));
    EXPECT_FALSE(CFileReplacement::isOwnName(name.substr(0, name.size() - 1), L"Target.json"));
}

} // namespace
} // namespace vimo::test
