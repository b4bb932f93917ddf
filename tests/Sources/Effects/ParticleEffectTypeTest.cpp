/*
 * Checks the table that gives each particle effect kind its effect path and pool size. The first
 * test looks up some kinds by value, the second walks the rows in their stored order, which
 * differs from the numeric order of the values.
 */
#include "Sources/Effects/ParticleEffectType.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

TEST(ParticleEffectTypeTest, EachKindNamesItsEffectAndPoolSize)
{
    struct Case
    {
        int m_iKind;
        std::uint32_t m_uPoolSize;
        const char* m_szPath;
    };
    const Case aCases[] = {
        {ParticleEffectType::SMOKE_BLACK, 10, "QZR/ENTITIES/PARTICLES/SMOKE_BLACK.HFX/Spawner"},
        {ParticleEffectType::SMOKE_BRAKE, 40, "QZR/ENTITIES/PARTICLES/SMOKE_BRAKE.HFX/Spawner"},
        {ParticleEffectType::MOTO_SMOKE_BRAKE, 20, "QZR/ENTITIES/PARTICLES/MOTO_SMOKE_BRAKE.HFX/Spawner"},
        {ParticleEffectType::SMOKE_BRAKE_CROSS, 40, "QZR/ENTITIES/PARTICLES/SMOKE_BRAKE_CROSS.HFX/Spawner"},
        {ParticleEffectType::SMOKE_CROSS_BIG, 10, "QZR/ENTITIES/PARTICLES/SMOKE_CROSS_BIG.HFX/Spawner"},
    };
    for (const Case& oCase : aCases)
    {
        const ParticleEffectType oType(oCase.m_iKind);
        ASSERT_NE(oType.GetEntry(), nullptr) << oCase.m_iKind;
        EXPECT_EQ(static_cast<int>(oType), oCase.m_iKind);
        EXPECT_EQ(oType.GetEntry()->m_uData, oCase.m_uPoolSize);
        EXPECT_EQ(oType.GetName().GetString(), oCase.m_szPath);
        EXPECT_EQ(oType.GetEntry()->m_oDisplayName, oType.GetName());
    }
}

TEST(ParticleEffectTypeTest, TheTableKeepsItsOwnOrderAndEndsWithTheEndMark)
{
    const ParticleEffectType oType;
    std::uint32_t uTotal = 0;
    std::vector<int> vValues;
    // Stops one row short, because the last row is the end mark and must not enter the list or the
    // total.
    for (std::size_t i = 0; i + 1 < oType.SizeOf(); ++i)
    {
        vValues.push_back(oType.GetTable()[i].m_iValue);
        uTotal += oType.GetTable()[i].m_uData;
    }
    EXPECT_EQ(vValues, (std::vector<int>{0, 1, 2, 3, 9, 4, 5, 6, 10, 11, 7, 8}));
    EXPECT_EQ(uTotal, 190u);
    // Value 9 comes right after 3, in the fifth row, so a kind's value cannot serve as its row
    // number.
    EXPECT_EQ(ParticleEffectType(9).GetEntryIndex(), 4);
    EXPECT_EQ(oType.GetTable()[12].m_iValue, 12);
    EXPECT_EQ(oType.GetTable()[12].m_oName.GetString(), "The end");
    // The end mark has a row, but looking up its value gives no entry.
    EXPECT_EQ(ParticleEffectType(12).GetEntry(), nullptr);
    EXPECT_EQ(ParticleEffectType(-1).GetEntry(), nullptr);
}
