#pragma once
// The engine's shared random generator as the game's effects draw from it: one step at a time, each step
// giving the low 32 bits of the generator's new state. It is the process's one generator (the one
// Math::gen_rand32 draws from), so every step shifts the draws of every other user. Main thread only.

#include <cstdint>

namespace Corvane::Core
{

class Random
{
public:
    // Advances the generator one step.
    static std::uint32_t Step();
};

} // namespace Corvane::Core
