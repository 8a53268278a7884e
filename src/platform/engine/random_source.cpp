/*
 * Draws every number from one engine, seeded from the random device on first use; Seed restarts
 * its sequence.
 */
#include "platform/engine/random_source.h"

namespace engine {

std::mt19937_64& RandomSource::Engine()
{
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}

int RandomSource::Range(int min, int maxExclusive)
{
    if (maxExclusive <= min) return min;
    // The distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> pick(min, maxExclusive - 1);
    return pick(Engine());
}

float RandomSource::Value()
{
    std::uniform_real_distribution<float> pick(0.0f, 1.0f);
    return pick(Engine());
}

void RandomSource::Seed(std::uint64_t seed) { Engine().seed(seed); }

}  // namespace engine
