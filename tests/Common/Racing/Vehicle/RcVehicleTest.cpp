/*
 * Drives vehicles through a physics world frame by frame and checks their speed and steering
 * models, respawns, driver changes and visibility. A test adds a vehicle from a recipe, then runs
 * whole frames or, where exact numbers count, steps one model alone. Frames last 1/60 s, so most
 * expected frame numbers are seconds times 60. The vehicle reports what happens to it both as
 * events of its actor and on its own listener bus, and the tests check the order of the two in one
 * log. Speeds are in m/s inside the vehicle and in km/h in the gear tables, hence the divisions by
 * 3.6.
 */
#include "Common/Racing/Vehicle/RcVehicle.h"

#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/Vehicle/RcArcadeGearBox.h"
#include "Common/Racing/Vehicle/RcVehicleCarac.h"
#include "Common/Racing/Vehicle/VehicleListener.h"
#include "Common/Racing/Vehicle/VehicleStateChange.h"
#include "Common/Racing/Wheel/RcPhysicWheel.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Game/Event.h"
#include "Corvane/Game/EventDef.h"
#include "Corvane/Game/EventListener.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Mesh.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Graphics/GraphNode.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Qel/QelGameContext.h"

#include "tests/Support/ComponentProbe.h"
#include "tests/Support/Racing/SessionDouble.h"
#include "tests/Support/Racing/VehicleFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Corvane;

namespace
{

// Writes the engine events of the vehicle's actor as "(flag,on)" and "T", and the bus events as
// "{flag,on}", "t" and "c", into one log: the order of the two kinds is what the tests look at.
class EventLog : public VehicleListener, public Game::EventListener
{
public:
    // Events are told apart by the name of their definition, and other names are ignored. The two
    // integers of a state change are the flag's index and its new value.
    void OnEvent(GameServices::Actor&, const Game::Event& oEvent) override
    {
        if (oEvent.GetDef().GetName() == Core::StringId("VehicleStateChanged"))
        {
            m_vEntries.push_back("(" + std::to_string(oEvent.GetInt(0)) + "," +
                                 std::to_string(oEvent.GetInt(1)) + ")");
        }
        else if (oEvent.GetDef().GetName() == Core::StringId("VehicleTeleported"))
        {
            m_vEntries.push_back("T");
        }
    }
    // What pData points to depends on iType, and a static_cast from void* is valid only for the
    // type the sender passed: a VehicleStateChange for a state change, the RcVehicle itself for a
    // teleport. A control change is logged without reading pData.
    void OnVehicleEvent(const int& iType, void* pData) override
    {
        if (iType == E_VEHICLE_EVENT_STATE_CHANGED)
        {
            const auto* pChange = static_cast<const VehicleStateChange*>(pData);
            // to_string takes the bool as an int, so the entry ends in 0 or 1 like that of the
            // engine event.
            m_vEntries.push_back("{" + std::to_string(pChange->m_iFlag) + "," +
                                 std::to_string(pChange->m_bOn) + "}");
        }
        else if (iType == E_VEHICLE_EVENT_TELEPORTED)
        {
            // The position is read while the event is being sent. A respawn teleports twice, and a
            // later look would find the second place alone.
            m_vTeleports.push_back(static_cast<RcVehicle*>(pData)->GetOwner().GetWorldPos());
            m_vEntries.push_back("t");
        }
        else if (iType == E_VEHICLE_EVENT_CONTROL_CHANGED)
        {
            m_vEntries.push_back("c");
        }
    }
    // Listens to the vehicle's actor and to the kinds of the bus the tests read.
    void Attach(RcVehicle& oVehicle)
    {
        oVehicle.GetOwner().AddEventListener(this);
        for (int iType :
             {E_VEHICLE_EVENT_STATE_CHANGED, E_VEHICLE_EVENT_TELEPORTED, E_VEHICLE_EVENT_CONTROL_CHANGED})
        {
            oVehicle.AddListener(iType, this);
        }
    }
    // The log is a local object registered by its address, so a test detaches it before it goes
    // out of scope. The kinds must match those in Attach, or a registration would stay behind.
    void Detach(RcVehicle& oVehicle)
    {
        oVehicle.GetOwner().RemoveEventListener(this);
        for (int iType :
             {E_VEHICLE_EVENT_STATE_CHANGED, E_VEHICLE_EVENT_TELEPORTED, E_VEHICLE_EVENT_CONTROL_CHANGED})
        {
            oVehicle.RemoveListener(iType, this);
        }
    }

    std::vector<std::string> m_vEntries;
    std::vector<Math::Vector3> m_vTeleports;
};

// A table gearbox that is always over its maximum engine speed.
class OverRevvingGearBox : public RcArcadeGearBox
{
    CV_COMPONENT_RECORD(OverRevvingGearBox, RcArcadeGearBox);

public:
    using RcArcadeGearBox::RcArcadeGearBox;
    // The one answer that differs from the base class; AddOverRevvingGearBox still fills in the
    // tables, from which the top speed of 130 km/h comes.
    bool IsOverMaxRpm() const override { return true; }
};

// Has the signature of the recipe's pfnAddGearBox, which lets a test choose the gearbox of its
// vehicle.
void AddOverRevvingGearBox(GameServices::Actor& oActor)
{
    // The actor takes ownership of the component. The pointer it returns refers to the object just
    // made, so the downcast holds.
    auto* pGearBox = static_cast<OverRevvingGearBox*>(
        oActor.AddComponent(std::make_unique<OverRevvingGearBox>(oActor, GameServices::CreationDesc())));
    // The two lists pair by index: 30 km/h goes with 2.5 s from rest, 60 km/h with 6 s and the top
    // speed of 130 km/h with 20 s.
    pGearBox->m_vSpeed = {0.0f, 30.0f, 60.0f, 90.0f, 110.0f, 130.0f};
    pGearBox->m_vAcceleration = {0.0f, 2.5f, 6.0f, 11.0f, 16.0f, 20.0f};
    pGearBox->SetReverseMaxSpeedKmh(30.0f);
}

class RcVehicleTest : public VehicleWorld
{
protected:
    // The vehicle on the ground at the origin, its body at rest.
    RcVehicle* AddSettledVehicle(const VehicleRecipe& oRecipe = {})
    {
        // One frame runs before the test proper, so a log attached afterwards sees nothing of the
        // start.
        RcVehicle* pVehicle = AddVehicle("Truck", {0.0f, 0.0f, 0.75f}, oRecipe);
        RunFrames(1);
        return pVehicle;
    }

    // Frames of the speed model alone from fSpeed at fThrottle: the speed after each.
    static std::vector<float> DriveSpeeds(RcVehicle& oVehicle, float fSpeed, float fThrottle, int iFrames)
    {
        // Speed and throttle are written straight into the vehicle. The rest of its state, such as
        // the gear, carries over from earlier calls.
        oVehicle.m_fSpeed = fSpeed;
        oVehicle.m_fThrottle = fThrottle;
        std::vector<float> vSpeeds;
        for (int i = 0; i < iFrames; ++i)
        {
            // Each step needs its own BeginFrame. Calling UpdateSpeed directly keeps the vehicle's
            // other updates out of the numbers.
            BeginFrame();
            oVehicle.UpdateSpeed();
            vSpeeds.push_back(oVehicle.m_fSpeed);
        }
        return vSpeeds;
    }

    // Frames of the steering model alone with the speed held: the frame (from 1) at which the angle first
    // equals fTarget, 0 when it never does.
    static int FramesToSteer(RcVehicle& oVehicle, float fSpeed, float fInput, bool bReleased, float fTarget)
    {
        // The angle is not reset, so a call starts from wherever the one before left it. The
        // steering test builds on this.
        oVehicle.SetSteeringInput(fInput, bReleased);
        // 120 frames, two seconds, bound the search.
        for (int i = 1; i <= 120; ++i)
        {
            // Written again in each step because the largest angle depends on the speed, which
            // must not drift during the search.
            oVehicle.m_fSpeed = fSpeed;
            BeginFrame();
            oVehicle.UpdateSteering();
            // Within 1e-6 counts as reached; a test that needs the exact value checks
            // m_fSteeringAngle afterwards.
            if (std::fabs(oVehicle.m_fSteeringAngle - fTarget) < 1e-6f)
            {
                return i;
            }
        }
        return 0;
    }
};

// The first frame (from 1) whose speed reaches fSpeed; 0 when none does.
int FirstFrameAtOrAbove(const std::vector<float>& vSpeeds, float fSpeed)
{
    // Frames count from 1 and indices from 0, which leaves 0 free to mean that the speed was not
    // reached.
    for (std::size_t i = 0; i < vSpeeds.size(); ++i)
    {
        if (vSpeeds[i] >= fSpeed)
        {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

} // namespace

// Every row after the first spoils one thing and expects the same failure code. A failed Start
// must leave no linked box, no driving mode and a vehicle that ignores its throttle.
TEST_F(RcVehicleTest, StartNeedsEverythingTheDrivingModelReadsAndBuildsTheLinkedBox)
{
    // Applies one change to a default recipe, so a row shows just what sets it apart.
    auto WithRecipe = [](auto fnChange)
    {
        VehicleRecipe oRecipe;
        fnChange(oRecipe);
        return oRecipe;
    };
    struct Case
    {
        const char* szTitle;
        VehicleRecipe oRecipe;
        int iResult;
    };
    const Case aCases[] = {
        {"the sample truck", VehicleRecipe(), 0},
        {"a box of no size",
         WithRecipe(
             [](VehicleRecipe& o) {
                 o.vBoxSize = {0.0f, 0.0f, 0.0f};
             }),
         0x10000},
        {"a flat box the physics refuses",
         WithRecipe(
             [](VehicleRecipe& o) {
                 o.vBoxSize = {2.0f, 6.0f, 0.0f};
             }),
         0x10000},
        {"no characteristics", WithRecipe([](VehicleRecipe& o) { o.bCarac = false; }), 0x10000},
        {"no gearbox", WithRecipe([](VehicleRecipe& o) { o.bGearBox = false; }), 0x10000},
        {"a mesh without its model", WithRecipe([](VehicleRecipe& o) { o.bModel = false; }), 0x10000},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szTitle);
        // Counted anew for each row, before the vehicle is added. A failed start still leaves the
        // body behind, one actor more; a good one adds the box, two more.
        const std::size_t uActors = m_pPhysics->GetActorCount();
        RcVehicle* pVehicle = AddVehicle(oCase.szTitle, {0.0f, 0.0f, 0.75f}, oCase.oRecipe);
        EXPECT_EQ(m_iStartResult, oCase.iResult);
        const bool bStarted = oCase.iResult == 0;
        EXPECT_EQ(pVehicle->m_abStateFlags[E_VEHICLE_STATE_DRIVING], bStarted);
        EXPECT_EQ(pVehicle->m_iCurrentMode, bStarted ? E_VEHICLE_STATE_DRIVING : s_iNoVehicleMode);
        EXPECT_EQ(pVehicle->m_xLinkedBox.m_pActor != nullptr, bStarted);
        EXPECT_EQ(m_pPhysics->GetActorCount(), uActors + (bStarted ? 2u : 1u)); // the body, and the box
        // The computer-driving flag does not depend on Start having succeeded.
        EXPECT_EQ(pVehicle->m_abStateFlags[E_VEHICLE_STATE_AI_DRIVING], true);
        // The frames of a vehicle that failed to start drive nothing.
        pVehicle->m_fThrottle = 1.0f;
        // With full throttle two frames are enough to tell: a started truck has gained speed, a
        // failed one is still at 0.
        RunFrames(2);
        EXPECT_EQ(pVehicle->m_fSpeed > 0.0f, bStarted);
        // All rows put their vehicle at the same place, so each is stopped before the next one is
        // added.
        pVehicle->GetOwner().Stop();
    }
}

TEST_F(RcVehicleTest, TheLinkedBoxFollowsTheMeshAtItsOffsetAndGoesAtStop)
{
    RcVehicle* pVehicle = AddVehicle("Truck", {3.0f, 4.0f, 0.75f});
    ASSERT_EQ(m_iStartResult, 0);
    // A reference into the vehicle, so the checks after the move and after Stop read the current
    // state.
    const LinkedPhysicBox& oBox = pVehicle->m_xLinkedBox;
    ASSERT_NE(oBox.m_pActor, nullptr);
    // A kinematic body is not moved by forces or collisions, so the vehicle has to place the box
    // itself.
    EXPECT_TRUE(oBox.m_pActor->IsKinematic());
    EXPECT_EQ(oBox.m_pActor->GetCollisionGroup(), 5);
    EXPECT_EQ(oBox.m_pActor->GetUserActor(), &pVehicle->GetOwner());
    // The name is put together from "x", the actor's name and "LinkedPhysicNode".
    EXPECT_EQ(oBox.m_pNode->GetName(), Core::StringId("xTruckLinkedPhysicNode"));
    // The node hangs on the scene root and not on the vehicle, so it inherits none of its movement
    // and has to be carried along.
    EXPECT_EQ(oBox.m_pNode->GetParent(), m_pLevel->GetSceneRoot());
    EXPECT_EQ(oBox.m_pNode->GetPhysicActor(), oBox.m_pActor);
    const Math::Vector3 vStart = oBox.m_pActor->GetGlobalPosition();
    EXPECT_NEAR(vStart.x, 3.0f, 1e-5f);
    // The box sits 1.3 m above the body's origin: 0.75 + 1.3 = 2.05.
    EXPECT_NEAR(vStart.z, 0.75f + 1.3f, 1e-5f);

    // The turn is round Z, so an offset along Z keeps its height. One frame has to bring the box
    // over to x = 20.
    pVehicle->Teleport({20.0f, 0.0f, 0.75f}, Math::Quaternion(Math::V_VECTOR3_Z, 0.5f));
    m_pPhysics->SetDebugDrawMode(2);
    RunFrames(1);
    const Math::Vector3 vMoved = oBox.m_pActor->GetGlobalPosition();
    EXPECT_NEAR(vMoved.x, 20.0f, 1e-4f);
    EXPECT_NEAR(vMoved.z, 0.75f + 1.3f, 1e-3f);
    EXPECT_NEAR(oBox.m_pNode->GetWorldMatrix().GetTranslation().x, 20.0f, 1e-4f);
    EXPECT_TRUE(oBox.m_pActor->IsDebugDrawn());

    const std::size_t uActors = m_pPhysics->GetActorCount();
    // The body and the box both leave the physics, hence the 2, and the vehicle's pointer to the
    // box is cleared.
    pVehicle->GetOwner().Stop();
    EXPECT_EQ(oBox.m_pActor, nullptr);
    EXPECT_EQ(m_pPhysics->GetActorCount(), uActors - 2);
}

TEST_F(RcVehicleTest, FullThrottleFollowsTheGearTableUpToTheTopSpeedExactly)
{
    RcVehicle* pVehicle = AddSettledVehicle();
    const std::vector<float> vSpeeds = DriveSpeeds(*pVehicle, 0.0f, 1.0f, 1300);
    struct Case
    {
        float fKmh;
        int iFrame;
    };
    // The times from rest multiplied by 60: 6 s gives frame 360, 11 s gives 660 and 16 s gives
    // 960. For 30 km/h, 2.5 s would be frame 150, and the summed float steps get there one frame
    // later.
    for (const Case& oCase : {Case{30.0f, 151}, Case{60.0f, 360}, Case{90.0f, 660}, Case{110.0f, 960}})
    {
        EXPECT_EQ(FirstFrameAtOrAbove(vSpeeds, oCase.fKmh / 3.6f), oCase.iFrame) << oCase.fKmh << " km/h";
    }
    // Exact equality is meant: the speed lands on the limit itself. The maximum over the whole run
    // shows that no frame went past it.
    EXPECT_EQ(vSpeeds.back(), 130.0f / 3.6f);
    EXPECT_EQ(*std::max_element(vSpeeds.begin(), vSpeeds.end()), 130.0f / 3.6f);
    EXPECT_EQ(pVehicle->m_pRcGearBox->GetCurrentGear(), 5);
}

TEST_F(RcVehicleTest, ReleasedThrottleCoastsToAStopWithoutRollingBack)
{
    RcVehicle* pVehicle = AddSettledVehicle();
    struct Case
    {
        float fSpeed;
        int iStopFrame; // 0 reached in this frame
    };
    // The coasting deceleration is the top speed over the deceleration time: 130/3.6/10 m/s².
    for (const Case& oCase : {Case{110.0f / 3.6f, 508}, Case{-8.0f, 133}, Case{8.0f, 133}})
    {
        // At 3.611 m/s², 110 km/h (30.56 m/s) lasts 8.46 s or 507.7 frames, so 0 is reached in
        // frame 508. 8 m/s lasts 132.9 frames in either direction, so frame 133.
        const std::vector<float> vSpeeds = DriveSpeeds(*pVehicle, oCase.fSpeed, 0.0f, 600);
        // Searched with == because coasting has to end on 0 itself. If it never did, itStop would
        // be the end and the frame would come out as 601.
        const auto itStop = std::find(vSpeeds.begin(), vSpeeds.end(), 0.0f);
        EXPECT_EQ(itStop - vSpeeds.begin() + 1, oCase.iStopFrame) << oCase.fSpeed;
        EXPECT_TRUE(std::all_of(itStop, vSpeeds.end(), [](float f) { return f == 0.0f; })) << oCase.fSpeed;
        // The speed may not change sign: the last step is cut to 0 where a full one would carry it
        // past.
        EXPECT_TRUE(std::all_of(vSpeeds.begin(), vSpeeds.end(),
                                [&](float f) { return oCase.fSpeed > 0.0f ? f >= 0.0f : f <= 0.0f; }))
            << oCase.fSpeed;
    }
}

TEST_F(RcVehicleTest, FullBrakeFromRestReversesAndStopsAtTheReverseTopSpeed)
{
    RcVehicle* pVehicle = AddSettledVehicle();
    const std::vector<float> vSpeeds = DriveSpeeds(*pVehicle, 0.0f, -1.0f, 400);
    // The braking deceleration in the first frame (top speed over the braking time), then the gear table.
    EXPECT_NEAR(vSpeeds.front(), -(130.0f / 3.6f) / 3.0f / 60.0f, 1e-6f);
    // 36.11 / 3 = 12.04 m/s², and a sixtieth of that is 0.2006.
    EXPECT_NEAR(vSpeeds.front(), -0.2006f, 1e-4f);
    // Once the vehicle moves backwards the first step of the gear table applies, 8.33 m/s in 2.5
    // s, which is 0.0556 per frame.
    EXPECT_NEAR(vSpeeds[1] - vSpeeds[0], -(30.0f / 3.6f / 2.5f) / 60.0f, 1e-5f);
    const auto itCapped = std::find(vSpeeds.begin(), vSpeeds.end(), -30.0f / 3.6f);
    // After the 0.2006 of the first frame, 8.133 m/s remain. At 0.0556 per frame that is 146.4
    // steps, so 147 more frames and 148 together.
    EXPECT_EQ(itCapped - vSpeeds.begin() + 1, 148);
    EXPECT_TRUE(std::all_of(itCapped, vSpeeds.end(), [](float f) { return f == -30.0f / 3.6f; }));
}

TEST_F(RcVehicleTest, SpeedsBeyondTheLimitsComeBackToThem)
{
    RcVehicle* pVehicle = AddSettledVehicle();
    const float fCoasting = 130.0f / 3.6f / 10.0f;
    // Above the top speed (a gearbox change) the speed decays at the coasting deceleration.
    std::vector<float> vSpeeds = DriveSpeeds(*pVehicle, 131.0f / 3.6f, 1.0f, 60);
    // 1 km/h too much is 0.278 m/s; at 0.0602 per frame the limit is back after 5 frames, well
    // within the 60.
    EXPECT_NEAR(vSpeeds[0], 131.0f / 3.6f - fCoasting / 60.0f, 1e-5f);
    EXPECT_EQ(vSpeeds.back(), 130.0f / 3.6f);
    // Below the reverse top speed it is clamped at once.
    vSpeeds = DriveSpeeds(*pVehicle, -20.0f, 0.0f, 1);
    EXPECT_EQ(vSpeeds[0], -30.0f / 3.6f);
}

TEST_F(RcVehicleTest, OverRevvingBrakesWhateverTheThrottleAndMayCrossZero)
{
    VehicleRecipe oRecipe;
    oRecipe.pfnAddGearBox = &AddOverRevvingGearBox;
    RcVehicle* pVehicle = AddSettledVehicle(oRecipe);
    const float fBraking = 130.0f / 3.6f / 3.0f;
    // The same start with three different throttles has to give the same two numbers, which shows
    // that the throttle is not consulted.
    for (float fThrottle : {1.0f, 0.0f, -1.0f})
    {
        const std::vector<float> vSpeeds = DriveSpeeds(*pVehicle, 0.1f, fThrottle, 2);
        // 0.1 - 0.2006 = -0.1006: unlike coasting, this braking step is not cut at zero. The next
        // one brakes against the negative speed and comes back to 0.1.
        EXPECT_NEAR(vSpeeds[0], 0.1f - fBraking / 60.0f, 1e-6f) << fThrottle;
        EXPECT_NEAR(vSpeeds[1], vSpeeds[0] + fBraking / 60.0f, 1e-6f) << fThrottle;
    }
}

TEST_F(RcVehicleTest, SteeringReachesTheTableAngleInItsTimeAndReturnsToExactlyZero)
{
    RcVehicle* pVehicle = AddSettledVehicle();
    // At 10 m/s the table gives 13.1 m: the angle is atan(wheel base 4 m / 13.1 m).
    const float fMaxAngle = std::atan(4.0f / 13.1f);
    EXPECT_NEAR(fMaxAngle, 0.2964f, 1e-4f);
    // The order of these calls matters. The first goes from 0 to the full angle in 18 frames, 0.3
    // s; the second starts at the opposite end and needs twice as many.
    EXPECT_EQ(FramesToSteer(*pVehicle, 10.0f, 1.0f, false, fMaxAngle), 18);
    EXPECT_EQ(FramesToSteer(*pVehicle, 10.0f, -1.0f, false, -fMaxAngle), 36);
    // A released wheel returns faster than it was turned, in about 0.2 s for the same angle.
    // Rounding decides between 12 and 13 frames, so both are accepted.
    const int iBack = FramesToSteer(*pVehicle, 10.0f, 0.0f, true, 0.0f);
    EXPECT_TRUE(iBack == 12 || iBack == 13) << iBack;
    // FramesToSteer is content with 1e-6, but here the angle has to be 0 itself.
    EXPECT_EQ(pVehicle->m_fSteeringAngle, 0.0f);
}

TEST_F(RcVehicleTest, AHandicapTurnsTheVehicleAsIfItWereSlower)
{
    RcVehicle* pVehicle = AddSettledVehicle();
    pVehicle->m_fUsualHandicap = 1.0f;
    pVehicle->m_fCatchUpFactor = 0.5f; // together 1.5, held to 0.99: the table is read at 1 % of the speed
    // 1 % of the 20 m/s held below is 0.2 m/s, the speed this radius is looked up for.
    const float fRadius = pVehicle->m_pCarac->GetTurningRadius(0.2f);
    const float fAngle = std::atan(4.0f / fRadius);
    EXPECT_GT(FramesToSteer(*pVehicle, 20.0f, 1.0f, false, fAngle), 0);
    // The target has to lie beyond the largest angle at the real 20 m/s; otherwise a vehicle that
    // ignored its handicap could reach it too.
    EXPECT_GT(fAngle, std::atan(4.0f / pVehicle->m_pCarac->GetTurningRadius(20.0f)));
}

TEST_F(RcVehicleTest, WaitingForTheStartHoldsSpeedSteeringAndBoostAtZero)
{
    RcVehicle* pVehicle = AddSettledVehicle();
    // Set in the array directly, without going through SetStateFlag.
    pVehicle->m_abStateFlags[E_VEHICLE_STATE_WAITING_START] = true;
    // The inputs are given once and stay in place during the wait, so they take effect as soon as
    // the flag is cleared.
    pVehicle->m_fThrottle = 1.0f;
    pVehicle->m_fBoostRequest = 1.0f;
    pVehicle->SetSteeringInput(1.0f, false);
    RunFrames(10);
    EXPECT_EQ(pVehicle->m_fSpeed, 0.0f);
    EXPECT_EQ(pVehicle->m_fSteeringAngle, 0.0f);
    EXPECT_EQ(pVehicle->m_fBoostLevel, 0.0f);

    pVehicle->m_abStateFlags[E_VEHICLE_STATE_WAITING_START] = false;
    RunFrames(60);
    EXPECT_NEAR(pVehicle->m_fBoostLevel, 0.8f, 1e-6f);
    EXPECT_GT(pVehicle->m_fAcceleration, 0.0f);
}

TEST_F(RcVehicleTest, ARespawnRequestLeavesDrivingThenPlacesTheVehicleAfterTheTimer)
{
    RcVehicle* pVehicle = AddSettledVehicle();
    EventLog oLog;
    oLog.Attach(*pVehicle);
    pVehicle->SetStateFlag(E_VEHICLE_STATE_RESPAWNING, true);
    // 3 is the respawning flag and 4 the driving flag. The new mode goes on before the old one
    // goes off, and each change reaches the actor's listeners before the bus.
    EXPECT_EQ(oLog.m_vEntries, (std::vector<std::string>{"(3,1)", "{3,1}", "(4,0)", "{4,0}"}));
    EXPECT_EQ(pVehicle->m_iCurrentMode, E_VEHICLE_STATE_RESPAWNING);
    // The timer is in milliseconds: 1500 is 90 frames.
    EXPECT_EQ(pVehicle->m_fRespawnTimer, 1500.0f);
    EXPECT_FALSE(pVehicle->m_abStateFlags[E_VEHICLE_STATE_DRIVING]);

    oLog.m_vEntries.clear();
    // 89 frames are 1483 ms, just short of the timer, so nothing may have been announced yet.
    RunFrames(89);
    EXPECT_TRUE(oLog.m_vEntries.empty());
    EXPECT_GT(pVehicle->m_fRespawnTimer, 0.0f);
    RunFrames(2); // 1.5 s: 90 frames, and one more for the rounding of 1/60 s
    // The mode changes before the vehicle moves. The two teleports are the place beside the
    // respawn point and then the same place set on the ground.
    EXPECT_EQ(oLog.m_vEntries,
              (std::vector<std::string>{"(4,1)", "{4,1}", "(3,0)", "{3,0}", "T", "t", "T", "t"}));
    EXPECT_EQ(pVehicle->m_iCurrentMode, E_VEHICLE_STATE_DRIVING);
    EXPECT_EQ(pVehicle->m_fRespawnTimer, 0.0f);
    oLog.Detach(*pVehicle);
}

TEST_F(RcVehicleTest, RespawnNowPlacesAtOnceUnlessRespawningOrWaitingForTheStart)
{
    RcVehicle* pVehicle = AddSettledVehicle();
    EventLog oLog;
    oLog.Attach(*pVehicle);
    pVehicle->m_abStateFlags[E_VEHICLE_STATE_WAITING_START] = true;
    pVehicle->RespawnNow();
    EXPECT_TRUE(oLog.m_vEntries.empty());
    pVehicle->m_abStateFlags[E_VEHICLE_STATE_WAITING_START] = false;

    pVehicle->RespawnNow();
    // One respawn in the log and not two: the call made while waiting for the start was dropped,
    // not kept for later.
    EXPECT_EQ(oLog.m_vEntries,
              (std::vector<std::string>{"(4,1)", "{4,1}", "(3,0)", "{3,0}", "T", "t", "T", "t"}));
    EXPECT_EQ(pVehicle->m_iCurrentMode, E_VEHICLE_STATE_DRIVING);

    pVehicle->SetStateFlag(E_VEHICLE_STATE_RESPAWNING, true);
    oLog.m_vEntries.clear();
    // A timed respawn is already running, and the call neither shortens nor repeats it.
    pVehicle->RespawnNow();
    EXPECT_TRUE(oLog.m_vEntries.empty());
    oLog.Detach(*pVehicle);
}

// A computer driver placed back more often than the bound in one lap is named on stderr, once.
TEST_F(RcVehicleTest, AComputerDriverRespawnedPastTheBoundInALapIsReportedOnce)
{
    RcVehicle* pVehicle = AddSettledVehicle();
    pVehicle->SetControl(VehicleControl(VehicleControl::E_CONTROL_AI));
    const int iBound = RcVehicleRaceStats::s_iRespawnsPerLapBound;
    // GetCapturedStderr below ends this capture and returns the text, so the two calls belong
    // together.
    testing::internal::CaptureStderr();
    // The bound is first passed at call iBound + 1, and two more calls follow. Comparing the whole
    // text shows that they add no second line.
    for (int i = 0; i < iBound + 3; ++i)
    {
        pVehicle->RespawnNow();
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "race: computer driver Truck respawned more than " +
                                                          std::to_string(iBound) + " times in lap 1\n");
}

TEST_F(RcVehicleTest, ARespawnGoesBesideThePointByLaneSnapsToTheGroundAndPassesThroughOthers)
{
    RcVehicle* pVehicle = AddSettledVehicle();
    RcVehicle* pOther = AddVehicle("Other", {-10.0f, 0.0f, 0.75f});
    m_pRaceManager->m_lRaceVehicles = {pVehicle, pOther};
    RunFrames(1);
    EventLog oLog;
    oLog.Attach(*pVehicle);
    pVehicle->m_iVehicleId = 3;
    pVehicle->m_vRespawnPosition = {-6.0f, 0.0f, 0.0f};
    pVehicle->m_fSpeed = 12.0f;
    pVehicle->RespawnNow();
    ASSERT_EQ(oLog.m_vTeleports.size(), 2u);
    // Lane of id 3: 4.5 m to -X, 2 m up; then the ground below the first corner: its anchor on the ground.
    EXPECT_EQ(oLog.m_vTeleports[0], Math::Vector3(-10.5f, 0.0f, 2.0f));
    // The snap to the ground lowers the vehicle from 2 to 1 and leaves x alone.
    EXPECT_NEAR(oLog.m_vTeleports[1].z, 1.0f, 1e-4f);
    EXPECT_NEAR(oLog.m_vTeleports[1].x, -10.5f, 1e-5f);
    EXPECT_EQ(pVehicle->m_fSpeed, 0.0f);
    EXPECT_EQ(pVehicle->m_vLastPosition, oLog.m_vTeleports[1]);
    // Group 9 replaces the vehicle's group 2 for the time after a respawn; the old group is saved
    // so that it can be put back.
    EXPECT_EQ(pVehicle->m_pRigidBody->GetCollisionGroup(), 9);
    EXPECT_EQ(pVehicle->m_iSavedCollisionGroup, 2);

    // The other vehicle stands 0.5 m away: within 2 x 3 m on every axis, so the group stays.
    RunFrames(30);
    EXPECT_EQ(pVehicle->m_pRigidBody->GetCollisionGroup(), 9);
    // 6.4 m is past the 6 m limit on Y while X is still 0.5 m apart, so one free axis is enough to
    // bring group 2 back in the next frame.
    pOther->Teleport({-10.0f, 6.4f, 0.75f}, Math::Quaternion());
    RunFrames(1);
    EXPECT_EQ(pVehicle->m_pRigidBody->GetCollisionGroup(), 2);
    oLog.Detach(*pVehicle);
}

TEST_F(RcVehicleTest, GroundAVehicleMustNotStandOnSendsTheRespawnBehindThePoint)
{
    const std::uint32_t uNoRespawn = 0x80u;
    struct Case
    {
        const char* szTitle;
        std::vector<Math::Vector3> vBlocked; // centres of 1 x 1 m blocking pads, their tops at z = 0.5
        Math::Vector3 vPlaced;               // before the ground snap (z is checked apart)
        float fZ;
    };
    // The pads sit under each candidate's second corner; its first corner probes the plane 2 m below.
    const Case aCases[] = {
        {"first lane free", {}, {1.5f, 0.0f, 2.0f}, 1.0f},
        {"first lane blocked", {{0.5f, 1.0f, 0.0f}}, {0.0f, 7.0f, 2.0f}, 1.0f},
        {"second candidate blocked too",
         {{0.5f, 1.0f, 0.0f}, {-1.0f, 8.0f, 0.0f}},
         {0.0f, 14.0f, 2.0f},
         1.0f},
        // All three blocked: the respawn point itself, snapped by the last first-corner probe.
        {"every candidate blocked",
         {{0.5f, 1.0f, 0.0f}, {-1.0f, 8.0f, 0.0f}, {-1.0f, 15.0f, 0.0f}},
         {0.0f, 0.0f, 0.0f},
         -1.0f},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szTitle);
        // Each row gets a fresh world without the pads and vehicle of the row before. TearDown
        // comes first because the framework has already called SetUp, and the last SetUp here is
        // matched by the framework's own TearDown.
        TearDown();
        SetUp();
        for (const Math::Vector3& vCentre : oCase.vBlocked)
        {
            // A pad lies 1 m to -X and 1 m to +Y of the candidate it blocks: (0.5, 1) for (1.5,
            // 0), (-1, 8) for (0, 7) and (-1, 15) for (0, 14).
            AddGroundBox(vCentre, {1.0f, 1.0f, 1.0f}, uNoRespawn);
        }
        // Starts 30 m aside, clear of the pads and of the candidates.
        RcVehicle* pVehicle = AddVehicle("Truck", {30.0f, 0.0f, 0.75f});
        EventLog oLog;
        oLog.Attach(*pVehicle);
        pVehicle->RespawnNow();
        ASSERT_EQ(oLog.m_vTeleports.size(), 2u);
        EXPECT_NEAR(oLog.m_vTeleports[1].x, oCase.vPlaced.x, 1e-5f);
        EXPECT_NEAR(oLog.m_vTeleports[1].y, oCase.vPlaced.y, 1e-5f);
        // The snap takes 1 m off the height in every row: 2 - 1 = 1 at a candidate, and 0 - 1 = -1
        // when the respawn point itself is used.
        EXPECT_NEAR(oLog.m_vTeleports[1].z, oCase.fZ, 1e-4f);
        oLog.Detach(*pVehicle);
    }
}

// Once the engine is down, neither a teleport nor a pad vibration may follow. The vehicle that
// caused it is remembered by pointer.
TEST_F(RcVehicleTest, ADeadEngineStopsRespawnsAndVibrations)
{
    RcVehicle* pVehicle = AddSettledVehicle();
    EXPECT_EQ(pVehicle->m_fMotorLife, 100.0f);
    RcVehicle* pCause = AddVehicle("Culprit", {10.0f, 0.0f, 0.75f});
    pVehicle->SetEngineDown(pCause);
    EXPECT_FALSE(pVehicle->IsMotorAlive());
    EXPECT_EQ(pVehicle->m_pEngineDownCause, pCause);
    EventLog oLog;
    oLog.Attach(*pVehicle);
    pVehicle->RespawnNow();
    EXPECT_TRUE(oLog.m_vTeleports.empty());
    pVehicle->Vibrate(90.0f, QelGameEngine::E_PAD_MOTOR_1, 0.5f);
    EXPECT_TRUE(QelGameEngine::GetVibrations().empty());
    oLog.Detach(*pVehicle);
}

TEST_F(RcVehicleTest, VibrationSpeedsFollowTheIntensityUntilTheFinish)
{
    RcVehicle* pVehicle = AddSettledVehicle();
    struct Case
    {
        float fIntensity;
        int iSpeed;
    };
    // The intensities lie on the limits and just above them: 25 still gives speed 2 and 25.1 gives
    // 3, 75 gives 4 and 75.1 gives 5. A limit belongs to the lower step.
    const Case aCases[] = {{0.0f, 2},  {25.0f, 2}, {25.1f, 3}, {50.0f, 3},
                           {75.0f, 4}, {75.1f, 5}, {100.0f, 5}};
    for (const Case& oCase : aCases)
    {
        // The engine's list is shared by all vehicles and would grow from case to case; once
        // cleared, it must hold exactly one entry after the call.
        QelGameEngine::ClearVibrations();
        pVehicle->Vibrate(oCase.fIntensity, QelGameEngine::E_PAD_MOTOR_2, 0.25f);
        ASSERT_EQ(QelGameEngine::GetVibrations().size(), 1u) << oCase.fIntensity;
        EXPECT_EQ(QelGameEngine::GetVibrations()[0].m_iSpeed, oCase.iSpeed) << oCase.fIntensity;
        EXPECT_EQ(QelGameEngine::GetVibrations()[0].m_iMotor, 2);
        // This vehicle has no player slot, yet its request is passed on, marked with s_uNoPlayer.
        EXPECT_EQ(QelGameEngine::GetVibrations()[0].m_uPlayer, QelGameEngine::s_uNoPlayer);
    }
    QelGameEngine::ClearVibrations();
    pVehicle->SetFinished(true);
    pVehicle->Vibrate(50.0f, QelGameEngine::E_PAD_MOTOR_1, 0.25f);
    EXPECT_TRUE(QelGameEngine::GetVibrations().empty());
}

TEST_F(RcVehicleTest, ControlChangesRegisterHumanPlayersAndHandThemTheirVehicle)
{
    // Both player slots have to exist before a vehicle is added: the human one takes slot 0 as it
    // starts, and the truck takes slot 1 in the first case.
    QelGameEngine::s_iPlayers = 2;
    VehicleRecipe oHuman;
    oHuman.iControl = VehicleControl::E_CONTROL_HUMAN;
    RcVehicle* pPlayer = AddVehicle("Player", {0.0f, 0.0f, 0.75f}, oHuman);
    EXPECT_EQ(pPlayer->m_uPlayerIndex, 0);
    EXPECT_EQ(QelGameEngine::GetPlayerActor(0), &pPlayer->GetOwner());

    RcVehicle* pVehicle = AddVehicle("Truck", {10.0f, 0.0f, 0.75f});
    EventLog oLog;
    oLog.Attach(*pVehicle);
    struct Case
    {
        int iControl;
        std::uint8_t uPlayer;
        bool bAIDriving;
        std::vector<std::string> vEntries;
    };
    // The rows form a chain, each starting in the state the one before left. "c" follows the
    // computer-driving flag and not the control: the flag falls in the first row and stays false
    // in the others, even when the control returns to AI.
    const Case aCases[] = {
        {VehicleControl::E_CONTROL_HUMAN, 1, false, {"c"}},
        {VehicleControl::E_CONTROL_HUMAN, 1, false, {}},
        {VehicleControl::E_CONTROL_NETWORK, QelGameEngine::s_uNoPlayer, false, {}},
        {VehicleControl::E_CONTROL_AI, QelGameEngine::s_uNoPlayer, false, {}},
    };
    for (const Case& oCase : aCases)
    {
        oLog.m_vEntries.clear();
        pVehicle->SetControl(VehicleControlEnum(oCase.iControl));
        EXPECT_EQ(static_cast<int>(pVehicle->GetControl()), oCase.iControl);
        EXPECT_EQ(pVehicle->m_uPlayerIndex, oCase.uPlayer) << oCase.iControl;
        EXPECT_EQ(pVehicle->m_abStateFlags[E_VEHICLE_STATE_AI_DRIVING], oCase.bAIDriving) << oCase.iControl;
        EXPECT_EQ(oLog.m_vEntries, oCase.vEntries) << oCase.iControl;
        EXPECT_EQ(pVehicle->IsLocalPlayer(), oCase.iControl == VehicleControl::E_CONTROL_HUMAN);
    }
    // The control is already AI here; it is this call that raises the flag again, and "c" comes
    // with it.
    pVehicle->SetAIDriving(true);
    EXPECT_EQ(oLog.m_vEntries.back(), "c");
    EXPECT_TRUE(pVehicle->m_abStateFlags[E_VEHICLE_STATE_AI_DRIVING]);
    oLog.Detach(*pVehicle);

    // The index stays after Stop, so that an actor started again does not take a slot again.
    pPlayer->GetOwner().Stop();
    // The engine forgets the actor while the vehicle keeps its number, so after Stop the two no
    // longer agree.
    EXPECT_EQ(QelGameEngine::GetPlayerActor(0), nullptr);
    EXPECT_EQ(pPlayer->m_uPlayerIndex, 0);
}

TEST_F(RcVehicleTest, TheEditorsComputerDriverRunMakesEveryVehicleALocalPlayers)
{
    RcVehicle* pVehicle = AddSettledVehicle();
    EXPECT_FALSE(pVehicle->IsLocalPlayer());
    // The race is a lone component made by the probe and not part of the level. Its switch is set
    // through the name the editor uses.
    const Core::Testing::ComponentProbe oRace(&Core::Testing::Make<RcRace>, "Race");
    oRace.Set<bool>("(Editor) Config IA", true);
    m_pRaceManager->SetCurrentRace(&oRace.As<RcRace>());
    EXPECT_TRUE(pVehicle->IsLocalPlayer());
    // The race is a local object, so the manager has to let go of it before the test ends and
    // destroys it.
    m_pRaceManager->SetCurrentRace(nullptr);
}

// Within a session the slot decides and the control does not: id 1 is human but its slot is empty,
// while id 0 is computer driven and local. The id counts by its low byte, so 256 stands for slot 0
// and -254 for slot 2.
TEST_F(RcVehicleTest, InANetworkSessionTheVehiclesInOccupiedPlayerSlotsAreTheLocalPlayers)
{
    struct Case
    {
        int iVehicleId;
        int iControl;
        bool bLocal;
    };
    const Case aCases[] = {
        {0, VehicleControl::E_CONTROL_AI, true},      {1, VehicleControl::E_CONTROL_HUMAN, false},
        {2, VehicleControl::E_CONTROL_NETWORK, true}, {3, VehicleControl::E_CONTROL_HUMAN, false},
        {4, VehicleControl::E_CONTROL_HUMAN, false},  {256, VehicleControl::E_CONTROL_AI, true}, // byte 0
        {-254, VehicleControl::E_CONTROL_AI, true},                                              // byte 2
    };
    RcVehicle* pVehicle = AddSettledVehicle();
    {
        // The block bounds the life of the session. After it the control decides again, which the
        // last two checks show.
        SessionEngine oEngine;
        oEngine.GetSession().AddPeerToSlot(RakNet::RakNetGUID(1), 0);
        oEngine.GetSession().AddPeerToSlot(RakNet::RakNetGUID(3), 2);
        for (const Case& oCase : aCases)
        {
            pVehicle->m_iVehicleId = oCase.iVehicleId;
            // Written directly, because SetControl would also register a human driver as a player.
            pVehicle->m_eControl = VehicleControl(oCase.iControl);
            EXPECT_EQ(pVehicle->IsLocalPlayer(), oCase.bLocal) << oCase.iVehicleId;
        }
    }
    // Without the session, the Human vehicle alone.
    EXPECT_FALSE(pVehicle->IsLocalPlayer());
    pVehicle->m_eControl = VehicleControl(VehicleControl::E_CONTROL_HUMAN);
    EXPECT_TRUE(pVehicle->IsLocalPlayer());
}

TEST_F(RcVehicleTest, InANetworkSessionTheDriversPeerTellsTheOthersOfAnEngineGoingDown)
{
    RcVehicle* pVehicle = AddSettledVehicle();
    RcVehicle* pCause = AddVehicle("Cause", {10.0f, 0.0f, 0.75f});
    pVehicle->m_iVehicleId = 3;
    pCause->m_iVehicleId = 7;
    SessionEngine oEngine;
    pVehicle->SetEngineDown(pCause);
    // Without a cause the message carries -1 as an unsigned 32-bit number, 4294967295.
    pVehicle->SetEngineDown(nullptr);
    // A vehicle another peer drives: that peer tells.
    pVehicle->m_eControl = VehicleControl(VehicleControl::E_CONTROL_NETWORK);
    // This call adds no message, so the log below has two entries.
    pVehicle->SetEngineDown(pCause);
    EXPECT_EQ(oEngine.GetSession().m_vSent,
              (std::vector<std::string>{"enginedown 3 7", "enginedown 3 4294967295"}));
    EXPECT_EQ(pVehicle->m_fMotorLife, -1.0f);
    EXPECT_EQ(pVehicle->m_pEngineDownCause, pCause);
}

TEST_F(RcVehicleTest, TheWrongWayTimerRunsUpToTenSecondsWhileTheStatisticsSaySo)
{
    RcVehicle* pVehicle = AddSettledVehicle();
    pVehicle->m_pRaceStats->m_bWrongWay = true;
    RunFrames(60);
    EXPECT_NEAR(pVehicle->m_fWrongWayTime, 1.0f, 1e-4f);
    // With the 60 frames before, these make 11 s, but the timer is held at exactly 10.
    RunFrames(600);
    EXPECT_EQ(pVehicle->m_fWrongWayTime, 10.0f);
    pVehicle->m_pRaceStats->m_bWrongWay = false;
    // One frame is enough: the timer drops to 0 at once and does not run down.
    RunFrames(1);
    EXPECT_EQ(pVehicle->m_fWrongWayTime, 0.0f);

    VehicleRecipe oWithoutStatistics;
    // The race statistics are optional: Start succeeds without them, and the timer stays at 0.
    oWithoutStatistics.bRaceStats = false;
    RcVehicle* pBare = AddVehicle("Bare", {10.0f, 0.0f, 0.75f}, oWithoutStatistics);
    ASSERT_EQ(m_iStartResult, 0);
    RunFrames(60);
    EXPECT_EQ(pBare->m_fWrongWayTime, 0.0f);
}

TEST_F(RcVehicleTest, AGhostIsHiddenInTheGhostGroupAndAFinishedVehicleShowsAgain)
{
    RcVehicle* pVehicle = AddSettledVehicle();
    const GameServices::Actor& oActor = pVehicle->GetOwner();
    // The node of the first child, a wheel, shows that hiding reaches the children's meshes as
    // well as the vehicle's own.
    const Graphics::GraphNode* pWheelModel =
        oActor.GetChildren().front()->GetComponent<GameServices::Mesh>()->GetNode();
    pVehicle->SetGhost(true);
    EXPECT_EQ(pVehicle->m_pRigidBody->GetCollisionGroup(), 6);
    EXPECT_FALSE(pVehicle->m_pMesh->GetNode()->IsVisible());
    EXPECT_FALSE(pWheelModel->IsVisible());
    // A finished vehicle that was hidden is shown again in the next frame, as checked further
    // down; being a ghost takes precedence over that.
    pVehicle->SetFinished(true);
    RunFrames(1);
    EXPECT_FALSE(pVehicle->m_bVisible) << "a ghost stays hidden after the finish";

    pVehicle->SetGhost(false);
    EXPECT_EQ(pVehicle->m_pRigidBody->GetCollisionGroup(), 2);
    EXPECT_TRUE(pWheelModel->IsVisible());
    // The finish set above still holds, so the next frame undoes this hiding.
    pVehicle->SetVisible(false);
    RunFrames(1);
    EXPECT_TRUE(pVehicle->m_bVisible);
    EXPECT_TRUE(pVehicle->m_pMesh->GetNode()->IsVisible());
}

TEST_F(RcVehicleTest, ResetClearsTheDrivingStateForANewStart)
{
    RcVehicle* pVehicle = AddSettledVehicle();
    // The fixture's physics counts its resets, which shows that Reset passes the call on.
    auto* pPhysic = static_cast<FixtureVehiclePhysic*>(pVehicle->m_pVehiclePhysic);
    // From here on the fields get values that a new start must not have, so that each check after
    // Reset can fail.
    pVehicle->SetStateFlag(E_VEHICLE_STATE_RESPAWNING, true);
    pVehicle->m_abStateFlags[E_VEHICLE_STATE_WAITING_START] = true;
    pVehicle->m_abStateFlags[E_VEHICLE_STATE_AI_DRIVING] = false;
    pVehicle->m_fSpeed = 5.0f;
    pVehicle->m_fSteeringAngle = 0.2f;
    pVehicle->m_vRespawnPosition = {1.0f, 2.0f, 3.0f};
    pVehicle->m_qRespawnRotation = Math::Quaternion(Math::V_VECTOR3_Z, 1.0f);
    pVehicle->m_fWrongWayTime = 4.0f;
    pVehicle->SetFinished(true);
    pVehicle->SetVisible(false);
    // Called while a respawn is pending: its timer and mode have to be cleared, or the respawn
    // would still come after the new start.
    pVehicle->Reset();
    EXPECT_EQ(pPhysic->m_iResets, 1);
    EXPECT_EQ(pVehicle->m_iCurrentMode, E_VEHICLE_STATE_DRIVING);
    // Index 4 is the driving flag, the one that is on after a reset.
    EXPECT_EQ(pVehicle->m_abStateFlags, (std::array<bool, 6>{false, false, false, false, true, false}));
    EXPECT_EQ(pVehicle->m_fRespawnTimer, 0.0f);
    EXPECT_EQ(pVehicle->m_fSpeed, 0.0f);
    EXPECT_EQ(pVehicle->m_fSteeringAngle, 0.0f);
    EXPECT_EQ(pVehicle->m_vRespawnPosition, Math::Vector3());
    EXPECT_EQ(pVehicle->m_qRespawnRotation.w, 1.0f);
    EXPECT_EQ(pVehicle->m_fWrongWayTime, 0.0f);
    EXPECT_FALSE(pVehicle->m_bFinished);
    EXPECT_TRUE(pVehicle->m_bVisible);
}

TEST_F(RcVehicleTest, TheVehicleReadsItsWheelsAndBodyForThePlacesOthersFollow)
{
    RcVehicle* pVehicle = AddSettledVehicle();
    // No frame runs after the teleport, so the places below are read from the body as it stands.
    pVehicle->Teleport({5.0f, 0.0f, 3.0f}, Math::Quaternion(Math::V_VECTOR3_Z, Math::HALF_PI));
    EXPECT_EQ(pVehicle->GetWheelCount(), 4);
    // The answer comes from the wheels' own m_bOnGround and not from the height: it is true at z =
    // 3 and turns false below when the wheels' flags are cleared.
    EXPECT_TRUE(pVehicle->IsOnGround());
    // The hubs' mean: the body's origin, 1 m down along the body's Z axis.
    const Math::Vector3 vReference = pVehicle->GetReferencePosition();
    EXPECT_NEAR(vReference.x, 5.0f, 1e-5f);
    EXPECT_NEAR(vReference.z, 2.0f, 1e-5f);
    const Math::Vector3 vHeading = pVehicle->GetHeadingVector();
    EXPECT_NEAR(vHeading.x, 1.0f, 1e-5f); // body -Y turned a quarter round Z
    EXPECT_NEAR(pVehicle->GetUpVector().z, 1.0f, 1e-5f);
    pVehicle->m_pRigidBody->GetPhysicActor(0)->SetLinearVelocity({3.0f, 4.0f, 0.0f});
    // The length of the velocity (3, 4, 0), apart from the m_fSpeed the driving model keeps.
    EXPECT_NEAR(pVehicle->GetPhysicSpeed(), 5.0f, 1e-5f);
    pVehicle->m_fSpeed = -24.0f;
    // The sign of the speed does not matter: 24 / 12.04 gives 1.99 s for a vehicle that moves
    // backwards.
    EXPECT_NEAR(pVehicle->GetBrakingTime(), 24.0f / (130.0f / 3.6f / 3.0f), 1e-4f);
    for (RcPhysicWheel* pWheel : static_cast<FixtureVehiclePhysic*>(pVehicle->m_pVehiclePhysic)->m_apWheels)
    {
        pWheel->m_bOnGround = false;
    }
    EXPECT_FALSE(pVehicle->IsOnGround());
}
