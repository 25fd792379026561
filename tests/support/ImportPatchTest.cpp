#include "tests/support/ImportPatch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace vimo::test {
namespace {

[[gnu::noipa]] int scale(int value, int numerator, int denominator) {
    return MulDiv(value, numerator, denominator);
}

[[gnu::noipa]] bool canAllocate() {
    void* block = ::operator new(1, std::nothrow);
    ::operator delete(block);
    return block != nullptr;
}

TEST(ImportPatch, ReplacesAFunctionForItsScope) {
    {
        const int offset = 100;
        ImportPatch<MulDiv> patch([&](auto... args) { return ImportPatch<MulDiv>::real(args...) + offset; });
        EXPECT_EQ(scale(6, 4, 3), 108);
    }
    EXPECT_EQ(scale(6, 4, 3), 8);
}

TEST(ImportPatch, ReplacesACFunctionInAnotherModule) {
    bool allocated = true;
    {
        ImportPatch<malloc> patch([](size_t) { return nullptr; }, GetModuleHandleW(L"libstdc++-6.dll"));
        allocated = canAllocate();
    }
    EXPECT_FALSE(allocated);
    EXPECT_TRUE(canAllocate());
}

TEST(ImportPatch, RefusesWhatItCannotReplace) {
    const auto zero = [](auto...) { return 0; };
    EXPECT_THROW(ImportPatch<Beep>{zero}, std::runtime_error);

    ImportPatch<MulDiv> first(zero);
    EXPECT_THROW(ImportPatch<MulDiv>{zero}, std::logic_error);
}

} // namespace
} // namespace vimo::test
