/*
 * Builds joints between a kinematic carrier and a light bar and checks by simulation what they
 * allow, hold and release. The fixture makes both actors and a joint description that fits them. A
 * test then creates a joint through PhysicsFactory, steps the world with Run and reads the bar's
 * pose or the manager's joint count. The world has to be created before any actor, and a joint
 * pointer is good only until its joint is released, broken or destroyed with one of its actors.
 * The last test needs no world, since it checks only the description's values and its clone.
 */
#include "Corvane/Physics/Joint.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/ActorDesc.h"
#include "Corvane/Physics/PhysicsFactory.h"
#include "Corvane/Physics/PhysicsManager.h"
#include "Corvane/Physics/SixDofJointDesc.h"

#include "tests/Support/MathTestHelpers.h"
#include "tests/Support/QuietDataChecks.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Corvane;
using Corvane::Math::Test::IsNear;
using Physics::SixDofJointDesc;

namespace
{

// Both boxes belong to this group, and SetUp stops the group from colliding with itself. The bar
// starts inside the carrier, so contacts between them would otherwise push against the joint.
constexpr int GROUP = 1;
const Math::Vector3 ANCHOR{0.0f, 0.0f, 5.0f};

// A kinematic carrier at 5 m and a 1 kg bar beside it along +X, its near end at the carrier's origin, in a
// world without ground; the joint holds the bar at that end.
class PhysicsJointTest : public testing::Test
{
protected:
    // The factory calls are not handed a manager, so the world has to be running before the first
    // MakeBox.
    void SetUp() override
    {
        Physics::PhysicsManagerDesc oDesc;
        oDesc.SetGroupCollisionFlag(GROUP, GROUP, false);
        ASSERT_EQ(m_oManager.Create(oDesc), 0);
        Physics::BodyDesc oKinematic;
        oKinematic.m_iFlags = Physics::BodyDesc::E_BODY_FLAG_KINEMATIC;
        m_pCarrier = MakeBox(ANCHOR, {0.4f, 0.4f, 0.4f}, oKinematic);
        Physics::BodyDesc oBar{1.0f};
        m_pBar = MakeBox(ANCHOR + Math::Vector3(1.0f, 0.0f, 0.0f), {2.0f, 0.2f, 0.2f}, oBar);
        m_oDesc.m_apActors = {m_pCarrier, m_pBar};
        // Both anchors name the same world point, so the joint starts without an error to correct:
        // the bar's centre is 1 m along +X from ANCHOR and it is 2 m long, which puts its local
        // (-1, 0, 0) exactly at ANCHOR.
        m_oDesc.m_avLocalAnchor = {Math::V_VECTOR3_0, Math::Vector3(-1.0f, 0.0f, 0.0f)};
    }

    static Physics::Actor* MakeBox(const Math::Vector3& vPosition, const Math::Vector3& vSize,
                                   const Physics::BodyDesc& oBody)
    {
        Physics::ActorDesc oDesc;
        oDesc.m_vShapes.push_back(Physics::ShapeDesc());
        oDesc.m_vShapes.back().m_vDimensions = vSize;
        // The description only points at the caller's body, so that body has to live until
        // CreateActor returns.
        oDesc.m_pBody = &oBody;
        oDesc.m_oGlobalPose.SetTranslation(vPosition);
        oDesc.m_iCollisionGroup = GROUP;
        return Physics::PhysicsFactory::CreateActor(oDesc);
    }

    void Run(int iSteps)
    {
        for (int i = 0; i < iSteps; ++i)
        {
            m_oManager.Step(m_oManager.GetFixedStep());
        }
    }

    // How far the bar has turned down about the world's Y axis (rad; positive when its far end dropped).
    float GetDropAngle() const
    {
        // The bar's length is its local X axis, so turning X by the bar's orientation gives its
        // direction in the world. Level gives (1, 0, 0) and an angle of 0; a far end dropped by
        // 0.3 rad gives about (0.955, 0, -0.296), and atan2(0.296, 0.955) is 0.3 again.
        const Math::Vector3 vBar = m_pBar->GetGlobalOrientation().Rotate(Math::V_VECTOR3_X);
        return std::atan2(-vBar.z, vBar.x);
    }

    Physics::PhysicsManager m_oManager;
    Physics::Actor* m_pCarrier = nullptr;
    Physics::Actor* m_pBar = nullptr;
    // A valid description for carrier and bar. Tests that need other values change a copy, so this
    // one stays good for the whole test.
    SixDofJointDesc m_oDesc;

    Corvane::Core::Testing::QuietDataChecks m_oQuietChecks;
};

// One limited motion at a time, each turned so that the world's Y axis is its axis: the bar drops to the
// high end of a range above 0 and stays level on a range below it.
struct LimitCase
{
    const char* szName;
    // Index into m_aiMotion of the one motion that is set to limited.
    int iMotion;
    Math::Vector3 vAxis;
    Math::Vector3 vNormal;
    float fLow;
    float fHigh;
    // Expected result of GetDropAngle in rad: the end of the range at which gravity is stopped.
    float fDropAngle;
};
// Axis and normal are chosen per motion to bring its turning axis onto the world's Y: swing 1
// turns about the normal (Y), swing 2 about axis cross normal (Z x X = Y), twist about the axis
// itself (Y). Gravity turns the bar in the positive direction, so a range of 0 to 0.3 ends at 0.3,
// while -0.3 to 0 leaves no way down and ends at 0.
const LimitCase s_aLimitCases[] = {
    {"swing 1 down", SixDofJointDesc::E_AXIS_SWING1, Math::V_VECTOR3_X, Math::V_VECTOR3_Y, 0.0f, 0.3f, 0.3f},
    {"swing 1 up", SixDofJointDesc::E_AXIS_SWING1, Math::V_VECTOR3_X, Math::V_VECTOR3_Y, -0.3f, 0.0f, 0.0f},
    {"swing 2 down", SixDofJointDesc::E_AXIS_SWING2, Math::V_VECTOR3_Z, Math::V_VECTOR3_X, 0.0f, 0.5f, 0.5f},
    {"swing 2 up", SixDofJointDesc::E_AXIS_SWING2, Math::V_VECTOR3_Z, Math::V_VECTOR3_X, -0.5f, 0.0f, 0.0f},
    {"twist down", SixDofJointDesc::E_AXIS_TWIST, Math::V_VECTOR3_Y, Math::V_VECTOR3_Z, 0.0f, 0.2f, 0.2f},
    {"twist up", SixDofJointDesc::E_AXIS_TWIST, Math::V_VECTOR3_Y, Math::V_VECTOR3_Z, -0.2f, 0.0f, 0.0f},
};

} // namespace

TEST_F(PhysicsJointTest, ALimitedMotionTurnsWithinItsRangeAndTheOthersStayLocked)
{
    for (const LimitCase& oCase : s_aLimitCases)
    {
        SCOPED_TRACE(oCase.szName);
        // The same bar serves every case, so its pose and both velocities are put back first;
        // otherwise a case would start from the angle and motion the last one ended with.
        m_pBar->SetGlobalPose(Math::Matrix34(Math::Quaternion(), ANCHOR + Math::Vector3(1.0f, 0.0f, 0.0f)));
        m_pBar->SetLinearVelocity(Math::V_VECTOR3_0);
        m_pBar->SetAngularVelocity(Math::V_VECTOR3_0);
        SixDofJointDesc oDesc = m_oDesc;
        oDesc.m_avLocalAxis = {oCase.vAxis, oCase.vAxis};
        oDesc.m_avLocalNormal = {oCase.vNormal, oCase.vNormal};
        oDesc.m_aiMotion[oCase.iMotion] = SixDofJointDesc::E_MOTION_LIMITED;
        // The range goes into the limits of all three motions, so one piece of code serves every
        // case. Only the motion set to limited may use it, which the check on the bar's Y axis
        // below confirms.
        oDesc.m_xSwing1Limit.m_xLow.Set(oCase.fLow);
        oDesc.m_xSwing1Limit.m_xHigh.Set(oCase.fHigh);
        oDesc.m_xSwing2Limit.m_xLow.Set(oCase.fLow);
        oDesc.m_xSwing2Limit.m_xHigh.Set(oCase.fHigh);
        oDesc.m_xTwistLowLimit.m_xValue.Set(oCase.fLow);
        oDesc.m_xTwistHighLimit.m_xValue.Set(oCase.fHigh);
        Physics::Joint* pJoint = Physics::PhysicsFactory::CreateJoint(oDesc);
        ASSERT_NE(pJoint, nullptr);
        Run(120);
        EXPECT_NEAR(GetDropAngle(), oCase.fDropAngle, 0.03f);
        const Math::Vector3 vNearEnd = m_pBar->GetGlobalPose().TransformPoint({-1.0f, 0.0f, 0.0f});
        EXPECT_TRUE(IsNear(vNearEnd, ANCHOR, 0.01f)) << "the held end stays at the anchor";
        // The bar's own Y axis keeps pointing along the world's Y only while it turns about Y
        // alone; a turn about X or Z would tilt it and lower this component.
        EXPECT_NEAR(m_pBar->GetGlobalPose().GetAxisY().y, 1.0f, 1e-3f) << "no turn about another axis";
        // The joint has to go before the next case, or it would hold the bar together with the
        // next one. pJoint must not be used after this.
        m_pBar->ReleaseJoints();
        EXPECT_EQ(m_oManager.GetJointCount(), 0u);
    }
}

TEST_F(PhysicsJointTest, AJointOfAnInactiveActorHoldsOnlyOnceTheActorIsActive)
{
    m_pBar->SetActive(false);
    // Creation succeeds although one actor is inactive; the joint is kept for later and is not
    // refused.
    ASSERT_NE(Physics::PhysicsFactory::CreateJoint(m_oDesc), nullptr);
    Run(10);
    m_pBar->SetGlobalPosition(ANCHOR + Math::Vector3(1.0f, 0.0f, -0.5f)); // away from its anchor
    m_pBar->SetActive(true);
    Run(60);
    EXPECT_TRUE(IsNear(m_pBar->GetGlobalPosition(), ANCHOR + Math::Vector3(1.0f, 0.0f, 0.0f), 0.02f))
        << "pulled back to the anchor and held there";
    // Off and on again with no step between: the joint has to take hold a second time, not just at
    // the first activation.
    m_pBar->SetActive(false);
    m_pBar->SetActive(true);
    Run(60);
    EXPECT_TRUE(IsNear(m_pBar->GetGlobalPosition(), ANCHOR + Math::Vector3(1.0f, 0.0f, 0.0f), 0.02f));
    EXPECT_EQ(Core::DataCheck::GetReports().size(), 0u);
}

// Bullet wakes a sleeping body for a contact, never for a joint whose other body moves: the held bar must
// follow its carrier after any rest.
TEST_F(PhysicsJointTest, AHeldBodyFollowsItsCarrierAfterAnyRest)
{
    ASSERT_NE(Physics::PhysicsFactory::CreateJoint(m_oDesc), nullptr);
    // Long enough without any motion for the bar to come to rest before the carrier starts to
    // move.
    Run(300);
    for (int i = 1; i <= 60; ++i)
    {
        Math::Matrix34 oPose;
        // Each step moves the carrier 0.05 m along Y, so after 60 steps it is 3 m away, and the
        // bar is expected at (1, 3, 0) from ANCHOR.
        oPose.SetTranslation(ANCHOR + Math::Vector3(0.0f, 0.05f * static_cast<float>(i), 0.0f));
        m_pCarrier->MoveGlobalPose(oPose);
        Run(1);
    }
    Run(60);
    EXPECT_TRUE(IsNear(m_pBar->GetGlobalPosition(), ANCHOR + Math::Vector3(1.0f, 3.0f, 0.0f), 0.05f));
}

TEST_F(PhysicsJointTest, ABreakableJointThatIsPulledHardBreaksAndIsGoneAfterTheStep)
{
    Physics::Joint* pStrong = Physics::PhysicsFactory::CreateJoint(m_oDesc);
    ASSERT_NE(pStrong, nullptr);
    pStrong->SetBreakable(1e6f, 1e6f);
    EXPECT_TRUE(pStrong->IsBreakable());
    Run(30);
    EXPECT_EQ(m_oManager.GetJointCount(), 1u) << "holding a 1 kg bar takes far less";
    EXPECT_FALSE(pStrong->IsBroken());

    // Now the limits lie far below what holding the bar takes, so a single step breaks the joint.
    // pStrong is not touched after that step, because the joint no longer exists.
    pStrong->SetBreakable(1e-5f, 1e-6f);
    Run(1);
    EXPECT_EQ(m_oManager.GetJointCount(), 0u);
    Run(30);
    // The bar's centre is 1 m from the held end, so even swinging on the anchor it could not get
    // more than 1 m below it. Passing that depth proves that nothing holds it.
    EXPECT_LT(m_pBar->GetGlobalPosition().z, ANCHOR.z - 1.0f) << "falling free";
}

TEST_F(PhysicsJointTest, DestroyingEitherActorDestroysItsJoints)
{
    Physics::BodyDesc oBody{1.0f};
    Physics::Actor* pOther = MakeBox(ANCHOR + Math::Vector3(-1.0f, 0.0f, 0.0f), {2.0f, 0.2f, 0.2f}, oBody);
    SixDofJointDesc oOther = m_oDesc;
    oOther.m_apActors[1] = pOther;
    ASSERT_NE(Physics::PhysicsFactory::CreateJoint(m_oDesc), nullptr);
    ASSERT_NE(Physics::PhysicsFactory::CreateJoint(oOther), nullptr);
    // A second joint between the same two actors is accepted and counted separately, which makes
    // three joints, all of them on the carrier.
    Physics::Joint* pBetween = Physics::PhysicsFactory::CreateJoint(oOther);
    ASSERT_NE(pBetween, nullptr);
    EXPECT_EQ(pBetween->GetActor(0), m_pCarrier);
    EXPECT_EQ(pBetween->GetActor(1), pOther);
    EXPECT_EQ(m_oManager.GetJointCount(), 3u);

    // Takes all three joints along, though their second actors live on. The fixture's carrier
    // pointer and pBetween are dead from here.
    Physics::PhysicsFactory::DestroyActor(m_pCarrier);
    EXPECT_EQ(m_oManager.GetJointCount(), 0u);
    Run(30);
    EXPECT_LT(m_pBar->GetGlobalPosition().z, ANCHOR.z - 1.0f);
}

TEST_F(PhysicsJointTest, ADescriptionWithoutTwoActorsOrAFrameIsRefused)
{
    struct Case
    {
        const char* szName;
        // Breaks one thing in an otherwise valid description, so a refusal can only come from that
        // change.
        void (*pfnSpoil)(SixDofJointDesc& oDesc);
    };
    const Case aCases[] = {
        {"no second actor", [](SixDofJointDesc& oDesc) { oDesc.m_apActors[1] = nullptr; }},
        {"one actor twice", [](SixDofJointDesc& oDesc) { oDesc.m_apActors[1] = oDesc.m_apActors[0]; }},
        {"no axis", [](SixDofJointDesc& oDesc) { oDesc.m_avLocalAxis[0] = Math::V_VECTOR3_0; }},
        {"normal along the axis",
         [](SixDofJointDesc& oDesc) {
             // The axis is left at its default, so this case counts on that default lying along Z.
             // A normal parallel to the axis cannot fix a frame, whatever its length.
             oDesc.m_avLocalNormal[1] = {0.0f, 0.0f, 2.0f};
         }},
        {"another kind", [](SixDofJointDesc& oDesc) { oDesc.m_iType = 1; }},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szName);
        SixDofJointDesc oDesc = m_oDesc;
        oCase.pfnSpoil(oDesc);
        Core::DataCheck::ClearReports();
        EXPECT_EQ(Physics::PhysicsFactory::CreateJoint(oDesc), nullptr);
        EXPECT_EQ(Core::DataCheck::GetReports().size(), 1u);
    }
    EXPECT_EQ(m_oManager.GetJointCount(), 0u);

    // Without a body the walls are static, and a joint needs at least one actor that can move.
    Physics::ActorDesc oWall;
    oWall.m_vShapes.push_back(Physics::ShapeDesc());
    oWall.m_vShapes.back().m_vDimensions = {1.0f, 1.0f, 1.0f};
    SixDofJointDesc oStatic = m_oDesc;
    oStatic.m_apActors = {Physics::PhysicsFactory::CreateActor(oWall),
                          Physics::PhysicsFactory::CreateActor(oWall)};
    EXPECT_EQ(Physics::PhysicsFactory::CreateJoint(oStatic), nullptr) << "neither moves";
}

TEST(PhysicsJointDescTest, ACopyKeepsEveryValueAndAValueReadsAsTheDefaultUntilWritten)
{
    SixDofJointDesc oDesc;
    EXPECT_EQ(oDesc.m_iType, Physics::JointDesc::E_JOINT_SIX_DOF);
    EXPECT_EQ(oDesc.m_oName, Core::StringId("Joint"));
    // 7 is just a value the description would not hold by itself, so getting it back shows the
    // limit is still unwritten; once 0.25 is set, the same call ignores it.
    EXPECT_FLOAT_EQ(oDesc.m_xSwing1Limit.m_xLow.GetOrDefault(7.0f), 7.0f);
    oDesc.m_xSwing1Limit.m_xLow.Set(0.25f);
    oDesc.m_aiMotion[SixDofJointDesc::E_AXIS_SWING1] = SixDofJointDesc::E_MOTION_LIMITED;
    EXPECT_FLOAT_EQ(oDesc.m_xSwing1Limit.m_xLow.GetOrDefault(7.0f), 0.25f);

    const std::unique_ptr<Physics::JointDesc> pClone = oDesc.Clone();
    // The type is asserted before the cast below, as a static_cast to the wrong type would be
    // undefined behaviour.
    ASSERT_EQ(pClone->GetTypeInfo(), SixDofJointDesc::GetStaticTypeInfo());
    EXPECT_EQ(pClone->SizeOf(), sizeof(SixDofJointDesc));
    const auto& oCopy = static_cast<const SixDofJointDesc&>(*pClone);
    EXPECT_FLOAT_EQ(oCopy.m_xSwing1Limit.m_xLow.GetOrDefault(7.0f), 0.25f);
    EXPECT_EQ(oCopy.m_aiMotion[SixDofJointDesc::E_AXIS_SWING1], SixDofJointDesc::E_MOTION_LIMITED);
    // Never written in this test, so the clone has to carry the untouched default as well.
    EXPECT_FLOAT_EQ(oCopy.m_fGearRatio, 1.0f);
}
