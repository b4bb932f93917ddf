/*
 * Equips upgrades into a truck's set-up and checks the characteristics, the model and the validity
 * that result. A set-up holds one upgrade pointer per element, sums the characteristics over them
 * and clamps the sums to bounds that depend on the model, which is the truck of element 0. It does
 * not copy the upgrades, so they have to live as long as the set-up that points at them.
 * CopyIfValid takes over another set-up only when that one is complete.
 */
#include "Sources/Tuning/TruckUpgradeConfig.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace
{

// An upgrade of an element with its six characteristics.
TruckUpgradeData MakeUpgrade(unsigned int uElement, std::array<int, 6> aCharacteristics,
                             unsigned int uTruck = 6)
{
    TruckUpgradeData oUpgrade;
    oUpgrade.m_uElement = uElement;
    oUpgrade.m_uTruck = uTruck;
    for (int k = 0; k < E_CHARACTERISTICS_COUNT; ++k)
    {
        // The array has six values, so E_CHARACTERISTICS_COUNT must not be greater than six.
        oUpgrade.m_vCharacteristics[k] = aCharacteristics[k];
    }
    return oUpgrade;
}

// One upgrade per element, every one adding the same characteristics.
std::vector<TruckUpgradeData> FullSet(std::array<int, 6> aEach)
{
    std::vector<TruckUpgradeData> vSet;
    for (unsigned int uElement = 0; uElement < TruckUpgradeData::s_uElementCount; ++uElement)
    {
        // Elements are added from 0 upwards, so vSet[i] is the upgrade of element i; the validity
        // test relies on this.
        vSet.push_back(MakeUpgrade(uElement, aEach, 0));
    }
    return vSet;
}

std::array<int, 6> Characteristics(const TruckUpgradeConfig& oSetup)
{
    std::array<int, 6> aValues{};
    for (int k = 0; k < E_CHARACTERISTICS_COUNT; ++k)
    {
        aValues[k] = oSetup.GetCharacteristic(k);
    }
    return aValues;
}

// Without a race manager the maxima are the tables' default of 20.
TEST(TruckUpgradeConfigTest, EquipClampsEachSumToItsBounds)
{
    struct Case
    {
        std::array<int, 6> aFirst;
        std::array<int, 6> aSecond;
        std::array<int, 6> aExpected;
    };
    // The first five characteristics are held between 0 and 20 and the last between -10 and 10.
    // The third case stays within these, so its plain sums come out, such as 6 - 1 = 5.
    const Case aCases[] = {
        {{15, 0, 0, 0, 0, 7}, {12, 0, 0, 0, 0, 7}, {20, 0, 0, 0, 0, 10}},  // 27 and 14
        {{-5, 3, 0, 0, 0, -7}, {2, 4, 0, 0, 0, -5}, {0, 7, 0, 0, 0, -10}}, // -3 and -12
        {{1, 2, 3, 4, 5, 6}, {1, 1, 1, 1, 1, -1}, {2, 3, 4, 5, 6, 5}},
    };
    for (const Case& oCase : aCases)
    {
        // The two elements must differ, or the second upgrade would replace the first and nothing
        // would be summed.
        const TruckUpgradeData oFirst = MakeUpgrade(3, oCase.aFirst);
        const TruckUpgradeData oSecond = MakeUpgrade(9, oCase.aSecond);
        TruckUpgradeConfig oSetup;
        oSetup.Equip(&oFirst);
        oSetup.Equip(&oSecond);
        EXPECT_EQ(Characteristics(oSetup), oCase.aExpected);
        // SumCharacteristic gives the sum before clamping: 27 in the first case, where
        // GetCharacteristic gives 20.
        EXPECT_EQ(oSetup.SumCharacteristic(E_CHARACTERISTICS_SPEED), oCase.aFirst[0] + oCase.aSecond[0]);
    }
}

TEST(TruckUpgradeConfigTest, AnUpgradeReplacesTheOneInItsElementAndNullOrNoElementChangesNothing)
{
    const TruckUpgradeData oFirst = MakeUpgrade(5, {4, 0, 0, 0, 0, 0});
    const TruckUpgradeData oSecond = MakeUpgrade(5, {1, 0, 0, 0, 0, 0});
    // 28 is the element that an upgrade keeps when its table names none in range.
    const TruckUpgradeData oNowhere = MakeUpgrade(28, {9, 9, 9, 9, 9, 9});
    TruckUpgradeConfig oSetup;
    oSetup.Equip(&oFirst);
    oSetup.Equip(&oSecond);
    EXPECT_EQ(oSetup.GetUpgrade(5), &oSecond);
    // The result is 1 and not 5, so the replaced upgrade no longer counts.
    EXPECT_EQ(oSetup.GetCharacteristic(E_CHARACTERISTICS_SPEED), 1);
    oSetup.Equip(nullptr);
    oSetup.Equip(&oNowhere);
    EXPECT_EQ(Characteristics(oSetup), (std::array<int, 6>{1, 0, 0, 0, 0, 0}));
}

TEST(TruckUpgradeConfigTest, TheModelIsTheTruckOfElementZero)
{
    TruckUpgradeConfig oSetup;
    EXPECT_EQ(oSetup.GetModel(), 0u);
    const TruckUpgradeData oModel = MakeUpgrade(0, {8, 8, 8, 8, 8, 0}, 4);
    oSetup.Equip(&oModel);
    EXPECT_EQ(oSetup.GetModel(), 4u);
    // A model outside the tables is clamped by the first model's maxima.
    const TruckUpgradeData oBadModel = MakeUpgrade(0, {30, 0, 0, 0, 0, 0}, 9);
    oSetup.Equip(&oBadModel);
    // The model is returned as it was given, 9; only the look-up of the maxima falls back, which
    // cuts the speed of 30 to 20.
    EXPECT_EQ(oSetup.GetModel(), 9u);
    EXPECT_EQ(oSetup.GetCharacteristic(E_CHARACTERISTICS_SPEED), 20);
}

TEST(TruckUpgradeConfigTest, ASetUpIsValidWithEveryElementAndItsCharacteristicsInBounds)
{
    const std::vector<TruckUpgradeData> vSet = FullSet({0, 0, 0, 0, 0, 0});
    TruckUpgradeConfig oSetup;
    for (const TruckUpgradeData& oUpgrade : vSet)
    {
        // Checked before each Equip, so the set-up is still invalid with only the last element
        // missing.
        EXPECT_FALSE(oSetup.IsValid());
        oSetup.Equip(&oUpgrade);
    }
    EXPECT_TRUE(oSetup.IsValid());

    TruckUpgradeConfig oTarget;
    const TruckUpgradeData oSpeed = MakeUpgrade(2, {5, 0, 0, 0, 0, 0});
    oTarget.Equip(&oSpeed);
    // A copy of the full set-up, so this is the one that CopyIfValid accepts below.
    TruckUpgradeConfig oIncomplete = oSetup;
    TruckUpgradeConfig oOneShort;
    // Starts at 1 to leave element 0 empty, which is enough to have the copy refused and the
    // target left as it was.
    for (std::size_t i = 1; i < vSet.size(); ++i)
    {
        oOneShort.Equip(&vSet[i]);
    }
    oTarget.CopyIfValid(oOneShort);
    EXPECT_EQ(oTarget.GetUpgrade(2), &oSpeed);
    EXPECT_EQ(oTarget.GetCharacteristic(E_CHARACTERISTICS_SPEED), 5);
    oTarget.CopyIfValid(oIncomplete);
    // The copy shares the upgrade pointers and brings its characteristics along, so the target's
    // speed goes from 5 to 0.
    EXPECT_EQ(oTarget.GetUpgrade(2), &vSet[2]);
    EXPECT_EQ(oTarget.GetCharacteristic(E_CHARACTERISTICS_SPEED), 0);
}

} // namespace
