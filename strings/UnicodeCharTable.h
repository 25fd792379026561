#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace vimo {

/// The simple, one-to-one case mappings of Unicode 4.0, independent of the system and its locale.
///
/// A mapping is a delta to the code point, found through an index of blocks; ranges that look alike share a block.
/// The module's own table is loaded before, and released after, every other static of the module. Any thread may read.
class UnicodeCharTable {
public:
    /// The module's mappings. Any value without one, also a value that is no code point, maps to itself.
    static int toLower(int codePoint) noexcept { return s_instance.getLower(codePoint); }
    static int toUpper(int codePoint) noexcept { return s_instance.getUpper(codePoint); }

    /// An empty table, which maps everything to itself.
    constexpr UnicodeCharTable() = default;

    /// Builds the table for the code points below `limit` from the run-length coded arrays that tools/case_table
    /// writes. If they are damaged, the result is false and the table is empty.
    bool load(int limit, std::span<const std::uint8_t> lowerIndex, std::span<const std::uint8_t> upperIndex,
              std::span<const std::uint8_t> pool, int blockCount);

    /// Frees the table and leaves it empty.
    void release() noexcept;

    int getLimit() const noexcept { return m_limit; }
    int getLower(int codePoint) const noexcept { return map(m_lowerIndex, codePoint); }
    int getUpper(int codePoint) const noexcept { return map(m_upperIndex, codePoint); }

private:
    class ModuleLoader;
    using Index = std::unique_ptr<const std::int16_t*[]>;

    static constexpr int kBlockBits = 9;
    static constexpr int kBlockSize = 1 << kBlockBits;

    int map(const Index& index, int codePoint) const noexcept {
        if (static_cast<unsigned>(codePoint) >= static_cast<unsigned>(m_limit))
            return codePoint;
        return codePoint + index[codePoint >> kBlockBits][codePoint & (kBlockSize - 1)];
    }

    static UnicodeCharTable s_instance;

    int m_limit = 0;
    std::unique_ptr<std::int16_t[]> m_pool;
    Index m_lowerIndex;
    Index m_upperIndex;
};

} // namespace vimo
