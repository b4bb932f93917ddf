#pragma once
// How a body part hanging on its truck swings: it turns about its joint's anchor inside the joint's angle
// limits, pulled by gravity and thrown by the truck's acceleration, while its box stays out of the physics
// world (a 10 g box on a six-degree joint cost the solver more than the rest of a truck's body). Owned by
// the part: started when it hangs, stepped by the truck after the frame's physics, read when it falls.

#include "Corvane/Math/Matrix34.h"
#include "Corvane/Math/Vector3.h"

namespace Corvane::Physics
{
class SixDofJointDesc;
}

class TruckPartSwing
{
public:
    // The part hangs at oPartPose (world) from the truck at oTruckFrame (world), both moving at vVelocity
    // (m/s); oJoint gives the anchors (each in its actor's frame), the joint's axes and its drawn limits;
    // vBoxSize (m) is the part's box.
    void Start(const Corvane::Math::Matrix34& oTruckFrame, const Corvane::Math::Matrix34& oPartPose,
               const Corvane::Physics::SixDofJointDesc& oJoint, const Corvane::Math::Vector3& vBoxSize,
               const Corvane::Math::Vector3& vVelocity);
    // One step of fStep s with the truck now at oTruckFrame; vGravity in m/s2. Gives the part's new pose.
    Corvane::Math::Matrix34 Step(const Corvane::Math::Matrix34& oTruckFrame,
                                 const Corvane::Math::Vector3& vGravity, float fStep);

    const Corvane::Math::Matrix34& GetPose() const { return m_mPose; }
    // m/s, world: the box's centre over the last step.
    const Corvane::Math::Vector3& GetVelocity() const { return m_vVelocity; }
    // rad: twist, swing 1, swing 2 of the part against the truck, in the joint's frame.
    Corvane::Math::Vector3 GetAngles() const { return {m_afAngles[0], m_afAngles[1], m_afAngles[2]}; }

private:
    Corvane::Math::Matrix34 PoseFor(const Corvane::Math::Matrix34& oTruckFrame) const;

    // The joint's axes in the truck's frame and in the part's (rotations only).
    Corvane::Math::Matrix34 m_mTruckAxes;
    Corvane::Math::Matrix34 m_mPartAxes;
    Corvane::Math::Vector3 m_vTruckAnchor; // m, truck frame
    Corvane::Math::Vector3 m_vPartAnchor;  // m, part frame
    float m_afAngles[3] = {};              // rad, as GetAngles
    float m_afRates[3] = {};               // rad/s of m_afAngles
    float m_afLow[3] = {};                 // rad: the limits of m_afAngles, low above high for a free angle
    float m_afHigh[3] = {};
    float m_fGyration = 0.0f; // m2: the box's squared radius of gyration about its centre
    Corvane::Math::Matrix34 m_mPose;
    Corvane::Math::Vector3 m_vAnchor;         // m, world, at the last step
    Corvane::Math::Vector3 m_vAnchorVelocity; // m/s, world, over the last step
    Corvane::Math::Vector3 m_vVelocity;
};
