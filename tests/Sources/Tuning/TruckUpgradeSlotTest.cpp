/*
 * Checks when a slot hands out its upgrades: only once every rank up to its count is present and
 * belongs to the slot's element. One gap or mismatch closes the whole slot, not just the rank
 * concerned.
 */
#include "Sources/Tuning/TruckUpgradeSlot.h"

#include <gtest/gtest.h>

namespace
{

TruckUpgradeData MakeUpgrade(unsigned int uElement, unsigned int uRank)
{
    TruckUpgradeData oUpgrade;
    oUpgrade.m_uElement = uElement;
    oUpgrade.m_uRank = uRank;
    return oUpgrade;
}

TEST(TruckUpgradeSlotTest, ACompleteSlotGivesTheRanksItOffers)
{
    const TruckUpgradeData aRanks[] = {MakeUpgrade(4, 0), MakeUpgrade(4, 1)};
    TruckUpgradeSlot oSlot;
    EXPECT_EQ(oSlot.GetUpgrade(0), nullptr);
    oSlot.m_uCount = 2;
    oSlot.m_uElement = 4;
    oSlot.m_apUpgrades[0] = &aRanks[0];
    oSlot.m_apUpgrades[1] = &aRanks[1];
    // The slot gives back the very addresses it was handed, so the upgrades must outlive it. Index
    // 2 equals the count and yields null.
    EXPECT_EQ(oSlot.GetUpgrade(0), &aRanks[0]);
    EXPECT_EQ(oSlot.GetUpgrade(1), &aRanks[1]);
    EXPECT_EQ(oSlot.GetUpgrade(2), nullptr);
}

TEST(TruckUpgradeSlotTest, ASlotMissingARankOrHoldingAnotherElementGivesNothing)
{
    const TruckUpgradeData oRank0 = MakeUpgrade(4, 0);
    const TruckUpgradeData oOther = MakeUpgrade(5, 1);
    TruckUpgradeSlot oSlot;
    oSlot.m_uCount = 2;
    oSlot.m_uElement = 4;
    oSlot.m_apUpgrades[0] = &oRank0;
    // Rank 0 is valid, yet it is refused because rank 1 is missing, and below because rank 1 has
    // element 5 instead of 4.
    EXPECT_EQ(oSlot.GetUpgrade(0), nullptr);
    oSlot.m_apUpgrades[1] = &oOther;
    EXPECT_EQ(oSlot.GetUpgrade(0), nullptr);
}

} // namespace
