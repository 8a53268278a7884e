#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The game's one source of random draws, so tests and scripted play can fix it by a seed.
class RandomSource {
public:
    // Uniform over [min, maxExclusive); an empty range gives min.
    static int Range(int min, int maxExclusive);
    static float Value();  // [0, 1)
    static void Seed(std::uint64_t seed);

private:
    static std::mt19937_64& Engine();
};

}  // namespace engine
