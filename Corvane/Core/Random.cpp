/*
 * Hands each step to Math::gen_rand32 and keeps no state here.
 */
#include "Corvane/Core/Random.h"

#include "Corvane/Math/Random.h"

namespace Corvane::Core
{

std::uint32_t Random::Step()
{
    return Math::gen_rand32();
}

} // namespace Corvane::Core
