#include "Sources/TruckBody/TruckPartSwing.h"

#include "Corvane/Physics/SixDofJointDesc.h"

#include <algorithm>
#include <cmath>

using namespace Corvane;
using Physics::SixDofJointDesc;

namespace
{

constexpr float SWING_DAMPING = 1.5f; // 1/s: how fast a swing dies out without new pulls
constexpr float MAX_RATE = 20.0f;     // rad/s of each angle
// m/s2: a truck placed back or hitting a wall jumps; the part feels no more than this of it.
constexpr float MAX_ACCELERATION = 60.0f;

// The joint's frame in an actor's frame: X along the twist axis, Y the normal made square to it, Z the
// third axis, as the physics' six-degree joint makes it.
Math::Matrix34 MakeAxes(const Math::Vector3& vAxis, const Math::Vector3& vNormal)
{
    Math::Vector3 vX = vAxis;
    vX.Normalize();
    Math::Vector3 vZ = vX.Cross(vNormal);
    vZ.Normalize();
    Math::Matrix34 oAxes;
    oAxes.SetAxisX(vX);
    oAxes.SetAxisY(vZ.Cross(vX));
    oAxes.SetAxisZ(vZ);
    return oAxes;
}

// Turns about X, then the turned Y, then the twice turned Z.
Math::Matrix34 FromAngles(const float afAngles[3])
{
    const float fCa = std::cos(afAngles[0]);
    const float fSa = std::sin(afAngles[0]);
    const float fCb = std::cos(afAngles[1]);
    const float fSb = std::sin(afAngles[1]);
    const float fCc = std::cos(afAngles[2]);
    const float fSc = std::sin(afAngles[2]);
    Math::Matrix34 oTurn;
    oTurn.m[0][0] = fCb * fCc;
    oTurn.m[0][1] = -fCb * fSc;
    oTurn.m[0][2] = fSb;
    oTurn.m[1][0] = fCa * fSc + fSa * fSb * fCc;
    oTurn.m[1][1] = fCa * fCc - fSa * fSb * fSc;
    oTurn.m[1][2] = -fSa * fCb;
    oTurn.m[2][0] = fSa * fSc - fCa * fSb * fCc;
    oTurn.m[2][1] = fSa * fCc + fCa * fSb * fSc;
    oTurn.m[2][2] = fCa * fCb;
    return oTurn;
}

void ToAngles(const Math::Matrix34& oTurn, float afAngles[3])
{
    afAngles[0] = std::atan2(-oTurn.m[1][2], oTurn.m[2][2]);
    afAngles[1] = std::asin(std::clamp(oTurn.m[0][2], -1.0f, 1.0f));
    afAngles[2] = std::atan2(-oTurn.m[0][1], oTurn.m[0][0]);
}

Math::Matrix34 RotationOf(const Math::Matrix34& oPose)
{
    Math::Matrix34 oRotation = oPose;
    oRotation.SetTranslation(Math::V_VECTOR3_0);
    return oRotation;
}

// The range of one angle as the physics' joint holds it: the description's limits counted the other way
// round, equal ends for a locked angle, the low end above the high one for a free angle.
void SetRange(std::int32_t iMotion, float fLow, float fHigh, float& fLower, float& fUpper)
{
    const bool bLimited = iMotion == SixDofJointDesc::E_MOTION_LIMITED;
    const bool bFree = iMotion == SixDofJointDesc::E_MOTION_FREE;
    fLower = bLimited ? -fHigh : (bFree ? 1.0f : 0.0f);
    fUpper = bLimited ? -fLow : (bFree ? -1.0f : 0.0f);
}

Math::Vector3 ClampLength(const Math::Vector3& vVector, float fMax)
{
    const float fLength = vVector.Length();
    return fLength > fMax ? vVector * (fMax / fLength) : vVector;
}

} // namespace

void TruckPartSwing::Start(const Math::Matrix34& oTruckFrame, const Math::Matrix34& oPartPose,
                           const SixDofJointDesc& oJoint, const Math::Vector3& vBoxSize,
                           const Math::Vector3& vVelocity)
{
    m_mTruckAxes = MakeAxes(oJoint.m_avLocalAxis[0], oJoint.m_avLocalNormal[0]);
    m_mPartAxes = MakeAxes(oJoint.m_avLocalAxis[1], oJoint.m_avLocalNormal[1]);
    m_vTruckAnchor = oJoint.m_avLocalAnchor[0];
    m_vPartAnchor = oJoint.m_avLocalAnchor[1];
    SetRange(oJoint.m_aiMotion[SixDofJointDesc::E_AXIS_TWIST],
             oJoint.m_xTwistLowLimit.m_xValue.GetOrDefault(0.0f),
             oJoint.m_xTwistHighLimit.m_xValue.GetOrDefault(0.0f), m_afLow[0], m_afHigh[0]);
    const SixDofJointDesc::SwingLimit* apSwings[] = {&oJoint.m_xSwing1Limit, &oJoint.m_xSwing2Limit};
    const int aiSwingAxes[] = {SixDofJointDesc::E_AXIS_SWING1, SixDofJointDesc::E_AXIS_SWING2};
    for (int i = 0; i < 2; ++i)
    {
        SetRange(oJoint.m_aiMotion[aiSwingAxes[i]], apSwings[i]->m_xLow.GetOrDefault(0.0f),
                 apSwings[i]->m_xHigh.GetOrDefault(0.0f), m_afLow[i + 1], m_afHigh[i + 1]);
    }
    m_fGyration = vBoxSize.LengthSquared() / 12.0f;
    const Math::Matrix34 oTurn = m_mTruckAxes.GetRigidInverse() * RotationOf(oTruckFrame).GetRigidInverse() *
                                 RotationOf(oPartPose) * m_mPartAxes;
    ToAngles(oTurn, m_afAngles);
    std::fill(std::begin(m_afRates), std::end(m_afRates), 0.0f);
    m_mPose = oPartPose;
    m_vAnchor = oTruckFrame.TransformPoint(m_vTruckAnchor);
    m_vAnchorVelocity = vVelocity;
    m_vVelocity = vVelocity;
}

Math::Matrix34 TruckPartSwing::Step(const Math::Matrix34& oTruckFrame, const Math::Vector3& vGravity,
                                    float fStep)
{
    const Math::Vector3 vAnchor = oTruckFrame.TransformPoint(m_vTruckAnchor);
    const Math::Vector3 vAnchorVelocity = (vAnchor - m_vAnchor) / fStep;
    const Math::Vector3 vAcceleration =
        ClampLength((vAnchorVelocity - m_vAnchorVelocity) / fStep, MAX_ACCELERATION);
    m_vAnchor = vAnchor;
    m_vAnchorVelocity = vAnchorVelocity;
    // The part's centre hangs on its arm from the anchor; in the anchor's moving frame it feels gravity and
    // the anchor's acceleration the other way, and turns as a box on that arm would.
    const Math::Vector3 vArm = m_mPose.TransformVector(-m_vPartAnchor);
    const Math::Vector3 vTurn = vArm.Cross(vGravity - vAcceleration) / (vArm.LengthSquared() + m_fGyration);
    const Math::Matrix34 oAxes = oTruckFrame * m_mTruckAxes;
    const Math::Vector3 avAxes[3] = {oAxes.GetAxisX(), oAxes.GetAxisY(), oAxes.GetAxisZ()};
    const float fKeep = 1.0f / (1.0f + SWING_DAMPING * fStep);
    for (int i = 0; i < 3; ++i)
    {
        float& fAngle = m_afAngles[i];
        float& fRate = m_afRates[i];
        fRate = std::clamp((fRate + vTurn.Dot(avAxes[i]) * fStep) * fKeep, -MAX_RATE, MAX_RATE);
        fAngle += fRate * fStep;
        // A stop takes the swing's speed into it, as the joint's limit does without restitution.
        if (m_afLow[i] <= m_afHigh[i] && (fAngle < m_afLow[i] || fAngle > m_afHigh[i]))
        {
            fAngle = std::clamp(fAngle, m_afLow[i], m_afHigh[i]);
            fRate = 0.0f;
        }
    }
    const Math::Vector3 vCentre = m_mPose.GetTranslation();
    m_mPose = oTruckFrame * m_mTruckAxes * FromAngles(m_afAngles) * m_mPartAxes.GetRigidInverse();
    m_mPose.SetTranslation(vAnchor - m_mPose.TransformVector(m_vPartAnchor));
    m_vVelocity = (m_mPose.GetTranslation() - vCentre) / fStep;
    return m_mPose;
}
