#pragma once

// Readers run in a worker process, so that however one ends, a supervisor is left to say which input it was.

#include "tests/mutation/Readers.h"

namespace vimo::test {

/// The inputs of one reader with the numbers from `first` up to, but without, `end`.
struct Pass {
    const Reader& reader;
    std::uint32_t seed;
    std::uint32_t first;
    std::uint32_t end;
};

/// Runs the pass, going on behind a finding until there are too many. Prints each, and returns whether there was none.
bool supervise(const Pass& pass);

/// Whether a supervisor started this process.
bool isWorker();

/// Reads the inputs in this process, and throws at the first finding that leaves it alive.
void work(const Pass& pass);

} // namespace vimo::test
