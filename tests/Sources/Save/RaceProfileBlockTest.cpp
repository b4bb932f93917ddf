// The race manager's part of the save record, written from and read into the race manager built from the
// sample tables: a part read and written again is the same bytes, values come back, and a part with choices
// or ranks the tables do not have is read with those reset and the rest kept.

#include "Sources/Save/RaceProfileBlock.h"

#include "Sources/Race/GwRaceManager.h"
#include "Sources/Save/GwSaveData.h"
#include "tests/Support/Game/GameStartFixture.h"
#include "tests/Support/Game/TuningRecordFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace
{

using B = RaceProfileBlock;
using M = GwRaceManager;

// One player's race part as a save record holds it, at its place in the record.
class RacePart
{
public:
    // The buffer starts all zero, so a byte that writing a part leaves out stays zero and shows up
    // when the two parts are compared.
    RacePart() : m_vBytes(B::s_uSize) {}

    // The block works directly on this part's bytes, so WriteProfileData on it fills the vector.
    // Its third argument gives the block its place in the save record, which is why offsets into
    // it are record offsets. The part must outlive the block.
    GwByteBlock Get()
    {
        return GwByteBlock(m_vBytes.data(), m_vBytes.size(), GwSaveData::s_uOffsetBestTimes);
    }
    bool operator==(const RacePart& oOther) const { return m_vBytes == oOther.m_vBytes; }

    void SetBestTime(std::uint32_t uRace, std::uint32_t uPath, std::uint32_t uTime)
    {
        // Times lie race by race, four bytes each, with all paths of a race together. The byte
        // vector is filled with memcpy rather than through a cast pointer.
        std::memcpy(&m_vBytes[B::s_uBestTimes + 4 * (uRace * M::s_uMaxPaths + uPath)], &uTime, 4);
    }
    // Gives a reference, so a test can plant a rank before the read and use the same byte as the
    // expected value afterwards.
    std::uint8_t& Rank(std::uint32_t uModel, std::uint32_t uElement)
    {
        return m_vBytes[B::s_uStoredRanks + uModel * M::s_uElementCount + uElement];
    }
    std::uint8_t& Owned(std::uint32_t uModel, std::uint32_t uElement)
    {
        return m_vBytes[B::s_uOwnedUpgrades + uModel * M::s_uElementCount + uElement];
    }
    std::uint8_t& Preset(std::uint32_t uModel) { return m_vBytes[B::s_uChosenPresets + uModel]; }
    std::uint8_t& Mask(std::uint32_t uModel) { return m_vBytes[B::s_uCustomMasks + uModel]; }
    void SetColor(std::size_t uTable, std::uint32_t uModel, std::uint32_t uColor, const float (&afValue)[4])
    {
        // A table holds three colours per model, each four floats or 16 bytes. Model 2, colour 1
        // therefore starts (2 * 3 + 1) * 16 = 112 bytes into the table.
        std::memcpy(&m_vBytes[uTable + (uModel * 3 + uColor) * 16], afValue, 16);
    }

    std::vector<std::uint8_t> m_vBytes;
};

// The value of colour component i of a test part.
float ColorValue(std::uint32_t uModel, std::uint32_t uColor, int i, bool bStart)
{
    // Each component gets its own multiple of 0.125, and end values sit half a step higher, so a
    // swapped index or table is noticed. Model 2, colour 1, component 1 gives 0.125 * 29 = 3.625
    // at the start and 3.6875 at the end. These sums are exact in a float, which allows comparison
    // with EXPECT_EQ.
    return 0.125f * static_cast<float>(uModel * 12 + uColor * 4 + i) + (bStart ? 0.0f : 0.0625f);
}

class RaceProfileBlockTest : public GameStartFixture
{
protected:
    // A part every value of which the sample tables accept, and that differs from a new player's.
    RacePart MakeValidPart() const
    {
        RacePart oPart;
        for (std::uint32_t uRace = 0; uRace < M::s_uMaxRaces; ++uRace)
        {
            for (std::uint32_t uPath = 0; uPath < M::s_uMaxPaths; ++uPath)
            {
                // The race counts in hundreds and the path in units, so the value tells which cell
                // it came from: race 12, path 8 holds 61208.
                oPart.SetBestTime(uRace, uPath, 60000 + 100 * uRace + uPath);
            }
        }
        for (std::uint32_t uModel = 0; uModel < M::s_uModelCount; ++uModel)
        {
            for (std::uint32_t uElement = 0; uElement < M::s_uElementCount; ++uElement)
            {
                const std::uint32_t uRanks = Manager().GetUpgradeSlot(uModel, uElement).m_uCount;
                // The modulo keeps the rank among those the slot offers, and needs a slot with at
                // least one. A slot with a single rank gets 0.
                oPart.Rank(uModel, uElement) = static_cast<std::uint8_t>((uModel + uElement) % uRanks);
                // Ownership bytes are given values that tell the cells apart and still fit a byte:
                // model 5, element 27 gives 5 * 28 + 27 = 167.
                oPart.Owned(uModel, uElement) = static_cast<std::uint8_t>(uModel * 28 + uElement);
            }
            oPart.Preset(uModel) = static_cast<std::uint8_t>(uModel % Manager().GetColorPresetCount(uModel));
            oPart.Mask(uModel) = static_cast<std::uint8_t>(uModel % 2);
            for (std::uint32_t uColor = 0; uColor < 3; ++uColor)
            {
                float afStart[4];
                float afEnd[4];
                for (int i = 0; i < 4; ++i)
                {
                    afStart[i] = ColorValue(uModel, uColor, i, true);
                    afEnd[i] = ColorValue(uModel, uColor, i, false);
                }
                oPart.SetColor(B::s_uColorStarts, uModel, uColor, afStart);
                oPart.SetColor(B::s_uColorEnds, uModel, uColor, afEnd);
            }
        }
        return oPart;
    }

    static GwRaceManager& Manager() { return *g_pGwRaceManager; }

    // Every stored element of the player still holds an upgrade of its slot.
    static void ExpectCompleteSetUps(std::uint32_t uPlayer)
    {
        for (std::uint32_t uModel = 0; uModel < M::s_uModelCount; ++uModel)
        {
            const TruckUpgradeConfig& oSetup = Manager().GetStoredUpgrades(uPlayer, uModel);
            for (int iElement = 0; iElement < TruckUpgradeConfig::s_iElementCount; ++iElement)
            {
                const TruckUpgradeData* pUpgrade = oSetup.GetUpgrade(iElement);
                // The assertion guards the use of the pointer below. When it fails it leaves only
                // this helper, and the calling test goes on.
                ASSERT_NE(pUpgrade, nullptr) << uModel << " " << iElement;
                // Pointers are compared, not ranks: an upgrade of another slot with the same rank
                // would not pass.
                EXPECT_EQ(Manager().GetUpgradeSlot(uModel, iElement).GetUpgrade(pUpgrade->m_uRank), pUpgrade);
            }
        }
    }
};

TEST_F(RaceProfileBlockTest, APartReadAndWrittenAgainGivesTheSameBytesForEitherPlayer)
{
    for (int iPlayer = 0; iPlayer < 2; ++iPlayer)
    {
        SCOPED_TRACE(iPlayer);
        RacePart oPart = MakeValidPart();
        Manager().ReadProfileData(oPart.Get(), iPlayer);
        RacePart oWritten;
        // The manager is written into a fresh part, so equality can't come from bytes that were
        // already there.
        Manager().WriteProfileData(oWritten.Get(), iPlayer);
        EXPECT_TRUE(oWritten == oPart);
    }
    EXPECT_TRUE(DataCheckReportTexts().empty());
}

TEST_F(RaceProfileBlockTest, TheValuesReadAreTheManagersAndTheCustomPaintUsesThem)
{
    RacePart oPart = MakeValidPart();
    Manager().ReadProfileData(oPart.Get(), 1);
    // 60000 + 100 * 12 + 8, the last cell the part fills.
    EXPECT_EQ(Manager().m_aBestLapTimes[1][12][8], 61208u);
    EXPECT_EQ(Manager().m_aBestLapTimes[0][12][8], 0u) << "the other player's times stay";
    for (std::uint32_t uModel = 0; uModel < M::s_uModelCount; ++uModel)
    {
        SCOPED_TRACE(uModel);
        for (std::uint32_t uElement = 0; uElement < M::s_uElementCount; ++uElement)
        {
            // The part stores only a rank number. Reading it selects the upgrade of that rank in
            // the slot, so the rank is checked through the stored upgrade.
            EXPECT_EQ(Manager().GetStoredUpgrades(1, uModel).GetUpgrade(uElement)->m_uRank,
                      oPart.Rank(uModel, uElement));
            EXPECT_EQ(Manager().GetOwnedUpgrades(1, uModel, uElement), oPart.Owned(uModel, uElement));
        }
        // The chosen preset and the mask are indexed by model alone, unlike the times, set-ups and
        // colours, which also take a player.
        EXPECT_EQ(Manager().m_auChosenColorPreset[uModel], oPart.Preset(uModel));
        EXPECT_EQ(Manager().m_auCustomMaskIndex[uModel], oPart.Mask(uModel));
        const TruckColorData& oColor = Manager().GetCustomColor(1, uModel, 2);
        EXPECT_EQ(oColor.m_vStart.w, ColorValue(uModel, 2, 3, true));
        EXPECT_EQ(oColor.m_vEnd.x, ColorValue(uModel, 2, 0, false));
        // The custom paint is the last preset of a model.
        const int iCustom = Manager().GetColorPresetCount(uModel) - 1;
        const TruckPaint& oCustom = Manager().GetColorPreset(1, uModel, iCustom);
        // The custom paint points at the player's stored colour itself. Index 2 is the third
        // colour, hence m_pColor3.
        EXPECT_EQ(oCustom.m_pColor3, &oColor);
        EXPECT_EQ(oCustom.m_xMaskMap, Manager().GetDefaultMask(uModel, uModel % 2));
        EXPECT_EQ(oCustom.m_iPresetIndex, iCustom);
        EXPECT_NE(Manager().GetColorPreset(0, uModel, iCustom).m_pColor3, &oColor);
        // Addresses are compared, so slot 3 must give the very same preset object as slot 0, not
        // an equal one.
        EXPECT_EQ(&Manager().GetColorPreset(3, uModel, iCustom),
                  &Manager().GetColorPreset(0, uModel, iCustom))
            << "a slot past the local players reads the first player's presets";
    }
    // The second player's racer takes the first model's stored set-up.
    for (int iElement = 0; iElement < TruckUpgradeConfig::s_iElementCount; ++iElement)
    {
        EXPECT_EQ(Manager().GetRacerUpgrades(1).GetUpgrade(iElement),
                  Manager().GetStoredUpgrades(1, 0).GetUpgrade(iElement));
    }
}

TEST_F(RaceProfileBlockTest, ChoicesOutOfRangeAreReadAsTheFirstAndTheRestOfThePartIsKept)
{
    RacePart oPart = MakeValidPart();
    oPart.Preset(2) = 200;
    oPart.Mask(2) = 7;
    oPart.Mask(4) = 255;
    Manager().ReadProfileData(oPart.Get(), 0);
    // One report for each of the three choices changed above: the preset and the mask of model 2,
    // and the mask of model 4.
    EXPECT_EQ(DataCheckReportTexts().size(), 3u);
    EXPECT_EQ(Manager().m_auChosenColorPreset[2], 0u);
    EXPECT_EQ(Manager().m_auCustomMaskIndex[2], 0u);
    EXPECT_EQ(Manager().m_auCustomMaskIndex[4], 0u);
    // The reset has to reach the paint as well: it shows mask 0, not just a corrected index.
    EXPECT_EQ(Manager().GetColorPreset(0, 2, 4).m_xMaskMap, Manager().GetDefaultMask(2, 0));
    // Everything else as the part has it.
    EXPECT_EQ(Manager().m_auChosenColorPreset[3], 3u);
    // The valid part gives model 3 the mask 3 % 2 = 1, so a reset spilling over from models 2 or 4
    // would show as 0.
    EXPECT_EQ(Manager().m_auCustomMaskIndex[3], 1u);
    EXPECT_EQ(Manager().GetCustomColor(0, 2, 1).m_vEnd.y, ColorValue(2, 1, 1, false));
    EXPECT_EQ(Manager().GetOwnedUpgrades(0, 5, 27), oPart.Owned(5, 27));
    EXPECT_EQ(Manager().m_aBestLapTimes[0][3][4], 60304u);
    EXPECT_EQ(Manager().GetStoredUpgrades(0, 2).GetUpgrade(9)->m_uRank, oPart.Rank(2, 9));

    // Written again, the part carries the choices as they were taken.
    RacePart oWritten;
    Manager().WriteProfileData(oWritten.Get(), 0);
    // The expected part is brought to what the manager holds after the resets, so the comparison
    // covers all other bytes unchanged.
    oPart.Preset(2) = 0;
    oPart.Mask(2) = 0;
    oPart.Mask(4) = 0;
    EXPECT_TRUE(oWritten == oPart);
}

TEST_F(RaceProfileBlockTest, ARankTheSlotDoesNotOfferLeavesTheElementAsItWas)
{
    // Taken before the read, because the test compares this pointer with the one stored
    // afterwards.
    const TruckUpgradeData* pBefore = Manager().GetStoredUpgrades(0, 1).GetUpgrade(9);
    ASSERT_NE(pBefore, nullptr);
    RacePart oPart = MakeValidPart();
    oPart.Rank(1, 9) = 6;  // the slot offers ranks 0 to 5
    oPart.Rank(1, 0) = 99; // the model upgrade has one rank
    Manager().ReadProfileData(oPart.Get(), 0);
    EXPECT_EQ(Manager().GetStoredUpgrades(0, 1).GetUpgrade(9), pBefore);
    EXPECT_EQ(Manager().GetStoredUpgrades(0, 1).GetUpgrade(0)->m_uRank, 0u);
    // The next element of the same model is still taken from the part, so one refused rank doesn't
    // stop the rest from being read.
    EXPECT_EQ(Manager().GetStoredUpgrades(0, 1).GetUpgrade(10)->m_uRank, oPart.Rank(1, 10));
    EXPECT_TRUE(DataCheckReportTexts().empty()) << "a rank that is gone is not an error";
    ExpectCompleteSetUps(0);
}

TEST_F(RaceProfileBlockTest, TheChoicesAreSharedSoTheLastPlayerReadSetsThem)
{
    RacePart oFirst = MakeValidPart();
    Manager().ReadProfileData(oFirst.Get(), 0);
    RacePart oSecond = MakeValidPart();
    // Model 0 has preset 0 and mask 0 in the first part, so 3 and 1 can only come from the second
    // read.
    oSecond.Preset(0) = 3;
    oSecond.Mask(0) = 1;
    const float afRed[4] = {1.0f, 0.0f, 0.0f, 0.0f};
    oSecond.SetColor(B::s_uColorStarts, 0, 0, afRed);
    Manager().ReadProfileData(oSecond.Get(), 1);
    EXPECT_EQ(Manager().m_auChosenColorPreset[0], 3u);
    EXPECT_EQ(Manager().m_auCustomMaskIndex[0], 1u);
    EXPECT_EQ(Manager().GetCustomColor(1, 0, 0).m_vStart.x, 1.0f);
    // Colours are kept per player: the red read for player 1 leaves player 0's start colour at 0.
    EXPECT_EQ(Manager().GetCustomColor(0, 0, 0).m_vStart.x, ColorValue(0, 0, 0, true));
}

TEST_F(RaceProfileBlockTest, APartOfAnotherPlayerOrCutShortChangesOnlyWhatItHolds)
{
    RacePart oPart = MakeValidPart();
    // The nearest indices on either side of the two valid players, 0 and 1.
    for (const int iPlayer : {-1, 2})
    {
        Manager().ReadProfileData(oPart.Get(), iPlayer);
        Manager().WriteProfileData(oPart.Get(), iPlayer);
    }
    // Shows that the writes did nothing: the manager's own values differ from this part and would
    // have changed it. The next check shows the same for the reads, which would have left 60000.
    EXPECT_TRUE(oPart == MakeValidPart());
    EXPECT_EQ(Manager().m_aBestLapTimes[0][0][0], 0u);

    // Only the best times of the first races fit in 40 bytes.
    Manager().m_auChosenColorPreset[3] = 2;
    // 40 bytes hold ten times: the nine paths of race 0 and path 0 of race 1. The start is given
    // as a record offset, as the outer block expects.
    GwByteBlock oShort = oPart.Get().GetBlock(GwSaveData::s_uOffsetBestTimes, 40);
    Manager().ReadProfileData(oShort, 0);
    EXPECT_EQ(Manager().m_aBestLapTimes[0][1][0], 60100u);
    EXPECT_EQ(Manager().m_aBestLapTimes[0][1][1], 0u);
    // The full part has preset 3 for this model, so the 2 set above proves that a choice outside
    // the block is neither read nor reset.
    EXPECT_EQ(Manager().m_auChosenColorPreset[3], 2u);
    ExpectCompleteSetUps(0);
}

// Parts of random bytes, as a corrupt or hostile file gives them: whatever they hold, the choices stay in
// range and every stored set-up stays complete.
TEST_F(RaceProfileBlockTest, RandomPartsLeaveTheManagerConsistent)
{
    // The fixed seed makes every run use the same bytes, so a failure can be repeated.
    std::mt19937 oRandom(3104u);
    for (int iRun = 0; iRun < 200; ++iRun)
    {
        RacePart oPart;
        for (std::uint8_t& uByte : oPart.m_vBytes)
        {
            uByte = static_cast<std::uint8_t>(oRandom());
        }
        // The manager isn't reset between runs, so each part is read over what earlier ones left
        // for both players.
        const int iPlayer = iRun % 2;
        Manager().ReadProfileData(oPart.Get(), iPlayer);
        for (std::uint32_t uModel = 0; uModel < M::s_uModelCount; ++uModel)
        {
            // Also protects the lines below, which look up presets of the same model.
            ASSERT_LT(Manager().m_auChosenColorPreset[uModel],
                      static_cast<std::uint32_t>(Manager().GetColorPresetCount(uModel)));
            ASSERT_LT(Manager().m_auCustomMaskIndex[uModel], M::s_uMasksPerModel);
            const TruckPaint& oCustom =
                Manager().GetColorPreset(iPlayer, uModel, Manager().GetColorPresetCount(uModel) - 1);
            ASSERT_TRUE(oCustom.m_xMaskMap);
        }
        ExpectCompleteSetUps(iPlayer);
        RacePart oWritten;
        Manager().WriteProfileData(oWritten.Get(), iPlayer);
        // Only the bytes before the stored ranks are compared. Any time value is kept as read,
        // while later ranks and choices may have been replaced and needn't match.
        EXPECT_EQ(std::memcmp(oWritten.m_vBytes.data(), oPart.m_vBytes.data(), B::s_uStoredRanks), 0)
            << "the best times come back as they were";
    }
}

} // namespace
