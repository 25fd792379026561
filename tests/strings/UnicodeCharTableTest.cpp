#include "strings/UnicodeCharTable.h"

#include <gtest/gtest.h>

namespace vimo::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// As early as the singleton factory starts.
struct EarlyReader {
    int lower = UnicodeCharTable::toLower('A');
};
[[gnu::init_priority(200)]] const EarlyReader earlyReader;

TEST(UnicodeCharTable, IsReadyBeforeOtherStatics) {
    EXPECT_EQ(earlyReader.lower, 'a');
}

TEST(UnicodeCharTable, HoldsTheMappingsOfUnicode4) {
    const int cases[][3] = {
        {'A', 'a', 'A'},         {0xFF, 0xFF, 0x178},         {0x130, 0x69, 0x130},       {0x131, 0x131, 0x49},
        {0x1C5, 0x1C6, 0x1C4},   {0x345, 0x345, 0x399},       {0x3C2, 0x3C2, 0x3A3},      {0x1F88, 0x1F80, 0x1F88},
        {0x2126, 0x3C9, 0x2126}, {0x10400, 0x10428, 0x10400}, {0x1044F, 0x1044F, 0x10427}};
    for (const auto& [codePoint, lower, upper] : cases) {
        EXPECT_EQ(UnicodeCharTable::toLower(codePoint), lower) << codePoint;
        EXPECT_EQ(UnicodeCharTable::toUpper(codePoint), upper) << codePoint;
    }
    for (const int unmapped : {0x10A0, 0x1E9E, 0x2C00, 0x2FA1D, 0x2FA1E, 0x110000, -1})
        EXPECT_EQ(UnicodeCharTable::toLower(unmapped), unmapped);

    int lowerCount = 0, upperCount = 0;
    for (int codePoint = 0; codePoint <= 0x10FFFF; ++codePoint) {
        lowerCount += UnicodeCharTable::toLower(codePoint) != codePoint;
        upperCount += UnicodeCharTable::toUpper(codePoint) != codePoint;
    }
    EXPECT_EQ(lowerCount, 754);
    EXPECT_EQ(upperCount, 763);
}

TEST(UnicodeCharTable, DamagedDataLeavesItEmpty) {
    // One delta of -1, two of 5, and 509 zeros.
    const Bytes pool = {0x7F, 0xFF, 0xC1, 0x00, 0x05, 0x81, 0xBC, 0x00, 0x00};
    const Bytes index = {0xC1, 0x00};
    const std::pair<Bytes, Bytes> damaged[] = {
        {{0x00}, pool},                          // too few values
        {{0xC2, 0x00}, pool},                    // too long a run
        {{0xC1, 0x00, 0x00}, pool},              // input left over
        {{0xC1, 0x01}, pool},                    // no such block
        {{0x80}, pool},                          // a cut-off header
        {index, {pool.begin(), pool.end() - 1}}, // a cut-off value
    };
    for (const auto& [badIndex, badPool] : damaged) {
        UnicodeCharTable table;
        ASSERT_TRUE(table.load(514, index, index, pool, 1));
        EXPECT_EQ(table.getLower(512), 511);
        EXPECT_EQ(table.getUpper(513), 518);
        EXPECT_EQ(table.getUpper(514), 514);

        EXPECT_FALSE(table.load(514, index, badIndex, badPool, 1)) << testing::PrintToString(badIndex);
        EXPECT_EQ(table.getLimit(), 0);
        EXPECT_EQ(table.getLower(512), 512);
    }
}

} // namespace
} // namespace vimo::test
