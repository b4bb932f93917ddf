/*
 * Builds the constant table that gives each particle effect kind its pool size and effect path;
 * the pool reads the sizes to make its slots and the paths to load them.
 */
#include "Sources/Effects/ParticleEffectType.h"

#include <string>

namespace
{

// Each kind loads the "Spawner" effect of the file named after it.
Corvane::Core::StringEnumerator Entry(int iKind, std::uint32_t uPoolSize, const char* szName)
{
    // For example, "SPARK" gives "QZR/ENTITIES/PARTICLES/SPARK.HFX/Spawner".
    const Corvane::Core::StringId oPath("QZR/ENTITIES/PARTICLES/" + std::string(szName) + ".HFX/Spawner");
    return {iKind, uPoolSize, oPath, oPath};
}

} // namespace

// The sizes add up to 190 instances; the end mark's 12 is one past the last kind.
const Corvane::Core::StringEnumerator ParticleEffectType::s_aTable[13] = {
    Entry(SMOKE_BLACK, 10, "SMOKE_BLACK"),
    Entry(SPARK, 10, "SPARK"),
    Entry(SPARK_IMPACT, 10, "SPARK_IMPACT"),
    Entry(SMOKE_BRAKE, 40, "SMOKE_BRAKE"),
    Entry(SMOKE_BRAKE_CROSS, 40, "SMOKE_BRAKE_CROSS"),
    Entry(SMOKE_SAND, 10, "SMOKE_SAND"),
    Entry(SMOKE_WHITE, 10, "SMOKE_WHITE"),
    Entry(SMOKE_WHITE_BIG, 10, "SMOKE_WHITE_BIG"),
    Entry(SMOKE_CROSS, 10, "SMOKE_CROSS"),
    Entry(SMOKE_CROSS_BIG, 10, "SMOKE_CROSS_BIG"),
    Entry(MOTO_SPARK, 10, "MOTO_SPARK"),
    Entry(MOTO_SMOKE_BRAKE, 20, "MOTO_SMOKE_BRAKE"),
    {12, 0, "The end", "The end"}};
