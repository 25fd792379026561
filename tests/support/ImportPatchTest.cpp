/*
 * Swaps Windows and C functions in import tables for lambdas and checks what calls through those
 * tables then reach. Small helpers make the calls, so that each test reads the table afresh inside
 * a patch's scope and again after it. The tests go from a plain swap, through an address kept
 * beyond its patch, to patches that come and go while three threads call, and end with the two
 * refusals.
 */
#include "tests/support/ImportPatch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <thread>
#include <vector>

namespace vimo::test {
namespace {

// Without noipa the compiler could merge this into a test and reuse an import address read before
// the patch began or ended.
[[gnu::noipa]] int scale(int value, int numerator, int denominator) {
    return MulDiv(value, numerator, denominator);
}

/// Where the import table points now.
[[gnu::noipa]] decltype(&MulDiv) importedMulDiv() {
    return &MulDiv;
}

// In libstdc++ operator new calls malloc from its own DLL, so this sees a patch of that module's
// table. The nothrow form turns the failure into null, and deleting null does nothing.
[[gnu::noipa]] bool canAllocate() {
    void* block = ::operator new(1, std::nothrow);
    ::operator delete(block);
    return block != nullptr;
}

TEST(ImportPatch, ReplacesAFunctionForItsScope) {
    {
        const int offset = 100;
        ImportPatch<MulDiv> patch([&](auto... args) { return ImportPatch<MulDiv>::real(args...) + offset; });
        // 6 * 4 / 3 is 8, and the replacement adds 100 to what the real function returns.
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
    // Checked after the scope, because a failure message would itself need memory while malloc is
    // replaced.
    EXPECT_FALSE(allocated);
    EXPECT_TRUE(canAllocate());
}

TEST(ImportPatch, ACallOnItsWayWhenThePatchEndsReachesTheRealFunction) {
    decltype(&MulDiv) early = nullptr;
    {
        const ImportPatch<MulDiv> patch([](auto...) { return -1; });
        early = importedMulDiv();
        EXPECT_EQ(early(6, 4, 3), -1);
    }
    EXPECT_EQ(early(6, 4, 3), 8);
}

TEST(ImportPatch, BeginsAndEndsWhileOtherThreadsCallTheFunction) {
    constexpr int kRounds = 300;
    std::atomic<bool> stop = false;
    std::atomic<int> replaced = 0;
    std::atomic<int> wrong = 0;
    // Each round's replacement holds a token; it expires when the replacement is destroyed.
    std::vector<std::weak_ptr<int>> alive(kRounds);
    {
        std::vector<std::jthread> callers;
        for (int i = 0; i < 3; ++i) {
            callers.emplace_back([&] {
                while (!stop) {
                    // Read the entry, then call a little later, as code that keeps the address does.
                    const auto function = importedMulDiv();
                    Sleep(0);
                    const int result = function(6, 4, 3);
                    // 8 comes from the real function and 108 from a replacement; a caller may get
                    // either, but nothing else.
                    wrong += result != 8 && result != 108;
                }
            });
        }
        for (int round = 0; round < kRounds; ++round) {
            auto token = std::make_shared<int>();
            alive[round] = token;
            // The token is moved in, since a copy left in this scope would outlive the patch and
            // keep alive[round] from expiring.
            const ImportPatch<MulDiv> patch([&, round, token = std::move(token)](auto... args) {
                ++replaced;
                Sleep(0); // The patch may end meanwhile; the replacement must outlive this call.
                wrong += alive[round].expired();
                return ImportPatch<MulDiv>::real(args...) + 100;
            });
            // Each patch ends while the callers pass through it.
            for (const int before = replaced; replaced == before;)
                Sleep(0);
        }
        // Must come before the block ends: the jthread destructors join, and the callers loop
        // until they see it.
        stop = true;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GE(replaced, kRounds);
}

TEST(ImportPatch, RefusesWhatItCannotReplace) {
    const auto zero = [](auto...) { return 0; };
    EXPECT_THROW(ImportPatch<Beep>{zero}, std::runtime_error);

    ImportPatch<MulDiv> first(zero);
    EXPECT_THROW(ImportPatch<MulDiv>{zero}, std::logic_error);
}

} // namespace
} // namespace vimo::test
