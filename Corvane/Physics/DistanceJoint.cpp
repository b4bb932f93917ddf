/*
 * Works on the two actors directly: Solve first adds the spring's forces, then shifts positions
 * and velocities to meet the limits. Everything is measured along the axis from actor 0 to actor
 * 1, so a positive speed means they separate. SetDesc can change the numbers but not the actors.
 */
#include "Corvane/Physics/DistanceJoint.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Physics/Actor.h"

#include <algorithm>
#include <limits>

namespace Corvane::Physics
{

namespace
{

constexpr float MIN_LENGTH = 1e-6f; // m below which the actors give the joint no direction

// The weight ignores mass: two dynamic actors split a correction in halves.
float MovingShare(const Actor& oActor)
{
    return oActor.IsDynamic() && !oActor.IsKinematic() ? 1.0f : 0.0f;
}

} // namespace

Actor* DistanceJoint::GetActor(int iIndex) const
{
    return iIndex == 0 || iIndex == 1 ? m_oDesc.m_apActors[static_cast<std::size_t>(iIndex)] : nullptr;
}

int DistanceJoint::SetDesc(const DistanceJointDesc& oDesc)
{
    if (!CV_TEST(oDesc.m_apActors == m_oDesc.m_apActors))
    {
        return CV_E_FAILED;
    }
    m_oDesc = oDesc;
    return 0;
}

void DistanceJoint::Solve() const
{
    Actor& oA = *m_oDesc.m_apActors[0];
    Actor& oB = *m_oDesc.m_apActors[1];
    if (!oA.IsActive() || !oB.IsActive())
    {
        return;
    }
    const Math::Vector3 vDelta = oB.GetGlobalPosition() - oA.GetGlobalPosition();
    const float fLength = vDelta.Length();
    if (fLength < MIN_LENGTH)
    {
        return;
    }
    const Math::Vector3 vAxis = vDelta / fLength;
    const float fApart = (oB.GetLinearVelocity() - oA.GetLinearVelocity()).Dot(vAxis);
    if (m_oDesc.m_iFlags & DistanceJointDesc::E_SPRING_ENABLED)
    {
        const DistanceJointDesc::Spring& oSpring = m_oDesc.m_oSpring;
        // With a spring of 100, a damper of 10, a target of 2 m, a length of 3 m and 1 m/s apart,
        // this gives -110 N, which draws the actors together.
        const float fForce =
            oSpring.m_fSpring * (oSpring.m_fTargetValue - fLength) - oSpring.m_fDamper * fApart;
        oB.AddForce(vAxis * fForce);
        oA.AddForce(vAxis * -fForce);
    }
    const float fLow =
        (m_oDesc.m_iFlags & DistanceJointDesc::E_MIN_DISTANCE_ENABLED) ? m_oDesc.m_fMinDistance : 0.0f;
    const float fHigh = (m_oDesc.m_iFlags & DistanceJointDesc::E_MAX_DISTANCE_ENABLED)
                            ? m_oDesc.m_fMaxDistance
                            : std::numeric_limits<float>::max();
    const float fShareA = MovingShare(oA);
    const float fShareB = MovingShare(oB);
    // Leaving when neither actor can move also keeps the shares below from dividing by zero.
    if ((fLength >= fLow && fLength <= fHigh) || fShareA + fShareB == 0.0f)
    {
        return;
    }
    // Positive when the actors are too far apart.
    const float fExcess = fLength - std::clamp(fLength, fLow, std::max(fLow, fHigh));
    // At 6 m with a most of 5 m the excess is 1 m, so two moving actors go 0.5 m each.
    const float fToA = fShareA / (fShareA + fShareB);
    const float fToB = fShareB / (fShareA + fShareB);
    oA.SetGlobalPosition(oA.GetGlobalPosition() + vAxis * (fExcess * fToA));
    oB.SetGlobalPosition(oB.GetGlobalPosition() - vAxis * (fExcess * fToB));
    // Equal signs mean the motion worsens the error; motion already back towards the limit is
    // kept.
    if (fExcess * fApart > 0.0f)
    {
        oA.SetLinearVelocity(oA.GetLinearVelocity() + vAxis * (fApart * fToA));
        oB.SetLinearVelocity(oB.GetLinearVelocity() - vAxis * (fApart * fToB));
    }
}

} // namespace Corvane::Physics
