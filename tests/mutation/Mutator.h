#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vimo::test {

/// What the inputs of one reader are made from.
struct Corpus {
    /// Sound inputs.
    std::span<const std::string_view> samples;

    /// Pieces that mean something to the reader. Without any, the samples are records whose fields must stay in place.
    std::span<const std::string_view> tokens;
};

/// A sample with a few random changes. The same arguments give the same bytes, on either target.
std::string mutate(const Corpus& corpus, std::uint32_t seed, std::uint32_t number);

} // namespace vimo::test
