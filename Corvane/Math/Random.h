#pragma once
// The engine's random numbers: one deterministic generator for the process (a Mersenne twister with a
// fixed start seed), so that a run repeats from its data and input; tests restart it with their own
// seed. Every draw, whoever makes it, shifts the draws of every other user. Main thread only.

#include <cstdint>

namespace Corvane::Math
{

// The next 32 random bits, uniformly distributed.
std::uint32_t gen_rand32();
// Restarts the sequence: the same seed gives the same numbers.
void gen_seed32(std::uint32_t uSeed);

} // namespace Corvane::Math
