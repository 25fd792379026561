/*
 * Fills a scratch folder with things that are hard to remove, and checks that all of it goes while
 * the folder behind the link keeps its file.
 */
#include "tests/support/ScratchFolder.h"

#include "core/win32/Windows.h"

#include <gtest/gtest.h>

namespace vimo::test {
namespace {

TEST(ScratchFolder, LeavesNothingBehindAndFollowsNoLink) {
    const ScratchFolder outside;
    outside.write(L"kept", "x");
    std::wstring path;
    {
        const ScratchFolder scratch(ScratchFolder::Current::Yes);
        path = scratch.path();
        scratch.write(L"read-only", "y");
        SetFileAttributesW(L"read-only", FILE_ATTRIBUTE_READONLY);
        // Both folders have the same parent, so an offset found in one path cuts the other:
        // "C:\t\s-0\" leaves "s-0\".
        scratch.createLink(L"link", L"../" + outside.path().substr(path.rfind(L'\\', path.size() - 2) + 1));
        EXPECT_EQ(scratch.read(L"link/kept"), "x");
        EXPECT_EQ(scratch.tree(), (ScratchFolder::Tree{{L"link/", ""}, {L"read-only", "y"}}));
        scratch.write(ScratchFolder::longFolderName() + L"file", "z");
    }
    EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(outside.read(L"kept"), "x");
}

} // namespace
} // namespace vimo::test
