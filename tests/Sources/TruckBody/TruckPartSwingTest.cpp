#include "Sources/TruckBody/TruckPartSwing.h"

#include "Corvane/Math/Quaternion.h"
#include "Corvane/Physics/SixDofJointDesc.h"
#include "tests/Support/MathTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Corvane;
using Corvane::Math::Test::IsNear;
using Physics::SixDofJointDesc;

namespace
{

constexpr float STEP = 1.0f / 60.0f;
const Math::Vector3 GRAVITY{0.0f, 0.0f, -9.81f};
const Math::Vector3 TRUCK_ANCHOR{0.0f, 0.0f, 1.0f};
const Math::Vector3 PART_ANCHOR{0.0f, 0.0f, 0.3f}; // the box's centre 0.3 m under its anchor
const Math::Vector3 BOX{0.2f, 0.05f, 0.4f};

// The joint's default axes: twist about the truck's Y, swing 1 about its X, swing 2 about its -Z. Limits
// in the description's sense (the swing's angles count the other way).
SixDofJointDesc MakeJoint(float fSwing1, float fTwist)
{
    SixDofJointDesc oJoint;
    oJoint.m_avLocalAnchor = {TRUCK_ANCHOR, PART_ANCHOR};
    oJoint.m_avLocalAxis = {Math::V_VECTOR3_Y, Math::V_VECTOR3_Y};
    oJoint.m_aiMotion[SixDofJointDesc::E_AXIS_SWING1] = SixDofJointDesc::E_MOTION_LIMITED;
    oJoint.m_xSwing1Limit.m_xLow.Set(-fSwing1);
    oJoint.m_xSwing1Limit.m_xHigh.Set(fSwing1);
    if (fTwist > 0.0f)
    {
        oJoint.m_aiMotion[SixDofJointDesc::E_AXIS_TWIST] = SixDofJointDesc::E_MOTION_LIMITED;
        oJoint.m_xTwistLowLimit.m_xValue.Set(-fTwist);
        oJoint.m_xTwistHighLimit.m_xValue.Set(fTwist);
    }
    return oJoint;
}

// The part's pose turned by fAngle about the truck's X through the anchor.
Math::Matrix34 HangingPose(const Math::Matrix34& oTruck, float fAngle)
{
    const Math::Quaternion qTurn(Math::V_VECTOR3_X, fAngle);
    Math::Matrix34 oPose(qTurn, Math::V_VECTOR3_0);
    oPose = oTruck * oPose;
    oPose.SetTranslation(oTruck.TransformPoint(TRUCK_ANCHOR) - oPose.TransformVector(PART_ANCHOR));
    return oPose;
}

Math::Vector3 HeldAt(const TruckPartSwing& oSwing)
{
    return oSwing.GetPose().TransformPoint(PART_ANCHOR);
}

} // namespace

// Whatever the truck does, the part stays on its anchor and inside its limits; a locked angle stays 0.
TEST(TruckPartSwingTest, ThePartTurnsAboutItsAnchorWithinItsLimits)
{
    struct Case
    {
        const char* szName;
        float fStartAngle;           // rad about the truck's X
        Math::Vector3 vAcceleration; // m/s2 of the truck
        float fSwing1;               // rad either way
        float fTwist;                // rad either way, 0 locked
        float fEndSwing1;            // rad, after 4 s
        float fTolerance;
    };
    const Case aCases[] = {
        {"standing, hanging straight", 0.0f, Math::V_VECTOR3_0, 1.0f, 0.0f, 0.0f, 1e-6f},
        {"standing, let go tilted: it swings back and settles", 0.6f, Math::V_VECTOR3_0, 1.0f, 0.0f, 0.0f,
         0.05f},
        // Braking hard throws the part forwards (-Y) onto its stop; the sideways pull turns a locked twist.
        {"braking onto the stop", 0.0f, {4.0f, 12.0f, 0.0f}, 0.3f, 0.0f, -0.3f, 1e-6f},
        {"accelerating the other way", 0.0f, {0.0f, -12.0f, 0.0f}, 0.3f, 0.0f, 0.3f, 1e-6f},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szName);
        Math::Matrix34 oTruck;
        Math::Vector3 vVelocity;
        TruckPartSwing oSwing;
        oSwing.Start(oTruck, HangingPose(oTruck, oCase.fStartAngle), MakeJoint(oCase.fSwing1, oCase.fTwist),
                     BOX, vVelocity);
        EXPECT_NEAR(oSwing.GetAngles().y, oCase.fStartAngle, 1e-5f);
        bool bCrossed = false;
        for (int iStep = 0; iStep < 240; ++iStep)
        {
            vVelocity += oCase.vAcceleration * STEP;
            oTruck.SetTranslation(oTruck.GetTranslation() + vVelocity * STEP);
            oSwing.Step(oTruck, GRAVITY, STEP);
            ASSERT_TRUE(IsNear(HeldAt(oSwing), oTruck.TransformPoint(TRUCK_ANCHOR), 1e-4f)) << iStep;
            ASSERT_LE(std::fabs(oSwing.GetAngles().y), oCase.fSwing1 + 1e-6f) << iStep;
            ASSERT_EQ(oSwing.GetAngles().x, 0.0f) << "the twist is locked";
            bCrossed = bCrossed || oSwing.GetAngles().y * oCase.fStartAngle < 0.0f;
        }
        EXPECT_NEAR(oSwing.GetAngles().y, oCase.fEndSwing1, oCase.fTolerance);
        EXPECT_EQ(bCrossed, oCase.fStartAngle != 0.0f) << "a part let go tilted swings through";
        EXPECT_TRUE(IsNear(oSwing.GetVelocity(), vVelocity, 0.05f)) << "the part moves with its truck";
    }
}

// The part turns with its truck: a truck tipping over carries it round, and it hangs down again from there.
TEST(TruckPartSwingTest, ATurnedTruckCarriesThePartRoundAndItHangsDownAgain)
{
    TruckPartSwing oSwing;
    oSwing.Start(Math::Matrix34(), HangingPose(Math::Matrix34(), 0.0f), MakeJoint(3.0f, 0.0f), BOX, {});
    // Turned about the anchor, which stays put.
    Math::Matrix34 oTilted(Math::Quaternion(Math::V_VECTOR3_X, 0.8f), Math::V_VECTOR3_0);
    oTilted.SetTranslation(TRUCK_ANCHOR - oTilted.TransformVector(TRUCK_ANCHOR));
    oSwing.Step(oTilted, GRAVITY, STEP);
    EXPECT_NEAR(oSwing.GetAngles().y, 0.0f, 0.01f) << "carried round first";
    for (int iStep = 0; iStep < 600; ++iStep)
    {
        oSwing.Step(oTilted, GRAVITY, STEP);
    }
    EXPECT_NEAR(oSwing.GetAngles().y, -0.8f, 0.02f) << "hanging straight down again";
    EXPECT_TRUE(IsNear(HeldAt(oSwing), oTilted.TransformPoint(TRUCK_ANCHOR), 1e-4f));
}
