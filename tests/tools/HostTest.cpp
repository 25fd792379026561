#include "tests/support/MemoryStreams.h"
#include "tests/support/TestText.h"
#include "tools/host/CPlanarPicture.h"
#include "tools/host/CY4MReader.h"
#include "tools/host/Progress.h"

#include <gtest/gtest.h>

namespace tav2::test {
namespace {

using namespace std::chrono_literals;
using vimo::test::utf8;

TEST(HostProgress, ShowsTheShareDoneTheSpeedAndTheTimeLeft) {
    const struct {
        int done;
        int total;
        std::chrono::duration<double> elapsed;
        const char* shown;
    } cases[] = {
        {37, 300, 1.48s, "Encoding picture 37 of 300, 25.0 pictures/s, 0:00:11 left"},
        {300, 300, 12s, "Encoding picture 300 of 300, 25.0 pictures/s, 0:00:00 left"},
        {1, 90'001, 1s, "Encoding picture 1 of 90001, 1.0 pictures/s, 25:00:00 left"},
        {37, 0, 2s, "Encoding picture 37, 18.5 pictures/s"},
        {301, 300, 2s, "Encoding picture 301, 150.5 pictures/s"},
        {1, 300, 0s, "Encoding picture 1 of 300"},
    };
    for (const auto& [done, total, elapsed, shown] : cases)
        EXPECT_EQ(utf8(host::describeProgress(done, total, elapsed)), shown) << done << " of " << total;
}

/// A clip whose pictures have `samples` bytes each.
std::string y4m(std::string_view header, int pictures, int samples, std::string_view tail = {},
                std::string_view pictureLine = "FRAME\n") {
    std::string bytes(header);
    for (int number = 0; number < pictures; ++number)
        bytes += std::string(pictureLine) + std::string(samples, 'x');
    return bytes + std::string(tail);
}

TEST(HostY4MReader, CountsThePicturesByTheSizeOfTheFile) {
    const std::pair<std::string, int> cases[] = {
        {y4m("YUV4MPEG2 W4 H2\n", 5, 12), 5},
        {y4m("YUV4MPEG2 W4 H2 F25:1 XLONG_COMMENT\n", 0, 12), 0},
        {y4m("YUV4MPEG2 W4 H2\n", 3, 12, "FRAME\nxx"), 3}, // The cut-off picture is not counted.
        {y4m("YUV4MPEG2 W3 H3\n", 3, 9 + 2 * 4), 3},       // An odd size rounds the chroma planes up.
    };
    for (const auto& [bytes, count] : cases) {
        const auto reader = vimo::make<host::CY4MReader>(vimo::test::streamOf(bytes), "clip");
        EXPECT_EQ(reader->getPictureCount(), count) << bytes.substr(0, bytes.find('\n'));
    }
}

TEST(HostY4MReader, CountsPicturesWhoseLinesCarryParametersByThoseItHasRead) {
    const std::string_view withParameters = "FRAME Ip XYSCSS=420\n";
    const std::string header = "YUV4MPEG2 W4 H2\n";
    const struct {
        std::string bytes;
        int pictures;
        int countRightFrom;
    } cases[] = {
        {y4m(header, 40, 12, {}, withParameters), 40, 1},
        // The rest show what they are like from the second picture on.
        {y4m(y4m(header, 1, 12, {}, "FRAME Ip\n"), 599, 12), 600, 2},
        {y4m(y4m(header, 1, 12), 99, 12, {}, withParameters), 100, 2},
    };
    for (const auto& [bytes, pictures, countRightFrom] : cases) {
        const auto reader = vimo::make<host::CY4MReader>(vimo::test::streamOf(bytes), "clip");
        const auto picture = vimo::make<host::CPlanarPicture>(4, 2, common::PixelFormat::I420);
        int read = 0;
        while (reader->read(*picture)) {
            if (++read >= countRightFrom) {
                EXPECT_EQ(reader->getPictureCount(), pictures) << "at picture " << read;
            }
        }
        EXPECT_EQ(read, pictures);
    }
}

} // namespace
} // namespace tav2::test
