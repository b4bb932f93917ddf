#pragma once
// How a distance joint is made: the two actors it ties (at their origins), the least and the most distance
// it allows between them and the spring that pulls them toward its target distance, each in force when its
// flag is set. Filled by the caller and kept by it to change the joint later (DistanceJoint::SetDesc);
// main thread.

#include "Corvane/Physics/JointDesc.h"

#include <cstdint>

namespace Corvane::Physics
{

class DistanceJointDesc : public JointDesc
{
    CV_CLASS_RECORD(DistanceJointDesc, JointDesc);

public:
    // Bits of m_iFlags.
    enum Flags
    {
        E_MIN_DISTANCE_ENABLED = 1,
        E_MAX_DISTANCE_ENABLED = 2,
        E_SPRING_ENABLED = 4
    };
    struct Spring
    {
        float m_fSpring = 0.0f;      // N per metre away from the target
        float m_fDamper = 0.0f;      // N per m/s of the actors' speed apart
        float m_fTargetValue = 0.0f; // m
    };

    DistanceJointDesc() : JointDesc(E_JOINT_DISTANCE, "Joint") {}
    DistanceJointDesc(const DistanceJointDesc&) = default;
    DistanceJointDesc& operator=(const DistanceJointDesc&) = default;

    std::size_t SizeOf() const override { return sizeof(DistanceJointDesc); }
    std::unique_ptr<JointDesc> Clone() const override { return std::make_unique<DistanceJointDesc>(*this); }

    float m_fMinDistance = 0.0f; // m
    float m_fMaxDistance = 0.0f; // m
    Spring m_oSpring;
    std::int32_t m_iFlags = 0; // Flags bits
};

} // namespace Corvane::Physics
