/*
 * Drives sample trucks in a simulated world and checks the vehicle physics that steers and drives
 * the wheels and reacts to contacts. Some tests set throttle and steering requests on the truck's
 * computer, let RunFrames carry them through to the body, then judge speed, path or uprightness.
 * Others write target speed, steer angle or body velocity by hand and call a single step or
 * contact handler, so that the result comes from that call and not from a frame's control update.
 * A truck starts out facing -y, and speeds are in m/s unless multiplied by 3.6.
 */
#include "Common/Racing/Vehicle/RcEngineVehiclePhysic.h"

#include "Common/Racing/Vehicle/CollisionListener.h"

#include "Common/Racing/Controller/RcVirtualController.h"
#include "Common/Racing/Vehicle/RcVehicleCarac.h"
#include "Common/Racing/Vehicle/RcVehiclePhysicSettings.h"
#include "Common/Racing/Wheel/RcPhysicWheel.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/ContactReport.h"
#include "Corvane/Qel/QelGameContext.h"

#include "tests/Support/Racing/DrivingWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Corvane;

namespace
{

class RcEngineVehiclePhysicTest : public DrivingWorld
{
};

} // namespace

// The general after-step (the showroom car's) drives the sample truck as the truck's own does.
TEST_F(RcEngineVehiclePhysicTest, FullThrottleReachesTheGearboxTopSpeedUprightAndStraight)
{
    DrivingTruck oTruck = AddTruck("Car", {0.0f, 0.0f, START_HEIGHT});
    oTruck.pComputer->m_fThrottleRequest = 1.0f;
    float fLowestUp = 1.0f;
    // One frame at a time, so that the lowest uprightness catches a brief tilt which a look at the
    // end of the 25 s would miss.
    for (int i = 0; i < 25 * 60; ++i)
    {
        RunFrames(1);
        fLowestUp = std::min(fLowestUp, oTruck.GetUprightness());
    }
    EXPECT_NEAR(oTruck.GetForwardSpeed() * 3.6f, 110.0f, 110.0f * 0.05f);
    // The cosine of 11 degrees is about 0.982: the truck may lean up to that angle in any frame of
    // the run.
    EXPECT_GT(fLowestUp, std::cos(11.0f * Math::PI / 180.0f));
    EXPECT_LT(std::fabs(oTruck.GetPosition().x), 0.5f);
}

namespace
{

// The radius of the circle through three points of the track (m).
float CircleRadius(const Math::Vector3& vA, const Math::Vector3& vB, const Math::Vector3& vC)
{
    const float fA = (vB - vC).Length();
    const float fB = (vA - vC).Length();
    const float fC = (vA - vB).Length();
    // The cross product gives twice the triangle's area, so R = abc / (4 * area) becomes abc / (2
    // * fArea2). For (1,0), (0,1), (-1,0) the sides multiply to 4 and fArea2 is 2, which gives 1.
    // Three points in a line have no area and no finite radius, so the track must be curved.
    const float fArea2 = std::fabs((vB - vA).Cross(vC - vA).z);
    return fA * fB * fC / (2.0f * fArea2);
}

} // namespace

TEST_F(RcEngineVehiclePhysicTest, FullSteeringAtFortyDrivesTheCharacteristicsTurningCircle)
{
    DrivingRecipe oRecipe;
    // The turning radius depends on speed. Capping the truck at 40 km/h lets full throttle hold
    // the speed for which the expected radius is asked below.
    oRecipe.fTopSpeedKmh = 40.0f;
    DrivingTruck oTruck = AddTruck("Car", {0.0f, 0.0f, START_HEIGHT}, oRecipe);
    oTruck.pComputer->m_fThrottleRequest = 1.0f;
    RunFrames(8 * 60);
    oTruck.pComputer->m_fSteeringRequest = 1.0f;
    // The turn gets six seconds to settle before the first sample. The samples then lie 40 frames
    // apart, about 7 m at 40 km/h, far enough for a well-shaped triangle.
    RunFrames(6 * 60);
    const Math::Vector3 vA = oTruck.GetPosition();
    RunFrames(40);
    const Math::Vector3 vB = oTruck.GetPosition();
    RunFrames(40);
    const Math::Vector3 vC = oTruck.GetPosition();
    const float fExpected = oTruck.pVehicle->m_pCarac->GetTurningRadius(40.0f / 3.6f);
    EXPECT_NEAR(CircleRadius(vA, vB, vC), fExpected, 0.2f * fExpected)
        << "speed " << oTruck.GetForwardSpeed() * 3.6f << " km/h";
}

// The wheel farthest from the turning centre rolls at the target speed, the others slower; straight on,
// all of them at it.
TEST_F(RcEngineVehiclePhysicTest, DriveSpeedsSpreadByDistanceFromTheTurningCentre)
{
    DrivingTruck oTruck = AddTruck("Car", {0.0f, 0.0f, START_HEIGHT});
    RunFrames(30);
    RcEngineVehiclePhysic& oPhysic = *oTruck.pPhysic;
    // Target speed and steer angle are set by hand and the before-step is called directly, with no
    // frame in between that could work them out anew from the driver's requests.
    oPhysic.m_fTargetSpeed = 10.0f;
    oPhysic.m_fSteerAngle = 0.0f;
    oPhysic.BeforePhysicsStep(QelGameContext::GetInstance(), FRAME);
    for (unsigned int i = 0; i < oPhysic.m_nWheelCount; ++i)
    {
        EXPECT_EQ(oPhysic.m_apWheels[i]->m_fDriveSpeed, 10.0f);
    }
    oPhysic.m_fSteerAngle = 0.3f;
    oPhysic.BeforePhysicsStep(QelGameContext::GetInstance(), FRAME);
    float fFastest = 0.0f;
    for (unsigned int i = 0; i < oPhysic.m_nWheelCount; ++i)
    {
        fFastest = std::max(fFastest, oPhysic.m_apWheels[i]->m_fDriveSpeed);
        EXPECT_LE(oPhysic.m_apWheels[i]->m_fDriveSpeed, 10.0f);
    }
    // The upper bound in the loop would also hold if every wheel were too slow; this makes sure
    // that one of them gets the full target speed.
    EXPECT_FLOAT_EQ(fFastest, 10.0f);
    EXPECT_LT(oPhysic.m_apWheels[1]->m_fDriveSpeed, oPhysic.m_apWheels[0]->m_fDriveSpeed)
        << "a right turn: the right wheels are inside";
    EXPECT_EQ(oPhysic.m_apWheels[0]->m_fSteerAngle, 0.3f);
    EXPECT_EQ(oPhysic.m_apWheels[2]->m_fSteerAngle, 0.0f) << "rear wheels do not steer";
}

TEST_F(RcEngineVehiclePhysicTest, LandingAfterADropTakesTheBodysForwardSpeedAsTarget)
{
    DrivingTruck oTruck = AddTruck("Car", {0.0f, 0.0f, START_HEIGHT + 2.0f});
    // The body flies forward at 8 m/s while the vehicle is commanded to 20, so the two possible
    // sources of the target speed after landing can be told apart.
    oTruck.pBody->SetLinearVelocity({0.0f, -8.0f, 0.0f});
    oTruck.pVehicle->m_fSpeed = 20.0f;
    RunFrames(1);
    // The truck must really be in the air here, or the loop below would end at once and no landing
    // would be tested.
    ASSERT_EQ(oTruck.pPhysic->m_nGroundedWheels, 0);
    int iFrames = 0;
    // Stops at the first frame with a wheel down, since later frames would let the throttle logic
    // move the target away from the landing speed. The limit of 120 frames keeps a truck that does
    // not land from hanging the test.
    while (oTruck.pPhysic->m_nGroundedWheels == 0 && iFrames++ < 120)
    {
        RunFrames(1);
    }
    ASSERT_GT(oTruck.pPhysic->m_nGroundedWheels, 0);
    EXPECT_NEAR(oTruck.pPhysic->m_fTargetSpeed, oTruck.GetForwardSpeed(), 1e-4f);
    EXPECT_NEAR(oTruck.pVehicle->m_fSpeed, oTruck.pPhysic->m_fTargetSpeed, 1e-4f) << "no handicap";
    EXPECT_LT(oTruck.pPhysic->m_fTargetSpeed, 10.0f) << "not the 20 m/s commanded";
}

TEST_F(RcEngineVehiclePhysicTest, ATeleportStopsTheBodyAndPlacesTheWheelsAtOnce)
{
    DrivingTruck oTruck = AddTruck("Car", {0.0f, 0.0f, START_HEIGHT});
    oTruck.pComputer->m_fThrottleRequest = 1.0f;
    // Two seconds of full throttle give the body and the target speed something to lose; from a
    // standstill the zero checks would prove nothing.
    RunFrames(120);
    const Math::Vector3 vTarget(30.0f, 40.0f, 5.0f);
    const Math::Quaternion qTurn(Math::V_VECTOR3_Z, 1.0f);
    oTruck.pVehicle->Teleport(vTarget, qTurn);
    EXPECT_EQ(oTruck.pBody->GetLinearVelocity(), Math::Vector3());
    EXPECT_EQ(oTruck.pBody->GetAngularVelocity(), Math::Vector3());
    EXPECT_EQ(oTruck.pPhysic->m_fTargetSpeed, 0.0f);
    EXPECT_EQ(oTruck.pPhysic->m_fSteerAngle, 0.0f);
    EXPECT_LT((oTruck.GetPosition() - vTarget).Length(), 1e-4f);
    EXPECT_LT((oTruck.pVehicle->GetOwner().GetWorldPos() - vTarget).Length(), 1e-4f)
        << "the actor is there before the next physics step writes it";
    // No frame runs after the teleport, so the wheel actors must already have been moved with the
    // body. The 3 m bound tells wheels at the target from wheels left behind some 50 m away.
    for (unsigned int i = 0; i < oTruck.pPhysic->m_nWheelCount; ++i)
    {
        const RcPhysicWheel& oWheel = *oTruck.pPhysic->m_apWheels[i];
        EXPECT_LT((oWheel.GetOwner().GetWorldPos() - oWheel.GetWorldPosition()).Length(), 1e-3f);
        EXPECT_LT((oWheel.GetWorldPosition() - vTarget).Length(), 3.0f);
    }
}

TEST_F(RcEngineVehiclePhysicTest, TheSameDrivingRunTwiceEndsBitForBitAlike)
{
    Math::Vector3 avEnd[2];
    for (Math::Vector3& vEnd : avEnd)
    {
        // Both runs start from a world rebuilt here, the first one too, so neither profits from
        // the state that the fixture's own set-up left.
        TearDown();
        SetUp();
        DrivingTruck oTruck = AddTruck("Car", {0.0f, 0.0f, START_HEIGHT});
        for (int iSecond = 0; iSecond < 30; ++iSecond)
        {
            // A fixed script mixes the inputs: the throttle reverses in seconds 6, 13, 20 and 27,
            // and the steering is 0.6 for two seconds of every five and -0.3 for the other three.
            oTruck.pComputer->m_fThrottleRequest = iSecond % 7 == 6 ? -1.0f : 1.0f;
            oTruck.pComputer->m_fSteeringRequest = iSecond % 5 < 2 ? 0.6f : -0.3f;
            RunFrames(60);
        }
        vEnd = oTruck.GetPosition();
    }
    // Exact comparison on purpose: a tolerance would hide a small dependence on state or order
    // that grows over a longer run.
    EXPECT_EQ(avEnd[0].x, avEnd[1].x);
    EXPECT_EQ(avEnd[0].y, avEnd[1].y);
    EXPECT_EQ(avEnd[0].z, avEnd[1].z);
}

// A new touch of another vehicle starts the collision grip and takes the body's speed; at the step of 1/60 s
// the weights of a touch from the front and from behind both take it at once. A soft contact at rest falls
// back on the throttle's direction.
TEST_F(RcEngineVehiclePhysicTest, CollisionsReSyncTheTargetSpeedByWhereTheyCameFrom)
{
    DrivingTruck oTruck = AddTruck("Car", {0.0f, 0.0f, START_HEIGHT});
    DrivingTruck oOther = AddTruck("Other", {10.0f, 0.0f, START_HEIGHT});
    RunFrames(30);
    RcEngineVehiclePhysic& oPhysic = *oTruck.pPhysic;
    struct Case
    {
        Math::Vector3 vPoint; // from the body
        std::uint32_t uEvents;
        float fExpected;
        float fTimeSinceCollision;
    };
    const float fBody = 8.0f;
    // The body moves at 8 m/s against a target of 20. A begun contact pulls the target to 8 and
    // resets the collision time, whether in front (-y) or behind; a continued one leaves both as
    // they were.
    const Case aCases[] = {
        {{0.0f, -3.0f, 0.0f}, Physics::ContactReport::E_CONTACT_BEGIN, fBody, 0.0f},
        {{0.0f, 3.0f, 0.0f}, Physics::ContactReport::E_CONTACT_BEGIN, fBody, 0.0f},
        {{0.0f, -3.0f, 0.0f}, Physics::ContactReport::E_CONTACT_CONTINUE, 20.0f, 1.0f},
    };
    for (const Case& oCase : aCases)
    {
        // The handler changes the target and the collision time, so both are put back before each
        // case.
        oTruck.pBody->SetLinearVelocity({0.0f, -fBody, 0.0f});
        oPhysic.m_fTargetSpeed = 20.0f;
        oPhysic.m_fTimeSinceCollision = 1.0f;
        Physics::ContactReport oContact;
        oContact.m_pActor = oTruck.pBody;
        oContact.m_pOtherActor = &oOther.pVehicle->GetOwner();
        oContact.m_vPoint = oTruck.pVehicle->GetOwner().GetLocalMatrix().GetTranslation() + oCase.vPoint;
        oContact.m_uEvents = oCase.uEvents;
        oPhysic.OnCollisionPhysics(oContact);
        EXPECT_NEAR(oPhysic.m_fTargetSpeed, oCase.fExpected, 1e-3f);
        EXPECT_EQ(oPhysic.m_fTimeSinceCollision, oCase.fTimeSinceCollision);
    }
    // 0.2 m/s makes this a soft contact. The target is still 20 from the last case above, so the
    // two reports that must be ignored can be checked against it before the third changes it.
    oTruck.pBody->SetLinearVelocity({0.0f, -0.2f, 0.0f});
    oTruck.pVehicle->m_fThrottle = 1.0f;
    Physics::ContactReport oWall;
    oWall.m_pActor = oTruck.pBody;
    oPhysic.OnCollisionPhysics(oWall);
    EXPECT_EQ(oPhysic.m_fTargetSpeed, 20.0f) << "no other actor: nothing more";
    oWall.m_pOtherActor = &oOther.pVehicle->GetOwner();
    Physics::ContactReport oLoosePart = oWall;
    oLoosePart.m_pActor = oOther.pBody;
    oPhysic.OnCollisionPhysics(oLoosePart);
    EXPECT_EQ(oPhysic.m_fTargetSpeed, 20.0f) << "another box of the truck's actor, such as a loose part's";
    // The same report as the first, now with another actor and the truck's own body. The target
    // becomes 1, the sign of the held throttle, and not the body's 0.2 m/s.
    oPhysic.OnCollisionPhysics(oWall);
    EXPECT_EQ(oPhysic.m_fTargetSpeed, 1.0f) << "soft contact, throttle held";
}

namespace
{

// Counts the contacts passed on to it, so a test can tell which listeners were reached and how
// often.
class CountingListener : public CollisionListener
{
public:
    void OnCollision(const Physics::ContactReport&) override { ++m_iCount; }
    int m_iCount = 0;
};

} // namespace

TEST_F(RcEngineVehiclePhysicTest, CollisionsGoToEightListenersAtMost)
{
    DrivingTruck oTruck = AddTruck("Car", {0.0f, 0.0f, START_HEIGHT});
    CountingListener aListeners[9];
    for (CountingListener& oListener : aListeners)
    {
        oTruck.pPhysic->AddCollisionListener(&oListener);
    }
    // The removal comes after all nine were added. Done earlier, it would free a slot and the
    // ninth listener would get in.
    oTruck.pPhysic->RemoveCollisionListener(&aListeners[2]);
    Physics::ContactReport oContact;
    oContact.m_pActor = oTruck.pBody;
    oTruck.pPhysic->OnCollisionPhysics(oContact);
    // An empty report does not name the truck's body, so it must not reach the listeners; their
    // count stays at the one from the call before.
    oTruck.pPhysic->OnCollisionPhysics(Physics::ContactReport());
    EXPECT_EQ(aListeners[0].m_iCount, 1) << "only the body's own contacts";
    EXPECT_EQ(aListeners[2].m_iCount, 0) << "taken out";
    EXPECT_EQ(aListeners[8].m_iCount, 0) << "no slot was left";
    oTruck.pPhysic->Stop(QelGameContext::GetInstance());
    oTruck.pPhysic->OnCollisionPhysics(oContact);
    EXPECT_EQ(aListeners[0].m_iCount, 1) << "Stop empties the slots";
}

// A vehicle physics without wheels is tolerated: the means stay zero, nothing becomes NaN. A truck commanded
// forward that does not move has no direction of travel: it gets no anti-spin torque.
TEST_F(RcEngineVehiclePhysicTest, WithoutWheelsTheStepLeavesTheMeansZero)
{
    DrivingTruck oTruck = AddTruck("Car", {0.0f, 0.0f, START_HEIGHT});
    RcEngineVehiclePhysic& oPhysic = *oTruck.pPhysic;
    // Taking the count to 0 after loading leaves the rest of the truck intact, so the step runs in
    // full but has no wheel to average over.
    oPhysic.m_nWheelCount = 0;
    oPhysic.m_fTargetSpeed = 10.0f;
    oTruck.pBody->SetLinearVelocity({0.0f, 0.0f, -3.0f});
    RunFrames(10);
    EXPECT_EQ(oPhysic.m_vAvgContactPoint, Math::Vector3());
    EXPECT_EQ(oPhysic.m_vAvgContactNormal, Math::Vector3());
    EXPECT_EQ(oPhysic.m_fAvgHitFraction, 0.0f);
    const Math::Vector3 vPosition = oTruck.GetPosition();
    EXPECT_TRUE(std::isfinite(vPosition.x) && std::isfinite(vPosition.y) && std::isfinite(vPosition.z));
}

TEST_F(RcEngineVehiclePhysicTest, AStandingTruckCommandedForwardGetsNoAntiSpinTorque)
{
    DrivingTruck oTruck = AddTruck("Car", {0.0f, 0.0f, START_HEIGHT});
    // The truck first settles on its wheels, then both velocities are cleared, so that any spin
    // found at the end comes from the after-step alone.
    RunFrames(60);
    oTruck.pBody->SetLinearVelocity(Math::Vector3());
    oTruck.pBody->SetAngularVelocity(Math::Vector3());
    oTruck.pPhysic->m_fTargetSpeed = 10.0f;
    oTruck.pPhysic->AfterPhysicsStep(QelGameContext::GetInstance(), FRAME);
    // A torque given by the after-step shows in the angular velocity once the physics has stepped,
    // hence this step before the check.
    m_pPhysics->Step(FRAME);
    EXPECT_NEAR(oTruck.pBody->GetAngularVelocity().z, 0.0f, 1e-6f);
}

// Settings left at 0 (a damping speed range and an anti-spin range of no width) give their ranges' end
// values: the truck drives on, finite.
TEST_F(RcEngineVehiclePhysicTest, RangesOfNoWidthInTheSettingsLeaveTheBodyFinite)
{
    DrivingTruck oTruck = AddTruck("Car", {0.0f, 0.0f, START_HEIGHT});
    oTruck.pSettings->m_fGroundLinearDampingSpeedMax = 0.0f;
    oTruck.pSettings->m_vGroundLinearDamping = Math::Vector3();
    oTruck.pSettings->m_vGroundLinearDampingMax = Math::Vector3();
    oTruck.pSettings->m_fAntiSpinStartAngle = 90.0f;
    oTruck.pComputer->m_fThrottleRequest = 1.0f;
    // Full steering with full throttle brings in sideways motion, so the damping and the anti-spin
    // are worked out on a truck that really turns.
    oTruck.pComputer->m_fSteeringRequest = 1.0f;
    RunFrames(120);
    const Math::Vector3 vPosition = oTruck.GetPosition();
    EXPECT_TRUE(std::isfinite(vPosition.x) && std::isfinite(vPosition.y) && std::isfinite(vPosition.z));
    // A truck that stood still would pass the finite check as well; this shows that it was driven.
    EXPECT_GT(oTruck.GetForwardSpeed(), 1.0f);
}

// The drift follows the body's side speed between the settings' ratios, signed like it, each time it is
// asked; none with no wheel on the ground.
TEST_F(RcEngineVehiclePhysicTest, TheDriftAmountFollowsTheSideSpeedAndTheRatios)
{
    DrivingTruck oTruck = AddTruck("Car", {0.0f, 0.0f, START_HEIGHT});
    RcEngineVehiclePhysic& oPhysic = *oTruck.pPhysic;
    const Math::Vector3 vSide = oTruck.pVehicle->GetOwner().GetQuaternion().Rotate(Math::V_VECTOR3_X);
    struct Case
    {
        float fSideSpeed;
        float fMinRatio;
        float fMaxRatio;
        int nGrounded;
        float fExpected;
    };
    // Between the ratios the amount is linear: 4 m/s in 2 to 6 gives (4 - 2) / (6 - 2) = 0.5. It
    // stops at 1 above the range and is 0 below it. The repeated rows, and the 0.25 after a row
    // with no grounded wheel, show that nothing is carried over from one call to the next.
    const Case aCases[] = {
        {0.0f, 2.0f, 6.0f, 4, 0.0f},    {2.0f, 2.0f, 6.0f, 4, 0.0f},     {4.0f, 2.0f, 6.0f, 4, 0.5f},
        {4.0f, 2.0f, 6.0f, 4, 0.5f},    {-4.0f, 2.0f, 6.0f, 4, -0.5f},   {4.0f, 0.0f, 16.0f, 4, 0.25f},
        {4.0f, 0.0f, 16.0f, 0, 0.0f},   {4.0f, 0.0f, 16.0f, 4, 0.25f},   {10.0f, 2.0f, 6.0f, 4, 1.0f},
        {-10.0f, 2.0f, 6.0f, 4, -1.0f}, {-10.0f, 12.0f, 16.0f, 4, 0.0f},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(testing::Message() << oCase.fSideSpeed << " m/s, ratios " << oCase.fMinRatio << " to "
                                        << oCase.fMaxRatio << ", grounded " << oCase.nGrounded);
        oTruck.pSettings->m_fDriftRatioMin = oCase.fMinRatio;
        oTruck.pSettings->m_fDriftRatioMax = oCase.fMaxRatio;
        oPhysic.m_nGroundedWheels = oCase.nGrounded;
        // Dividing by the squared length makes the dot product of this velocity with vSide equal
        // fSideSpeed, even if the rotated axis is not exactly of length 1.
        oTruck.pBody->SetLinearVelocity(vSide * (oCase.fSideSpeed / vSide.LengthSquared()));
        EXPECT_NEAR(oPhysic.GetDriftAmount(), oCase.fExpected, 1e-5f);
    }
}

// The anti-sway bars pair each wheel with the one across its axle; a wheel moved to the centre loses its
// pair, and so does the wheel across from it, until the wheel is back on its side.
TEST_F(RcEngineVehiclePhysicTest, TheSwayPairsFollowAWheelMovedToTheCentreAndBack)
{
    DrivingTruck oTruck = AddTruck("Car", {0.0f, 0.0f, START_HEIGHT});
    RcPhysicWheel* const* apWheels = oTruck.pPhysic->GetWheels();
    const unsigned int uCount = oTruck.pPhysic->m_nWheelCount;
    ASSERT_EQ(uCount, 4u);
    RcEngineVehiclePhysic::SwayPartners oPairs;
    RcEngineVehiclePhysic::FindSwayPartners(apWheels, uCount, oPairs);
    const RcPhysicWheel* pAcross = oPairs.apPartners[0];
    ASSERT_NE(pAcross, nullptr);
    EXPECT_EQ(static_cast<int>(pAcross->GetAxle()), static_cast<int>(apWheels[0]->GetAxle()));
    EXPECT_NE(static_cast<int>(pAcross->GetSide()), static_cast<int>(apWheels[0]->GetSide()));
    // The pairs as found on the untouched truck are what later searches are measured against:
    // wheels that keep their partner must get the same one again.
    const auto aLoaded = oPairs.apPartners;
    const WheelSide oSide = apWheels[0]->GetSide();
    // Centred, back, centred again: the second centring starts from a restored truck, so a search
    // that works just once would show.
    for (const bool bCentred : {true, false, true})
    {
        apWheels[0]->SetSide(bCentred ? WheelSide(WheelSide::E_SIDE_CENTER) : oSide);
        // The same oPairs is filled again each time, so the search has to write null over a
        // partner left from the round before.
        RcEngineVehiclePhysic::FindSwayPartners(apWheels, uCount, oPairs);
        for (unsigned int i = 0; i < uCount; ++i)
        {
            // Two wheels lose their partner, wheel 0 and the one across from it; the pair on the
            // other axle must stay as loaded.
            const bool bLosesPair = bCentred && (i == 0 || apWheels[i] == pAcross);
            EXPECT_EQ(oPairs.apPartners[i], bLosesPair ? nullptr : aLoaded[i]) << bCentred << " wheel " << i;
        }
    }
}
