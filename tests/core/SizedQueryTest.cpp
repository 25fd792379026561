#include "core/win32/SizedQuery.h"

#include <gtest/gtest.h>

namespace vimo::win32 {
namespace {

TEST(SizedQuery, AsksAgainUntilAGrowingAnswerFits) {
    int calls = 0;
    const auto text = queryText([&](wchar_t* data, DWORD capacity) {
        const DWORD length = ++calls == 1 ? 1000 : 2000;
        if (length >= capacity)
            return length + 1;
        std::fill_n(data, length, L'x');
        return length;
    });
    EXPECT_EQ(text, std::wstring(2000, L'x'));
    EXPECT_EQ(queryText([](wchar_t*, DWORD) { return 0; }), L"");
}

TEST(SizedQuery, FailsWithTheErrorEvenIfThatAsksForMoreForEver) {
    for (const DWORD error : {ERROR_ACCESS_DENIED, ERROR_MORE_DATA}) {
        const auto text = queryText([&](wchar_t*, DWORD) {
            SetLastError(error);
            return 0;
        });
        EXPECT_EQ(GetLastError(), error);
        EXPECT_FALSE(text);
    }
}

} // namespace
} // namespace vimo::win32
