/*
 * Tests how a truck's body configuration assigns a code to each row of its model, and how equipped
 * upgrades change those codes. A configuration starts with a default look, Init fits it to a
 * model, and ApplyUpgrades then writes the codes of bodywork upgrades over it. Codes past the
 * model's row count have to stay 0 throughout.
 */
#include "Sources/TruckBody/TruckBodyConfig.h"

#include "Sources/Tuning/TruckUpgradeConfig.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace
{

// A bodywork upgrade of an element and rank switching the given rows.
TruckUpgradeData MakeBodywork(unsigned int uElement, unsigned int uRank,
                              std::initializer_list<int> lPositions, unsigned int uTruck = 0)
{
    TruckUpgradeData oUpgrade;
    oUpgrade.m_uCategory = TruckUpgradeData::s_uCategoryBodywork;
    oUpgrade.m_uElement = uElement;
    oUpgrade.m_uRank = uRank;
    oUpgrade.m_uTruck = uTruck;
    int i = 0;
    for (const int iPosition : lPositions)
    {
        oUpgrade.m_aPositions[i++] = iPosition;
    }
    return oUpgrade;
}

// Copies the codes from iFirst up to, but not including, iEnd.
std::vector<int> Codes(const TruckBodyConfig& oBody, int iFirst, int iEnd)
{
    return std::vector<int>(oBody.m_aiCodes + iFirst, oBody.m_aiCodes + iEnd);
}

TEST(TruckBodyConfigTest, ANewConfigurationShowsTheFirstModelsAVariants)
{
    const TruckBodyConfig oBody;
    EXPECT_EQ(oBody.m_iModel, TruckTypeEnum::COE_1);
    EXPECT_EQ(oBody.m_iPartCount, 23);
    EXPECT_EQ(oBody.m_iCabCode, 17);
    EXPECT_EQ(Codes(oBody, 0, 23), std::vector<int>(23, 17));
    EXPECT_EQ(Codes(oBody, 23, 40), std::vector<int>(17, 0));
}

TEST(TruckBodyConfigTest, InitGivesEachModelItsRowCount)
{
    const int aCounts[] = {23, 23, 19, 19, 18, 19};
    for (int iModel = TruckTypeEnum::COE_1; iModel <= TruckTypeEnum::LN_3; ++iModel)
    {
        TruckBodyConfig oBody;
        // The code 33 goes to the parts only; the cab gets 17 whatever is passed.
        oBody.Init(TruckTypeEnum(iModel), 33);
        EXPECT_EQ(oBody.m_iModel, iModel);
        EXPECT_EQ(oBody.m_iPartCount, aCounts[iModel]) << iModel;
        EXPECT_EQ(oBody.m_iCabCode, 17) << iModel;
        EXPECT_EQ(Codes(oBody, 0, aCounts[iModel]), std::vector<int>(aCounts[iModel], 33)) << iModel;
        EXPECT_EQ(Codes(oBody, aCounts[iModel], 40), std::vector<int>(40 - aCounts[iModel], 0)) << iModel;
    }
    TruckBodyConfig oCleared;
    oCleared.Init(TruckTypeEnum(TruckTypeEnum::LN_2), 17);
    // Clear empties the codes and counts but leaves the model as it was.
    oCleared.Clear();
    EXPECT_EQ(oCleared.m_iModel, TruckTypeEnum::LN_2);
    EXPECT_EQ(oCleared.m_iPartCount, 0);
    EXPECT_EQ(oCleared.m_iCabCode, 0);
    EXPECT_EQ(Codes(oCleared, 0, 40), std::vector<int>(40, 0));
}

TEST(TruckBodyConfigTest, BodyworkRanksSwitchTheirRowsAndALaterElementWinsASharedRow)
{
    TruckUpgradeData oModel;
    oModel.m_uElement = 0;
    oModel.m_uCategory = TruckUpgradeData::s_uCategoryModel;
    oModel.m_uTruck = 0;
    // The -1 ends the list, so row 5 behind it is not switched.
    const TruckUpgradeData oB = MakeBodywork(3, 1, {0, 1, -1, 5});
    const TruckUpgradeData oRank2 = MakeBodywork(4, 2, {6});
    const TruckUpgradeData oA = MakeBodywork(5, 0, {1, 2});
    // With 23 rows, 22 is the last valid one; 23, 40 and -7 must be ignored.
    const TruckUpgradeData oOutside = MakeBodywork(6, 1, {22, 23, 40, -7});
    TruckUpgradeConfig oSetup;
    for (const TruckUpgradeData* pUpgrade :
         std::initializer_list<const TruckUpgradeData*>{&oModel, &oB, &oRank2, &oA, &oOutside})
    {
        oSetup.Equip(pUpgrade);
    }
    TruckBodyConfig oBody;
    // Starting from 0 makes each row an upgrade touched stand out.
    oBody.Init(TruckTypeEnum(TruckTypeEnum::COE_1), 0);
    oBody.ApplyUpgrades(oSetup);
    // Row 0 gets 33 from rank 1. Row 1 gets 33 as well, then 17 from the later element of rank 0,
    // which also sets row 2. Rank 2 leaves row 6 alone.
    EXPECT_EQ(Codes(oBody, 0, 7), (std::vector<int>{33, 17, 17, 0, 0, 0, 0}));
    EXPECT_EQ(oBody.m_aiCodes[22], 33);
    EXPECT_EQ(Codes(oBody, 23, 40), std::vector<int>(17, 0));
}

TEST(TruckBodyConfigTest, AnotherModelsSetUpChangesTheModelButNotTheRowCount)
{
    TruckUpgradeData oModel;
    oModel.m_uElement = 0;
    oModel.m_uTruck = TruckTypeEnum::LN_2;
    TruckUpgradeConfig oSetup;
    oSetup.Equip(&oModel);
    TruckBodyConfig oBody;
    oBody.ApplyUpgrades(oSetup);
    EXPECT_EQ(oBody.m_iModel, TruckTypeEnum::LN_2);
    // LN_2 has 18 rows, but only Init sets the count.
    EXPECT_EQ(oBody.m_iPartCount, 23);
}

} // namespace
