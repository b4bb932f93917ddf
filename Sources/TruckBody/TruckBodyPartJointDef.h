#pragma once
// The joint of one body-part variant in the body-part tables: the box that carries the loose part, where
// the part's mesh sits on the joint, and the angle limits of its three angular motions (swing 1, swing 2,
// twist). All zero for a part that does not hang on a joint. A constant of the tables, copied into each
// truck's body part.

#include "Corvane/Math/Vector3.h"
#include "Sources/TruckBody/TruckJointLimit.h"

struct TruckBodyPartJointDef
{
    TruckBodyPartJointDef() = default;
    TruckBodyPartJointDef(const Corvane::Math::Vector3& vBoxSize, const Corvane::Math::Vector3& vMeshOffset,
                          const TruckJointLimit& oSwing1, const TruckJointLimit& oSwing2,
                          const TruckJointLimit& oTwist);

    // Whether any of the three motions may turn within its limit.
    bool HasEnabledLimit() const;

    Corvane::Math::Vector3 m_vBoxSize;    // m: the full size of the loose part's box
    Corvane::Math::Vector3 m_vMeshOffset; // m: the mesh relative to the joint anchor (the part's Dummy_ node)
    TruckJointLimit m_xSwing1Limit;
    TruckJointLimit m_xSwing2Limit;
    TruckJointLimit m_xTwistLimit;
};
