/*
 * Keeps one generator, built on first use with the library's default seed, that drawing and
 * reseeding share.
 */
#include "Corvane/Math/Random.h"

#include <random>

namespace Corvane::Math
{

namespace
{

std::mt19937& GetGenerator()
{
    static std::mt19937 s_oGenerator;
    return s_oGenerator;
}

} // namespace

std::uint32_t gen_rand32()
{
    return static_cast<std::uint32_t>(GetGenerator()());
}

void gen_seed32(std::uint32_t uSeed)
{
    GetGenerator().seed(uSeed);
}

} // namespace Corvane::Math
