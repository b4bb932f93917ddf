#include "Common/Racing/Race/RcVehicleRaceStats.h"

#include "Common/Racing/Race/RcMultiPath.h"
#include "Common/Racing/Race/RcMultiPathSection.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Math/Random.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/Racing/RaceTrack.h"
#include "tests/Support/Racing/SectionGraph.h"
#include "tests/Support/Racing/SessionDouble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

using namespace Corvane;
using Corvane::Math::Vector3;
using PathTesting::SectionSpec;
using PathTesting::Straight;

namespace
{

constexpr int CHECKPOINTS = 3;

class RcVehicleRaceStatsTest : public VehicleWorld
{
protected:
    // A released racer of a race with that lap target and three checkpoints, at its start.
    RcVehicleRaceStats& AddRacer(int iLapTarget, const Vector3& vPosition = Vector3())
    {
        RcVehicle* pVehicle = AddVehicle(("Truck" + std::to_string(m_iRacers)).c_str(), vPosition);
        pVehicle->m_iVehicleId = m_iRacers++;
        RcVehicleRaceStats& oRacer = *pVehicle->m_pRaceStats;
        oRacer.m_iLapTarget = iLapTarget;
        oRacer.m_iStartCheckpoint = CHECKPOINTS;
        oRacer.Reset();
        oRacer.m_iRaceTime = 0;
        return oRacer;
    }

    // The three checkpoints of a lap at the given clocks, then the line.
    static void DriveLap(RcVehicleRaceStats& oRacer, int iStart, int iLapTime)
    {
        for (int i = 0; i < CHECKPOINTS; ++i)
        {
            oRacer.OnCheckPoint(iStart + iLapTime * (i + 1) / (CHECKPOINTS + 1), i);
        }
        oRacer.OnStartLine(false, iStart + iLapTime);
    }

    int m_iRacers = 0;
};

} // namespace

TEST_F(RcVehicleRaceStatsTest, AResetStartsANewRace)
{
    RcVehicleRaceStats& oRacer = AddRacer(3);
    EXPECT_EQ(oRacer.GetVehicle()->m_pRaceStats, &oRacer);
    oRacer.m_iLaps = 2;
    oRacer.m_aiLapTimes[1] = 5;
    oRacer.m_aaiLapTable[2][3] = 7;
    oRacer.m_uFlags = 0xFF;
    oRacer.m_iCurrentLapTime = 123;
    oRacer.m_fRemainingDistance = 50.0f;
    oRacer.Reset();
    EXPECT_EQ(oRacer.m_iRaceTime, -1);
    EXPECT_EQ(oRacer.m_iLaps, 0);
    EXPECT_EQ(oRacer.m_aiLapTimes[1], 0);
    EXPECT_EQ(oRacer.m_aaiLapTable[2][3], 0);
    EXPECT_EQ(oRacer.m_uFlags, 0);
    EXPECT_EQ(oRacer.m_iBestLap, RcVehicleRaceStats::s_iNoBestLap);
    EXPECT_EQ(oRacer.m_iCurrentCheckpoint, CHECKPOINTS);
    EXPECT_EQ(oRacer.m_iPathPasses, 1);
    EXPECT_EQ(oRacer.m_oCursor.m_iIndex, -1);
    EXPECT_EQ(oRacer.m_oCursor.m_pSection, nullptr);
    // What the race sets, and what it keeps, stay.
    EXPECT_EQ(oRacer.m_iLapTarget, 3);
    EXPECT_EQ(oRacer.m_iCurrentLapTime, 123);
    EXPECT_EQ(oRacer.m_fRemainingDistance, 50.0f);
}

TEST_F(RcVehicleRaceStatsTest, CheckpointsCountOnlyInOrderAndALapNeedsThemAll)
{
    RcVehicleRaceStats& oRacer = AddRacer(3);
    RaceEventLog oLog(*oRacer.GetVehicle());
    oRacer.OnCheckPoint(100, 0); // before the first passage of the line no checkpoint is due
    EXPECT_EQ(oRacer.m_iCurrentCheckpoint, CHECKPOINTS);
    oRacer.OnStartLine(false, 1000);
    EXPECT_EQ(oRacer.m_iCurrentCheckpoint, 0);
    EXPECT_EQ(oRacer.m_aiCheckpointSplits[0], 1000);

    oRacer.OnCheckPoint(2000, 1);
    oRacer.OnCheckPoint(3000, 0);
    oRacer.OnCheckPoint(4000, 2);
    EXPECT_EQ(oRacer.m_iCurrentCheckpoint, 1);
    EXPECT_EQ(oRacer.m_aiCheckpointSplits[0], 3000);
    EXPECT_EQ(oRacer.m_aaiLapTable[0][1], 3000);
    EXPECT_EQ(oLog.m_iLastSplit, 3000);

    // A forward passage with a checkpoint missing counts nothing.
    oRacer.OnStartLine(false, 5000);
    EXPECT_EQ(oRacer.m_iLaps, 1);
    EXPECT_EQ(oRacer.m_iLastLapIndex, -1);
    oRacer.OnCheckPoint(6000, 1);
    oRacer.OnCheckPoint(7000, 2);
    oRacer.OnStartLine(false, 9000);
    EXPECT_EQ(oRacer.m_iLaps, 2);
    EXPECT_EQ(oRacer.m_aiLapTimes[0], 9000);
    EXPECT_EQ(oRacer.m_aaiLapTable[0][0], 9000);
    EXPECT_EQ(oRacer.m_aaiLapTable[0][2], 6000);
    EXPECT_EQ(oRacer.m_aaiLapTable[0][3], 7000);
    EXPECT_EQ(oRacer.m_iLapStart, 9000);
    EXPECT_EQ(oLog.m_vEvents, (std::vector<std::string>{"laps", "checkpoint 0", "laps", "checkpoint 1",
                                                        "checkpoint 2", "laps", "lap"}));
}

// Backed over the line, respawned onto it and backed over it again, time after time: the lap goes back
// once, and the next forward passage counts it again, without a time.
TEST_F(RcVehicleRaceStatsTest, AReversePassageTakesALapBackOnlyOnce)
{
    RcVehicleRaceStats& oRacer = AddRacer(3);
    oRacer.OnStartLine(true, 500);
    EXPECT_EQ(oRacer.m_iLaps, 0) << "from the grid there is no lap to give back";
    oRacer.OnStartLine(false, 1000);
    ASSERT_EQ(oRacer.m_iLaps, 1);
    for (int i = 0; i < 20; ++i)
    {
        oRacer.OnStartLine(true, 2000 + 100 * i);
        EXPECT_EQ(oRacer.m_iLaps, 0) << i;
        EXPECT_EQ(oRacer.m_iCurrentCheckpoint, CHECKPOINTS) << i;
    }
    oRacer.OnStartLine(false, 5000);
    EXPECT_EQ(oRacer.m_iLaps, 1);
    EXPECT_EQ(oRacer.m_iLastLapIndex, -1);
    DriveLap(oRacer, 5000, 60000);
    EXPECT_EQ(oRacer.m_iLaps, 2);
    EXPECT_EQ(oRacer.m_aiLapTimes[0], 65000) << "timed from the start signal";
}

// With lap target 3 the fourth counted passage finishes; laps 1 to 3 are in entries 0 to 2.
TEST_F(RcVehicleRaceStatsTest, TheRacerFinishesAtThePassageAfterItsLastLap)
{
    RcVehicleRaceStats& oRacer = AddRacer(3);
    RaceEventLog oLog(*oRacer.GetVehicle());
    oRacer.OnStartLine(false, 3000);
    DriveLap(oRacer, 3000, 60000);
    DriveLap(oRacer, 63000, 58000);
    EXPECT_FALSE(oRacer.m_bFinished);
    EXPECT_EQ(oRacer.m_iCurrentLapTime, 0);
    DriveLap(oRacer, 121000, 59000);
    EXPECT_TRUE(oRacer.m_bFinished);
    EXPECT_TRUE(oRacer.IsDone());
    EXPECT_TRUE(oRacer.GetVehicle()->m_bFinished);
    EXPECT_EQ(oRacer.m_iRaceTime, 180000);
    EXPECT_EQ(oRacer.m_iLapsCounted, 3);
    EXPECT_EQ(oRacer.m_iLastLapIndex, 2);
    EXPECT_EQ(oRacer.m_aiLapTimes[0], 63000);
    EXPECT_EQ(oRacer.m_aiLapTimes[1], 58000);
    EXPECT_EQ(oRacer.m_aiLapTimes[2], 59000);
    EXPECT_EQ(oRacer.m_iBestLap, 58000);
    EXPECT_EQ(oLog.m_vEvents.back(), "finished");
    oRacer.OnStartLine(false, 200000);
    EXPECT_EQ(oLog.m_vEvents.back(), "after finish");
    EXPECT_EQ(oRacer.m_iLaps, 4);
}

// Without a lap target the laps go on; each lap time takes entry 0. A lap of no time is never the best.
TEST_F(RcVehicleRaceStatsTest, WithoutALapTargetTheRaceGoesOnAndEveryLapIsEntryNought)
{
    RcVehicleRaceStats& oRacer = AddRacer(0);
    oRacer.OnStartLine(false, 1000);
    DriveLap(oRacer, 1000, 40000);
    DriveLap(oRacer, 41000, 0);
    EXPECT_EQ(oRacer.m_aiLapTimes[0], 0);
    EXPECT_EQ(oRacer.m_iBestLap, 41000);
    DriveLap(oRacer, 41000, 39000);
    for (int i = 0; i < 20; ++i)
    {
        DriveLap(oRacer, 80000 + 50000 * i, 50000);
    }
    EXPECT_FALSE(oRacer.m_bFinished);
    EXPECT_EQ(oRacer.m_iLaps, 24);
    EXPECT_EQ(oRacer.m_iLastLapIndex, 0);
    EXPECT_EQ(oRacer.m_aiLapTimes[0], 50000);
    EXPECT_EQ(oRacer.m_aiLapTimes[1], 0);
    EXPECT_EQ(oRacer.m_iBestLap, 39000);
}

// A point-to-point race whose start line lies behind the grid: the racer never counts a lap at a start line,
// the end line counts the lap and finishes, its run from the start signal timed as its one lap and best lap,
// with or without a lap target; a racer that has counted a lap at a start line does not finish there.
TEST_F(RcVehicleRaceStatsTest, AnEndLineFinishesARacerThatCountedNoLapAtAStartLine)
{
    struct Case
    {
        int m_iLapTarget;
        int m_iLapsCounted;
    };
    for (const Case& oCase : {Case{1, 1}, Case{0, 0}})
    {
        SCOPED_TRACE(oCase.m_iLapTarget);
        RcVehicleRaceStats& oSprinter = AddRacer(oCase.m_iLapTarget, Vector3(0, 20.0f * m_iRacers, 0));
        oSprinter.OnCheckPoint(10000, 0);
        oSprinter.OnEndLine(30000);
        EXPECT_TRUE(oSprinter.m_bFinished);
        EXPECT_TRUE(oSprinter.IsDone());
        EXPECT_EQ(oSprinter.m_iRaceTime, 30000);
        EXPECT_EQ(oSprinter.m_iLaps, 1);
        EXPECT_EQ(oSprinter.m_iLapsCounted, oCase.m_iLapsCounted);
        EXPECT_EQ(oSprinter.m_iLastLapIndex, 0);
        EXPECT_EQ(oSprinter.m_aiLapTimes[0], 30000);
        EXPECT_EQ(oSprinter.m_iBestLap, 30000);
        oSprinter.OnEndLine(40000);
        EXPECT_EQ(oSprinter.m_iRaceTime, 30000);
        EXPECT_EQ(oSprinter.m_iBestLap, 30000);
    }

    RcVehicleRaceStats& oLapper = AddRacer(1, Vector3(0, 50, 0));
    oLapper.OnStartLine(false, 1000);
    oLapper.OnEndLine(30000);
    EXPECT_FALSE(oLapper.m_bFinished);
    EXPECT_EQ(oLapper.m_iBestLap, RcVehicleRaceStats::s_iNoBestLap);
}

// Checkpoints past the tables' 16 keep their order but get no split; laps past 16 share the last row.
TEST_F(RcVehicleRaceStatsTest, RacesLongerThanTheTablesStayInsideThem)
{
    RcVehicleRaceStats& oRacer = AddRacer(20);
    oRacer.m_iStartCheckpoint = 18;
    oRacer.Reset();
    oRacer.m_iRaceTime = 0;
    int iClock = 0;
    for (int iLap = 0; iLap <= 20; ++iLap)
    {
        for (int i = 0; iLap > 0 && i < 18; ++i)
        {
            oRacer.OnCheckPoint(++iClock, i);
        }
        oRacer.OnStartLine(false, iClock += 100);
    }
    EXPECT_TRUE(oRacer.m_bFinished);
    EXPECT_EQ(oRacer.m_iLastLapIndex, RcVehicleRaceStats::s_iMaxLaps - 1);
    EXPECT_EQ(oRacer.m_aaiLapTable[15][16], iClock - 100 - 2);
    const int iEstimated = oRacer.EstimateResult(1000, 0);
    EXPECT_GT(iEstimated, 0);
}

TEST_F(RcVehicleRaceStatsTest, AFinishInANetworkRaceIsReportedToThePeers)
{
    SessionEngine oEngine;
    RecordingSession& oSession = oEngine.GetSession();
    oSession.SetLocalPlayerSlot(2);
    RcVehicleRaceStats& oRacer = AddRacer(3);
    oRacer.GetVehicle()->m_iVehicleId = 6;
    oRacer.Finish(true);
    EXPECT_EQ(oRacer.m_uFlags, 1u << 2);
    EXPECT_FALSE(oRacer.IsDone());
    EXPECT_EQ(oSession.m_vSent, (std::vector<std::string>{"finished 6"}));
    EXPECT_TRUE(oRacer.GetVehicle()->m_bFinished);
    oRacer.Finish(false);
    EXPECT_TRUE(oRacer.IsDone());
    EXPECT_EQ(oSession.m_vSent.size(), 1u);
}

// Motors alive first, finished racers next, then laps; finished racers by time, the others by their place on
// the progress path: by segment and fraction on one section and by progress across sections, but by the
// lap's distance left for a racer behind the line at the end of its lap, and before the first lap, where the
// distance to their section's end only tells apart racers level on the path.
TEST_F(RcVehicleRaceStatsTest, CompareRacersOrdersATableOfRacers)
{
    const PathTesting::SectionGraph oGraph = PathTesting::BuildSectionGraph(
        *m_pLevel,
        {{Straight(Vector3(0, 0, 0), Vector3(1, 0, 0), 11, 10.0f), {1}, {1}, {}},
         {Straight(Vector3(101, 0, 0), Vector3(1, 0, 0), 6, 10.0f), {0}, {0}, {}}},
        0);
    RcMultiPathSection* pFirst = oGraph.vSections[0];
    RcMultiPathSection* pSecond = oGraph.vSections[1];
    struct Racer
    {
        const char* szName;
        bool bAlive;
        bool bFinished;
        int iLaps;
        int iRaceTime;
        RcMultiPathSection* pSection;
        int iSegment;
        float fFraction;
        float fX;          // where the vehicle stands on the line y = 20
        bool bLineCounted; // the line has counted the racer's lap (its checkpoints are yet to come)
    };
    const Racer aRacers[] = {
        {"dead winner", false, true, 4, 100, pFirst, 0, 0.0f, 0.0f, true},
        {"second", true, true, 4, 120, pFirst, 0, 0.0f, 0.0f, true},
        {"winner", true, true, 4, -5, pFirst, 0, 0.0f, 0.0f, true},
        {"lap 2 far", true, false, 2, 0, pSecond, 1, 0.5f, 0.0f, true},
        {"lap 2 end", true, false, 2, 0, pFirst, 9, 0.9f, 0.0f, true},
        {"lap 2 late", true, false, 2, 0, pFirst, 9, 0.2f, 0.0f, true},
        {"lap 2 back", true, false, 2, 0, pFirst, 3, 0.9f, 0.0f, true},
        {"lap 2 at the line", true, false, 2, 0, pFirst, 0, -0.2f, 0.0f, false},
        {"lap 3", true, false, 3, 0, pSecond, 0, 0.0f, 0.0f, true},
        {"lap 3 just over", true, false, 3, 0, pFirst, 0, -0.1f, 0.0f, true},
        {"grid front", true, false, 0, -1, pFirst, 0, -0.1f, 90.0f, false},
        {"grid back", true, false, 0, -1, pFirst, 0, -0.5f, 20.0f, false},
        {"grid side far", true, false, 0, -1, pSecond, 2, 0.5f, 100.0f, false},
        {"grid side near", true, false, 0, -1, pSecond, 2, 0.5f, 140.0f, false},
    };
    std::vector<RcVehicleRaceStats*> vTable;
    for (const Racer& oSpec : aRacers)
    {
        RcVehicleRaceStats& oRacer = AddRacer(5, Vector3(oSpec.fX, 20, 0));
        oRacer.GetVehicle()->GetOwner().SetName(oSpec.szName);
        if (!oSpec.bAlive)
        {
            oRacer.GetVehicle()->SetEngineDown(nullptr);
        }
        oRacer.m_bFinished = oSpec.bFinished;
        oRacer.m_iLaps = oSpec.iLaps;
        oRacer.m_iRaceTime = oSpec.iRaceTime;
        oRacer.m_iCurrentCheckpoint = oSpec.bLineCounted ? 0 : CHECKPOINTS;
        oRacer.m_oCursor.m_pSection = oSpec.pSection;
        oRacer.m_oCursor.m_iIndex = oSpec.iSegment;
        oRacer.m_oCursor.m_fFraction = oSpec.fFraction;
        vTable.push_back(&oRacer);
    }
    std::qsort(vTable.data(), vTable.size(), sizeof(RcVehicleRaceStats*), &CompareRacers);
    std::vector<std::string> vOrder;
    for (const RcVehicleRaceStats* pRacer : vTable)
    {
        vOrder.push_back(pRacer->GetOwner().GetName().GetString());
    }
    EXPECT_EQ(vOrder,
              (std::vector<std::string>{"winner", "second", "lap 3", "lap 3 just over", "lap 2 at the line",
                                        "lap 2 far", "lap 2 end", "lap 2 late", "lap 2 back", "grid front",
                                        "grid back", "grid side near", "grid side far", "dead winner"}));

    // Level on the path before the first lap, racers within a metre of the section's end are level.
    RcVehicleRaceStats* apLevel[] = {vTable[11], vTable[12]};
    apLevel[1]->GetVehicle()->GetOwner().SetWorldPos(Vector3(140.5f, 20, 0));
    EXPECT_EQ(CompareRacers(&apLevel[0], &apLevel[1]), 0);
}

// The results of racers still on track when the race ends come after the last result, each 500 to 1499 ms
// after the one before it unless its own estimate is later; a racer that covered none of its lap takes its
// slowest lap. The lap is a 20 m square: a 60 m path and a 20 m closing tail, an 80 m lap that the distance
// left and the share covered are both measured on.
TEST_F(RcVehicleRaceStatsTest, EstimatedResultsFollowTheLatestFinishInRankOrder)
{
    Math::gen_seed32(7);
    const PathTesting::SectionGraph oGraph = PathTesting::BuildSectionGraph(
        *m_pLevel,
        {{{Vector3(0, 0, 0), Vector3(20, 0, 0), Vector3(20, 20, 0), Vector3(0, 20, 0)}, {0}, {0}, {}}}, 0);
    const auto OnSquare = [&](RcVehicleRaceStats& oRacer, int iSegment)
    {
        oRacer.m_oCursor.m_pSection = oGraph.vSections[0];
        oRacer.m_oCursor.m_iIndex = iSegment;
        oRacer.m_oCursor.m_fFraction = 0.0f;
    };
    int iLatest = 200000;
    for (int iRank = 0; iRank < 3; ++iRank)
    {
        const int iPrevious = iLatest;
        RcVehicleRaceStats& oRacer = AddRacer(3, Vector3(0, 10.0f * static_cast<float>(iRank), 0));
        oRacer.m_iRank = iRank;
        oRacer.OnStartLine(false, 2000);
        DriveLap(oRacer, 2000, 50000 + 1000 * iRank);
        oRacer.m_iCurrentLapTime = 30000;
        // 20 m of the lap left (three quarters of it behind), or the whole lap.
        OnSquare(oRacer, iRank == 2 ? 0 : 3);
        iLatest = oRacer.EstimateResult(60000, iLatest);
        EXPECT_TRUE(oRacer.m_bFinished);
        EXPECT_TRUE(oRacer.IsDone());
        EXPECT_TRUE(oRacer.GetVehicle()->m_bFinished);
        EXPECT_GE(iLatest, iPrevious + 500) << iRank;
        EXPECT_LT(iLatest, iPrevious + 1500) << iRank;
        EXPECT_EQ(oRacer.m_iLastLapIndex, 2);
        EXPECT_EQ(iLatest, oRacer.m_aiLapTimes[0] + oRacer.m_aiLapTimes[1] + oRacer.m_aiLapTimes[2]) << iRank;
        EXPECT_EQ(oRacer.m_aaiLapTable[1][0], iRank == 2 ? 54000 : 40000) << iRank;
        // Laps 2 and 3 are estimates, left out of the best lap: lap 1 was driven.
        EXPECT_EQ(oRacer.GetResult(), RcVehicleRaceStats::E_RESULT_ESTIMATED);
        EXPECT_EQ(oRacer.m_iFirstEstimatedLap, 1);
        EXPECT_EQ(oRacer.m_iBestLap, 52000 + 1000 * iRank) << iRank;
    }

    // A later estimate of its own stands unchanged.
    RcVehicleRaceStats& oSlow = AddRacer(1, Vector3(0, 50, 0));
    oSlow.OnStartLine(false, 0);
    oSlow.m_iCurrentLapTime = 300000;
    OnSquare(oSlow, 3);
    EXPECT_EQ(oSlow.EstimateResult(60000, 1000), 400000);

    // Without a lap target no time is estimated.
    RcVehicleRaceStats& oOpen = AddRacer(0, Vector3(0, 60, 0));
    EXPECT_EQ(oOpen.EstimateResult(60000, 1000), 0);
    EXPECT_TRUE(oOpen.IsDone());

    // Ended before anybody has raced (no lap time in the field, none of the current lap): no result, but the
    // racer's race is over all the same.
    RcVehicleRaceStats& oUnraced = AddRacer(3, Vector3(0, 70, 0));
    OnSquare(oUnraced, 3);
    EXPECT_EQ(oUnraced.EstimateResult(0, 0), 0);
    EXPECT_FALSE(oUnraced.m_bFinished);
    EXPECT_EQ(oUnraced.GetResult(), RcVehicleRaceStats::E_RESULT_NONE);
    EXPECT_TRUE(oUnraced.IsDone());
    EXPECT_TRUE(oUnraced.GetVehicle()->m_bFinished);
    EXPECT_EQ(oUnraced.m_iLastLapIndex, -1);
}

// What a racer's race time stands for: nothing while it races, its finish, an estimate; a Reset forgets it.
TEST_F(RcVehicleRaceStatsTest, TheResultSaysWhatTheRaceTimeStandsFor)
{
    RcVehicleRaceStats& oRacer = AddRacer(1);
    EXPECT_EQ(oRacer.GetResult(), RcVehicleRaceStats::E_RESULT_NONE);
    oRacer.OnStartLine(false, 1000);
    DriveLap(oRacer, 1000, 40000);
    EXPECT_EQ(oRacer.GetResult(), RcVehicleRaceStats::E_RESULT_FINISHED);
    EXPECT_EQ(oRacer.m_iFirstEstimatedLap, -1);

    RcVehicleRaceStats& oEstimated = AddRacer(1, Vector3(0, 10, 0));
    oEstimated.OnStartLine(false, 1000);
    oEstimated.m_iCurrentLapTime = 20000;
    oEstimated.EstimateResult(41000, 41000);
    EXPECT_EQ(oEstimated.GetResult(), RcVehicleRaceStats::E_RESULT_ESTIMATED);
    EXPECT_EQ(oEstimated.m_iFirstEstimatedLap, 0);
    EXPECT_EQ(oEstimated.m_iBestLap, RcVehicleRaceStats::s_iNoBestLap) << "no lap driven";
    oEstimated.Reset();
    EXPECT_EQ(oEstimated.GetResult(), RcVehicleRaceStats::E_RESULT_NONE);
    EXPECT_EQ(oEstimated.m_iFirstEstimatedLap, -1);
}

TEST_F(RcVehicleRaceStatsTest, PathPassesCountTheCursorsWrapsOnceTheRaceIsUnderWay)
{
    const PathTesting::SectionGraph oGraph = PathTesting::BuildSectionGraph(
        *m_pLevel, {{Straight(Vector3(0, 0, 0), Vector3(1, 0, 0), 20, 10.0f), {0}, {0}, {}}}, 0);
    RcVehicleRaceStats& oRacer = AddRacer(3);
    oRacer.m_oCursor.m_pSection = oGraph.vSections[0];
    const auto At = [&](int iSegment)
    {
        oRacer.m_oCursor.m_iIndex = iSegment;
        oRacer.Manage(QelGameContext::GetInstance());
    };
    At(17);
    At(1); // not under way: no count
    EXPECT_EQ(oRacer.m_iPathPasses, 1);
    oRacer.m_iLaps = 1;
    oRacer.m_iCurrentCheckpoint = 1;
    At(10);
    At(16);
    At(3);
    EXPECT_EQ(oRacer.m_iPathPasses, 2);
    At(15);
    EXPECT_EQ(oRacer.m_iPathPasses, 1);
    At(10);
    At(11);
    EXPECT_EQ(oRacer.m_iPathPasses, 1);
    oRacer.GetVehicle()->m_bGhost = true;
    At(17);
    At(0);
    EXPECT_EQ(oRacer.m_iPathPasses, 1);
    EXPECT_EQ(oRacer.m_iPreviousSegment, 0);
}

// Respawns count per lap: the first lap's count past the bound answers true once; a later lap starts
// counting again but the race's one report is spent; a new race may report again.
TEST_F(RcVehicleRaceStatsTest, RespawnsPastTheBoundInALapAreReportedOnceARace)
{
    RcVehicleRaceStats& oRacer = AddRacer(3);
    const auto CountRespawns = [&oRacer](int iCount)
    {
        std::string sAnswers;
        for (int i = 0; i < iCount; ++i)
        {
            sAnswers += oRacer.CountRespawn() ? '1' : '0';
        }
        return sAnswers;
    };
    const int iBound = RcVehicleRaceStats::s_iRespawnsPerLapBound;
    EXPECT_EQ(CountRespawns(iBound), std::string(static_cast<std::size_t>(iBound), '0'));
    DriveLap(oRacer, 0, 60000);
    ASSERT_EQ(oRacer.m_iLapsCounted, 1);
    // The lap before held no more than the bound: the new lap's count starts from none.
    EXPECT_EQ(CountRespawns(iBound + 2), std::string(static_cast<std::size_t>(iBound), '0') + "10");
    DriveLap(oRacer, 60000, 60000);
    EXPECT_EQ(CountRespawns(iBound + 1), std::string(static_cast<std::size_t>(iBound + 1), '0'));
    oRacer.Reset();
    EXPECT_EQ(CountRespawns(iBound + 1), std::string(static_cast<std::size_t>(iBound), '0') + "1");
}
