/*
 * Implements clearing, memory accounting and block packing for PackedInts, whose values sit in
 * packed blocks plus a plain tail. packTail turns the tail into one block. When at least half, but
 * not all, of the values equal the smallest, only the others are kept and their positions are
 * marked in a bitmap. Kept values are stored as (value - base) / step in 0, 1, 2, 4 or 8 bytes
 * each.
 */
#include "packedints.h"

#include <algorithm>
#include <numeric>

namespace kasszel {

void PackedInts::clear()
{
    // Swapped with empty ones, so a million rows' blocks go back to the system.
    std::vector<Block>().swap(m_blocks);
    std::vector<std::int64_t>().swap(m_tail);
    m_size = 0;
}

std::size_t PackedInts::bytes() const
{
    std::size_t total = m_blocks.capacity() * sizeof(Block) + m_tail.capacity() * sizeof(std::int64_t);
    for (const Block& b : m_blocks) {
        // A block with others is charged for its bitmap and its kept values only: the last word's
        // before plus its set bits is the number of kept values.
        total += b.others ? sizeof(Others) +
                                b.width * (b.others->before[kBlockSize / 64 - 1] +
                                           std::size_t(std::popcount(b.others->bits[kBlockSize / 64 - 1])))
                          : b.width * kBlockSize;
    }
    return total;
}

void PackedInts::packTail()
{
    // The tail must not be empty here, since the smallest element is dereferenced.
    const std::int64_t lowest = *std::min_element(m_tail.begin(), m_tail.end());
    const auto commons = std::count(m_tail.begin(), m_tail.end(), lowest);
    Block block{0, 1, nullptr, 0, std::uint64_t(lowest), nullptr};
    // The values kept in bytes: all of them, or only those that are not the common one.
    std::vector<std::int64_t> kept;
    const std::vector<std::int64_t>* values = &m_tail;
    // Below half common, or with every value common, all values are stored plainly.
    if (commons >= std::ptrdiff_t(m_tail.size() / 2) && commons < std::ptrdiff_t(m_tail.size())) {
        block.others = std::make_unique<Others>();
        Others& others = *block.others;
        std::fill(std::begin(others.bits), std::end(others.bits), 0);
        for (std::size_t i = 0; i < m_tail.size(); ++i) {
            if (m_tail[i] != lowest) {
                others.bits[i / 64] |= std::uint64_t(1) << (i % 64);
                kept.push_back(m_tail[i]);
            }
        }
        std::uint16_t before = 0;
        for (std::size_t w = 0; w < kBlockSize / 64; ++w) {
            // before[w] counts the kept values in earlier words, so before[w] plus the set bits
            // below a position in word w is that position's index in kept.
            others.before[w] = before;
            before = std::uint16_t(before + std::popcount(others.bits[w]));
        }
        values = &kept;
    }
    // Unsigned arithmetic: the differences of any two 64-bit values wrap back exactly.
    const auto [low, high] = std::minmax_element(values->begin(), values->end());
    const std::uint64_t base = std::uint64_t(*low);
    std::uint64_t step = 0;
    for (std::int64_t v : *values) {
        // step is the greatest common divisor of the offsets from base: 100, 300 and 500 give
        // offsets 0, 200 and 400, step 200, and stored values 0, 1 and 2 in one byte each.
        step = std::gcd(step, std::uint64_t(v) - base);
        if (step == 1) {
            break; // the usual case: nothing in common to divide by
        }
    }
    // A step of 0 means every value equals base, so width is 0, no bytes are allocated, and step
    // is recorded as 1.
    const std::uint64_t widest = step == 0 ? 0 : (std::uint64_t(*high) - base) / step;
    const unsigned width = widest == 0            ? 0
                           : widest <= 0xFF       ? 1
                           : widest <= 0xFFFF     ? 2
                           : widest <= 0xFFFFFFFF ? 4
                                                  : 8;
    if (width) {
        block.bytes.reset(new unsigned char[width * values->size()]);
    }
    unsigned char* out = block.bytes.get();
    for (std::size_t i = 0; width && i < values->size(); ++i) {
        std::uint64_t stored = std::uint64_t((*values)[i]) - base;
        if (step > 1) {
            stored /= step;
        }
        // Each value is written least significant byte first, in width bytes.
        for (unsigned byte = 0; byte < width; ++byte) {
            *out++ = static_cast<unsigned char>(stored);
            stored >>= 8;
        }
    }
    block.base = base;
    block.step = step == 0 ? 1 : step;
    block.width = width;
    m_blocks.push_back(std::move(block));
    m_tail.clear();
}

} // namespace kasszel
