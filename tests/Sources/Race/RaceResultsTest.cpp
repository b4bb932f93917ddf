// The results of a race: the results sequence's recording in a quick race and in a championship, and a
// network client's results from the session's host, on the game started with the sample data and a race
// in its race-over state.

#include "Sources/Race/RaceResults.h"

#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Game/ProfileWin32.h"
#include "Corvane/Qel/QelCamera.h"
#include "Sources/Championship/GwChampionshipManager.h"
#include "Sources/Online/GwNetworkManager.h"
#include "Sources/Save/GwSaveData.h"
#include "tests/Support/Game/GameStartFixture.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Corvane;

namespace
{

// The championship as the race manager sees it at the end of a race: contender 100 + slot at each racer
// slot, and the results it is given. It stands in for the game's championship manager while it lives.
class RecordingChampionship : public GwChampionshipManager
{
public:
    RecordingChampionship() : m_pGameChampionship(g_pGwChampionshipManager) {}
    ~RecordingChampionship() override { g_pGwChampionshipManager = m_pGameChampionship; }

    // Keeps a copy of each set of results in call order, so a test can check both how often the
    // championship was called and with what.
    void RecordRaceResults(const RaceResults& aResults) override { m_vRecorded.push_back(aResults); }
    // Contender and slot differ on purpose: slot 1 gives 101, so an entry filled with the bare
    // slot number would be noticed.
    int GetCurrentRaceContender(int iRacerSlot) const override { return 100 + iRacerSlot; }

    std::vector<RaceResults> m_vRecorded;

private:
    GwChampionshipManager* m_pGameChampionship;
};

// The session's host holds slot 2.
class HostedSession : public GwNetworkManager
{
public:
    // With the session started and slot 2 as host, results sent by slot 2 are the ones the race
    // manager should accept.
    HostedSession()
    {
        SetNetworkStarted(true);
        SetHostSlot(2, RakNet::RakNetGUID(3));
    }
};

// A race vehicle of the test: its actor, vehicle and statistics.
struct Racer
{
    // The actor is initialised first because both components are added to it and take it in their
    // constructors. The slot also goes into the actor's name and its id, which keeps the racers'
    // ids apart.
    Racer(int iSlot, bool bHuman)
        : m_oActor(Core::StringId("Racer" + std::to_string(iSlot)), 200 + iSlot, nullptr),
          m_pVehicle(static_cast<RcVehicle*>(
              m_oActor.AddComponent(std::make_unique<RcVehicle>(m_oActor, GameServices::CreationDesc{})))),
          m_pStats(static_cast<RcVehicleRaceStats*>(m_oActor.AddComponent(
              std::make_unique<RcVehicleRaceStats>(m_oActor, GameServices::CreationDesc{}))))
    {
        // The vehicle's id is its slot. The host's results name racers by this number.
        m_pVehicle->m_iVehicleId = iSlot;
        m_pVehicle->m_eControl =
            VehicleControl(bHuman ? VehicleControl::E_CONTROL_HUMAN : VehicleControl::E_CONTROL_AI);
        // Links the two components by hand, so that the statistics can be reached from the
        // vehicle, which is what the race manager's list holds.
        m_pVehicle->m_pRaceStats = m_pStats;
    }

    // The actor owns both components, and the two pointers below are plain ones that are good only
    // while it lives. It must stay the first member, since members are initialised in the order of
    // declaration.
    GameServices::Actor m_oActor;
    RcVehicle* m_pVehicle;
    RcVehicleRaceStats* m_pStats;
};

class RaceResultsTest : public GameStartFixture
{
protected:
    // The race manager's list points at vehicles that the fixture owns. It is emptied before the
    // game is taken down, so that the manager is not left with pointers to the test's racers.
    void TearDown() override
    {
        if (g_pGwRaceManager)
        {
            g_pGwRaceManager->m_lRaceVehicles.clear();
        }
        GameStartFixture::TearDown();
    }

    // The racers in spawn order, the race manager's race vehicles.
    void AddRacers(std::initializer_list<bool> lHuman)
    {
        for (const bool bHuman : lHuman)
        {
            // The slot is the number of racers so far, so the index in m_vRacers, the vehicle's id
            // and the spawn order agree. A second call goes on counting from the first.
            m_vRacers.push_back(std::make_unique<Racer>(static_cast<int>(m_vRacers.size()), bHuman));
            g_pGwRaceManager->m_lRaceVehicles.push_back(m_vRacers.back()->m_pVehicle);
        }
    }

    // The count runs on for the whole test, so a loop has to compare it with the value from before
    // its own step.
    int AutoSaves() const { return m_pEngine->GetProfile()->GetAutoSaveCount(); }

    // Held by pointer so that a racer keeps its address when the vector grows: its components were
    // built with a reference to the actor inside it.
    std::vector<std::unique_ptr<Racer>> m_vRacers;
};

// Follows one best time from the race manager through the results and the automatic save into the
// file on disk.
TEST_F(RaceResultsTest, AQuickRaceEntersTheResultsAndSavesTheProfileWithItsBestTimes)
{
    GwRace& oRace = StartRace(E_RACE_STATE_RACE_OVER, 1);
    g_pGwRaceManager->m_eSessionType = E_SESSION_TYPE_QUICK_RACE;
    g_pGwRaceManager->m_aBestLapTimes[0][0][0] = 71234;
    QelGameEngine::CreateCameras();
    // Gives the camera a shake to lose; without one the empty list checked after the results would
    // prove nothing.
    QelGameEngine::GetCamera(0)->AddSmoothShake(2.0f, 1.0f, false);

    g_pGwRaceManager->RecordRaceResults();
    EXPECT_EQ(oRace.GetState(), E_RACE_STATE_RESULTS);
    EXPECT_TRUE(QelGameEngine::GetCamera(0)->GetShakes().empty());
    QelGameEngine::DestroyCameras();
    EXPECT_EQ(AutoSaves(), 1);
    const std::string sSave = Core::Testing::TempFolder::ReadFile(
        static_cast<Game::ProfileWin32*>(m_pEngine->GetProfile())->GetSavePath(0));
    // The size is asserted before the bytes are read, so a missing or short file ends the test
    // here and not in a misleading best time.
    ASSERT_EQ(sSave.size(), GwSaveData::s_uSize);
    std::uint32_t uBest = 0;
    // Reads from the string's own bytes at the offset of the best times. The time set in element
    // [0][0][0] must be the first value there.
    GwByteBlock(reinterpret_cast<const std::uint8_t*>(sSave.data()), sSave.size())
        .ReadU32(GwSaveData::s_uOffsetBestTimes, uBest);
    EXPECT_EQ(uBest, 71234u);
}

// Two local players lead to two requests for a save, and the profile's current player is still 0
// afterwards.
TEST_F(RaceResultsTest, OutsideAChampionshipEachLocalPlayerAsksForTheFirstProfilesSave)
{
    StartRace(E_RACE_STATE_RACE_OVER, 2);
    g_pGwRaceManager->RecordRaceResults();
    EXPECT_EQ(AutoSaves(), 2);
    EXPECT_EQ(m_pEngine->GetProfile()->GetCurrentPlayer(), 0);
}

// The ranks differ from the spawn order, so the expected table shows that entries follow the
// vehicles' slots: entry 0 is contender 100 with rank 1, and the winner stands in entry 1.
TEST_F(RaceResultsTest, AChampionshipRaceHandsOneEntryPerVehicleToTheChampionship)
{
    GwRace& oRace = StartRace(E_RACE_STATE_RACE_OVER, 1);
    g_pGwRaceManager->m_eSessionType = E_SESSION_TYPE_CHAMPIONSHIP;
    RecordingChampionship oChampionship;
    AddRacers({false, true, false});
    m_vRacers[0]->m_pStats->m_iRank = 1;
    m_vRacers[0]->m_pStats->m_iRaceTime = 95000;
    m_vRacers[0]->m_pStats->m_iBestLap = 31000;
    m_vRacers[1]->m_pStats->m_iRank = 0;
    m_vRacers[1]->m_pStats->m_iRaceTime = 94000;
    m_vRacers[1]->m_pStats->m_iBestLap = 30500;
    m_vRacers[2]->m_pStats->m_iRank = 2;
    m_vRacers[2]->m_pStats->m_iRaceTime = -1; // never released
    m_vRacers[2]->m_pStats->m_iBestLap = RcVehicleRaceStats::s_iNoBestLap;

    g_pGwRaceManager->RecordRaceResults();
    EXPECT_EQ(oRace.GetState(), E_RACE_STATE_RESULTS);
    ASSERT_EQ(oChampionship.m_vRecorded.size(), 1u);
    const GwChampionshipManager::RaceResults& aResults = oChampionship.m_vRecorded[0];
    // The columns are contender, rank, race time and best lap. The third racer's race time of -1
    // is handed over as 0, and its missing best lap as -1.
    const int aExpected[][4] = {{100, 1, 95000, 31000}, {101, 0, 94000, 30500}, {102, 2, 0, -1}};
    for (std::size_t i = 0; i < aResults.size(); ++i)
    {
        SCOPED_TRACE(i);
        const ChampionshipRaceResult& oResult = aResults[i];
        // Entries beyond the three vehicles must hold -1 in the four fields, which marks them as
        // unused.
        const int* pExpected = i < std::size(aExpected) ? aExpected[i] : nullptr;
        EXPECT_EQ(oResult.m_iContender, pExpected ? pExpected[0] : -1);
        EXPECT_EQ(oResult.m_iRank, pExpected ? pExpected[1] : -1);
        EXPECT_EQ(oResult.m_iRaceTime, pExpected ? pExpected[2] : -1);
        EXPECT_EQ(oResult.m_iBestLap, pExpected ? pExpected[3] : -1);
    }
    EXPECT_EQ(AutoSaves(), 0) << "the championship saves what it records";
}

// Either the championship gets the results or the profile is saved, not both, and the race enters
// its results state in both cases.
TEST_F(RaceResultsTest, AChampionshipRaceWithoutARunningPlayersTruckIsOnlySaved)
{
    struct Case
    {
        const char* szTitle;
        std::initializer_list<bool> lHuman;
        std::vector<int> vDead; // racers whose motor is dead
        bool bRecorded;
    };
    // The last human vehicle in spawn order decides. With players at 0 and 2, a dead motor at 0
    // still lets the race be recorded, and one at 2 prevents it. In the last case the only player
    // is the twelfth vehicle, past the entries the championship takes, and must still be found.
    const Case aCases[] = {
        {"the player's truck runs", {false, true}, {}, true},
        {"the player's truck was destroyed", {false, true}, {1}, false},
        {"no player's truck at all", {false, false}, {}, false},
        {"the last local player's truck decides", {true, false, true}, {0}, true},
        {"the last local player's truck was destroyed", {true, false, true}, {2}, false},
        {"more vehicles than entries",
         {false, false, false, false, false, false, false, false, false, false, false, true},
         {},
         true},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szTitle);
        // Recording moves the race on to its results state, so each case needs a new one in the
        // race-over state.
        StartRace(E_RACE_STATE_RACE_OVER, 1);
        g_pGwRaceManager->m_eSessionType = E_SESSION_TYPE_CHAMPIONSHIP;
        // The manager's list is emptied before the racers are destroyed, because it points at
        // their vehicles.
        g_pGwRaceManager->m_lRaceVehicles.clear();
        m_vRacers.clear();
        AddRacers(oCase.lHuman);
        for (const int iDead : oCase.vDead)
        {
            m_vRacers[iDead]->m_pVehicle->SetEngineDown(nullptr);
        }
        RecordingChampionship oChampionship;
        const int iSaves = AutoSaves();
        g_pGwRaceManager->RecordRaceResults();
        EXPECT_EQ(oChampionship.m_vRecorded.size(), oCase.bRecorded ? 1u : 0u);
        // Counted from the value taken just before recording, as earlier cases have already added
        // saves of their own.
        EXPECT_EQ(AutoSaves(), iSaves + (oCase.bRecorded ? 0 : 1));
        EXPECT_EQ(g_pGwRaceManager->GetCurrentRace()->GetState(), E_RACE_STATE_RESULTS);
    }
}

// There is no race whose state could change, but the profile is still saved once.
TEST_F(RaceResultsTest, WithoutARaceTheResultsStillSaveTheProfile)
{
    g_pGwRaceManager->RecordRaceResults();
    EXPECT_EQ(AutoSaves(), 1);
}

// Puts this peer in a network session hosted by slot 2, with a race running and three racers, the
// second of which has a dead motor.
class HostResultsTest : public RaceResultsTest
{
protected:
    void SetUp() override
    {
        RaceResultsTest::SetUp();
        // The game's own network manager is remembered before the test's session takes its place,
        // so that TearDown can put it back.
        m_pGameNetwork = m_pEngine->m_pNetworkManager;
        m_pEngine->m_pNetworkManager = &m_oSession;
        m_pEngine->m_bNetworkSession = true;
        StartRace(E_RACE_STATE_RACING, 1);
        AddRacers({true, false, false});
        m_vRacers[1]->m_pVehicle->SetEngineDown(nullptr);
    }
    // The engine gets its own manager back before the base class ends the game; m_oSession belongs
    // to the fixture and must not be left in the engine.
    void TearDown() override
    {
        if (m_pEngine)
        {
            m_pEngine->m_pNetworkManager = m_pGameNetwork;
            m_pEngine->m_bNetworkSession = false;
        }
        RaceResultsTest::TearDown();
    }

    // What the results changed: every racer untouched and the race still running.
    void ExpectNothingApplied() const
    {
        // Rank 0 alone would not show that the results were refused, since the host's first entry
        // also gives racer 2 rank 0. The race time and the finished flag settle it.
        for (const std::unique_ptr<Racer>& pRacer : m_vRacers)
        {
            EXPECT_EQ(pRacer->m_pStats->m_iRank, 0);
            EXPECT_EQ(pRacer->m_pStats->m_iRaceTime, -1);
            EXPECT_FALSE(pRacer->m_pStats->m_bFinished);
        }
        EXPECT_EQ(g_pGwRaceManager->GetCurrentRace()->GetState(), E_RACE_STATE_RACING);
    }

    // Each entry is a vehicle id and a time, and its position in the list is the rank. Racer 1,
    // whose motor is dead, has time 0. No racer here has the ids 15 and 99, so those two entries
    // must be passed over.
    const std::vector<GwRaceManager::HostResult> m_vResults{{2, 70000}, {0, 71500}, {1, 0}, {15, 5}, {99, 5}};
    HostedSession m_oSession;
    GwNetworkManager* m_pGameNetwork = nullptr;
};

TEST_F(HostResultsTest, TheHostsResultsPlaceEveryRacerTheyNameAndFinishTheRunningOnes)
{
    // The racers on the race's grid, ranked as they start.
    g_pGwRaceManager->GetCurrentRace()->PrepareRace();
    // Set again after PrepareRace, so that the results reach a race under way and the change to
    // race over can be seen.
    g_pGwRaceManager->GetCurrentRace()->SetState(E_RACE_STATE_RACING);
    EXPECT_TRUE(g_pGwRaceManager->ApplyHostResults(2, m_vResults));
    const RcVehicleRaceStats& oFirst = *m_vRacers[2]->m_pStats;
    EXPECT_EQ(oFirst.m_iRank, 0);
    EXPECT_EQ(oFirst.m_iRaceTime, 70000);
    EXPECT_TRUE(oFirst.m_bFinished);
    EXPECT_EQ(oFirst.m_uFlags, RcVehicleRaceStats::s_uFlagDone);
    // The finish is marked on the vehicle as well as in its statistics; the destroyed truck gets
    // neither mark.
    EXPECT_TRUE(m_vRacers[2]->m_pVehicle->m_bFinished);
    EXPECT_EQ(m_vRacers[0]->m_pStats->m_iRank, 1);
    EXPECT_EQ(m_vRacers[0]->m_pStats->m_iRaceTime, 71500);
    // The destroyed truck takes its place and nothing else.
    const RcVehicleRaceStats& oDestroyed = *m_vRacers[1]->m_pStats;
    EXPECT_EQ(oDestroyed.m_iRank, 2);
    // The host's entry for this truck says 0, but a truck that is out takes no time from it and
    // keeps the -1 of a race not finished.
    EXPECT_EQ(oDestroyed.m_iRaceTime, -1);
    EXPECT_FALSE(oDestroyed.m_bFinished);
    EXPECT_EQ(oDestroyed.m_uFlags, 0);
    EXPECT_FALSE(m_vRacers[1]->m_pVehicle->m_bFinished);
    EXPECT_EQ(g_pGwRaceManager->GetCurrentRace()->GetState(), E_RACE_STATE_RACE_OVER);
    // The race's ranking, which the results table lists, is the host's order.
    const RcRace& oRace = *g_pGwRaceManager->GetCurrentRace();
    ASSERT_EQ(oRace.GetRankedCount(), 3);
    // Pairs of position and racer: the host's list names 2, 0 and 1 in that order, so position 0
    // must hold racer 2's statistics.
    for (const auto& [iPosition, iRacer] : {std::pair{0, 2}, {1, 0}, {2, 1}})
    {
        EXPECT_EQ(oRace.GetRanked(iPosition), m_vRacers[static_cast<std::size_t>(iRacer)]->m_pStats)
            << iPosition;
    }

    // Results naming nobody still end the race.
    StartRace(E_RACE_STATE_RACING, 1);
    EXPECT_TRUE(g_pGwRaceManager->ApplyHostResults(2, {}));
    EXPECT_EQ(g_pGwRaceManager->GetCurrentRace()->GetState(), E_RACE_STATE_RACE_OVER);
}

// The host's time holds an estimate unless one of the racer's line passages heard here has that very time:
// one that finished it here, one that came too early or too late to count, or one after the results.
TEST_F(HostResultsTest, AResultNoLinePassageHereTimesIsMarkedEstimated)
{
    // In the last case sixteen later passages follow the one at 70000, which is enough to push it
    // out of the ring, so the time can no longer be confirmed. The passage at 69999 shows that a
    // near match does not count.
    const struct Case
    {
        const char* szTitle;
        std::vector<int> viBefore; // line passages before the results
        int iFinish;               // this peer's own finish, -1: none
        std::vector<int> viAfter;  // line passages after the results
        RcVehicleRaceStats::Result eResult;
    } aCases[] = {
        {"still racing", {20000, 45000}, -1, {}, RcVehicleRaceStats::E_RESULT_ESTIMATED},
        {"finished at the host's time", {20000, 70000}, 70000, {}, RcVehicleRaceStats::E_RESULT_FINISHED},
        {"finished at another time", {20000, 69990}, 69990, {}, RcVehicleRaceStats::E_RESULT_ESTIMATED},
        {"a passage at the host's time that did not count",
         {70000},
         -1,
         {},
         RcVehicleRaceStats::E_RESULT_FINISHED},
        {"the finishing passage after the results",
         {20000},
         -1,
         {70000},
         RcVehicleRaceStats::E_RESULT_FINISHED},
        {"passages at other times after the results",
         {20000},
         -1,
         {69999, 95000},
         RcVehicleRaceStats::E_RESULT_ESTIMATED},
        {"the finish pushed out of the ring by later laps",
         {70000, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
         -1,
         {},
         RcVehicleRaceStats::E_RESULT_ESTIMATED},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szTitle);
        // Applying the results ends the race, so each case starts another. The racers live on
        // between the cases, which is why the statistics are reset as well.
        StartRace(E_RACE_STATE_RACING, 1);
        RcVehicleRaceStats& oStats = *m_vRacers[2]->m_pStats;
        oStats.Reset();
        for (const int iClock : oCase.viBefore)
        {
            oStats.NoteLinePassage(iClock);
        }
        // This peer's own finish is written straight into the fields, without a line passage being
        // counted as a lap. That is why the case finished at 70000 expects no best lap.
        oStats.m_bFinished = oCase.iFinish >= 0;
        oStats.m_iRaceTime = oCase.iFinish;
        EXPECT_TRUE(g_pGwRaceManager->ApplyHostResults(2, m_vResults));
        for (const int iClock : oCase.viAfter)
        {
            oStats.NoteLinePassage(iClock);
        }
        // The host's time replaces the one measured here, even where this peer had finished at
        // 69990.
        EXPECT_EQ(oStats.m_iRaceTime, 70000);
        EXPECT_EQ(oStats.GetResult(), oCase.eResult);
        // A finish found by its passage alone times its lap, from the lap's start (0 here).
        const bool bTimedHere = oCase.iFinish < 0 && oCase.eResult == RcVehicleRaceStats::E_RESULT_FINISHED;
        EXPECT_EQ(oStats.m_iBestLap, bTimedHere ? 70000 : RcVehicleRaceStats::s_iNoBestLap);
    }
}

TEST_F(HostResultsTest, ResultsFromAnyoneButTheHostOrOutsideARaceAreRefused)
{
    // The host is slot 2, so both of its neighbours are tried, and -1 as a sender that is no slot.
    for (const int iSender : {0, 1, 3, -1, 4})
    {
        EXPECT_FALSE(g_pGwRaceManager->ApplyHostResults(iSender, m_vResults)) << iSender;
    }
    ExpectNothingApplied();

    m_pEngine->m_bNetworkSession = false;
    EXPECT_FALSE(g_pGwRaceManager->ApplyHostResults(2, m_vResults)) << "no network session";
    // Each condition is put back before the next one is broken, so that a refusal has a single
    // cause.
    m_pEngine->m_bNetworkSession = true;
    m_pEngine->m_pNetworkManager = nullptr;
    EXPECT_FALSE(g_pGwRaceManager->ApplyHostResults(2, m_vResults)) << "no network manager";
    m_pEngine->m_pNetworkManager = &m_oSession;
    ExpectNothingApplied();

    // Comes last because ExpectNothingApplied reads the state of the current race and could not be
    // called without one.
    g_pGwRaceManager->SetCurrentGwRace(nullptr);
    EXPECT_FALSE(g_pGwRaceManager->ApplyHostResults(2, m_vResults)) << "no race";
}

TEST_F(HostResultsTest, OnlyTheFirstSixteenPositionsAreRead)
{
    // Sixteen entries name vehicle 7, which no racer has, and the seventeenth names racer 0 with
    // 88000. The call succeeds, but racer 0 keeps its time of -1 because the reading stops after
    // the sixteenth.
    std::vector<GwRaceManager::HostResult> vLong(16, GwRaceManager::HostResult{7, 1});
    vLong.push_back({0, 88000});
    EXPECT_TRUE(g_pGwRaceManager->ApplyHostResults(2, vLong));
    EXPECT_EQ(m_vRacers[0]->m_pStats->m_iRaceTime, -1);
    EXPECT_FALSE(m_vRacers[0]->m_pStats->m_bFinished);
}

} // namespace
