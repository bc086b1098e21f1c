// The run time's 24-bit linear congruential generator.
#include "platform/script/internal/RandomNumbers.h"

#include <bit>

namespace ordivo::script::internal {

// Holds a 24-bit seed that next advances and randomize partly replaces; dividing by 2^24 keeps
// results from 0 up to, but excluding, 1.
float RandomNumbers::next(double n)
{
    if (n < 0) {
        const auto bits = std::bit_cast<std::uint32_t>(static_cast<float>(n));
        m_seed = (bits + (bits >> 24)) & 0xFFFFFF;
    }
    if (n != 0)
        m_seed = (m_seed * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFF;
    return static_cast<float>(m_seed) / 16777216.0f;
}

void RandomNumbers::randomize(double n)
{
    const auto bits = std::bit_cast<std::uint64_t>(n);
    const auto high = static_cast<std::uint32_t>(bits >> 32);
    // Fills bits 8 to 23; the old low byte survives, so the same number can give different
    // sequences.
    const std::uint32_t mixed = ((high & 0xFFFF) ^ (high >> 16)) << 8;
    m_seed = ((m_seed & 0xFF0000FF) | mixed) & 0xFFFFFF;
}

}  // namespace ordivo::script::internal
