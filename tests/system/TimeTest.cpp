#include "system/CMersenneTwisterRandomNumberGenerator.h"
#include "system/time/CFileTimes.h"
#include "system/time/CTimeManager.h"
#include "system/time/FileTime.h"
#include "system/time/TimeZoneRules.h"
#include "tests/support/FakeExports.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestText.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <limits>
#include <thread>

namespace vimo::test {
namespace {

using namespace win32;

constexpr std::int64_t kHour = 3'600'000'000;
constexpr std::int64_t kFileTimeOf1900 = 94'354'848'000'000'000;

constexpr std::int64_t at(int year, unsigned month, unsigned day, int hour = 0, int minute = 0) {
    namespace chrono = std::chrono;
    const auto days = chrono::sys_days(chrono::year(year) / month / day) - chrono::sys_days(chrono::year(1900) / 1 / 1);
    return (days.count() * std::int64_t{24} + hour) * kHour + minute * kMicrosPerMinute;
}

constexpr SYSTEMTIME sunday(WORD occurrence, WORD month, WORD hour) {
    return {0, month, 0, occurrence, hour, 0, 0, 0};
}

constexpr TIME_ZONE_INFORMATION kBerlin = {-60, {}, sunday(5, 10, 3), 0, {}, sunday(5, 3, 2), -60};
constexpr TIME_ZONE_INFORMATION kSydney = {-600, {}, sunday(1, 4, 3), 0, {}, sunday(1, 10, 2), -60};
constexpr TIME_ZONE_INFORMATION kDelhi = {-330, {}, {}, 0, {}, {}, -60};

TEST(FileTime, CountsFrom1900AndCutsTowardZero) {
    const auto micros = [](std::int64_t ticks) {
        return fileTimeToMicrosSince1900(std::bit_cast<FILETIME>(kFileTimeOf1900 + ticks));
    };
    EXPECT_THAT((std::array{micros(0), micros(9), micros(10), micros(-9), micros(-10)}),
                testing::ElementsAre(0, 0, 1, 0, -1));
    FILETIME time;
    microsSince1900ToFileTime(-2'500, &time);
    EXPECT_EQ(std::bit_cast<std::int64_t>(time), kFileTimeOf1900 - 25'000);
    EXPECT_EQ(fileTimeToMillisSince1900(time), -2);
}

TEST(TimeManager, BreaksDownAndComposesUTC) {
    const CTimeManager time;
    EXPECT_EQ(time.toUTCDateTime(1'500), (DateTimeRecord{1900, 1, 1, 0, 0, 0, 1, 500, 1}));
    EXPECT_EQ(time.toUTCDateTime(-1), (DateTimeRecord{1899, 12, 31, 23, 59, 59, 999, 999, 0}));
    EXPECT_EQ(time.toUTCDateTimeMillis(std::numeric_limits<std::int64_t>::max()), DateTimeRecord{});

    DateTimeRecord leapDay{2000, 2, 29, 12};
    EXPECT_EQ(time.fromUTCDateTime(leapDay), 3'160'814'400'000'000);
    EXPECT_EQ(leapDay.dayOfWeek, 2);
    EXPECT_EQ(time.fromUTCDateTimeMillis(leapDay), 3'160'814'400'000);
    DateTimeRecord impossible{2001, 13, 1};
    EXPECT_EQ(time.fromUTCDateTime(impossible), 0);
    EXPECT_EQ(time.utcToLocal(impossible), impossible);
}

TEST(TimeManager, ReadsTheClocks) {
    const ImportPatch<GetLocalTime> local([](SYSTEMTIME* now) { *now = {2021, 7, 5, 2, 0, 29, 59, 999}; });
    const ImportPatch<GetSystemTime> utc([](SYSTEMTIME* now) { *now = {2021, 7, 4, 1, 23, 30, 0, 1}; });
    const ITimeManager& time = *getGlobalObject<ITimeManager>();
    EXPECT_EQ(time.getLocalDateTime(), (DateTimeRecord{2021, 7, 2, 0, 29, 59, 0, 0, 5, 60}));
    EXPECT_EQ(time.getUTCDateTime(), (DateTimeRecord{2021, 7, 1, 23, 30, 0, 0, 0, 4, 0}));

    const auto now = [] {
        FILETIME now;
        GetSystemTimeAsFileTime(&now);
        return fileTimeToMillisSince1900(now);
    };
    const std::int64_t before = now();
    const std::int64_t read = time.getCurrentTimeMillis();
    EXPECT_TRUE(before <= read && read <= now());
}

/// Moves the machine to another zone. The parameter says whether Windows has its conversions.
struct TimeZone : testing::TestWithParam<bool> {
    template <auto Conversion>
    static BOOL WINAPI inZone(const TIME_ZONE_INFORMATION* given, const SYSTEMTIME* from, SYSTEMTIME* to) {
        return Conversion(given ? given : &zone, from, to);
    }

    static BOOL WINAPI getZoneOfYear(USHORT year, DYNAMIC_TIME_ZONE_INFORMATION*, TIME_ZONE_INFORMATION* result) {
        *result = kDelhi;
        return year == 1970;
    }

    static inline TIME_ZONE_INFORMATION zone;
    ImportPatch<GetTimeZoneInformation> current{[](TIME_ZONE_INFORMATION* result) -> DWORD {
        *result = zone;
        return TIME_ZONE_ID_STANDARD;
    }};
    FakeExports lookup{{
        {"SystemTimeToTzSpecificLocalTime", GetParam() ? &inZone<SystemTimeToTzSpecificLocalTime> : nullptr},
        {"TzSpecificLocalTimeToSystemTime", GetParam() ? &inZone<TzSpecificLocalTimeToSystemTime> : nullptr},
        {"GetTimeZoneInformationForYear", &getZoneOfYear},
    }};
    CTimeManager time;
};

TEST_P(TimeZone, ConvertsAroundTheTransitions) {
    const struct {
        const TIME_ZONE_INFORMATION& zone;
        std::int64_t utc;
        std::int64_t local;
    } cases[] = {
        {kBerlin, at(2021, 3, 28, 0, 59), at(2021, 3, 28, 1, 59)},
        {kBerlin, at(2021, 3, 28, 1), at(2021, 3, 28, 3)},
        {kBerlin, at(2021, 7, 1, 10) + 1'234, at(2021, 7, 1, 12) + 1'234},
        {kBerlin, at(2021, 10, 30, 23, 59), at(2021, 10, 31, 1, 59)},
        {kBerlin, at(2021, 10, 31, 2), at(2021, 10, 31, 3)},
        {kBerlin, at(2021, 12, 31, 22, 30), at(2021, 12, 31, 23, 30)},
        {kSydney, at(2021, 7, 1, 2), at(2021, 7, 1, 12)},
        {kSydney, at(2021, 10, 2, 16), at(2021, 10, 3, 3)},
        {kSydney, at(2021, 12, 31, 13, 30), at(2022, 1, 1, 0, 30)},
        {kDelhi, at(2021, 7, 1), at(2021, 7, 1, 5, 30)},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(&example - cases);
        zone = example.zone;
        EXPECT_EQ(time.utcToLocal(example.utc), example.local);
        EXPECT_EQ(time.localToUTC(example.local), example.utc);
    }
}

TEST_P(TimeZone, BreaksDownAndComposesLocalTime) {
    zone = kBerlin;
    const DateTimeRecord noon = time.toLocalDateTime(at(2021, 7, 1, 10) + 7'008);
    EXPECT_EQ(noon, (DateTimeRecord{2021, 7, 1, 12, 0, 0, 7, 8, 4, 120, kHour, 2 * kHour}));
    EXPECT_EQ(time.fromLocalDateTimeMillis(noon), at(2021, 7, 1, 10) / 1000 + 7);

    const DateTimeRecord past{1970, 1, 1};
    EXPECT_EQ(time.localToUTC(noon), GetParam() ? (DateTimeRecord{2021, 7, 1, 10, 0, 0, 0, 0, 4}) : noon);
    EXPECT_EQ(time.utcToLocal(noon).hour, GetParam() ? 14 : 12);
    EXPECT_EQ(time.utcToLocal(past).minute, GetParam() ? 30 : 0);
}

INSTANTIATE_TEST_SUITE_P(ByWindowsOrByRules, TimeZone, testing::Bool());

TEST(TimeZoneRules, ATransitionIsOneMillisecondLong) {
    EXPECT_EQ(compareWithTransitionRule({2021, 3, 0, 28, 1, 59, 59, 999}, kBerlin.DaylightDate), -1);
    EXPECT_EQ(compareWithTransitionRule({2021, 3, 0, 28, 2, 0, 0, 0}, kBerlin.DaylightDate), 0);
    EXPECT_EQ(compareWithTransitionRule({2021, 3, 0, 28, 2, 0, 0, 1}, kBerlin.DaylightDate), 1);
}

TEST(TimeManager, FormatsWhatWindowsCan) {
    const CTimeManager time;
    const std::int64_t moment = at(2021, 7, 23, 10, 45) + 37'000'000;
    const std::string date = utf8(time.formatDate(moment));
    const std::string timeOfDay = utf8(time.formatTime(moment));
    EXPECT_THAT(date, testing::HasSubstr("23"));
    EXPECT_THAT(timeOfDay, testing::AllOf(testing::HasSubstr("45"), testing::Not(testing::HasSubstr("37"))));
    EXPECT_EQ(utf8(time.formatDateTime(moment)), date + " " + timeOfDay);
    EXPECT_EQ(utf8(time.formatDateTime(at(1500, 1, 1))), "");

    const ImportPatch<GetTimeFormatW> noTime([](auto...) { return 0; });
    EXPECT_EQ(utf8(time.formatDateTime(moment)), date);
}

TEST(FileTimes, ShowTheirStampsAsUTCOrLocalTime) {
    const std::int64_t stamp = (at(2021, 7, 23, 10, 45) + 37'000'000) / 1000;
    const P<CDateTime> utc = vimo::CFileTimes(0, 0, stamp, true).getLastWriteTime();
    EXPECT_THAT((std::array{utc->getYear(), utc->getMonth(), utc->getDay(), utc->getHour(), utc->getMinute(),
                            utc->getSecond(), utc->getZone()}),
                testing::ElementsAre(2021, 7, 23, 10, 45, 37, 1440));

    const DateTimeRecord expected = getGlobalObject<ITimeManager>()->toLocalDateTimeMillis(stamp);
    const P<CDateTime> local = vimo::CFileTimes(stamp, 0, 0, false).getCreationTime();
    EXPECT_EQ(local->getHour(), expected.hour);
    EXPECT_EQ(local->getZone(), expected.zoneMinutes);
}

TEST(FileTimes, ComeFromTheFileOrAreZero) {
    const ScratchFolder folder;
    folder.write(L"file", "");
    const ImportPatch<GetFileTime> stamps([](HANDLE, FILETIME* creation, FILETIME* access, FILETIME* write) {
        microsSince1900ToFileTime(1'000, creation);
        microsSince1900ToFileTime(2'000, access);
        microsSince1900ToFileTime(3'000, write);
        return TRUE;
    });
    const auto read = [&](const wchar_t* name) {
        const win32::CFileTimes times(folder.uri(name).get());
        EXPECT_EQ(times.getLastAccessTime()->getZone(), CDateTime::kUTCZone);
        return std::array{times.getCreationTimeValue(), times.getLastAccessTimeValue(), times.getLastWriteTimeValue()};
    };
    EXPECT_THAT(read(L"file"), testing::ElementsAre(1, 2, 3));
    EXPECT_THAT(read(L"missing"), testing::ElementsAre(0, 0, 0));
}

TEST(RandomNumbers, StartFromTheTime) {
    const P<ITimeManager>& clock = getGlobalObject<ITimeManager>();
    const std::int64_t before = clock->getCurrentTimeMillis();
    const std::uint32_t first = CMersenneTwisterRandomNumberGenerator().next();
    std::vector<std::uint32_t> candidates;
    for (std::int64_t time = clock->getCurrentTimeMillis(); time >= before; --time)
        candidates.push_back(std::mt19937(static_cast<std::uint32_t>(time))());
    EXPECT_THAT(candidates, testing::Contains(first));
}

TEST(RandomNumbers, ThreadsShareTheOneReferenceSequence) {
    constexpr std::size_t kThreads = 4;
    constexpr std::size_t kDraws = 50'000;
    CMersenneTwisterRandomNumberGenerator& generator = *getGlobalObject<CMersenneTwisterRandomNumberGenerator>();
    const std::uint32_t laterSeed = generator.next();

    std::vector<std::uint32_t> alone(kThreads * kDraws);
    generator.seed(5489);
    std::generate(alone.begin(), alone.end(), [&] { return generator.next(); });
    EXPECT_EQ(alone[0], 3'499'211'612U);
    EXPECT_EQ(alone[9'999], 4'123'659'995U);

    std::vector<std::uint32_t> shared(alone.size());
    generator.seed(5489);
    {
        std::vector<std::jthread> threads;
        for (std::size_t index = 0; index < kThreads; ++index)
            threads.emplace_back(
                [&, index] { std::generate_n(&shared[index * kDraws], kDraws, [&] { return generator.next(); }); });
    }
    std::sort(alone.begin(), alone.end());
    std::sort(shared.begin(), shared.end());
    EXPECT_TRUE(shared == alone);
    generator.seed(laterSeed);
}

} // namespace
} // namespace vimo::test
