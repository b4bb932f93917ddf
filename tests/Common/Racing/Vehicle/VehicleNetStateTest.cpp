/*
 * Checks how a vehicle's motion travels from the peer that drives it to a copy on another peer.
 * Deliver hands the sender's state to the copy, where it waits in m_xNetState with m_uReceived
 * set; the next physics step corrects the body and clears the flag. The tests therefore deliver
 * first, step second, and compare the body with m_vStepped, its pose after its own physics and
 * before the correction. Other tests forge, shorten or scramble the message to show which ones are
 * refused and that a refusal changes nothing.
 */
#include "Common/Racing/Vehicle/VehicleNetState.h"

#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Math/Matrix34.h"
#include "Corvane/Physics/Actor.h"
#include "Platform/RakNet/BitStream.h"

#include "tests/Support/Racing/NetworkVehicles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

using namespace Corvane;

namespace
{

// NaN makes ordinary comparisons false, so a clamp or range check must be written with it in mind;
// it serves below as a latency and as a position.
constexpr float NAN_VALUE = std::numeric_limits<float>::quiet_NaN();
// At about 20 m/s this puts the extrapolated position roughly 1 m ahead of the sent one.
constexpr float LATENCY = 0.05f;
// Half a step of the 16-bit velocities over the latency; and the rounding of the quaternion.
constexpr float POSITION_TOLERANCE = 0.004f;
// Bounds how far the dot product of two unit quaternions may lie from 1. That product is the
// cosine of half the angle between them, so 1.0e-4 allows about 0.028 rad.
constexpr float ORIENTATION_TOLERANCE = 1.0e-4f;
// The range -5000 to 5000 in 16 bits gives steps of about 0.1526, half of which is 0.0763, rounded
// up here.
constexpr float VELOCITY_TOLERANCE = 0.077f; // half a step of 10000 / 65534 m/s

// The tolerance holds for each axis by itself, not for the length of the difference.
void ExpectNear(const Math::Vector3& vActual, const Math::Vector3& vExpected, float fTolerance)
{
    EXPECT_NEAR(vActual.x, vExpected.x, fTolerance);
    EXPECT_NEAR(vActual.y, vExpected.y, fTolerance);
    EXPECT_NEAR(vActual.z, vExpected.z, fTolerance);
}

// The same rotation: q and -q are one.
void ExpectSameRotation(const Math::Quaternion& qActual, const Math::Quaternion& qExpected, float fTolerance)
{
    EXPECT_NEAR(std::fabs(qActual.Dot(qExpected)), 1.0f, fTolerance)
        << "(" << qActual.w << ", " << qActual.x << ", " << qActual.y << ", " << qActual.z << ") against ("
        << qExpected.w << ", " << qExpected.x << ", " << qExpected.y << ", " << qExpected.z << ")";
}

// Compares exactly, without tolerances, because it serves to show that a refused message left the
// stored state as it was. The quaternion is compared by component, so a flipped sign counts as a
// change even though the rotation is the same.
void ExpectSameState(const VehicleNetState& oActual, const VehicleNetState& oExpected)
{
    EXPECT_EQ(oActual.m_fLatency, oExpected.m_fLatency);
    EXPECT_EQ(oActual.m_vLinearVelocity, oExpected.m_vLinearVelocity);
    EXPECT_EQ(oActual.m_vAngularVelocity, oExpected.m_vAngularVelocity);
    EXPECT_EQ(oActual.m_vPosition, oExpected.m_vPosition);
    EXPECT_EQ(oActual.m_qOrientation.w, oExpected.m_qOrientation.w);
    EXPECT_EQ(oActual.m_qOrientation.x, oExpected.m_qOrientation.x);
    EXPECT_EQ(oActual.m_qOrientation.y, oExpected.m_qOrientation.y);
    EXPECT_EQ(oActual.m_qOrientation.z, oExpected.m_qOrientation.z);
    EXPECT_EQ(oActual.m_fSpeed, oExpected.m_fSpeed);
    EXPECT_EQ(oActual.m_fAcceleration, oExpected.m_fAcceleration);
    EXPECT_EQ(oActual.m_uForward, oExpected.m_uForward);
    EXPECT_EQ(oActual.m_uReceived, oExpected.m_uReceived);
}

bool IsFinite(const Math::Vector3& vValue)
{
    return std::isfinite(vValue.x) && std::isfinite(vValue.y) && std::isfinite(vValue.z);
}

// A block written field by field, so that a test can forge what a sound sender never writes.
struct ForgedState
{
    // The defaults together make a sound state that is accepted as it stands, so a test changes
    // just the field it is about.
    Math::Vector3 vPosition{0.0f, 0.0f, 0.75f};
    Math::Quaternion qOrientation;
    bool bForgeOrientation = false;  // the orientation's three smaller components given as they are
    float afSmallComponents[3] = {}; // x, y, z after a largest w
    Math::Vector3 vVelocity{0.0f, -10.0f, 0.0f};

    // Writes the fields in the order ReadNetworkState takes them, so a change to the message's
    // layout has to be made here too. The result is 292 bits: 96 for the position, 50 for the
    // orientation, 48 for each velocity, then 50 for the rest.
    RakNet::BitStream Write() const
    {
        RakNet::BitStream oStream;
        oStream.WriteVector(vPosition.x, vPosition.y, vPosition.z);
        if (bForgeOrientation)
        {
            // Two clear bits stand for w as the largest component, which is left out of the
            // message and has to be worked out from the other three.
            oStream.WriteBit(false);
            oStream.WriteBit(false);
            for (float fComponent : afSmallComponents)
            {
                // No component but the largest can exceed the square root of one half in a unit
                // quaternion, since two such squares would add up to more than 1. That is why the
                // range ends there.
                oStream.WriteFloat16(fComponent, -0.70710678f, 0.70710678f);
            }
        }
        else
        {
            oStream.WriteNormQuat(qOrientation.w, qOrientation.x, qOrientation.y, qOrientation.z);
        }
        for (float fValue : {vVelocity.x, vVelocity.y, vVelocity.z})
        {
            oStream.WriteFloat16(fValue, -5000.0f, 5000.0f);
        }
        for (int i = 0; i < 3; ++i)
        {
            // The angular velocity uses a narrower range than the linear one: 200 / 65534 is about
            // 0.00305 rad/s a step, which is where the tolerance of 0.0016 in the first test comes
            // from.
            oStream.WriteFloat16(0.0f, -100.0f, 100.0f);
        }
        oStream.WriteBit(true);
        oStream.WriteFloat16(0.0f, -5000.0f, 5000.0f);
        oStream.WriteBit(true);
        // A share of the maximum motor life, not an amount: a copy with a maximum of 100 ends up
        // at 25.
        oStream.WriteFloat16(0.25f, 0.0f, 1.0f);
        // The throttle in hundredths, read back as 0.5.
        oStream.WriteByte(50);
        oStream.WriteByte(0);
        return oStream;
    }
};

// Adds the sender's standard motion and the expected results to the paired vehicles. The expected
// values rest on m_vStepped and m_qStepped, so they are meaningful after StepPhysics and not
// before.
class VehicleNetStateTest : public NetworkPairWorld
{
protected:
    // The sender driving at 20 m/s along its heading, turned 0.3 rad about Z and turning at 0.5 rad/s.
    void DriveSender()
    {
        SetSenderMotion(Math::Quaternion(Math::V_VECTOR3_Z, 0.3f), {-2.0f, -20.0f, 0.5f}, {0.0f, 0.1f, 0.5f},
                        20.0f);
    }

    // Where the copy should be after one correction from the stepped pose.
    Math::Vector3 ExpectedPosition(float fLatency, float fShare) const
    {
        // Extrapolates the sent position along the sent velocity, then goes the given share of the
        // way there from the stepped position. With an error of 3 m, a share of 0.1 moves the copy
        // 0.3 m and a share of 1 puts it on the target.
        const Math::Vector3 vPredicted = m_vSentPosition + m_vSentVelocity * fLatency;
        return m_vStepped + (vPredicted - m_vStepped) * fShare;
    }
    Math::Quaternion ExpectedOrientation(float fLatency) const
    {
        Math::Vector3 vAxis = SenderBody().GetAngularVelocity();
        // Normalize turns the vector into a unit axis and returns its former length, the turning
        // rate, so one call yields both parts of the rotation. DriveSender's rate of about 0.51
        // rad/s over 0.05 s gives some 0.025 rad.
        const float fAngle = vAxis.Normalize() * fLatency;
        const Math::Quaternion qPredicted =
            SenderBody().GetGlobalOrientation() * Math::Quaternion(vAxis, fAngle);
        // The share is fixed at a tenth, so this suits the gradual correction and not the case
        // where the whole error is removed.
        return Math::Quaternion::Slerp(m_qStepped, qPredicted, 0.1f);
    }
};

} // namespace

TEST_F(VehicleNetStateTest, ACopyMovesATenthOfTheWayTowardTheExtrapolatedPoseAndTakesTheMotion)
{
    DriveSender();
    m_pSender->m_fAcceleration = 2.5f;
    ASSERT_TRUE(Deliver(LATENCY));
    // Reading the message merely stores the state; the body is untouched until the step.
    EXPECT_EQ(m_pCopy->m_xNetState.m_uReceived, 1);
    StepPhysics();
    ExpectNear(CopyBody().GetGlobalPosition(), ExpectedPosition(LATENCY, 0.1f), POSITION_TOLERANCE);
    ExpectSameRotation(CopyBody().GetGlobalOrientation(), ExpectedOrientation(LATENCY),
                       ORIENTATION_TOLERANCE);
    ExpectNear(CopyBody().GetLinearVelocity(), m_vSentVelocity, VELOCITY_TOLERANCE);
    ExpectNear(CopyBody().GetAngularVelocity(), m_vSentAngularVelocity, 0.0016f);
    // The speed is expected from the length of the sent velocity, about 20.106, and not from the
    // 20 set on the sender; the two lie further apart than the tolerance.
    EXPECT_NEAR(m_pCopy->m_fSpeed, m_vSentVelocity.Length(), VELOCITY_TOLERANCE);
    EXPECT_NEAR(m_pCopy->m_fAcceleration, 2.5f, VELOCITY_TOLERANCE);
    EXPECT_EQ(m_pCopy->m_xNetState.m_uReceived, 0);

    // The state is applied once: the next step leaves the copy to its own physics.
    StepPhysics();
    // An exact comparison is possible because without a pending state nothing is added to what the
    // physics produced.
    EXPECT_EQ(CopyBody().GetGlobalPosition(), m_vStepped);
}

TEST_F(VehicleNetStateTest, AnErrorOfFiveMetresOrMoreIsRemovedAtOnce)
{
    struct Case
    {
        float fOffset; // m the copy stands from the extrapolated position, along X
        float fShare;  // of the error the correction removes
    };
    // The pair 4.9 and 5.1 brackets the limit: the first moves the copy 0.49 m, the second the
    // full 5.1 m. The negative offset shows that distance counts and not direction.
    const Case aCases[] = {{4.0f, 0.1f}, {4.9f, 0.1f}, {5.1f, 1.0f}, {6.0f, 1.0f}, {-30.0f, 1.0f}};
    for (const Case& oCase : aCases)
    {
        DriveSender();
        const Math::Vector3 vPredicted =
            SenderBody().GetGlobalPosition() + SenderBody().GetLinearVelocity() * LATENCY;
        // The step moves the copy by its own velocity first: place it so that it stands fOffset off then.
        CopyBody().SetLinearVelocity(Math::Vector3());
        CopyBody().SetGlobalPose(
            Math::Matrix34(Math::Quaternion(), vPredicted + Math::Vector3(oCase.fOffset, 0, 0)));
        ASSERT_TRUE(Deliver(LATENCY));
        StepPhysics();
        // Confirms the set-up: the copy was placed relative to vPredicted, so the shares mean
        // something only if the delivered state extrapolates to that same point.
        ASSERT_EQ(m_vSentPosition + m_vSentVelocity * LATENCY, vPredicted);
        const float fError = (vPredicted - m_vStepped).Length();
        const float fMoved = (CopyBody().GetGlobalPosition() - m_vStepped).Length();
        EXPECT_NEAR(fMoved, fError * oCase.fShare, 0.01f) << "offset " << oCase.fOffset;
        ExpectNear(CopyBody().GetGlobalPosition(), ExpectedPosition(LATENCY, oCase.fShare),
                   POSITION_TOLERANCE);
    }
}

TEST_F(VehicleNetStateTest, InTheFramesOrderTheCopyFollowsAfterItsNextPhysicsStep)
{
    DriveSender();
    const Math::Vector3 vPredicted =
        SenderBody().GetGlobalPosition() + SenderBody().GetLinearVelocity() * LATENCY;
    ASSERT_TRUE(Deliver(LATENCY));
    // The copy stands 3 m beside the sender: it moves 0.3 m toward the extrapolated position in the frame.
    const Math::Vector3 vBefore = CopyBody().GetGlobalPosition();
    RunFrames(1);
    const Math::Vector3 vMoved = CopyBody().GetGlobalPosition() - vBefore;
    EXPECT_NEAR(vMoved.Length(), 0.1f * (vPredicted - vBefore).Length(), 0.02f);
    // The length alone would also fit a move away from the target, so the direction is checked
    // separately.
    EXPECT_GT(vMoved.Dot(vPredicted - vBefore), 0.0f);
    // The next frame the copy's body takes its actor along, and the received velocity moves both.
    RunFrames(1);
    ExpectNear(m_pCopy->GetOwner().GetWorldPos(), CopyBody().GetGlobalPosition(), 1.0e-4f);
    EXPECT_EQ(m_pCopy->m_xNetState.m_uReceived, 0);
}

TEST_F(VehicleNetStateTest, TheSpeedsSignAndTheMotorLifeComeAcross)
{
    struct Case
    {
        float fSpeed;        // the sender's, along its heading
        float fLife;         // the sender's motor life of its "Motor Life" 100
        float fCopyLifeMax;  // the copy's "Motor Life"
        float fExpectedLife; // the copy's after reading
        float fSignedSpeed;  // the copy's after the step
    };
    // Life crosses as a share of the maximum. Sending 50 of 100 gives 0.5, which is 100 on a copy
    // whose maximum is 200, and 150 of 100 is held to a full share. A life of -1 arrives as -1 and
    // means a dead motor, while 0 still counts as alive.
    const Case aCases[] = {
        {20.0f, 50.0f, 100.0f, 50.0f, 20.0f},   {-20.0f, 50.0f, 100.0f, 50.0f, -20.0f},
        {20.0f, -1.0f, 100.0f, -1.0f, 20.0f},   {20.0f, 0.0f, 100.0f, 0.0f, 20.0f},
        {20.0f, 150.0f, 100.0f, 100.0f, 20.0f}, {20.0f, 50.0f, 200.0f, 100.0f, 20.0f},
    };
    for (const Case& oCase : aCases)
    {
        // The velocity is the same in each case, so the sign of the copy's speed can come only
        // from the sender's own speed.
        SetSenderMotion(Math::Quaternion(), {0.0f, -20.0f, 0.0f}, Math::Vector3(), oCase.fSpeed);
        m_pSender->m_fMotorLife = oCase.fLife;
        m_pCopy->m_fMotorLifeMax = oCase.fCopyLifeMax;
        // A value that no case expects, so a life left unread would show.
        m_pCopy->m_fMotorLife = 77.0f;
        ASSERT_TRUE(Deliver());
        // The life is taken at once, the motion at the step.
        EXPECT_NEAR(m_pCopy->m_fMotorLife, oCase.fExpectedLife, 0.01f) << oCase.fLife;
        EXPECT_EQ(m_pCopy->IsMotorAlive(), oCase.fLife >= 0.0f);
        StepPhysics();
        EXPECT_NEAR(m_pCopy->m_fSpeed, oCase.fSignedSpeed, VELOCITY_TOLERANCE);
    }
}

TEST_F(VehicleNetStateTest, ACopyOfAVehicleAtRestStaysWhereItIsUnlessItWasLeftBehind)
{
    struct Case
    {
        Math::Vector3 vSenderVelocity;
        float fOffset; // m beside the sender
        float fShare;  // of the error removed
    };
    // At 0.03 m/s or slower, an error of 0.4 or 0.45 m is left alone, 3 m is reduced by a tenth
    // and 8 m is removed whole. The last case has the same small error but a moving sender, and is
    // corrected by a tenth.
    const Case aCases[] = {
        {{0.0f, 0.0f, 0.0f}, 0.4f, 0.0f}, {{0.02f, 0.0f, 0.0f}, 0.45f, 0.0f},
        {{0.0f, 0.0f, 0.0f}, 3.0f, 0.1f}, {{0.0f, 0.0f, 0.0f}, 8.0f, 1.0f},
        {{0.0f, 0.2f, 0.0f}, 0.4f, 0.1f}, // faster than 0.03 m/s: the motion is corrected as usual
    };
    for (const Case& oCase : aCases)
    {
        SetSenderMotion(Math::Quaternion(), oCase.vSenderVelocity, Math::Vector3(), 0.0f);
        const Math::Vector3 vSender = SenderBody().GetGlobalPosition();
        CopyBody().SetGlobalPose(
            Math::Matrix34(Math::Quaternion(), vSender + Math::Vector3(oCase.fOffset, 0, 0)));
        // The copy drifts a little on its own; at rest, the state leaves it its own velocity.
        CopyBody().SetLinearVelocity({0.0f, 0.01f, 0.0f});
        // Differs from the sender's speed of 0, so taking over the motion would be noticed.
        m_pCopy->m_fSpeed = 0.5f;
        // With no latency there is no extrapolation, and the target is the sender's own position.
        ASSERT_TRUE(Deliver(0.0f));
        // A speed of exactly 0 counts as forward.
        EXPECT_EQ(m_pCopy->m_xNetState.m_uForward, 1);
        StepPhysics();
        const Math::Vector3 vExpected = m_vStepped + (vSender - m_vStepped) * oCase.fShare;
        ExpectNear(CopyBody().GetGlobalPosition(), vExpected, 0.002f);
        // Holds for the 3 m and 8 m cases too: the position of a copy at rest may be corrected
        // while its velocity and speed stay its own.
        if (oCase.vSenderVelocity.Length() <= 0.03f)
        {
            EXPECT_EQ(CopyBody().GetLinearVelocity(), m_vSteppedVelocity);
            EXPECT_EQ(m_pCopy->m_fSpeed, 0.5f);
        }
        CopyBody().SetLinearVelocity(Math::Vector3());
    }
}

TEST_F(VehicleNetStateTest, OnlyTheLastStateBeforeAStepIsApplied)
{
    SetSenderMotion(Math::Quaternion(), {0.0f, -10.0f, 0.0f}, Math::Vector3(), 10.0f);
    ASSERT_TRUE(Deliver(0.0f));
    SetSenderMotion(Math::Quaternion(), {0.0f, -30.0f, 0.0f}, Math::Vector3(), 30.0f);
    // Replaces the state stored by the first delivery, since m_xNetState holds a single one and no
    // step has used it yet.
    ASSERT_TRUE(Deliver(0.0f));
    StepPhysics();
    EXPECT_NEAR(CopyBody().GetLinearVelocity().y, -30.0f, VELOCITY_TOLERANCE);
    EXPECT_NEAR(m_pCopy->m_fSpeed, 30.0f, VELOCITY_TOLERANCE);
}

TEST_F(VehicleNetStateTest, TheLatencyIsKeptWithinHalfASecond)
{
    struct Case
    {
        float fLatency;
        float fKept;
    };
    // Latencies outside 0 to 0.5 s go to the nearer end, infinity included, and NaN becomes 0. The
    // last entry matters beyond its own check: no step runs inside the loop, so its 0.5 s is what
    // the step afterwards applies.
    const Case aCases[] = {{0.05f, 0.05f}, {0.5f, 0.5f},      {2.0f, 0.5f},
                           {-1.0f, 0.0f},  {NAN_VALUE, 0.0f}, {std::numeric_limits<float>::infinity(), 0.5f}};
    DriveSender();
    for (const Case& oCase : aCases)
    {
        ASSERT_TRUE(Deliver(oCase.fLatency));
        EXPECT_EQ(m_pCopy->m_xNetState.m_fLatency, oCase.fKept) << oCase.fLatency;
    }
    StepPhysics();
    // 0.5 s at 20 m/s: 10 m off, so the copy goes all of the way.
    ExpectNear(CopyBody().GetGlobalPosition(), ExpectedPosition(0.5f, 1.0f), 0.5f * VELOCITY_TOLERANCE);
}

TEST_F(VehicleNetStateTest, AStreamThatEndsEarlyLeavesWhatItDoesNotReach)
{
    SetSenderMotion(Math::Quaternion(), {0.0f, 10.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, -10.0f);
    m_pSender->m_fAcceleration = -3.0f;
    m_pSender->m_fMotorLife = 40.0f;
    ASSERT_TRUE(Deliver());
    const VehicleNetState oFirst = m_pCopy->m_xNetState;
    EXPECT_EQ(oFirst.m_uForward, 0);
    // Cleared by hand, as no step ran, so that the flag seen later can come only from the
    // shortened message.
    m_pCopy->m_xNetState.m_uReceived = 0;

    // Position, orientation and linear velocity only, then half of the angular velocity's x.
    const Math::Vector3 vMoved = SenderBody().GetGlobalPosition() + Math::Vector3(0.0f, 0.0f, 1.0f);
    ForgedState oForged;
    oForged.vPosition = vMoved;
    oForged.vVelocity = {0.0f, -12.0f, 0.0f};
    RakNet::BitStream oFull = oForged.Write();
    RakNet::BitStream oShort;
    bool bBit = false;
    // Copied bit by bit because the cut falls inside a byte: 202 bits are 25 bytes and 2 bits.
    for (std::size_t i = 0; i < 96 + 50 + 48 + 8; ++i)
    {
        oFull.ReadBit(bBit);
        oShort.WriteBit(bBit);
    }
    ASSERT_TRUE(m_pCopyController->ReadNetworkState(oShort, LATENCY));
    const VehicleNetState& oState = m_pCopy->m_xNetState;
    EXPECT_EQ(oState.m_vPosition, vMoved);
    EXPECT_NEAR(oState.m_vLinearVelocity.y, -12.0f, VELOCITY_TOLERANCE);
    EXPECT_NEAR(oState.m_fSpeed, 12.0f, VELOCITY_TOLERANCE);
    // Half a component is not enough to use, so the whole vector keeps its earlier value.
    EXPECT_EQ(oState.m_vAngularVelocity, oFirst.m_vAngularVelocity);
    EXPECT_EQ(oState.m_fAcceleration, oFirst.m_fAcceleration);
    // Was 0 after the first message. The stream ends before this bit, and the result is forward
    // rather than the earlier direction.
    EXPECT_EQ(oState.m_uForward, 1);
    EXPECT_EQ(oState.m_uReceived, 1);
    EXPECT_NEAR(m_pCopy->m_fMotorLife, 40.0f, 0.01f);

    // An empty message applies the last state again.
    RakNet::BitStream oEmpty;
    m_pCopy->m_xNetState.m_uReceived = 0;
    // Running out of data is not a refusal: the read succeeds and marks the kept state as received
    // again.
    ASSERT_TRUE(m_pCopyController->ReadNetworkState(oEmpty, LATENCY));
    EXPECT_EQ(m_pCopy->m_xNetState.m_vPosition, vMoved);
    EXPECT_EQ(m_pCopy->m_xNetState.m_uReceived, 1);
    EXPECT_TRUE(Core::DataCheck::GetReports().empty());
}

TEST_F(VehicleNetStateTest, AStateForAVehicleThisPeerDrivesIsRefusedAndChangesNothing)
{
    DriveSender();
    ASSERT_TRUE(Deliver());
    StepPhysics();
    const VehicleNetState oBefore = m_pCopy->m_xNetState;
    // A marker unlike the throttle sent below, so a message that got through in part would be
    // seen.
    m_pCopyController->m_fReceivedThrottle = 0.25f;
    for (int iControl : {VehicleControl::E_CONTROL_HUMAN, VehicleControl::E_CONTROL_AI})
    {
        m_pCopy->m_eControl = VehicleControl(iControl);
        // The sender's life and throttle are made to differ from the copy's for the same reason;
        // with equal values a leak would go unnoticed.
        m_pSender->m_fMotorLife = -1.0f;
        m_pSenderController->m_fThrottle = -1.0f;
        // Emptied each round so that the count of one belongs to this delivery alone.
        Core::DataCheck::ClearReports();
        EXPECT_FALSE(Deliver());
        EXPECT_EQ(Core::DataCheck::GetReports().size(), 1u);
        ExpectSameState(m_pCopy->m_xNetState, oBefore);
        EXPECT_EQ(m_pCopy->m_fMotorLife, 100.0f);
        EXPECT_EQ(m_pCopyController->m_fReceivedThrottle, 0.25f);
    }
    // A state taken while the vehicle was driven from the network is not applied once this peer drives it.
    m_pCopy->m_eControl = VehicleControl(VehicleControl::E_CONTROL_NETWORK);
    // The loop left the sender's motor dead, so its life is restored before a delivery that should
    // succeed.
    m_pSender->m_fMotorLife = 100.0f;
    ASSERT_TRUE(Deliver());
    m_pCopy->m_eControl = VehicleControl(VehicleControl::E_CONTROL_HUMAN);
    const float fSpeed = m_pCopy->m_fSpeed = 3.0f;
    StepPhysics();
    EXPECT_EQ(CopyBody().GetGlobalPosition(), m_vStepped);
    EXPECT_EQ(m_pCopy->m_fSpeed, fSpeed);
    // The flag is cleared although the state was not applied, so it cannot take effect later if
    // control returns to the network.
    EXPECT_EQ(m_pCopy->m_xNetState.m_uReceived, 0);
}

TEST_F(VehicleNetStateTest, AStateWithUnsoundValuesIsRefusedAndChangesNothing)
{
    struct Case
    {
        const char* szName;
        // A plain function pointer is enough, as the lambdas capture nothing.
        void (*pfnForge)(ForgedState& oState);
        bool bTaken;
    };
    const Case aCases[] = {
        {"NaN position", [](ForgedState& o) { o.vPosition.x = NAN_VALUE; }, false},
        {"position 200 km out", [](ForgedState& o) { o.vPosition.y = 200000.0f; }, false},
        {"infinite position", [](ForgedState& o) { o.vPosition.z = -std::numeric_limits<float>::infinity(); },
         false},
        {"orientation 1.22 long",
         [](ForgedState& o)
         {
             o.bForgeOrientation = true;
             // Three squares of 0.5 add up to 1.5, a length of about 1.22 even with w at 0, which
             // is too far from a unit quaternion to accept.
             o.afSmallComponents[0] = o.afSmallComponents[1] = o.afSmallComponents[2] = 0.70710678f;
         },
         false},
        {"orientation 1.04 long, normalised",
         [](ForgedState& o)
         {
             o.bForgeOrientation = true;
             // Three squares of 0.36 add up to 1.08, a length of about 1.04: near enough to be
             // accepted, and brought back to unit length before it is stored.
             o.afSmallComponents[0] = o.afSmallComponents[1] = o.afSmallComponents[2] = 0.6f;
         },
         true},
        {"a sound state", [](ForgedState&) {}, true},
    };
    for (const Case& oCase : aCases)
    {
        // Each case starts from a default state, which is what a refused message is compared with
        // below.
        m_pCopy->m_xNetState = VehicleNetState();
        m_pCopy->m_fMotorLife = 100.0f;
        m_pCopyController->m_fReceivedThrottle = 0.0f;
        const Math::Vector3 vPlace = CopyBody().GetGlobalPosition();
        ForgedState oForged;
        oCase.pfnForge(oForged);
        RakNet::BitStream oStream = oForged.Write();
        Core::DataCheck::ClearReports();
        EXPECT_EQ(m_pCopyController->ReadNetworkState(oStream, LATENCY), oCase.bTaken) << oCase.szName;
        if (oCase.bTaken)
        {
            const Math::Quaternion& qOrientation = m_pCopy->m_xNetState.m_qOrientation;
            EXPECT_NEAR(qOrientation.Dot(qOrientation), 1.0f, 1.0e-5f) << oCase.szName;
            EXPECT_NEAR(m_pCopy->m_fMotorLife, 25.0f, 0.01f);
            EXPECT_EQ(m_pCopyController->m_fReceivedThrottle, 0.5f);
            // An accepted state is left pending without a step; the reset at the top of the next
            // round discards it.
            continue;
        }
        EXPECT_EQ(Core::DataCheck::GetReports().size(), 1u) << oCase.szName;
        ExpectSameState(m_pCopy->m_xNetState, VehicleNetState());
        EXPECT_EQ(m_pCopy->m_fMotorLife, 100.0f);
        EXPECT_EQ(m_pCopyController->m_fReceivedThrottle, 0.0f);
        StepPhysics();
        EXPECT_EQ(CopyBody().GetGlobalPosition(), m_vStepped);
        // Shows that the body itself stayed put, where the line before shows only that no
        // correction was added to its step.
        EXPECT_LT((m_vStepped - vPlace).Length(), 0.01f);
    }
}

// Received bytes are outside input: whatever arrives, the copy's body and driving state stay finite and its
// motor life is dead or within its maximum. Random messages of every length, and sound ones with bits
// flipped or cut short, from one seed.
TEST_F(VehicleNetStateTest, RandomMessagesLeaveTheCopyFinite)
{
    // The standard fixes this generator's output for a given seed, so a failing message number can
    // be reproduced.
    std::mt19937 oRandom(20260117u);
    DriveSender();
    const RakNet::BitStream oSound = Send();
    const std::vector<std::uint8_t> vSound(oSound.GetData(),
                                           oSound.GetData() + oSound.GetNumberOfBytesUsed());
    const float aLatencies[] = {0.05f, -3.0f, 7.0f, NAN_VALUE};
    for (int iMessage = 0; iMessage < 3000; ++iMessage)
    {
        std::vector<std::uint8_t> vBytes;
        if (iMessage % 2 == 0)
        {
            // Lengths from 0 to 47 bytes reach from an empty message to ones longer than the 37
            // bytes a full state takes.
            vBytes.resize(oRandom() % 48);
            for (std::uint8_t& uByte : vBytes)
            {
                uByte = static_cast<std::uint8_t>(oRandom());
            }
        }
        else
        {
            vBytes = vSound;
            for (int iFlip = 0; iFlip < 3; ++iFlip)
            {
                // Flips one bit of one byte; two of the three flips may meet on the same bit and
                // cancel out.
                vBytes[oRandom() % vBytes.size()] ^= static_cast<std::uint8_t>(1u << (oRandom() % 8));
            }
            // The added 1 lets the full length come up as well as 0.
            vBytes.resize(oRandom() % (vBytes.size() + 1));
        }
        RakNet::BitStream oStream(vBytes.data(), vBytes.size());
        // The result is ignored because a message may be taken or refused; what matters is the
        // copy's condition afterwards.
        m_pCopyController->ReadNetworkState(oStream, aLatencies[iMessage % 4]);
        StepPhysics();
        const Physics::Actor& oBody = CopyBody();
        // Ends the test at the first bad message. The copy is not reset between messages, so after
        // one broken state the later failures would say nothing new.
        ASSERT_TRUE(IsFinite(oBody.GetGlobalPosition()) && IsFinite(oBody.GetLinearVelocity()) &&
                    IsFinite(oBody.GetAngularVelocity()))
            << "message " << iMessage;
        const Math::Quaternion qOrientation = oBody.GetGlobalOrientation();
        ASSERT_NEAR(qOrientation.Dot(qOrientation), 1.0f, 1.0e-3f) << "message " << iMessage;
        ASSERT_TRUE(std::isfinite(m_pCopy->m_fSpeed) && std::isfinite(m_pCopy->m_fAcceleration));
        const float fLife = m_pCopy->m_fMotorLife;
        // The one negative life allowed is exactly -1, the value of a dead motor.
        ASSERT_TRUE(fLife == -1.0f || (fLife >= 0.0f && fLife <= m_pCopy->m_fMotorLifeMax)) << fLife;
        // A signed byte in hundredths reaches from -1.28 to 1.27, so the bound follows from the
        // encoding and is wider than a throttle of 1.
        ASSERT_TRUE(std::fabs(m_pCopyController->m_fReceivedThrottle) <= 1.28f);
    }
}
