// The racers' set-ups on the sample tables: the packed set-up and the set-up values of the lobby and their
// refusals, the stored set-ups, random and custom paints, and the computer drivers' trucks and difficulty.

#include "Sources/Race/RacerTruckSetups.h"

#include "Corvane/Core/DataCheck.h"
#include "Sources/Championship/GwChampionshipManager.h"
#include "Sources/TruckBody/TruckBodyPartTables.h"
#include "tests/Support/Game/GameStartFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

using namespace Corvane;

namespace
{

// Writes truck set-ups into the race manager's racer slots and reads them back through its
// getters. Ranks, characteristics, paint and body are compared after each route in: a packed byte
// buffer, a flat array of values, a stored configuration or a championship driver's record. The
// manager and the championship are reached through global pointers, so within a test each step
// builds on the state the earlier ones left. Refused input is checked by taking a snapshot first
// and comparing it afterwards, and in places by counting the data check's reports.
constexpr std::uint32_t s_uCustom = 4; // the sample tables give every model four presets, then the custom one

class RacerTruckSetupsTest : public GameStartFixture
{
protected:
    GwRaceManager& Manager() { return *g_pGwRaceManager; }

    // The ranks of every element and the five exchanged characteristics of a racer.
    std::vector<std::uint8_t> Values(std::uint32_t uRacer)
    {
        // A flat copy lets a test compare a racer's whole set-up with one equality, either against
        // an earlier snapshot or against another racer.
        std::vector<std::uint8_t> vValues;
        for (std::uint32_t i = 0; i < Manager().GetRacerTruckValueCount(); ++i)
        {
            vValues.push_back(Manager().GetRacerTruckValue(uRacer, i));
        }
        return vValues;
    }
    // Values of a model's set-up: the highest rank of elements 1 and 9, rank 0 elsewhere, and the
    // characteristics given.
    static std::array<std::uint8_t, GwRaceManager::s_uRacerTruckValues> MakeValues(std::uint8_t uSpeed,
                                                                                   std::uint8_t uAcceleration)
    {
        // The braces zero every entry, so only the indices named below differ from rank 0. Entries
        // up to 27 are element ranks and 28 to 32 are characteristics. The setter receives just a
        // pointer without a length, so the array must have the full size.
        std::array<std::uint8_t, GwRaceManager::s_uRacerTruckValues> aValues{};
        aValues[1] = 1;
        aValues[9] = 5;
        aValues[28] = uSpeed;
        aValues[29] = 3;
        aValues[30] = uAcceleration;
        aValues[31] = 4;
        aValues[32] = 5;
        return aValues;
    }
};

TEST_F(RacerTruckSetupsTest, TheValuesCarryTheRanksAndTheClampedCharacteristics)
{
    GwRaceManager& oManager = Manager();
    const auto aValues = MakeValues(30, 12);
    // Speed 30 lies above the accepted range and acceleration 12 inside it, so one call shows both
    // the clamped and the unchanged case.
    oManager.SetRacerTruckFromValues(3, TruckTypeEnum::LN_1, 2, aValues.data());
    const std::vector<std::uint8_t> vValues = Values(3);
    EXPECT_EQ(oManager.GetRacerTruckModel(3), static_cast<std::uint32_t>(TruckTypeEnum::LN_1));
    EXPECT_EQ(vValues[1], 1);
    EXPECT_EQ(vValues[9], 5);
    EXPECT_EQ(vValues[28], 20) << "a Speed of 30 is stored as 20";
    EXPECT_EQ(vValues[30], 12);
    EXPECT_EQ(vValues[32], 5);
    // Index 33 is one past the last characteristic at 32, and reading it gives 0.
    EXPECT_EQ(oManager.GetRacerTruckValue(3, 33), 0);
    const TruckUpgradeConfig& oSetup = oManager.GetRacerUpgrades(3);
    // The expected value is worked out from the set-up's own sum, so it does not depend on the
    // figures in the sample part tables.
    EXPECT_EQ(oSetup.GetCharacteristic(E_CHARACTERISTICS_SUSPENSION),
              std::clamp(oSetup.SumCharacteristic(E_CHARACTERISTICS_SUSPENSION), -10, 10));
    EXPECT_EQ(oManager.GetRacerColorPreset(3), 2);
    // The addresses are compared: the racer's paint points at the preset's colour and does not
    // hold a copy.
    EXPECT_EQ(oManager.GetRacerPaint(3).m_pColor1,
              oManager.GetColorPreset(0, TruckTypeEnum::LN_1, 2).m_pColor1);
    EXPECT_EQ(oManager.GetRacerBody(3).m_iModel, TruckTypeEnum::LN_1);
}

TEST_F(RacerTruckSetupsTest, APackedSetUpComesBackWithItsRanksColoursAndMask)
{
    GwRaceManager& oManager = Manager();
    std::uint8_t aPacked[GwRaceManager::s_uPackedCustomLength] = {};
    // A preset needs only the 28 element ranks, one byte each, because its colours can be found
    // from the preset number.
    EXPECT_EQ(oManager.PackRacerTruck(aPacked, 1, TruckTypeEnum::COE_2), 28u);
    // The first flag picks the end of the gradient that is written, true for the start and false
    // for the end. The second marks a preview, so false here changes the model's own colour, which
    // is what gets packed.
    oManager.SetCustomColor(TruckTypeEnum::COE_2, 0, {1.0f, 0.5f, 0.0f, 0.25f}, true, false);
    oManager.SetCustomColor(TruckTypeEnum::COE_2, 2, {0.2f, 0.4f, 0.6f, 0.8f}, false, false);
    oManager.SetCustomMaskMap(TruckTypeEnum::COE_2, 1, false);
    // The custom paint adds three colours of two ends with four components each, then the mask
    // byte: 28 + 3 * 8 + 1 = 53. The colours must be set before this call, as the buffer is filled
    // from them.
    ASSERT_EQ(oManager.PackRacerTruck(aPacked, s_uCustom, TruckTypeEnum::COE_2), 53u);
    EXPECT_EQ(aPacked[28], 255);
    // Components are scaled by 255 and cut off, not rounded: 0.5 gives 127.5 and is stored as 127,
    // and 0.25 gives 63.75 and is stored as 63.
    EXPECT_EQ(aPacked[29], 127);
    EXPECT_EQ(aPacked[30], 0);
    EXPECT_EQ(aPacked[31], 63);
    EXPECT_EQ(aPacked[52], 1);

    oManager.SetRacerTruck(5, TruckTypeEnum::COE_2, s_uCustom, aPacked);
    const TruckPaint& oPaint = oManager.GetRacerPaint(5);
    ASSERT_NE(oPaint.m_pColor1, nullptr);
    EXPECT_EQ(oPaint.m_pColor1->m_vStart.x, 1.0f);
    // The half comes back as 127 / 255, about 0.498, so a packed colour can lose up to one step of
    // 1 / 255.
    EXPECT_EQ(oPaint.m_pColor1->m_vStart.y, 127 / 255.0f);
    // The offset skips 28 ranks and two colours of 8 bytes, then 4 bytes of start colour and x and
    // y of the end colour, which leads to byte 50.
    EXPECT_EQ(oPaint.m_pColor3->m_vEnd.z, aPacked[28 + 16 + 6] / 255.0f);
    EXPECT_EQ(oPaint.m_xMaskMap, oManager.GetDefaultMask(TruckTypeEnum::COE_2, 1));
    EXPECT_EQ(oManager.GetRacerTruckModel(5), static_cast<std::uint32_t>(TruckTypeEnum::COE_2));
    for (std::uint32_t uElement = 0; uElement < GwRaceManager::s_uElementCount; ++uElement)
    {
        EXPECT_EQ(oManager.GetRacerTruckValue(5, uElement), aPacked[uElement]) << uElement;
    }

    // A mask byte past the model's masks paints with the first.
    aPacked[52] = 7;
    oManager.SetRacerTruck(6, TruckTypeEnum::COE_2, s_uCustom, aPacked);
    EXPECT_EQ(oManager.GetRacerPaint(6).m_xMaskMap, oManager.GetDefaultMask(TruckTypeEnum::COE_2, 0));
}

TEST_F(RacerTruckSetupsTest, ASetUpNamingARacerModelOrPresetOutOfRangeChangesNothing)
{
    GwRaceManager& oManager = Manager();
    const auto aValues = MakeValues(9, 9);
    oManager.SetRacerTruckFromValues(2, TruckTypeEnum::COE_3, 1, aValues.data());
    const std::vector<std::uint8_t> vBefore = Values(2);
    // The copied paint keeps the colour's address, so the later comparison notices a racer that
    // was pointed at another preset.
    const TruckPaint oPaintBefore = oManager.GetRacerPaint(2);
    struct Case
    {
        std::uint32_t uRacer;
        std::uint32_t uModel;
        std::uint32_t uPreset;
    };
    // Racer 10, model 6 and preset 5 are each the first value past their range, since the custom
    // paint is preset 4. The largest unsigned number stands for a negative index that was
    // converted.
    const Case aCases[] = {{10, 0, 0}, {2, 6, 0}, {2, 0, 5}, {2, 0, 40}, {0xFFFFFFFF, 0, 0}};
    std::uint8_t aPacked[GwRaceManager::s_uPackedCustomLength] = {};
    for (const Case& oCase : aCases)
    {
        // Clearing inside the loop ties the count to one case: two reports, one from each of the
        // two setters.
        Core::DataCheck::ClearReports();
        oManager.SetRacerTruck(oCase.uRacer, oCase.uModel, oCase.uPreset, aPacked);
        oManager.SetRacerTruckFromValues(oCase.uRacer, oCase.uModel, oCase.uPreset, aValues.data());
        EXPECT_EQ(Core::DataCheck::GetReports().size(), 2u) << oCase.uRacer << " " << oCase.uModel;
        EXPECT_EQ(Values(2), vBefore);
        EXPECT_EQ(oManager.GetRacerPaint(2).m_pColor1, oPaintBefore.m_pColor1);
        EXPECT_EQ(oManager.GetRacerTruckModel(2), static_cast<std::uint32_t>(TruckTypeEnum::COE_3));
    }
    Core::DataCheck::ClearReports();
    // Racer, model and preset are all in range here, so the null buffer alone is what gets
    // refused.
    oManager.SetRacerTruck(2, 0, 0, nullptr);
    EXPECT_EQ(Values(2), vBefore);
    // A refused pack returns a length of 0.
    EXPECT_EQ(oManager.PackRacerTruck(aPacked, 0, 6), 0u);
    EXPECT_EQ(oManager.GetRacerTruckValue(10, 0), 0);
}

TEST_F(RacerTruckSetupsTest, ACustomColourReportsAChangeOnceAndAPreviewNever)
{
    GwRaceManager& oManager = Manager();
    const Math::Vector4 vRed{0.9f, 0.1f, 0.1f, 0.0f};
    EXPECT_TRUE(oManager.SetCustomColor(TruckTypeEnum::LN_2, 1, vRed, true, false));
    EXPECT_FALSE(oManager.SetCustomColor(TruckTypeEnum::LN_2, 1, vRed, true, false));
    // The custom preset points at the model's own colour, so a later change to that colour shows
    // without linking again.
    EXPECT_EQ(oManager.GetColorPreset(0, TruckTypeEnum::LN_2, s_uCustom).m_pColor2,
              &oManager.GetCustomColor(0, TruckTypeEnum::LN_2, 1));

    const Math::Vector4 vBlue{0.0f, 0.0f, 1.0f, 0.0f};
    // A preview returns false even though blue differs from red, because the model's own colour
    // has not changed.
    EXPECT_FALSE(oManager.SetCustomColor(TruckTypeEnum::LN_2, 1, vBlue, true, true));
    EXPECT_EQ(oManager.GetCustomColor(0, TruckTypeEnum::LN_2, 1).m_vStart, vRed)
        << "the model's colour stays";
    EXPECT_EQ(oManager.GetColorPreset(0, TruckTypeEnum::LN_2, s_uCustom).m_pColor2->m_vStart, vBlue);
    // The preview left the preset showing blue. Linking points it back at the model's colours and
    // so ends the preview.
    oManager.LinkCustomColorPresets();
    EXPECT_EQ(oManager.GetColorPreset(0, TruckTypeEnum::LN_2, s_uCustom).m_pColor2->m_vStart, vRed);

    oManager.SetCustomMaskMap(TruckTypeEnum::LN_2, 1, true);
    EXPECT_EQ(oManager.m_auCustomMaskIndex[TruckTypeEnum::LN_2], 0u) << "a preview keeps the chosen mask";
    // The preset shows mask 1 while the chosen index is still 0.
    EXPECT_EQ(oManager.GetColorPreset(0, TruckTypeEnum::LN_2, s_uCustom).m_xMaskMap,
              oManager.GetDefaultMask(TruckTypeEnum::LN_2, 1));
    EXPECT_FALSE(oManager.SetCustomColor(TruckTypeEnum::LN_2, 3, vRed, true, false)) << "three colours only";
}

TEST_F(RacerTruckSetupsTest, StoredSetUpsRandomPresetsAndTheRatios)
{
    GwRaceManager& oManager = Manager();
    const auto aValues = MakeValues(11, 6);
    oManager.SetRacerTruckFromValues(1, TruckTypeEnum::COE_3, 0, aValues.data());
    // The configuration is filed under player 0 and the model racer 1 drives, which is why the
    // lookups that follow name COE_3.
    oManager.StoreTruckConfig(0, 1);
    EXPECT_EQ(oManager.GetStoredUpgrades(0, TruckTypeEnum::COE_3).GetCharacteristic(E_CHARACTERISTICS_SPEED),
              11);
    oManager.RestoreTruckConfig(0, 7, TruckTypeEnum::COE_3);
    EXPECT_EQ(Values(7), Values(1));

    // The draw must stay within presets 0 to 3. If the custom one could be drawn with equal
    // chance, 50 draws would miss it only about once in 70,000 runs.
    for (int i = 0; i < 50; ++i)
    {
        oManager.SetRandomColorPreset(4, TruckTypeEnum::COE_1);
        EXPECT_LT(oManager.GetRacerColorPreset(4), static_cast<int>(s_uCustom));
        EXPECT_GE(oManager.GetRacerColorPreset(4), 0);
    }
    const std::int32_t iPreset = oManager.GetRacerColorPreset(4);
    oManager.SetRandomColorPreset(10, TruckTypeEnum::COE_1);
    oManager.SetRandomColorPreset(4, 6);
    EXPECT_EQ(oManager.GetRacerColorPreset(4), iPreset);

    oManager.SetCoeffRatio(E_RATIOS_SPEED, 3.0f);
    oManager.SetCoeffRatio(E_RATIOS_BOOST_GAIN, 9.0f);
    EXPECT_EQ(oManager.GetCoeffRatio(E_RATIOS_SPEED), 3.0f);
    // The boost gain reads back as 0.02 and not the 9 passed in, while the speed ratio above takes
    // its new value.
    EXPECT_EQ(oManager.GetCoeffRatio(E_RATIOS_BOOST_GAIN), 0.02f);
}

TEST_F(RacerTruckSetupsTest, TheDifficultyFollowsTheMeanOfSpeedAndAcceleration)
{
    GwRaceManager& oManager = Manager();
    const auto aFast = MakeValues(10, 10);
    const auto aSlow = MakeValues(0, 0);
    oManager.SetRacerTruckFromValues(0, TruckTypeEnum::COE_1, 0, aFast.data());
    oManager.SetRacerTruckFromValues(1, TruckTypeEnum::COE_1, 0, aSlow.data());
    // The argument is the number of racers counted from racer 0. With two, speeds 10 and 0 average
    // 5, and so do the accelerations, which gives level 1. With one, racer 0 alone averages 10 and
    // gives level 2.
    EXPECT_EQ(oManager.ComputeAiDifficulty(2), 1u) << "floor(10 / 2) = 5";
    EXPECT_EQ(oManager.ComputeAiDifficulty(1), 2u);
    const auto aTop = MakeValues(20, 20);
    oManager.SetRacerTruckFromValues(0, TruckTypeEnum::COE_1, 0, aTop.data());
    EXPECT_EQ(oManager.ComputeAiDifficulty(1), 3u);
    oManager.SetRacerTruckFromValues(0, TruckTypeEnum::COE_1, 0, aSlow.data());
    EXPECT_EQ(oManager.ComputeAiDifficulty(1), 0u);
}

TEST_F(RacerTruckSetupsTest, AComputerRacerTakesItsDriversTruckPaintUpgradesAndCharacteristics)
{
    GwRaceManager& oManager = Manager();
    GwChampionshipManager& oChampionship = *g_pGwChampionshipManager;
    ChampionshipContender& oDriver = *oChampionship.m_apAiContenders[3];
    oDriver.m_iId = 107;
    oDriver.m_iTruck = TruckTypeEnum::LN_3;
    oDriver.m_iColor = 2;
    oDriver.m_aiBodywork = {1, 0, 1, 0, 1, 0, 1, 1};
    oDriver.m_aiCharacteristics = {25, 3, -4, 8, 12};
    // The driver is found in two steps: the row of the current difficulty gives racer 4 the id
    // 107, then the contender holding that id supplies the truck. The row and the difficulty must
    // both be set before the assignment.
    oChampionship.m_aPlayerIDPatterns[ChampionshipDifficulty::Hard][4] = 107;
    oManager.SetAiDifficulty(ChampionshipDifficulty(ChampionshipDifficulty::Hard));

    EXPECT_EQ(oManager.AssignAiDriverTruck(4), static_cast<std::uint32_t>(TruckTypeEnum::LN_3));
    const std::vector<std::uint8_t> vValues = Values(4);
    // Bodywork entry i becomes the rank of element i + 1: entry 0 is 1 and lands on element 1,
    // entry 1 is 0 on element 2, and entry 7 is 1 on element 8.
    EXPECT_EQ(vValues[1], 1);
    EXPECT_EQ(vValues[2], 0);
    EXPECT_EQ(vValues[8], 1);
    // The driver's characteristics pass the same limits as a player's: 25 becomes 20, -4 becomes 0
    // and 12 stays.
    EXPECT_EQ(vValues[28], 20);
    EXPECT_EQ(vValues[30], 0);
    EXPECT_EQ(vValues[32], 12);
    EXPECT_EQ(oManager.GetRacerColorPreset(4), 2);
    EXPECT_EQ(oManager.GetRacerBody(4).m_iModel, TruckTypeEnum::LN_3);
    EXPECT_EQ(oManager.GetRacerBody(4).m_iPartCount,
              static_cast<int>(GetTruckBodyPartCount(TruckTypeEnum::LN_3)))
        << "a body of another model is laid out for its model first";

    // An id that no record holds leaves the racer as it was.
    oChampionship.m_aPlayerIDPatterns[ChampionshipDifficulty::Hard][4] = 99;
    Core::DataCheck::ClearReports();
    // With no driver found, the call returns the model the racer already has, here the one from
    // the first assignment.
    EXPECT_EQ(oManager.AssignAiDriverTruck(4), static_cast<std::uint32_t>(TruckTypeEnum::LN_3));
    EXPECT_EQ(Values(4), vValues);
    EXPECT_FALSE(Core::DataCheck::GetReports().empty());
}

} // namespace
