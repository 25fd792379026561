#include "tests/mutation/Supervisor.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace vimo::test;

constexpr const char* kUsage = "Usage: mutate.exe COUNT SEED               COUNT inputs, shared among all readers\n"
                               "       mutate.exe COUNT SEED READER FIRST  one reader's, from the number FIRST on\n";

std::uint32_t toNumber(const char* text) {
    return static_cast<std::uint32_t>(std::stoul(text));
}

/// Empty if the arguments make no sense.
std::vector<Pass> plan(std::span<char*> arguments) {
    std::vector<Pass> passes;
    if (arguments.size() != 2 && arguments.size() != 4)
        return passes;

    const std::uint32_t count = toNumber(arguments[0]);
    const std::uint32_t seed = toNumber(arguments[1]);
    for (const Reader& reader : getReaders()) {
        const auto share = static_cast<std::uint32_t>((std::uint64_t{count} * reader.percent + 99) / 100);
        if (arguments.size() == 2 && share > 0)
            passes.push_back({reader, seed, 0, share});
        else if (arguments.size() == 4 && reader.name == arguments[2])
            passes.push_back({reader, seed, toNumber(arguments[3]), toNumber(arguments[3]) + count});
    }
    return passes;
}

} // namespace

int main(int argc, char** argv) try {
    const std::vector<Pass> passes = plan({argv + 1, argv + argc});
    if (passes.empty()) {
        std::fputs(kUsage, stderr);
        return EXIT_FAILURE;
    }
    if (isWorker()) {
        work(passes.front());
        return EXIT_SUCCESS;
    }
    return std::ranges::count_if(passes, supervise) == std::ssize(passes) ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& error) {
    std::printf("%s\n", error.what());
    return EXIT_FAILURE;
}
