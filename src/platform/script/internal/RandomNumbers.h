// Rnd and Randomize with the legacy run time's generator, so a seeded sequence repeats.
#pragma once

#include <cstdint>

namespace ordivo::script::internal {

class RandomNumbers {
public:
    // Rnd(n): n < 0 reseeds from n and draws, n = 0 repeats the last, n > 0 draws the next.
    float next(double n);
    // Randomize n; Randomize without a number uses the seconds since midnight.
    void randomize(double n);

private:
    std::uint32_t m_seed = 0x50000;
};

}  // namespace ordivo::script::internal
