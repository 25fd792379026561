#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    // The C runtime buffers a redirected stderr, which would lose the last words of a program that aborts.
    std::setvbuf(stderr, nullptr, _IONBF, 0);

    testing::InitGoogleMock(&argc, argv);
    const int result = RUN_ALL_TESTS();

    if (testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
        std::fputs("No test ran.\n", stderr);
        return EXIT_FAILURE;
    }
    return result;
}
