#include "Common/Racing/Wheel/RcGenericPhysicWheel.h"

#include "Common/Racing/Wheel/PerlinNoise2D.h"
#include "Common/Racing/Wheel/WheelContact.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/ActorDesc.h"
#include "Corvane/Physics/PhysicsFactory.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/Racing/SettingsListing.h"
#include "tests/Support/Racing/VehicleFixture.h"

#include "tests/Support/MathTestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Corvane;
using Corvane::Math::Test::IsNear;

namespace
{

class RcGenericPhysicWheelTest : public VehicleWorld
{
protected:
    // Where the body's origin rests: its anchors sunk into the ground by the rest compression.
    static float RestHeight() { return ANCHOR_DEPTH - GRAVITY / (4.0f * SPRING); }

    static float Speed(const PhysicTruck& oTruck)
    {
        return oTruck.pBody->GetPhysicActor(0)->GetLinearVelocity().Length();
    }
    static float Spin(const PhysicTruck& oTruck)
    {
        return oTruck.pBody->GetPhysicActor(0)->GetAngularVelocity().Length();
    }
    static float Height(const PhysicTruck& oTruck)
    {
        return oTruck.pBody->GetPhysicActor(0)->GetGlobalPosition().z;
    }
};

} // namespace

// Four wheels carry the body at the compression where their springs balance its weight: g / (4 k), as
// each spring acts per unit of body mass.
TEST_F(RcGenericPhysicWheelTest, ABoxBodyOnFourWheelsSettlesAtTheRestCompressionOfTheImpulseLaw)
{
    const PhysicTruck oTruck = AddPhysicTruck("Truck", {0.0f, 0.0f, RestHeight() + 0.05f});
    RunFrames(300);
    for (const RcGenericPhysicWheel* pWheel : oTruck.apWheels)
    {
        EXPECT_TRUE(pWheel->m_bOnGround);
        EXPECT_FALSE(pWheel->m_bOnObstacle);
        EXPECT_FLOAT_EQ(pWheel->m_fLoad, 0.25f);
        EXPECT_NEAR(pWheel->GetRestCompression(), GRAVITY / (4.0f * SPRING), 1e-6f);
        EXPECT_NEAR(pWheel->m_fCompression, pWheel->GetRestCompression(), 1e-4f);
        EXPECT_EQ(pWheel->m_uSurfaceFlags, 0x20u);
        EXPECT_NEAR(pWheel->m_fHitFraction, (1.0f + MAX_COMPRESSION - pWheel->m_fCompression) / 5.0f, 1e-4f);
        EXPECT_NEAR(pWheel->m_vContactPoint.z, 0.0f, 1e-5f);
        EXPECT_TRUE(IsNear(pWheel->m_vContactNormal, Math::V_VECTOR3_Z));
    }
    EXPECT_NEAR(Height(oTruck), RestHeight(), 1e-4f);
    EXPECT_LT(Speed(oTruck), 1e-3f);
    EXPECT_LT(Spin(oTruck), 1e-3f);
}

TEST_F(RcGenericPhysicWheelTest, DroppedFromAMetreItSettlesAgainWithoutBouncingAwayOrSinkingThrough)
{
    const PhysicTruck oTruck = AddPhysicTruck("Truck", {0.0f, 0.0f, RestHeight() + 1.0f});
    float fLowest = Height(oTruck);
    float fHighestAfterLanding = -1.0f;
    bool bLanded = false;
    for (int i = 0; i < 300; ++i)
    {
        RunFrames(1);
        bLanded = bLanded || oTruck.apWheels[0]->m_bOnGround;
        fLowest = std::min(fLowest, Height(oTruck));
        fHighestAfterLanding =
            bLanded ? std::max(fHighestAfterLanding, Height(oTruck)) : fHighestAfterLanding;
    }
    EXPECT_TRUE(bLanded);
    EXPECT_GT(fLowest, ANCHOR_DEPTH - MAX_COMPRESSION - 0.05f) << "the bump stops hold the body";
    EXPECT_LT(fHighestAfterLanding, RestHeight() + 0.5f) << "no bounce back up";
    EXPECT_NEAR(Height(oTruck), RestHeight(), 1e-3f);
    EXPECT_LT(Speed(oTruck), 1e-2f);
    for (const RcGenericPhysicWheel* pWheel : oTruck.apWheels)
    {
        EXPECT_TRUE(pWheel->m_bOnGround);
    }
}

TEST_F(RcGenericPhysicWheelTest, TheSameDropRunTwiceMovesTheSameBitForBit)
{
    auto Run = [this](const char* szName, float fX)
    {
        const PhysicTruck oTruck = AddPhysicTruck(szName, {fX, 0.0f, RestHeight() + 1.0f});
        oTruck.pBody->GetPhysicActor(0)->SetAngularVelocity({0.3f, 0.2f, 0.1f});
        std::vector<float> vTrack;
        for (int i = 0; i < 120; ++i)
        {
            RunFrames(1);
            const Math::Matrix34 oPose = oTruck.pBody->GetPhysicActor(0)->GetGlobalPose();
            vTrack.insert(vTrack.end(),
                          {oPose.GetTranslation().x - fX, oPose.GetTranslation().z, oPose.m[0][1]});
        }
        m_pLevel->GetRootActors().back()->Stop();
        return vTrack;
    };
    const std::vector<float> vFirst = Run("First", 0.0f);
    EXPECT_EQ(Run("Second", 0.0f), vFirst);
}

// A wheel over a surface that is not ground rests on it as on a stop: fully compressed, not grounded, and
// none of its impulses reach the body.
TEST_F(RcGenericPhysicWheelTest, AWheelOverAWallRestsOnItAsAnObstacle)
{
    AddGroundBox({-1.0f, -2.0f, 0.25f}, {0.6f, 0.6f, 0.5f}, 0x80u);
    const PhysicTruck oTruck = AddPhysicTruck("Truck", {0.0f, 0.0f, RestHeight() + 0.1f});
    RunFrames(1);
    const RcGenericPhysicWheel& oOnWall = *oTruck.apWheels[0];
    EXPECT_TRUE(oOnWall.m_bOnObstacle);
    EXPECT_FALSE(oOnWall.m_bOnGround);
    EXPECT_FLOAT_EQ(oOnWall.m_fCompression, MAX_COMPRESSION);
    EXPECT_FLOAT_EQ(oOnWall.m_fPenetration, MAX_COMPRESSION);
    EXPECT_EQ(oOnWall.m_uSurfaceFlags, 0x80u);
    EXPECT_NEAR(oOnWall.m_vContactPoint.z, 0.5f, 1e-5f);
    EXPECT_GT(oOnWall.m_fSuspensionImpulse, 0.0f) << "worked out, but never applied";
    EXPECT_FALSE(oTruck.apWheels[1]->m_bOnObstacle);
}

// Ground more than the maximum compression above the anchor: the stop pushes the body away, also while it
// already moves away; ground below the anchor leaves the wheel in the air, its ground speed fading.
TEST_F(RcGenericPhysicWheelTest, TheBumpStopAlwaysPushesAwayAndAnAirborneWheelLetsItsGroundSpeedFade)
{
    const PhysicTruck oTruck = AddPhysicTruck("Truck", {0.0f, 0.0f, ANCHOR_DEPTH - MAX_COMPRESSION - 0.05f});
    Physics::Actor* pBody = oTruck.pBody->GetPhysicActor(0);
    pBody->SetGravityDisabled(true);
    pBody->SetLinearVelocity({0.0f, 0.0f, 0.5f});
    RunFrames(1);
    const RcGenericPhysicWheel& oWheel = *oTruck.apWheels[0];
    EXPECT_TRUE(oWheel.m_bOnGround);
    EXPECT_FLOAT_EQ(oWheel.m_fCompression, MAX_COMPRESSION);
    EXPECT_NEAR(oWheel.m_fPenetration, MAX_COMPRESSION + 0.05f - 0.5f * FRAME, 1e-3f) << "unclamped";
    EXPECT_GT(oWheel.m_fBumpImpulse, 0.0f);

    pBody->SetGlobalPosition({0.0f, 0.0f, 5.0f});
    pBody->SetLinearVelocity({0.0f, 0.0f, 0.0f});
    oTruck.apWheels[0]->m_fGroundSpeed = 10.0f;
    oTruck.apWheels[0]->m_bOnGround = false;
    RunFrames(2);
    EXPECT_FALSE(oWheel.m_bOnGround);
    EXPECT_EQ(oWheel.m_fCompression, 0.0f);
    EXPECT_EQ(oWheel.m_fHitFraction, std::numeric_limits<float>::max());
    EXPECT_FLOAT_EQ(oWheel.m_fGroundSpeed, 10.0f * 0.99f * 0.99f);
    EXPECT_EQ(oWheel.m_fSuspensionImpulse, 0.0f);
}

// Without their share of the body (the physics settings not applied yet) the wheels' friction has no
// limit to work with: both friction impulses are 0.
TEST_F(RcGenericPhysicWheelTest, WithoutALoadShareThereIsNoFriction)
{
    const PhysicTruck oTruck = AddPhysicTruck("Truck", {0.0f, 0.0f, RestHeight()});
    RunFrames(120);
    for (RcGenericPhysicWheel* pWheel : oTruck.apWheels)
    {
        pWheel->m_fLoad = 0.0f;
        pWheel->m_fDriveSpeed = 10.0f;
    }
    RunFrames(2);
    for (const RcGenericPhysicWheel* pWheel : oTruck.apWheels)
    {
        EXPECT_TRUE(pWheel->m_bOnGround);
        EXPECT_EQ(pWheel->m_fLongitudinalImpulse, 0.0f);
        EXPECT_EQ(pWheel->m_fLateralImpulse, 0.0f);
        EXPECT_GT(pWheel->m_fSuspensionImpulse, 0.0f);
    }
}

// Driven wheels push the body along its forward axis (-Y); the friction limit caps what one step gives.
TEST_F(RcGenericPhysicWheelTest, DrivenWheelsPushTheBodyForwardWithinTheFrictionLimit)
{
    const PhysicTruck oTruck = AddPhysicTruck("Truck", {0.0f, 0.0f, RestHeight()});
    RunFrames(30);
    for (RcGenericPhysicWheel* pWheel : oTruck.apWheels)
    {
        pWheel->m_fDriveSpeed = 20.0f;
    }
    RunFrames(60);
    const Math::Vector3 vVelocity = oTruck.pBody->GetPhysicActor(0)->GetLinearVelocity();
    EXPECT_LT(vVelocity.y, -0.05f) << "forward is -Y";
    EXPECT_NEAR(vVelocity.x, 0.0f, 1e-3f);
    for (const RcGenericPhysicWheel* pWheel : oTruck.apWheels)
    {
        const float fForce = MASS * SPRING * pWheel->m_fCompression;
        EXPECT_LE(std::fabs(pWheel->m_fLongitudinalImpulse), fForce * FRAME * pWheel->m_fLongGrip * 1.5f);
        EXPECT_TRUE(IsNear(pWheel->m_vForward, -Math::V_VECTOR3_Y, 1e-3f));
        EXPECT_TRUE(IsNear(pWheel->m_vLateral, -Math::V_VECTOR3_X, 1e-3f)) << "forward x normal";
    }
}

// A steering wheel's axes turn about the contact normal; the sign of the lateral axis follows the body's X.
TEST_F(RcGenericPhysicWheelTest, ASteeringWheelTurnsItsContactAxesAboutTheNormal)
{
    const PhysicTruck oTruck = AddPhysicTruck("Truck", {0.0f, 0.0f, RestHeight()});
    RcGenericPhysicWheel& oWheel = *oTruck.apWheels[0];
    oWheel.m_fSteerAngle = 0.3f;
    RunFrames(2);
    EXPECT_TRUE(IsNear(oWheel.m_vLateral, {std::cos(0.3f), std::sin(0.3f), 0.0f}, 1e-3f));
    EXPECT_TRUE(IsNear(oWheel.m_vForward, {std::sin(0.3f), -std::cos(0.3f), 0.0f}, 1e-3f));
}

// The wheels' rays look through the truck's own body and every truck's groups (2 to 5, ghost 6,
// respawning 9) with the game's mask, and rest on anything else.
TEST_F(RcGenericPhysicWheelTest, TheRaysLookThroughTrucksGhostsAndRespawningTrucks)
{
    struct Case
    {
        int iGroup;
        bool bSeen;
    };
    const Case aCases[] = {{1, true},  {2, false}, {3, false}, {4, false}, {5, false},
                           {6, false}, {7, true},  {9, false}, {10, true}};
    float fX = 0.0f;
    for (const Case& oCase : aCases)
    {
        fX += 20.0f;
        AddGroundBox({fX - 1.0f, -2.0f, 0.1f}, {0.6f, 0.6f, 0.2f}, 0x20u, oCase.iGroup);
        const PhysicTruck oTruck = AddPhysicTruck("Truck", {fX, 0.0f, RestHeight() + 0.1f});
        RunFrames(1);
        EXPECT_NEAR(oTruck.apWheels[0]->m_vContactPoint.z, oCase.bSeen ? 0.2f : 0.0f, 1e-4f) << oCase.iGroup;
        EXPECT_NEAR(oTruck.apWheels[1]->m_vContactPoint.z, 0.0f, 1e-4f) << "beside it, the ground";
    }
}

// Bumps of a surface with noise move the contact along the normal; without noise it lies on the surface.
TEST_F(RcGenericPhysicWheelTest, GroundNoiseMovesTheContactAlongTheNormal)
{
    const PhysicTruck oTruck = AddPhysicTruck("Truck", {3.3f, 7.7f, RestHeight()});
    oTruck.apWheels[1]->m_fGroundNoise = 1.0f;
    RunFrames(1);
    EXPECT_NEAR(oTruck.apWheels[0]->m_vContactPoint.z, 0.0f, 1e-5f);
    const Math::Vector3 vPoint = oTruck.apWheels[1]->m_vContactPoint;
    const float fBump = 0.5f * PerlinNoise2D(0.1f * vPoint.x, 0.1f * vPoint.y, 0.5f);
    EXPECT_GT(std::fabs(fBump), 1e-3f);
    EXPECT_NEAR(vPoint.z, fBump, 1e-5f);
    EXPECT_FLOAT_EQ(oTruck.apWheels[1]->m_fGroundHeight, vPoint.z);
}

// Before a step, a grounded wheel sets the engine's dampings to 0, and its impulses change the body's
// velocities as v += J / m and w += I^-1 (r x J); teleporting drops them.
TEST_F(RcGenericPhysicWheelTest, PendingImpulsesChangeTheBodysVelocitiesBeforeTheStep)
{
    const PhysicTruck oTruck = AddPhysicTruck("Truck", {0.0f, 0.0f, RestHeight()});
    oTruck.pBody->SetLinearDamping(0.5f);
    RunFrames(2);
    EXPECT_EQ(oTruck.pBody->GetLinearDamping(), 0.0f);
    EXPECT_EQ(oTruck.pBody->GetAngularDamping(), 0.0f);

    Physics::Actor* pBody = oTruck.pBody->GetPhysicActor(0);
    pBody->SetLinearVelocity(Math::Vector3());
    pBody->SetAngularVelocity(Math::Vector3());
    RcGenericPhysicWheel& oWheel = *oTruck.apWheels[0];
    const Math::Vector3 vLever(-1.0f, -2.0f, -0.9f);
    const Math::Vector3 vImpulse(0.0f, 0.0f, 600.0f);
    ApplyImpulse(oWheel, vLever, vImpulse);
    EXPECT_TRUE(IsNear(pBody->GetLinearVelocity(), {0.0f, 0.0f, 0.5f}, 1e-5f));
    EXPECT_TRUE(IsNear(pBody->GetAngularVelocity(),
                       oWheel.m_mInvInertiaWorld.TransformVector(vLever.Cross(vImpulse)), 1e-5f));
    const Math::Vector3 vMoments = pBody->GetMassSpaceInertiaTensor();
    EXPECT_NEAR(pBody->GetAngularVelocity().x, -2.0f * 600.0f / vMoments.x, 1e-4f);

    oWheel.ResetImpulses();
    EXPECT_EQ(oWheel.m_fSuspensionImpulse, 0.0f);
    EXPECT_EQ(oWheel.m_fLateralImpulse, 0.0f);
    EXPECT_EQ(oWheel.m_fLongitudinalImpulse, 0.0f);
    EXPECT_EQ(oWheel.m_fBumpImpulse, 0.0f);
}

// All four pending impulses of a grounded wheel reach the body before the step in their order: bump,
// suspension, longitudinal, then lateral at the lever the stability control shortens; the velocities come
// out bit for bit as four impulses applied one after the other.
TEST_F(RcGenericPhysicWheelTest, TheFourPendingImpulsesAddUpLikeFourImpulsesInTurn)
{
    const PhysicTruck oTruck = AddPhysicTruck("Truck", {0.0f, 0.0f, RestHeight()});
    RunFrames(2);
    Physics::Actor* pBody = oTruck.pBody->GetPhysicActor(0);
    RcGenericPhysicWheel& oWheel = *oTruck.apWheels[1];
    ASSERT_TRUE(oWheel.m_bOnGround);
    const Math::Vector3 vLinear(0.3f, -1.7f, 0.05f);
    const Math::Vector3 vAngular(0.02f, 0.11f, -0.4f);
    pBody->SetLinearVelocity(vLinear);
    pBody->SetAngularVelocity(vAngular);
    oWheel.m_fStabilityControl = 0.3f;
    oWheel.m_fBumpImpulse = 40.0f;
    oWheel.m_fSuspensionImpulse = 95.0f;
    oWheel.m_fLongitudinalImpulse = -61.0f;
    oWheel.m_fLateralImpulse = 17.0f;
    BeginFrame();
    oWheel.BeforePhysicsStep(QelGameContext::GetInstance(), FRAME);
    const Math::Vector3 vStepLinear = pBody->GetLinearVelocity();
    const Math::Vector3 vStepAngular = pBody->GetAngularVelocity();

    pBody->SetLinearVelocity(vLinear);
    pBody->SetAngularVelocity(vAngular);
    const Math::Vector3 vLever = oWheel.m_vContactPoint - pBody->GetCenterOfMassGlobalPosition();
    ApplyImpulse(oWheel, vLever, oWheel.m_vContactNormal * 40.0f);
    ApplyImpulse(oWheel, vLever, pBody->GetGlobalPose().GetAxisZ() * 95.0f);
    ApplyImpulse(oWheel, vLever, oWheel.m_vForward * -61.0f);
    ApplyImpulse(oWheel, vLever * (1.0f - 0.3f), oWheel.m_vLateral * 17.0f);
    EXPECT_EQ(vStepLinear, pBody->GetLinearVelocity());
    EXPECT_EQ(vStepAngular, pBody->GetAngularVelocity());
    EXPECT_NE(vStepLinear, vLinear);
}

// A wheel's impulses turn its body by that body's inverse inertia in the world, R diag(1 / I) R^T for
// the body's own turn R, however the wheels of two bodies take their turns.
TEST_F(RcGenericPhysicWheelTest, EachWheelTakesItsOwnBodysInverseInertiaInTheWorld)
{
    const PhysicTruck oStraight = AddPhysicTruck("Straight", {0.0f, 0.0f, RestHeight()});
    const PhysicTruck oTurned = AddPhysicTruck("Turned", {10.0f, 0.0f, RestHeight()});
    oTurned.pBody->GetPhysicActor(0)->SetGlobalOrientation(Math::Quaternion(Math::V_VECTOR3_Z, 0.6f));
    RunFrames(2);
    BeginFrame();
    const PhysicTruck* apOrder[] = {&oTurned, &oStraight, &oTurned, &oTurned, &oStraight, &oStraight};
    for (int i = 0; i < 6; ++i)
    {
        const PhysicTruck& oTruck = *apOrder[i];
        RcGenericPhysicWheel& oWheel = *oTruck.apWheels[static_cast<std::size_t>(i % 4)];
        ASSERT_TRUE(oWheel.m_bOnGround) << i;
        oWheel.BeforePhysicsStep(QelGameContext::GetInstance(), FRAME);
        const Physics::Actor* pBody = oTruck.pBody->GetPhysicActor(0);
        const Math::Matrix34 oPose = pBody->GetGlobalPose();
        const Math::Vector3 vMoments = pBody->GetMassSpaceInertiaTensor();
        const float afMoments[3] = {vMoments.x, vMoments.y, vMoments.z};
        for (int iRow = 0; iRow < 3; ++iRow)
        {
            for (int iColumn = 0; iColumn < 3; ++iColumn)
            {
                float fExpected = 0.0f;
                for (int k = 0; k < 3; ++k)
                {
                    fExpected += oPose.m[iRow][k] * oPose.m[iColumn][k] / afMoments[k];
                }
                EXPECT_NEAR(oWheel.m_mInvInertiaWorld.m[iRow][iColumn], fExpected, 1e-3f / vMoments.x)
                    << i << " " << iRow << " " << iColumn;
            }
        }
    }
    EXPECT_NE(oTurned.apWheels[0]->m_mInvInertiaWorld.m[0][1],
              oStraight.apWheels[1]->m_mInvInertiaWorld.m[0][1]);
}

// The solver's cases: the vehicle body A (1,200 kg) moving down onto the ground, a dynamic body, a
// kinematic one or a shape without an actor, at a point right below A's centre of mass (no lever along
// the normal) or beside it (a lever that lets A turn).
TEST_F(RcGenericPhysicWheelTest,
       SolveContactImpulseTakesAFifthOfTheRelativeVelocityOverTheContactsInverseMass)
{
    const PhysicTruck oTruck = AddPhysicTruck("Truck", {0.0f, 0.0f, 5.0f});
    Physics::Actor* pA = oTruck.pBody->GetPhysicActor(0);
    pA->SetLinearVelocity({0.0f, 0.0f, -2.0f});
    const Physics::BodyDesc oDynamic{300.0f};
    Physics::BodyDesc oKinematic;
    oKinematic.m_iFlags = Physics::BodyDesc::E_BODY_FLAG_KINEMATIC;
    auto MakeBody = [](const Physics::BodyDesc* pBody, const Math::Vector3& vAt)
    {
        Physics::ActorDesc oDesc;
        oDesc.m_vShapes.push_back(Physics::ShapeDesc());
        oDesc.m_vShapes.back().m_vDimensions = {1.0f, 1.0f, 1.0f};
        oDesc.m_pBody = pBody;
        oDesc.m_oGlobalPose.SetTranslation(vAt);
        oDesc.m_iCollisionGroup = 7;
        Physics::Actor* pActor = Physics::PhysicsFactory::CreateActor(oDesc);
        pActor->SetLinearVelocity({0.0f, 0.0f, 1.0f});
        return pActor;
    };
    // Right below the contact points: no lever along the normal for these bodies either.
    Physics::Actor* pStatic = MakeBody(nullptr, {0.0f, 0.0f, 3.5f});
    Physics::Actor* pMoving = MakeBody(&oDynamic, {0.0f, 0.0f, 3.5f});
    Physics::Actor* pKinematic = MakeBody(&oKinematic, {0.0f, 0.0f, 3.5f});
    const float fMomentX = pA->GetMassSpaceInertiaTensor().x;
    const float fA = 1.0f / MASS;
    const float fDt = FRAME;
    struct Case
    {
        const char* szTitle;
        Physics::Actor* pHit;
        Math::Vector3 vPoint;
        Math::Vector3 vDirection;
        float fSoftness;
        float fExpected;
    };
    const Case aCases[] = {
        {"static ground", pStatic, {0, 0, 4}, {0, 0, 1}, 0.0f, -0.2f * -2.0f / fA},
        {"no actor", nullptr, {0, 0, 4}, {0, 0, 1}, 0.0f, -0.2f * -2.0f / fA},
        {"dynamic body", pMoving, {0, 0, 4}, {0, 0, 1}, 0.0f, -0.2f * -3.0f / (fA + 1.0f / 300.0f)},
        {"kinematic body", pKinematic, {0, 0, 4}, {0, 0, 1}, 0.0f, -0.2f * -3.0f / fA},
        {"softened", pStatic, {0, 0, 4}, {0, 0, 1}, 0.01f, -0.2f * -2.0f / (fA + 0.01f / fDt)},
        {"beside the centre", pStatic, {0, 2, 5}, {0, 0, 1}, 0.0f, -0.2f * -2.0f / (fA + 4.0f / fMomentX)},
        {"along the ground", pStatic, {0, 0, 4}, {1, 0, 0}, 0.0f, 0.0f},
        {"not a unit direction", pStatic, {0, 0, 4}, {0, 0, 2}, 0.0f, 0.0f},
    };
    for (const Case& oCase : aCases)
    {
        WheelContact oContact;
        oContact.m_pRigidBody = oTruck.pBody;
        oContact.m_oHit.m_pActor = oCase.pHit;
        oContact.m_oHit.m_vPoint = oCase.vPoint;
        const float fImpulse = SolveContactImpulse(oContact, oCase.vDirection, oCase.fSoftness);
        EXPECT_NEAR(fImpulse, oCase.fExpected, std::fabs(oCase.fExpected) * 1e-4f + 1e-6f) << oCase.szTitle;
        // The vehicle's pose handed over with the contact, as the wheel's step does, changes nothing.
        const Math::Matrix34 oPose = pA->GetGlobalPose();
        oContact.m_pVehiclePose = &oPose;
        EXPECT_EQ(SolveContactImpulse(oContact, oCase.vDirection, oCase.fSoftness), fImpulse)
            << oCase.szTitle;
    }
}

// The load share read as kilograms (body mass / wheel count) against the suspension's law, which acts per
// unit of body mass: the rest compression would be g M / (n k), hundreds of times the travel, so the
// anti-sway bars (acting above the rest compression) would never act, and the friction's normal-force cap,
// M g (M / n) ratio, would lie far above any force the suspension reaches. As the fraction 1 / n, the rest
// compression is where the truck settles and the cap binds once the ratio is below the suspension's force.
TEST_F(RcGenericPhysicWheelTest, TheLoadShareIsTheWheelsFractionOfTheBodysWeight)
{
    const PhysicTruck oTruck = AddPhysicTruck("Truck", {0.0f, 0.0f, RestHeight()});
    RunFrames(120);
    RcGenericPhysicWheel& oWheel = *oTruck.apWheels[0];
    const float fSettled = oWheel.m_fCompression;

    oWheel.m_fLoad = MASS / 4.0f;
    EXPECT_GT(oWheel.GetRestCompression(), 100.0f * MAX_COMPRESSION) << "no compression ever passes it";
    const float fStrongestSuspension = MASS * (SPRING * MAX_COMPRESSION + DAMPING * 10.0f); // at 10 m/s
    const float fLiteralCap = MASS * GRAVITY * oWheel.m_fLoad * oWheel.m_fMaxNormalRatio;
    EXPECT_GT(fLiteralCap, 100.0f * fStrongestSuspension) << "the cap never binds";

    oWheel.m_fLoad = 0.25f;
    EXPECT_NEAR(oWheel.GetRestCompression(), fSettled, 1e-4f);
    for (RcGenericPhysicWheel* pWheel : oTruck.apWheels)
    {
        pWheel->m_fMaxNormalRatio = 0.5f;
        pWheel->m_fDriveSpeed = 30.0f;
    }
    RunFrames(1);
    EXPECT_NEAR(oWheel.m_fLongitudinalImpulse, 0.5f * MASS * GRAVITY * 0.25f * FRAME, 1e-2f)
        << "half the wheel's share of the weight, one step's worth";
}

namespace
{

const char* const s_aszWheels[] = {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"};

} // namespace

// Settings exist for a truck a local player drives when the level initialises it, none for a computer's;
// the springs' settings then set the height the truck rests at, 1 - g / (4 k) above the ground.
TEST_F(RcGenericPhysicWheelTest, ALocalPlayersTruckTunesItsWheelsAndItsSpringsSetTheHeightItRestsAt)
{
    VehicleRecipe oRecipe;
    oRecipe.bPhysicWheels = true;
    oRecipe.iControl = VehicleControl::E_CONTROL_HUMAN;
    const RcVehicle* pTruck = AddVehicle("Truck", {0.0f, 0.0f, 0.9f}, oRecipe);
    ASSERT_EQ(m_iStartResult, 0);
    oRecipe.iControl = VehicleControl::E_CONTROL_AI;
    AddVehicle("Rival", {20.0f, 0.0f, 0.9f}, oRecipe);
    ASSERT_EQ(m_iStartResult, 0);
    for (const char* szWheel : s_aszWheels)
    {
        EXPECT_EQ(ListSettings(*m_pSettings, std::string("Truck.") + szWheel + ".RcPhysicWheel").size(), 17u);
        EXPECT_TRUE(ListSettings(*m_pSettings, std::string("Rival.") + szWheel + ".RcPhysicWheel").empty());
    }
    EXPECT_EQ(ListSettings(*m_pSettings, "Truck.PhysicSettings").size(), 41u);
    EXPECT_TRUE(ListSettings(*m_pSettings, "Rival.PhysicSettings").empty());

    RunFrames(240);
    EXPECT_NEAR(pTruck->GetOwner().GetWorldPos().z, ANCHOR_DEPTH - GRAVITY / (4.0f * SPRING), 1e-3f);
    for (const char* szWheel : s_aszWheels)
    {
        m_pSettings->SetFloat(std::string("Truck.") + szWheel + ".RcPhysicWheel.Suspension.spring",
                              2.0f * SPRING);
    }
    RunFrames(240);
    EXPECT_NEAR(pTruck->GetOwner().GetWorldPos().z, ANCHOR_DEPTH - GRAVITY / (4.0f * 2.0f * SPRING), 1e-3f);
}
