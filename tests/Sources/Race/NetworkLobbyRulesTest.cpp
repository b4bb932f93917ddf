// The online lobby's checks on the sample tables: race choices, player trucks and computer racers' trucks.

#include "Sources/Race/NetworkLobbyRules.h"

#include "Sources/Race/GwRaceManager.h"
#include "Sources/Race/RaceData.h"
#include "tests/Support/Game/GameStartFixture.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{

constexpr std::uint32_t s_uCustom = 4; // the sample tables give every model four presets, then the custom one
// The value for no colour chosen: the cases below accept it for a player's truck and refuse it for
// a computer racer's.
constexpr std::uint32_t s_uNone = GwLobbyRules::s_uNoColor;

class NetworkLobbyRulesTest : public GameStartFixture
{
protected:
    NetworkLobbyRules m_oRules;
};

} // namespace

// The limits for race and path are counted from the loaded table, so the cases stay at its edges
// when the sample data grows or shrinks.
TEST_F(NetworkLobbyRulesTest, ARaceChoiceNamesARaceAndPathOfTheTableWithLapsAndOpponentsARaceKeeps)
{
    const auto uRaces = static_cast<std::uint32_t>(g_pGwRaceManager->GetRaces().GetCount());
    ASSERT_GT(uRaces, 0u);
    std::uint32_t uPaths = 0;
    // GetPath gives null past the last path, so the first index that fails is the number of paths.
    // Both counts are asserted above zero because the cases subtract 1 from them, which would wrap
    // an unsigned 0.
    while (g_pGwRaceManager->GetRaces().GetAt(0)->GetPath(uPaths) != nullptr)
    {
        ++uPaths;
    }
    ASSERT_GT(uPaths, 0u);
    struct Case
    {
        std::uint32_t uRace, uPath, uLaps, uOpponents;
        bool bValid;
    };
    // Laps 1 and 14 are taken, 0 and 15 refused; 9 opponents are taken, 10 refused. The race
    // 0xFFFFFFFF would become -1 in a signed comparison and slip under the upper limit.
    for (const Case& oCase :
         {Case{0, 0, 3, 9, true}, Case{uRaces - 1, 0, 1, 0, true}, Case{0, uPaths - 1, 14, 5, true},
          Case{uRaces, 0, 3, 2, false}, Case{0, uPaths, 3, 2, false}, Case{0, 0, 0, 2, false},
          Case{0, 0, 15, 2, false}, Case{0, 0, 3, 10, false}, Case{0xFFFFFFFF, 0, 3, 2, false}})
    {
        SCOPED_TRACE(testing::Message()
                     << oCase.uRace << " " << oCase.uPath << " " << oCase.uLaps << " " << oCase.uOpponents);
        EXPECT_EQ(m_oRules.IsRaceChoiceValid(oCase.uRace, oCase.uPath, oCase.uLaps, oCase.uOpponents),
                  oCase.bValid);
    }
}

TEST_F(NetworkLobbyRulesTest, ATruckNamesAModelAndOneOfItsPresetsWithTheSetUpsLength)
{
    struct Case
    {
        std::uint32_t uTruck, uColor, uByteCount;
        bool bPlayer, bRacer;
    };
    // Models 0 to 5 exist, 6 does not. A player's preset must come with 28 bytes and the custom
    // colour with 53, so 27 bytes, or the two lengths exchanged, are refused. The racer's check
    // takes no length and accepts the custom colour on its own.
    for (const Case& oCase :
         {Case{0, 0, 28, true, true}, Case{5, s_uCustom - 1, 28, true, true},
          Case{2, s_uCustom, 53, true, true}, Case{2, s_uCustom, 28, false, true},
          Case{2, 0, 53, false, true}, Case{2, 0, 27, false, true}, Case{0, s_uNone, 28, true, false},
          Case{0, s_uCustom + 1, 28, false, false}, Case{6, 0, 28, false, false}})
    {
        SCOPED_TRACE(testing::Message() << oCase.uTruck << " " << oCase.uColor << " " << oCase.uByteCount);
        EXPECT_EQ(m_oRules.IsPlayerTruckValid(oCase.uTruck, oCase.uColor, oCase.uByteCount), oCase.bPlayer);
        EXPECT_EQ(m_oRules.IsRacerTruckValid(oCase.uTruck, oCase.uColor), oCase.bRacer);
    }
}

// The racers' trucks go through the race manager both ways.
TEST_F(NetworkLobbyRulesTest, ARacersTruckTakenFromValuesReadsBack)
{
    // Only element 28 differs from zero, so reading a neighbouring value back would give 0 and not
    // 7.
    std::uint8_t auValues[GwRaceManager::s_uRacerTruckValues] = {};
    auValues[28] = 7;
    // Racer 6, model 3 and preset 1 are all different, so arguments put in the wrong order would
    // show.
    m_oRules.SetRacerTruckFromValues(6, 3, 1, auValues);
    EXPECT_EQ(m_oRules.GetRacerTruckModel(6), 3u);
    EXPECT_EQ(m_oRules.GetRacerColorPreset(6), 1);
    EXPECT_EQ(m_oRules.GetRacerTruckValue(6, 28), 7);
    EXPECT_EQ(m_oRules.GetRacerTruckValueCount(), GwRaceManager::s_uRacerTruckValues);
}
