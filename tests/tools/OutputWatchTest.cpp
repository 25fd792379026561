#include "core/errors/Win32Errors.h"
#include "core/object/Cast.h"
#include "core/win32/Handles.h"
#include "strings/WideText.h"
#include "tav2_plugins/common/CTAVError.h"
#include "tests/support/ImportPatch.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestText.h"
#include "tools/host/CHost.h"
#include "tools/host/COutputWatch.h"
#include "tools/host/CPlanarPicture.h"
#include "tools/host/CPluginModule.h"

#include <gtest/gtest.h>

namespace tav2::test {
namespace {

using vimo::P;
using vimo::test::ImportPatch;
using vimo::test::messageOf;
using vimo::test::ScratchFolder;
using vimo::test::utf8;

constexpr common::VideoSettings kSettings = {.size = sizeof(common::VideoSettings),
                                             .width = 64,
                                             .height = 48,
                                             .bitRate = 2'000'000,
                                             .frameRateDenominator = 1,
                                             .frameRateNumerator = 25};

/// The plug-in, with a format for out.264 in a folder of its own, watched as the development host watches it.
class HostOutputWatch : public testing::Test {
protected:
    P<common::IVideoFormat> createFormat(const common::VideoSettings& settings = kSettings) const {
        const P<common::IFormat> format =
            plugin->createFormat(folder.uri(L"out.264").get(), common::FormatKind::Video, 0, &settings);
        return vimo::cast<common::IVideoFormat>(format);
    }

    vimo::win32::FileHandle hold(const wchar_t* name) const {
        return vimo::win32::FileHandle(CreateFileW(folder.path(name).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    }

    const ScratchFolder folder;
    const std::string output = utf8(vimo::fromWide(folder.path(L"out.264")));
    const host::CPluginModule module;
    const P<common::ITAVPlugin> plugin = module.createPlugin(vimo::make<host::CHost>(nullptr).get());
};

TEST_F(HostOutputWatch, NamesTheFileThatIsHeldAndLeavesBothAsTheyWere) {
    const std::string sharingViolation = utf8(vimo::win32::getWin32ErrorDescription(ERROR_SHARING_VIOLATION));
    const ScratchFolder::Tree before = {{L"out.264", "a stream"}, {L"out.264.metadata", "its records"}};
    for (const wchar_t* held : {L"out.264", L"out.264.metadata"}) {
        folder.write(before);
        {
            const vimo::win32::FileHandle lock = hold(held);
            const host::COutputWatch watch(folder.path(L"out.264"));
            const P<common::IVideoFormat> format = createFormat();
            EXPECT_EQ(messageOf<vimo::CError>([&] { watch.run([&] { format->open(); }); }),
                      "cannot write " + utf8(vimo::fromWide(folder.path(held))) + ": " + sharingViolation + " " +
                          output + " was left as it was.");
        }
        EXPECT_EQ(folder.tree(), before);
    }
}

TEST_F(HostOutputWatch, SaysThatNoOutputWasMade) {
    folder.write(L"out.264.metadata", "its records");
    const vimo::win32::FileHandle lock = hold(L"out.264.metadata");
    const host::COutputWatch watch(folder.path(L"out.264"));
    const P<common::IVideoFormat> format = createFormat();
    EXPECT_TRUE(messageOf<vimo::CError>([&] { watch.run([&] { format->open(); }); })
                    .ends_with(": " + utf8(vimo::win32::getWin32ErrorDescription(ERROR_SHARING_VIOLATION)) +
                               " No output was made."));
    EXPECT_FALSE(folder.exists(L"out.264"));
}

TEST_F(HostOutputWatch, SaysThatAFullDiskLeftAPartialOutput) {
    folder.write(L"out.264", "a stream");
    const host::COutputWatch watch(folder.path(L"out.264"));
    const P<common::IVideoFormat> format = createFormat();
    watch.run([&] { format->open(); });
    const auto picture =
        vimo::make<host::CPlanarPicture>(kSettings.width, kSettings.height, format->getPictureFormat());
    const ImportPatch<WriteFile> fullDisk(
        [](auto...) {
            SetLastError(ERROR_DISK_FULL);
            return FALSE;
        },
        module.getHandle());
    const std::string expected = "cannot write " + output + ": " +
                                 utf8(vimo::win32::getWin32ErrorDescription(ERROR_DISK_FULL)) +
                                 " A partial output was left in " + output + ".";
    EXPECT_EQ(messageOf<vimo::CError>([&] {
                  for (int count = 0; count < 100; ++count)
                      watch.run([&] { format->encodePicture(picture.get()); });
              }),
              expected);
    EXPECT_EQ(messageOf<vimo::CError>([&] { watch.run([&] { format->close(); }); }), expected);
}

TEST_F(HostOutputWatch, PassesTheErrorsOfThePluginAsTheyAre) {
    common::VideoSettings refused = kSettings;
    refused.width = 0;
    const host::COutputWatch watch(folder.path(L"out.264"));
    const P<common::IVideoFormat> format = createFormat(refused);
    EXPECT_TRUE(messageOf<common::CTAVError>([&] { watch.run([&] { format->open(); }); }).starts_with("CX264Format"));
}

} // namespace
} // namespace tav2::test
