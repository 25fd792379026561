#include "tests/mutation/Mutator.h"

#include <algorithm>
#include <cstring>
#include <random>

namespace vimo::test {

namespace {

using namespace std::string_view_literals;

constexpr std::size_t kMaxSize = 200'000;

// clang-format off
constexpr std::uint32_t kEdgeWords[] = {
    0, 1, 2, 3, 16, 119, 121, 999, 1000, 10'000, 16'384, 16'386, 0xFFFF, 0x1'0000,
    0x4000'0000, 0x7FFF'FFFE, 0x7FFF'FFFF, 0x8000'0000, 0xFFFF'FFFE, 0xFFFF'FFFF};

/// Trouble for any reader of text: the limits of numbers, and characters that are odd, cut off or forbidden.
constexpr std::string_view kCommonTokens[] = {
    "0", "-1", "65536", "2147483647", "2147483648", "-2147483648", "4294967296", "9223372036854775807",
    "-9223372036854775808", "18446744073709551616", " ", "\r", "\n", "\0"sv, "é", "😀", "\xEF\xBB\xBF", "\xEF\xBF\xBF",
    "\xF0", "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80"};
// clang-format on

/// No expression draws twice, since the order of evaluation is the compiler's choice.
class Mutator {
public:
    Mutator(const Corpus& corpus, std::uint32_t seed, std::uint32_t number)
        : m_corpus(corpus), m_random(std::uint64_t{seed} << 32 | number), m_bytes(pick(corpus.samples)) {}

    std::string run() {
        do {
            if (m_corpus.tokens.empty() || below(6) == 0)
                overwrite();
            else
                reshape();
        } while (below(5) < 3);
        return m_bytes;
    }

private:
    std::size_t below(std::size_t limit) { return static_cast<std::size_t>(m_random() % limit); }

    template <class Range>
    std::ranges::range_value_t<Range> pick(const Range& range) {
        return range[below(std::size(range))];
    }

    std::string_view pickPiece(std::string_view text) {
        const std::size_t start = below(text.size() + 1);
        return text.substr(start, 1 + below(24));
    }

    std::string_view pickToken() { return below(4) == 0 ? pick(kCommonTokens) : pick(m_corpus.tokens); }

    void overwrite() {
        if (m_bytes.empty())
            return;
        const std::size_t at = below(m_bytes.size());
        if (below(2) == 0) {
            m_bytes[at] = static_cast<char>(m_bytes[at] ^ (1 << below(8)));
        } else {
            const std::uint32_t word = below(4) == 0 ? static_cast<std::uint32_t>(m_random()) : pick(kEdgeWords);
            const std::size_t start = at - at % sizeof(word);
            std::memcpy(&m_bytes[start], &word, std::min(sizeof(word), m_bytes.size() - start));
        }
    }

    void reshape() {
        const std::size_t at = below(m_bytes.size() + 1);
        const std::size_t length = 1 + below(8);
        switch (below(12)) {
        case 0:
            m_bytes.resize(at);
            break;
        case 1:
        case 2:
            m_bytes.erase(at, length);
            break;
        case 3:
        case 4:
            m_bytes.insert(at, pickPiece(pick(m_corpus.samples)));
            break;
        case 5:
            insertRun(at, below(2) == 0 ? pickToken() : pickPiece(m_bytes));
            break;
        case 6:
        case 7:
            m_bytes.replace(at, length, pickToken());
            break;
        default:
            m_bytes.insert(at, pickToken());
        }
    }

    /// Mostly short, but now and then beyond any limit of length or depth.
    void insertRun(std::size_t at, std::string_view piece) {
        const std::size_t limit = below(200) == 0 ? 70'000 : below(8) == 0 ? 700 : 12;
        std::string run;
        for (std::size_t count = below(limit); count > 0 && m_bytes.size() + run.size() < kMaxSize; --count)
            run += piece;
        m_bytes.insert(at, run);
    }

    const Corpus& m_corpus;
    std::mt19937_64 m_random;
    std::string m_bytes;
};

} // namespace

std::string mutate(const Corpus& corpus, std::uint32_t seed, std::uint32_t number) {
    return Mutator(corpus, seed, number).run();
}

} // namespace vimo::test
