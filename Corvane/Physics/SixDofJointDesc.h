#pragma once
// How a six-degree joint is made: for each of its three linear and three angular motions whether it is
// locked, limited or free, and the limits of the limited ones (angles in radians about the joint's frame:
// twist about its axis, swing 1 about its normal, swing 2 about the third axis). The drives and the other
// values are kept as the caller describes them; the stand-in's joints read the motions and the limits.
// Filled by the caller, copied member-wise (the truck's body parts keep one to make their joint again);
// main thread.

#include "Corvane/Core/OverridableValue.h"
#include "Corvane/Math/Quaternion.h"
#include "Corvane/Physics/JointDesc.h"

#include <cstdint>

namespace Corvane::Physics
{

class SixDofJointDesc : public JointDesc
{
    CV_CLASS_RECORD(SixDofJointDesc, JointDesc);

public:
    using Value = Core::OverridableValue<float>;

    // The entries of m_aiMotion.
    enum Axis
    {
        E_AXIS_X,
        E_AXIS_Y,
        E_AXIS_Z,
        E_AXIS_SWING1,
        E_AXIS_SWING2,
        E_AXIS_TWIST,
        E_AXIS_COUNT
    };
    enum Motion
    {
        E_MOTION_LOCKED = 0,
        E_MOTION_LIMITED = 1,
        E_MOTION_FREE = 2
    };

    // A limit of one value: the linear limit's distance (m, either way from the anchor) or one end of the
    // twist (rad).
    struct Limit
    {
        Value m_xValue;
        Value m_xRestitution;
        Value m_xSpring;
        Value m_xDamping;
    };
    // A swing's range, from m_xLow to m_xHigh (rad).
    struct SwingLimit
    {
        std::int32_t m_iFlags = 0;
        Value m_xLow;
        Value m_xHigh;
        Value m_xRestitution;
        Value m_xSpring;
        Value m_xDamping;
        Value m_xContactDistance;
    };
    struct Drive
    {
        std::int32_t m_iDriveType = 0;
        Value m_xSpring;
        Value m_xDamping;
        Value m_xForceLimit;
    };

    SixDofJointDesc() : JointDesc(E_JOINT_SIX_DOF, "Joint") {}
    SixDofJointDesc(const SixDofJointDesc&) = default;
    SixDofJointDesc& operator=(const SixDofJointDesc&) = default;

    std::size_t SizeOf() const override { return sizeof(SixDofJointDesc); }
    std::unique_ptr<JointDesc> Clone() const override { return std::make_unique<SixDofJointDesc>(*this); }

    std::int32_t m_aiMotion[E_AXIS_COUNT] = {}; // Motion by Axis: all locked at first
    Limit m_xLinearLimit;
    SwingLimit m_xSwing1Limit;
    SwingLimit m_xSwing2Limit;
    Limit m_xTwistLowLimit;
    Limit m_xTwistHighLimit;
    Drive m_axDrives[6]; // x, y, z, swing, twist, slerp
    Math::Vector3 m_vDrivePosition;
    Math::Quaternion m_qDriveOrientation;
    Math::Vector3 m_vDriveLinearVelocity;
    Math::Vector3 m_vDriveAngularVelocity;
    Value m_xProjectionDistance;
    Value m_xProjectionAngle;
    Value m_xSolverExtrapolation;
    float m_fGearRatio = 1.0f;
    std::int32_t m_iFlags = 0;
};

} // namespace Corvane::Physics
