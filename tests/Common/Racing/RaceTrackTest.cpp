// Races on the small track: a vehicle moved along the loop at 20 m/s through real gates, its passages
// handed by the gates to the race and its statistics, its progress worked out by the progress path.
#include "tests/Support/Racing/RaceTrack.h"

#include "Common/Racing/Race/RcMultiPath.h"
#include "Common/Racing/Race/RcPortalAction.h"
#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{

constexpr float SPEED = 20.0f;                    // m/s
constexpr float STEP = SPEED * (1.0f / 60.0f);    // m a frame
constexpr float CLOCK_STEP = 1000.0f / 60.0f;     // ms the race clock gains a frame
constexpr float MS_PER_METRE = CLOCK_STEP / STEP; // race-clock ms to cover a metre
constexpr int FRAME_CAP = 60 * 60;                // a minute of racing at the most

class RaceTrackTest : public RaceTrack
{
protected:
    // Moves the vehicle from fFrom to fTo along the loop (backwards when fTo < fFrom), a frame each STEP,
    // calling fnEachFrame after every frame.
    void Drive(RcVehicle& oVehicle, float fFrom, float fTo, const std::function<void()>& fnEachFrame = {})
    {
        const float fDirection = fTo >= fFrom ? 1.0f : -1.0f;
        const int iFrames = static_cast<int>(std::fabs(fTo - fFrom) / STEP);
        ASSERT_LE(iFrames, FRAME_CAP);
        for (int i = 1; i <= iFrames; ++i)
        {
            MoveTo(oVehicle, fFrom + fDirection * STEP * static_cast<float>(i), fDirection < 0.0f);
            RunRaceFrame();
            if (fnEachFrame)
            {
                fnEachFrame();
            }
        }
    }
};

} // namespace

TEST_F(RaceTrackTest, TheRacePathNumbersTheTrackGates)
{
    EXPECT_EQ(m_iPreparedCheckpoints, 3);
    ASSERT_EQ(m_vGates.size(), 4u);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(m_vGates[i]->GetID(), i - 1);
    }
    EXPECT_NEAR(m_pMultiPath->GetLapLength(), GetLapLength(), 1e-3f);
}

// The first passage starts lap 1 without a time; every later one records the lap just driven, lap 1 timed
// from the start signal (the run from the grid to the line included); the fourth finishes the race.
TEST_F(RaceTrackTest, LapsCountFromTheFirstPassAndAreTimedFromTheSecond)
{
    AddRacer("Parked", -60.0f); // a second player still racing: the race goes on past the truck's finish
    RcVehicle* pVehicle = AddRacer("Truck", -20.0f);
    RcVehicleRaceStats& oRacer = *pVehicle->m_pRaceStats;
    RaceEventLog oLog(*pVehicle);
    const float fLap = GetLapLength();

    Drive(*pVehicle, -20.0f, 5.0f);
    EXPECT_EQ(oRacer.m_iLaps, 1);
    EXPECT_EQ(oRacer.m_iLapsCounted, 1);
    EXPECT_EQ(oRacer.m_iLastLapIndex, -1);
    EXPECT_EQ(oRacer.m_aiLapTimes[0], 0);
    EXPECT_EQ(oRacer.m_iCurrentCheckpoint, 0);
    EXPECT_EQ(oLog.m_vEvents, (std::vector<std::string>{"laps"}));

    oLog.m_vEvents.clear();
    Drive(*pVehicle, 5.0f, fLap + 5.0f);
    EXPECT_EQ(oLog.m_vEvents,
              (std::vector<std::string>{"checkpoint 0", "checkpoint 1", "checkpoint 2", "laps", "lap"}));
    EXPECT_EQ(oRacer.m_iLaps, 2);
    EXPECT_EQ(oRacer.m_iLastLapIndex, 0);
    EXPECT_NEAR(oRacer.m_aiLapTimes[0], (fLap + 20.0f) * MS_PER_METRE, 2.0f * CLOCK_STEP);
    EXPECT_EQ(oRacer.m_iBestLap, oRacer.m_aiLapTimes[0]);

    Drive(*pVehicle, fLap + 5.0f, 3.0f * fLap + 5.0f);
    EXPECT_EQ(oRacer.m_iLaps, 4);
    EXPECT_EQ(oRacer.m_iLapsCounted, 3);
    EXPECT_TRUE(oRacer.m_bFinished);
    EXPECT_TRUE(oRacer.IsDone());
    EXPECT_TRUE(pVehicle->m_bFinished);
    EXPECT_EQ(oRacer.m_iLastLapIndex, 2);
    for (int i = 1; i < 3; ++i)
    {
        EXPECT_NEAR(oRacer.m_aiLapTimes[i], fLap * MS_PER_METRE, 2.0f * CLOCK_STEP) << i;
    }
    EXPECT_EQ(oRacer.m_iBestLap, std::min(oRacer.m_aiLapTimes[1], oRacer.m_aiLapTimes[2]));
    EXPECT_EQ(oRacer.m_iRaceTime, oRacer.m_aiLapTimes[0] + oRacer.m_aiLapTimes[1] + oRacer.m_aiLapTimes[2]);
    EXPECT_EQ(oLog.m_vEvents.back(), "finished");

    // Past the finish the line only says so.
    oLog.m_vEvents.clear();
    Drive(*pVehicle, 3.0f * fLap + 5.0f, 4.0f * fLap + 5.0f);
    EXPECT_EQ(oRacer.m_iLaps, 4);
    ASSERT_FALSE(oLog.m_vEvents.empty());
    EXPECT_EQ(oLog.m_vEvents.back(), "after finish");
}

// Driving back over the line takes the lap away and re-arms the line; the lap counted again brings no time.
TEST_F(RaceTrackTest, AReversePassTakesALapAwayAndTheSameLapIsCountedAgain)
{
    RcVehicle* pVehicle = AddRacer("Truck", -20.0f);
    RcVehicleRaceStats& oRacer = *pVehicle->m_pRaceStats;
    Drive(*pVehicle, -20.0f, 20.0f);
    ASSERT_EQ(oRacer.m_iLaps, 1);
    Drive(*pVehicle, 20.0f, -10.0f);
    EXPECT_EQ(oRacer.m_iLaps, 0);
    EXPECT_EQ(oRacer.m_iLapsCounted, 1);
    EXPECT_EQ(oRacer.m_iCurrentCheckpoint, 3);
    Drive(*pVehicle, -10.0f, 20.0f);
    EXPECT_EQ(oRacer.m_iLaps, 1);
    EXPECT_EQ(oRacer.m_iLapsCounted, 1);
    EXPECT_EQ(oRacer.m_iLastLapIndex, -1);
    EXPECT_EQ(oRacer.m_iCurrentCheckpoint, 0);
}

TEST_F(RaceTrackTest, ARacerFacingBackAlongTheTrackIsWrongWay)
{
    RcVehicle* pVehicle = AddRacer("Truck", 40.0f);
    RcVehicleRaceStats& oRacer = *pVehicle->m_pRaceStats;
    Drive(*pVehicle, 40.0f, 60.0f);
    EXPECT_FALSE(oRacer.m_bWrongWay);
    Drive(*pVehicle, 60.0f, 40.0f);
    EXPECT_TRUE(oRacer.m_bWrongWay);
    Drive(*pVehicle, 40.0f, 50.0f);
    EXPECT_FALSE(oRacer.m_bWrongWay);
}

// Falling by the distance driven each frame, from three laps and the run to the line on; at each of the two
// passages of the line the cursor and the lap count may change a frame apart.
TEST_F(RaceTrackTest, TheRaceDistanceLeftFallsSteadilyAndRunsOnAcrossTheLine)
{
    RcVehicle* pVehicle = AddRacer("Truck", -20.0f);
    RcVehicleRaceStats& oRacer = *pVehicle->m_pRaceStats;
    const float fLap = GetLapLength();
    RunRaceFrame();
    EXPECT_NEAR(oRacer.m_fRemainingDistance, 3.0f * fLap + 20.0f, 0.01f);
    float fPrevious = oRacer.m_fRemainingDistance;
    int iJumps = 0;
    float fLargestStep = 0.0f;
    Drive(*pVehicle, -20.0f, 1.5f * fLap,
          [&]
          {
              const float fFall = fPrevious - oRacer.m_fRemainingDistance;
              fPrevious = oRacer.m_fRemainingDistance;
              if (fFall < -0.01f || fFall > STEP + 0.05f)
              {
                  // A frame that ends on the line: the cursor is past it, the passage comes next frame.
                  EXPECT_NEAR(std::fabs(fFall), fLap, 1.0f);
                  ++iJumps;
                  return;
              }
              fLargestStep = std::max(fLargestStep, fFall);
          });
    EXPECT_LE(iJumps, 2 * 2);
    EXPECT_LE(fLargestStep, STEP + 0.05f);
    EXPECT_EQ(oRacer.m_iLaps, 2);
    // The race's frame reads where the last physics step left the truck: one more frame to catch up.
    RunRaceFrame();
    EXPECT_NEAR(oRacer.m_fRemainingDistance, 1.5f * fLap, 0.5f);
}
