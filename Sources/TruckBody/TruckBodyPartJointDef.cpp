/*
 * Keeps one variant's joint values as given and tells whether the loose part has any motion to
 * turn in.
 */
#include "Sources/TruckBody/TruckBodyPartJointDef.h"

TruckBodyPartJointDef::TruckBodyPartJointDef(const Corvane::Math::Vector3& vBoxSize,
                                             const Corvane::Math::Vector3& vMeshOffset,
                                             const TruckJointLimit& oSwing1, const TruckJointLimit& oSwing2,
                                             const TruckJointLimit& oTwist)
    : m_vBoxSize(vBoxSize), m_vMeshOffset(vMeshOffset), m_xSwing1Limit(oSwing1), m_xSwing2Limit(oSwing2),
      m_xTwistLimit(oTwist)
{
}

bool TruckBodyPartJointDef::HasEnabledLimit() const
{
    // One enabled motion is enough: a door, with only swing 2 from -80 to 0, gives true.
    return m_xSwing1Limit.m_bEnabled || m_xSwing2Limit.m_bEnabled || m_xTwistLimit.m_bEnabled;
}
