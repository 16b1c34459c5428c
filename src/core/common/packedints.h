#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace kasszel {

// A column of integers kept in fixed blocks, each as small offsets from the block's lowest
// value in steps of their common divisor: a date or a voucher number takes one or two bytes,
// an amount in whole forints four, a value that never changes none. A block where most
// values are its lowest (the empty second and third lines of vouchers) keeps a bit per value
// and only the others. Read by position only; values are appended, never changed.
class PackedInts {
  public:
    static constexpr std::size_t kBlockSize = 1024;

    void append(std::int64_t value)
    {
        m_tail.push_back(value);
        ++m_size;
        if (m_tail.size() == kBlockSize) {
            packTail();
        }
    }
    std::int64_t at(std::size_t i) const
    {
        const std::size_t block = i / kBlockSize;
        std::size_t k = i % kBlockSize;
        if (block == m_blocks.size()) {
            return m_tail[k];
        }
        const Block& b = m_blocks[block];
        if (b.others) {
            const std::uint64_t word = b.others->bits[k / 64];
            const std::uint64_t bit = std::uint64_t(1) << (k % 64);
            if (!(word & bit)) {
                return std::int64_t(b.common);
            }
            k = b.others->before[k / 64] + std::size_t(std::popcount(word & (bit - 1)));
        }
        const unsigned char* p = b.bytes.get() + k * b.width;
        std::uint64_t stored = 0;
        switch (b.width) {
        case 1:
            stored = p[0];
            break;
        case 2:
            stored = std::uint64_t(p[0]) | std::uint64_t(p[1]) << 8;
            break;
        case 4:
            stored = std::uint64_t(p[0]) | std::uint64_t(p[1]) << 8 | std::uint64_t(p[2]) << 16 |
                     std::uint64_t(p[3]) << 24;
            break;
        case 8:
            for (int byte = 7; byte >= 0; --byte) {
                stored = stored << 8 | p[byte];
            }
            break;
        default:
            break;
        }
        return std::int64_t(b.base + stored * b.step);
    }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    void clear();
    // Memory held, for measurements.
    std::size_t bytes() const;

  private:
    // Which values of a block are not its common one, and how many come before each word.
    struct Others {
        std::uint64_t bits[kBlockSize / 64];
        std::uint16_t before[kBlockSize / 64];
    };
    // Each block's bytes apart: a column grows without copying itself into ever larger
    // buffers, which would leave the process holding the freed ones.
    struct Block {
        std::uint64_t base;
        std::uint64_t step;
        std::unique_ptr<unsigned char[]> bytes;
        unsigned width;
        std::uint64_t common;
        std::unique_ptr<Others> others; // null: every value is in `bytes`
    };
    void packTail();

    std::vector<Block> m_blocks;
    std::vector<std::int64_t> m_tail;
    std::size_t m_size = 0;
};

} // namespace kasszel
