/*
 * Builds a championship manager from two configuration texts and feeds it invented race results.
 * SetUp prepares the data folder, the texts, the audio driver and the profile; a test then calls
 * CreateManager, which writes the tables and creates the manager under m_oEngine. From there
 * Manager and Championship reach it through its global, so they may be used only after a
 * successful creation. InOrder and PlayerAt turn a championship's grid into results, and Record
 * passes such results to the manager. TearDown destroys the managers before the base fixture makes
 * its checks.
 */
#include "tests/Support/Game/ChampionshipFixture.h"

#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Core/ResultCode.h"
#include "tests/Support/Game/StartUpData.h"

#include <algorithm>
#include <memory>

const char* const ChampionshipFixture::s_szTables = R"(
CommonData = {
    RankingPointsRewards = { 25, 18, 15, 12, 10, 8, 6, 4, 2, 1 },
    PlayerIDPatterns = {
        Easy = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 },
        Normal = { 0, 10, 11, 12, 13, 14, 15, 16, 17, 18 },
        Hard = { 0, 9, 8, 7, 6, 5, 4, 3, 2, 1 },
        Expert = { 0, 18, 17, 16, 15, 14, 13, 12, 11, 10 },
    },
    RaceCreditGain = {
        Easy = { 1000, 600, 300, 0, 0, 0, 0, 0, 0, 0 },
        Normal = { 2000, 1200, 700, 100, 50, 0, 0, 0, 0, 0 },
        Hard = { 3000, 1800, 900, 0, 0, 0, 0, 0, 0, 0 },
        Expert = { 4000, 2400, 1200, 0, 0, 0, 0, 0, 0, 0 },
    },
    ChampionshipCreditGain = {
        Easy = { 5000, 3000, 1000, 500, 0, 0, 0, 0, 0, 0 },
        Normal = { 8000, 4000, 2000, 1000, 0, 0, 0, 0, 0, 0 },
        Hard = { 9000, 5000, 2500, 0, 0, 0, 0, 0, 0, 0 },
        Expert = { 10000, 6000, 3000, 0, 0, 0, 0, 0, 0, 0 },
    },
    BestTimeCreditGain = 250,
}
Championships = {
    { Id = 0, Difficulty = 0, Locked = false, FirstPlaceCreditReward = 0,
      Races = { { Id = 0, Type = 2, Level = "SPRINT_A", TrackIndex = 0, LapCount = 1, Difficulty = 0 } } },
    { Id = 1, Difficulty = 1, Locked = true, FirstPlaceCreditReward = 9000,
      Races = {
          { Id = 0, Type = 0, Level = "CIRCUIT_A", TrackIndex = 1, LapCount = 3, Difficulty = 1 },
          { Id = 1, Type = 1, Level = "SPRINT_A", TrackIndex = 0, LapCount = 2, Difficulty = 1,
            AITimes = { { 0, 30, 0 }, { 0, 31, 0 }, { 0, 32, 0 }, { 0, 33, 0 }, { 0, 34, 0 },
                        { 0, 35, 0 }, { 0, 36, 0 }, { 0, 37, 0 }, { 0, 38, 0 } } },
          { Id = 2, Type = 0, Level = "SPRINT_A", TrackIndex = 0, LapCount = 1, Difficulty = 1,
            UnlockedBy = { 1 } },
      } },
    { Id = 2, Difficulty = 0, Locked = true, FirstPlaceCreditReward = 3000,
      Races = { { Id = 0, Type = 2, Level = "SPRINT_A", TrackIndex = 0, LapCount = 1, Difficulty = 0 } } },
    { Id = 3, Difficulty = 0, Locked = true, FirstPlaceCreditReward = 0,
      Races = {
          { Id = 0, Type = 2, Level = "SPRINT_A", TrackIndex = 0, LapCount = 1, Difficulty = 0 },
          { Id = 1, Type = 2, Level = "SPRINT_A", TrackIndex = 0, LapCount = 1, Difficulty = 0 },
      } },
}
)";

namespace
{

// Generates the entries for Ids 1 to 18, which are the contenders that the patterns in s_szTables
// name besides 0, the player. A pattern that used a higher Id would need a longer loop here.
std::string MakeAiPlayers()
{
    std::string sPlayers = "AIPlayers = {\n";
    for (int i = 1; i <= 18; ++i)
    {
        const std::string sId = std::to_string(i);
        // The remainders vary the fields from driver to driver, so that a mixed-up entry shows. Id
        // 7, for example, gets handicap 2, truck 1, colour 3 and a first characteristic of 7.
        sPlayers += "  { Id = " + sId + ", Handicap = " + std::to_string(i % 5) + ", Name = 'RACER_NAME_" +
                    sId + "', ShortName = 'RACER_SHORT_NAME_" + sId + "', Nationality = 'RACER_NAT_" + sId +
                    "', Truck = " + std::to_string(i % 6) + ", Color = " + std::to_string(i % 4) +
                    ", Bodywork = { 1, 0, 1, 0, 1, 0, 1, 0 }, Characteristics = { " + std::to_string(i % 10) +
                    ", 5, 6, 7, 8 } },\n";
    }
    return sPlayers + "}\n";
}

// Owns the characters that s_szAiPlayers points to, so it must live as long as the program and
// must not be changed.
const std::string s_sAiPlayers = MakeAiPlayers();

} // namespace

// Has to stay below s_sAiPlayers: dynamic initialisation within one source file runs from top to
// bottom, and c_str needs the finished string. Code that runs during another file's static
// initialisation may still find this pointer null.
const char* const ChampionshipFixture::s_szAiPlayers = s_sAiPlayers.c_str();

void ChampionshipFixture::SetUp()
{
    GameFixture::SetUp();
    CopyStartUpData(m_oData);
    LoadEnglishTexts();
    Corvane::Audio::AudioDriver::CreateInstance();
    ASSERT_EQ(m_oEngine.CreateProfile(), 0);
}

void ChampionshipFixture::TearDown()
{
    // Comes before the base TearDown, which reports game objects that are still alive.
    EXPECT_EQ(m_oEngine.DestroyGameManagers(), 0);
    GameFixture::TearDown();
}

// Both files are written before Create runs, so a test can pass a broken table and check the code
// that comes back. Each call overwrites the files of the call before.
int ChampionshipFixture::CreateManager(const std::string& sTables, const std::string& sAiPlayers)
{
    m_oData.WriteFile("Tuning/CHAMPIONSHIP.CFG", sTables);
    m_oData.WriteFile("Tuning/AIPLAYERS.CFG", sAiPlayers);
    auto pManager = std::make_unique<GwChampionshipManager>();
    Corvane::Game::BaseObject::Desc oDesc;
    oDesc.m_sName = "GwChampionshipManager";
    const int iResult = pManager->Create(&m_oEngine, oDesc);
    // A manager that got a parent has to outlive this function, so the unique_ptr gives it up.
    // This is decided by the parent and not by iResult; without a parent the manager is deleted
    // here on return.
    if (pManager->GetParent() != nullptr)
    {
        pManager.release();
    }
    return iResult;
}

// Walks the grid, so the results stand in vehicle order, and looks up each contender's place as
// its index in oOrder. With an order that starts 3, 0, contender 0 gets place 1, race time 61000
// and best lap 20500. A contender missing from oOrder gets the place oOrder.size(), so the list
// should name the whole grid.
GwChampionshipManager::RaceResults ChampionshipFixture::InOrder(const ChampionshipData& oChampionship,
                                                                std::initializer_list<int> oOrder)
{
    GwChampionshipManager::RaceResults aResults;
    for (int i = 0; i < GwChampionshipManager::s_iContenders; ++i)
    {
        const int iContender = oChampionship.m_aiGrid[i];
        const int iPlace =
            static_cast<int>(std::find(oOrder.begin(), oOrder.end(), iContender) - oOrder.begin());
        aResults[i] = {iContender, iPlace, 60000 + 1000 * iPlace, 20000 + 500 * iPlace};
    }
    return aResults;
}

// Hands out the places 0, 1, 2 and so on in grid order and keeps iPlayerPlace back for contender
// 0. With the grid 0, 1, 2, 3 and the player at place 2, the player takes 2, contenders 1 and 2
// take 0 and 1, and contender 3 takes 3.
GwChampionshipManager::RaceResults ChampionshipFixture::PlayerAt(const ChampionshipData& oChampionship,
                                                                 int iPlayerPlace)
{
    GwChampionshipManager::RaceResults aResults;
    int iNext = 0;
    for (int i = 0; i < GwChampionshipManager::s_iContenders; ++i)
    {
        const int iContender = oChampionship.m_aiGrid[i];
        // Steps over the player's place before a computer driver can take it; without this two
        // results would share a place. It happens once at most, as iNext only grows.
        if (iNext == iPlayerPlace)
        {
            ++iNext;
        }
        const int iPlace = iContender == 0 ? iPlayerPlace : iNext++;
        aResults[i] = {iContender, iPlace, 60000 + 1000 * iPlace, 20000 + 500 * iPlace};
    }
    return aResults;
}

// The championship and the race are selected first, because RecordRaceResults is given only the
// results. The championship must exist: its pointer is dereferenced without a check.
void ChampionshipFixture::Record(int iId, int iRace, const GwChampionshipManager::RaceResults& aResults)
{
    Manager().m_iCurrentChampionship = iId;
    Championship(iId).m_iCurrentRace = iRace;
    Manager().RecordRaceResults(aResults);
}

void ChampionshipFixture::ClearAchievements()
{
    std::fill(std::begin(m_oEngine.m_aPlayerProgress[0].m_aUnlocked),
              std::end(m_oEngine.m_aPlayerProgress[0].m_aUnlocked), 0);
}
