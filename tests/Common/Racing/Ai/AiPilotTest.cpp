// A computer driver's modes and recoveries: the way from waiting to racing, the anti-jam after five
// collisions, the anti-reverse, the big-jam respawn, the rail ride and the events that put it back to the
// start.

#include "Common/Racing/Ai/AiPilot.h"

#include "Common/Racing/Path/FastValuePath.h"
#include "Common/Racing/Vehicle/VehicleEvent.h"
#include "Common/Racing/Vehicle/VehicleStateChange.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Physics/ContactReport.h"
#include "tests/Support/Racing/AiDriverWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

using namespace Corvane;
using Math::Vector3;

namespace
{

// Heading rotations about world Z: a truck of yaw a faces (sin a, -cos a, 0).
Math::Quaternion Yaw(float fAngle)
{
    return Math::Quaternion(Vector3(0.0f, 0.0f, 1.0f), fAngle);
}

class AiPilotTest : public AiDriverWorld
{
protected:
    void SetUp() override
    {
        AiDriverWorld::SetUp();
        // The line runs along x = 0 towards negative y, which is where a truck of yaw 0 faces, so
        // the truck at the origin starts on the line and pointing along it. Line and truck are
        // added before the manager starts, as the tests expect a pilot with a path from then on.
        AddLine({Vector3(0, 20, 0), Vector3(0, -100, 0), Vector3(0, -300, 0), Vector3(0, -600, 0),
                 Vector3(0, -1000, 0)});
        m_pTruck = AddAiTruck("Truck", Vector3(0, 0, 0));
        StartManager();
        // Far enough into the game that an empty collision ring holds only old times.
        Tick(600);
    }

    // Steps the pilot alone: the game clock does not move, so collisions keep their age, and no
    // mode is selected. Tests that need either call Tick or SelectModes themselves.
    void Update(int iFrames)
    {
        for (int i = 0; i < iFrames; ++i)
        {
            Pilot().Update(FRAME);
        }
    }
    // Like Update, but with a step of the caller's choice, so that one call can span a whole check
    // period.
    void Checks(int iTimes, float fStep)
    {
        for (int i = 0; i < iTimes; ++i)
        {
            Pilot().Update(fStep);
        }
    }
    // An empty report is enough, since the tests depend on how many collisions there are and when,
    // not on what was hit.
    void Collide(int iTimes)
    {
        for (int i = 0; i < iTimes; ++i)
        {
            Pilot().OnCollision(Physics::ContactReport());
        }
    }

    RcVehicle* m_pTruck = nullptr;
};

TEST_F(AiPilotTest, ManagerMakesOnePilotOnTheNearestLine)
{
    ASSERT_EQ(m_pManager->GetPilotCount(), 1);
    EXPECT_EQ(Pilot().GetVehicle(), m_pTruck);
    ASSERT_NE(Pilot().m_pPath, nullptr);
    EXPECT_EQ(Pilot().m_iMode, E_AIMODE_STOP);
    // A new pilot has a path but no place on it yet, which is why tests that need the cursor call
    // SeekCursor first.
    EXPECT_FALSE(Pilot().IsCursorValid());
    EXPECT_NE(Pilot().GetSteeringPid(), nullptr);
}

TEST_F(AiPilotTest, ModesGoFromWaitingToStartToRaceWithManoeuvresInserted)
{
    AiPilot& oPilot = Pilot();
    // The waiting flag holds the pilot in the stop mode; clearing it lets the first selection
    // below go to the start mode.
    m_pTruck->m_abStateFlags[E_VEHICLE_STATE_WAITING_START] = true;
    m_pManager->SelectModes(oPilot);
    EXPECT_EQ(oPilot.m_iMode, E_AIMODE_STOP);
    m_pTruck->m_abStateFlags[E_VEHICLE_STATE_WAITING_START] = false;

    struct Step
    {
        float fRunSeconds; // pilot updates before the selection
        int iMode;
        int iPreviousMode;
    };
    // The rows share one pilot, so their times add up: 0.5 s is 30 frames and still the start
    // mode, and 0.51 s rounds to 31 more, 61 in all, which is enough to race. Each selection also
    // moves the current mode into the previous one, even when the mode stays the same, as the
    // second and fourth rows show.
    const Step aSteps[] = {
        {0.0f, E_AIMODE_START, E_AIMODE_STOP},
        {0.5f, E_AIMODE_START, E_AIMODE_START},
        {0.51f, E_AIMODE_RACE, E_AIMODE_START},
        {0.0f, E_AIMODE_RACE, E_AIMODE_RACE},
    };
    for (const Step& oStep : aSteps)
    {
        Update(static_cast<int>(std::lround(oStep.fRunSeconds * 60.0f)));
        m_pManager->SelectModes(oPilot);
        EXPECT_EQ(oPilot.m_iMode, oStep.iMode) << oStep.fRunSeconds;
        EXPECT_EQ(oPilot.m_iPreviousMode, oStep.iPreviousMode) << oStep.fRunSeconds;
    }
    // The recovery times are set by hand; a time above 0 is all the selection needs to choose the
    // manoeuvre.
    oPilot.m_fAntiJamTime = 1.0f;
    m_pManager->SelectModes(oPilot);
    EXPECT_EQ(oPilot.m_iMode, E_AIMODE_ANTIJAM);
    oPilot.m_fAntiReverseTime = 1.0f;
    m_pManager->SelectModes(oPilot);
    EXPECT_EQ(oPilot.m_iMode, E_AIMODE_ANTIREVERSE) << "anti-reverse comes before anti-jam";
    // Both recovery times are still running here, so the rail mode shows that a forced mode goes
    // before either.
    Settings().m_bForceMode = true;
    Settings().m_iForcedMode = E_AIMODE_RAIL;
    m_pManager->SelectModes(oPilot);
    EXPECT_EQ(oPilot.m_iMode, E_AIMODE_RAIL);
    EXPECT_EQ(oPilot.m_iPreviousMode, E_AIMODE_ANTIREVERSE);
}

TEST_F(AiPilotTest, FiveCollisionsWhileSlowStartTheAntiJam)
{
    AiPilot& oPilot = Pilot();
    oPilot.m_iMode = E_AIMODE_RACE;
    // One collision short of a jam. These four still count when the fifth comes 60 updates later,
    // because the updates leave the game clock where it is.
    Collide(4);
    Update(60);
    EXPECT_EQ(oPilot.m_fJamTimer, 0.0f) << "four collisions are no jam";
    Collide(1);
    // A start between two frames' sums, so that the frame it is passed on is plain.
    Settings().m_fAntiJamStart = 0.46f;
    // 27 frames make 0.45 s, just under the 0.46 s set above; the 28th makes about 0.467 s and
    // passes it.
    Update(27);
    EXPECT_NEAR(oPilot.m_fJamTimer, 0.45f, 1e-4f);
    EXPECT_EQ(oPilot.m_fAntiJamTime, 0.0f) << "the jam must last more than AntiJamStart";
    Update(1);
    // On starting the manoeuvre the timer jumps to -2.2 instead of going back to 0, and the same
    // update already takes one frame off the 1.5 s of the manoeuvre.
    EXPECT_FLOAT_EQ(oPilot.m_fJamTimer, -2.2f);
    EXPECT_NEAR(oPilot.m_fAntiJamTime, 1.5f - FRAME, 1e-5f);
    m_pManager->SelectModes(oPilot);
    EXPECT_EQ(oPilot.m_iMode, E_AIMODE_ANTIJAM);
}

TEST_F(AiPilotTest, OldCollisionsOrAFastTruckAreNoJam)
{
    AiPilot& oPilot = Pilot();
    oPilot.m_iMode = E_AIMODE_RACE;
    Collide(5);
    // Tick, unlike Update, moves the game clock, which is what makes the five collisions old.
    Tick(31); // just over CollCheck later
    Update(60);
    EXPECT_EQ(oPilot.m_fJamTimer, 0.0f);
    // These five are fresh, so it is the jam speed and not their age that keeps the timer at 0.
    Collide(5);
    Settings().m_fJamSpeed = 50.0f; // above the truck's top speed: it could not go faster anyway
    Update(60);
    EXPECT_EQ(oPilot.m_fJamTimer, 0.0f);
}

TEST_F(AiPilotTest, FacingAgainstTheLineStartsTheAntiReverseAndACollisionEndsIt)
{
    AiPilot& oPilot = Pilot();
    // Half a turn makes the truck face (0, 1, 0), straight against the line.
    m_pTruck->GetOwner().SetWorldQuaternion(Yaw(Math::PI));
    oPilot.m_iMode = E_AIMODE_RACE;
    // The facing is judged against the line at the cursor, so the cursor has to be found before
    // the updates.
    oPilot.SeekCursor();
    ASSERT_TRUE(oPilot.IsCursorValid());
    Settings().m_fAntiReverseStart = 0.46f;
    // The same count as for the jam: 27 frames stay under 0.46 s and the 28th passes it.
    Update(27);
    EXPECT_EQ(oPilot.m_fAntiReverseTime, 0.0f);
    Update(1);
    EXPECT_FLOAT_EQ(oPilot.m_fReverseTimer, -2.2f);
    EXPECT_GT(oPilot.m_fAntiReverseTime, 1.4f);
    m_pManager->SelectModes(oPilot);
    EXPECT_EQ(oPilot.m_iMode, E_AIMODE_ANTIREVERSE);
    // One collision is enough, although the truck still faces the wrong way; with the time at 0
    // the next selection goes back to racing.
    Collide(1);
    EXPECT_EQ(oPilot.m_fAntiReverseTime, 0.0f);
    m_pManager->SelectModes(oPilot);
    EXPECT_EQ(oPilot.m_iMode, E_AIMODE_RACE);
}

TEST_F(AiPilotTest, TurningBackToTheLineEndsTheAntiReverse)
{
    AiPilot& oPilot = Pilot();
    oPilot.m_iMode = E_AIMODE_ANTIREVERSE;
    // Mode and time are set by hand, so that the angle is the only thing the two updates below
    // differ in.
    oPilot.m_fAntiReverseTime = 1.0f;
    oPilot.SeekCursor();
    m_pTruck->GetOwner().SetWorldQuaternion(Yaw(1.4f)); // 80 degrees off: still turning
    Update(1);
    EXPECT_GT(oPilot.m_fAntiReverseTime, 0.9f);
    m_pTruck->GetOwner().SetWorldQuaternion(Yaw(1.2f)); // 69 degrees off: within the stop angle
    Update(1);
    // Two frames would have left about 0.97 s, so a 0 here means the manoeuvre was cut short and
    // did not run out.
    EXPECT_EQ(oPilot.m_fAntiReverseTime, 0.0f);
}

TEST_F(AiPilotTest, StandingStillForFiveChecksRespawns)
{
    AiPilot& oPilot = Pilot();
    oPilot.m_iMode = E_AIMODE_RACE;
    // The respawn point lies far from each place the truck stands at in this test, so a y below
    // -150 can only come from being placed back.
    m_pTruck->m_vRespawnPosition = Vector3(0.0f, -200.0f, 0.0f);
    // Each update of a little more than the check period makes one check.
    const float fCheck = 3.1f;
    Checks(4, fCheck);
    // Four checks count 3 s each, 12 s in all, and not the 12.4 s that the steps add up to.
    EXPECT_NEAR(oPilot.m_fBigJamTimer, 12.0f, 1e-4f);
    // A check with enough movement starts the count anew.
    m_pTruck->GetOwner().SetWorldPos(Vector3(0.0f, -40.0f, 0.0f));
    // This would have been the fifth check in a row; the move of 40 since the last one clears the
    // count, so five more are needed.
    Checks(1, fCheck);
    EXPECT_EQ(oPilot.m_fBigJamTimer, 0.0f);
    Checks(4, fCheck);
    EXPECT_NEAR(oPilot.m_fBigJamTimer, 12.0f, 1e-4f);
    Checks(1, fCheck);
    EXPECT_EQ(oPilot.m_fBigJamTimer, 0.0f) << "respawned, with no reload";
    EXPECT_LT(m_pTruck->GetOwner().GetWorldPos().y, -150.0f) << "placed near its respawn point";
}

// A start of 0 would place a still truck back every frame, whatever the check period.
TEST_F(AiPilotTest, WhateverTheSettingsAStillTruckIsPlacedBackAtMostOncePerSecond)
{
    AiPilot& oPilot = Pilot();
    oPilot.m_iMode = E_AIMODE_RACE;
    m_pTruck->m_vRespawnPosition = Vector3(0.0f, -200.0f, 0.0f);
    // The periods go down to 0, where nothing in the settings themselves would space the checks
    // out.
    for (float fCheck : {0.5f, 0.001f, 0.0f})
    {
        Settings().m_fBigJamCheck = fCheck;
        Settings().m_fAntiBigJamStart = 0.0f;
        Settings().m_fAntiBigJamReload = 0.0f;
        int iRespawns = 0;
        // 180 frames are 3 s, which is where the limit of 3 respawns below comes from.
        for (int i = 0; i < 180; ++i)
        {
            Update(1);
            // A placement is recognised by the jump towards y = -200; the truck is then put back
            // to the origin so that the next one can be seen as well.
            if (m_pTruck->GetOwner().GetWorldPos().y < -150.0f)
            {
                ++iRespawns;
                m_pTruck->GetOwner().SetWorldPos(Vector3(0.0f, 0.0f, 0.0f));
            }
        }
        EXPECT_LE(iRespawns, 3) << fCheck;
        // A respawn is demanded only for the period of 0.5 s; for the shorter ones none at all is
        // accepted too.
        EXPECT_GE(iRespawns, fCheck == 0.5f ? 1 : 0) << fCheck;
    }
}

TEST_F(AiPilotTest, RailRideTakesOneSegmentPer200Milliseconds)
{
    AiPilot& oPilot = Pilot();
    // The previous mode differs from the rail mode for this one update, which makes it the frame
    // that enters the ride and finds the cursor. It is then set to rail by hand, as no selection
    // runs here to do it.
    oPilot.m_iPreviousMode = E_AIMODE_RACE;
    oPilot.m_iMode = E_AIMODE_RAIL;
    Update(1);
    ASSERT_TRUE(oPilot.IsCursorValid());
    const int iStart = oPilot.m_oCursor.m_iIndex;
    oPilot.m_iPreviousMode = E_AIMODE_RAIL;
    // 12 frames are 200 ms. The line's segments are 120, 200, 300 and 400 long, yet the index goes
    // up by one for each 12 frames, so time and not distance sets the pace.
    Update(12);
    EXPECT_EQ(oPilot.m_oCursor.m_iIndex, iStart + 1) << "whatever the segment's length";
    Update(12);
    EXPECT_EQ(oPilot.m_oCursor.m_iIndex, iStart + 2);
    // The blend pulls the truck onto the line, then it rides the line's points.
    EXPECT_NEAR(m_pTruck->GetOwner().GetWorldPos().x, 0.0f, 1e-3f);
    EXPECT_LT(m_pTruck->GetOwner().GetWorldPos().y, -100.0f);
}

TEST_F(AiPilotTest, OnlyItsOwnVehicleStateAndControlChangesResetThePilot)
{
    AiPilot& oPilot = Pilot();
    RcVehicle* pOther = AddAiTruck("Other", Vector3(20, 0, 0));
    oPilot.m_iMode = E_AIMODE_RACE;
    oPilot.SeekCursor();
    oPilot.m_fJamTimer = 1.0f;
    // What the event's data points to depends on the event: a state change brings this structure
    // with the vehicle inside, a control change the vehicle itself. Passing the wrong kind would
    // be read as the other.
    VehicleStateChange oChange{E_VEHICLE_STATE_DRIVING, 1, pOther};
    oPilot.OnVehicleEvent(E_VEHICLE_EVENT_STATE_CHANGED, &oChange);
    oPilot.OnVehicleEvent(E_VEHICLE_EVENT_CONTROL_CHANGED, pOther);
    EXPECT_EQ(oPilot.m_iMode, E_AIMODE_RACE);
    // The teleport concerns the pilot's own truck and still changes nothing, so the vehicle alone
    // does not decide; the kind of event counts too.
    oPilot.OnVehicleEvent(E_VEHICLE_EVENT_TELEPORTED, m_pTruck);
    EXPECT_EQ(oPilot.m_iMode, E_AIMODE_RACE);
    // Here nothing is handed to the pilot directly: the call must reach it through the truck's own
    // events, which also shows that the pilot is listening there.
    m_pTruck->SetAIDriving(true); // a control change on its own bus
    EXPECT_EQ(oPilot.m_iMode, E_AIMODE_STOP);
    EXPECT_FALSE(oPilot.IsCursorValid());
    EXPECT_EQ(oPilot.m_fJamTimer, 0.0f);
}

TEST_F(AiPilotTest, ResetKeepsTheBigJamAndStartTimers)
{
    AiPilot& oPilot = Pilot();
    // Fills the ring, so that the index and time of 0 below are the work of Reset and not just the
    // starting values.
    Collide(3);
    oPilot.m_iMode = E_AIMODE_RACE;
    oPilot.m_fBigJamTimer = 6.0f;
    oPilot.m_fStartTimer = 0.4f;
    oPilot.m_fAntiReverseTime = 0.7f;
    oPilot.m_fReverseTimer = 0.3f;
    oPilot.Reset();
    EXPECT_EQ(oPilot.m_iMode, E_AIMODE_STOP);
    EXPECT_EQ(oPilot.m_iCollisionIndex, 0);
    EXPECT_EQ(oPilot.m_auCollisionTimes[0], 0u);
    EXPECT_EQ(oPilot.m_fReverseTimer, 0.0f);
    EXPECT_EQ(oPilot.m_fBigJamTimer, 6.0f);
    EXPECT_EQ(oPilot.m_fStartTimer, 0.4f);
    // The time left of the manoeuvre survives although its trigger timer is cleared, so a later
    // mode selection still sees it.
    EXPECT_EQ(oPilot.m_fAntiReverseTime, 0.7f);
}

TEST_F(AiPilotTest, ForecastLooksAtLeastTheShortestDistanceAhead)
{
    AiPilot& oPilot = Pilot();
    oPilot.SeekCursor();
    struct Case
    {
        float fSpeed;
        float fAheadY; // of the truck at y = 0
    };
    // At 40 the point lies 22 ahead, past the shortest distance of 20; at 0 and when rolling
    // backwards the shortest distance holds. At 2000 the same ratio would give 1100, beyond the
    // line's end at y = -1000, and the point expected is again the one 20 ahead.
    const Case aCases[] = {{0.0f, -20.0f}, {-10.0f, -20.0f}, {40.0f, -22.0f}, {2000.0f, -20.0f}};
    for (const Case& oCase : aCases)
    {
        m_pTruck->m_fSpeed = oCase.fSpeed;
        EXPECT_NEAR(oPilot.GetForecastPoint().y, oCase.fAheadY, 1e-3f) << oCase.fSpeed;
        EXPECT_NEAR(oPilot.GetForecastDirection().y, -1.0f, 1e-5f) << oCase.fSpeed;
    }
}

// Asked again, the forecast point follows whatever it depends on that changed since the last ask.
TEST_F(AiPilotTest, ForecastPointFollowsTheCursorTheSpeedAndTheSettings)
{
    AiPilot& oPilot = Pilot();
    oPilot.SeekCursor();
    m_pTruck->m_fSpeed = 40.0f;
    // Worked out afresh from the present settings and cursor at each call, so it cannot share an
    // outdated answer with the forecast. The 40 must match the speed set above.
    const auto Expected = [&]()
    {
        const float fDistance = std::max(40.0f * Settings().m_fForecastTime, Settings().m_fMinForecastDist);
        return oPilot.GetPointAhead(fDistance);
    };
    EXPECT_EQ(oPilot.GetForecastPoint(), Expected());
    // The changes add up in this order. Doubling the time takes the distance from 22 to 44, and
    // the shortest distance of 100 then exceeds that, so each step really moves the point.
    const std::function<void()> aChanges[] = {
        [&]() { oPilot.m_oCursor.m_fFraction = 0.37f; },
        [&]() { oPilot.m_oCursor.m_iIndex += 1; },
        [&]() { Settings().m_fForecastTime *= 2.0f; },
        [&]() { Settings().m_fMinForecastDist = 100.0f; },
    };
    for (std::size_t u = 0; u < std::size(aChanges); ++u)
    {
        const Math::Vector3 vBefore = oPilot.GetForecastPoint();
        aChanges[u]();
        EXPECT_EQ(oPilot.GetForecastPoint(), Expected()) << u;
        // Without this a change that made no difference would pass, and an answer kept from before
        // would go unnoticed.
        EXPECT_NE(oPilot.GetForecastPoint(), vBefore) << u;
    }
}

// Points ahead asked for together are the points asked for one by one, from a cursor part way along its
// segment.
TEST_F(AiPilotTest, PointsAheadTogetherAreThePointsAheadOneByOne)
{
    AiPilot& oPilot = Pilot();
    oPilot.SeekCursor();
    oPilot.m_oCursor.m_fFraction = 0.37f;
    // 0 asks for the cursor's own point, and 7.3 and 8.3 lie close together so that mixing up
    // neighbours would show.
    const std::array<float, 4> afDistances = {0.0f, 7.3f, 8.3f, 41.9f};
    std::array<Math::Vector3, 4> avPoints;
    oPilot.GetPointsAhead(afDistances, avPoints);
    for (std::size_t u = 0; u < afDistances.size(); ++u)
    {
        // The comparison is exact, so both ways must come to the very same numbers and not just
        // close ones.
        EXPECT_EQ(avPoints[u], oPilot.GetPointAhead(afDistances[u])) << afDistances[u];
    }
    // Rules out a pass in which every distance gives the same point.
    EXPECT_NE(avPoints[1], avPoints[2]);
}

} // namespace
