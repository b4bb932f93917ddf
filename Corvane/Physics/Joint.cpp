#include "Corvane/Physics/Joint.h"

#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/BulletMath.h"
#include "Corvane/Physics/SixDofJointDesc.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace Corvane::Physics
{

namespace
{

// Bullet's angular axes, in its rotation order: X the twist, Y swing 1, Z swing 2.
enum BulletAngle
{
    E_ANGLE_TWIST,
    E_ANGLE_SWING1,
    E_ANGLE_SWING2
};

// The joint's frame in Bullet's frame of the body, which sits at the centre of mass: X along the twist
// axis, Y the normal made square to it, Z the third axis, the origin at the anchor.
btTransform MakeFrame(const Actor& oActor, const Math::Vector3& vAnchor, const Math::Vector3& vAxis,
                      const Math::Vector3& vNormal)
{
    const btVector3 vX = ToBullet(vAxis).normalized();
    const btVector3 vZ = vX.cross(ToBullet(vNormal)).normalized();
    const btVector3 vY = vZ.cross(vX);
    const btMatrix3x3 oBasis(vX.x(), vY.x(), vZ.x(), vX.y(), vY.y(), vZ.y(), vX.z(), vY.z(), vZ.z());
    return btTransform(oBasis, ToBullet(vAnchor - oActor.GetCenterOfMassLocalPosition()));
}

// Bullet locks an axis whose limits are equal and frees one whose lower limit lies above its upper one.
void SetRange(std::int32_t iMotion, float fLow, float fHigh, btScalar& fLower, btScalar& fUpper)
{
    switch (iMotion)
    {
    case SixDofJointDesc::E_MOTION_LIMITED:
        fLower = fLow;
        fUpper = fHigh;
        break;
    case SixDofJointDesc::E_MOTION_FREE:
        fLower = 1.0f;
        fUpper = -1.0f;
        break;
    default:
        fLower = 0.0f;
        fUpper = 0.0f;
        break;
    }
}

void SetLimits(btGeneric6DofSpring2Constraint& oConstraint, const SixDofJointDesc& oDesc)
{
    const float fDistance = oDesc.m_xLinearLimit.m_xValue.GetOrDefault(0.0f);
    btVector3 vLower;
    btVector3 vUpper;
    for (int iAxis = SixDofJointDesc::E_AXIS_X; iAxis <= SixDofJointDesc::E_AXIS_Z; ++iAxis)
    {
        SetRange(oDesc.m_aiMotion[iAxis], -fDistance, fDistance, vLower[iAxis], vUpper[iAxis]);
    }
    oConstraint.setLinearLowerLimit(vLower);
    oConstraint.setLinearUpperLimit(vUpper);
    // The angles turn actor 1 right-handedly about the joint's axes in actor 0's frame; Bullet counts them
    // the other way round.
    SetRange(
        oDesc.m_aiMotion[SixDofJointDesc::E_AXIS_TWIST], -oDesc.m_xTwistHighLimit.m_xValue.GetOrDefault(0.0f),
        -oDesc.m_xTwistLowLimit.m_xValue.GetOrDefault(0.0f), vLower[E_ANGLE_TWIST], vUpper[E_ANGLE_TWIST]);
    const SixDofJointDesc::SwingLimit* apSwings[] = {&oDesc.m_xSwing1Limit, &oDesc.m_xSwing2Limit};
    const int aiSwingAxes[] = {SixDofJointDesc::E_AXIS_SWING1, SixDofJointDesc::E_AXIS_SWING2};
    const int aiAngles[] = {E_ANGLE_SWING1, E_ANGLE_SWING2};
    for (int i = 0; i < 2; ++i)
    {
        SetRange(oDesc.m_aiMotion[aiSwingAxes[i]], -apSwings[i]->m_xHigh.GetOrDefault(0.0f),
                 -apSwings[i]->m_xLow.GetOrDefault(0.0f), vLower[aiAngles[i]], vUpper[aiAngles[i]]);
    }
    oConstraint.setAngularLowerLimit(vLower);
    oConstraint.setAngularUpperLimit(vUpper);
}

} // namespace

Joint::~Joint() = default;

void Joint::Make(float fFixedStep, const SixDofJointDesc& oDesc)
{
    m_oDesc = oDesc;
    m_fFixedStep = fFixedStep;
    const Actor& oA = *oDesc.m_apActors[0];
    const Actor& oB = *oDesc.m_apActors[1];
    m_oConstraint.emplace(
        oA.GetBody(), oB.GetBody(),
        MakeFrame(oA, oDesc.m_avLocalAnchor[0], oDesc.m_avLocalAxis[0], oDesc.m_avLocalNormal[0]),
        MakeFrame(oB, oDesc.m_avLocalAnchor[1], oDesc.m_avLocalAxis[1], oDesc.m_avLocalNormal[1]));
    SetLimits(*m_oConstraint, oDesc);
    m_bBreakable = false;
    m_bInWorld = false;
}

void Joint::Clear()
{
    m_oConstraint.reset();
    m_oDesc.m_apActors = {};
    m_bInWorld = false;
}

Actor* Joint::GetActor(int iIndex) const
{
    return iIndex == 0 || iIndex == 1 ? m_oDesc.m_apActors[static_cast<std::size_t>(iIndex)] : nullptr;
}

void Joint::SetBreakable(float fMaxForce, float fMaxTorque)
{
    m_bBreakable = true;
    m_oConstraint->setBreakingImpulseThreshold(std::min(fMaxForce, fMaxTorque) * m_fFixedStep);
}

bool Joint::IsBroken() const
{
    return !m_oConstraint->isEnabled();
}

} // namespace Corvane::Physics
