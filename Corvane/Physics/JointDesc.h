#pragma once
// How a physics joint is made: its kind, the two actors it ties, and for each actor where it holds the
// joint and how the joint's frame sits there (its axis and its normal), in that actor's own frame. The base
// of one description per joint kind; the caller fills one and hands it to PhysicsFactory::CreateJoint,
// which reads it once. Main thread.

#include "Corvane/Core/ClassRecord.h"
#include "Corvane/Core/StringId.h"
#include "Corvane/Math/Vector3.h"

#include <array>
#include <cstddef>
#include <memory>

namespace Corvane::Physics
{

class Actor;

class JointDesc
{
    CV_ROOT_CLASS_RECORD(JointDesc);

public:
    enum Type
    {
        E_JOINT_SIX_DOF = 5,  // SixDofJointDesc
        E_JOINT_DISTANCE = 6, // DistanceJointDesc
    };

    JointDesc(int iType, Core::StringId oName) : m_iType(iType), m_oName(oName) {}
    virtual ~JointDesc() = default;

    virtual std::size_t SizeOf() const { return sizeof(JointDesc); }
    // Whether a joint can be made from it: two different actors, and at each a non-zero axis and a normal
    // that is not along it. A refusal is reported.
    virtual bool Validate() const;
    // A copy on the heap, of the description's own class.
    virtual std::unique_ptr<JointDesc> Clone() const = 0;

    int m_iType;
    Core::StringId m_oName;
    std::array<Actor*, 2> m_apActors{};
    // Each actor's frame: the point it holds (m), the joint's twist axis and a normal across it.
    std::array<Math::Vector3, 2> m_avLocalAnchor{};
    std::array<Math::Vector3, 2> m_avLocalAxis{Math::Vector3(0.0f, 0.0f, 1.0f),
                                               Math::Vector3(0.0f, 0.0f, 1.0f)};
    std::array<Math::Vector3, 2> m_avLocalNormal{Math::Vector3(1.0f, 0.0f, 0.0f),
                                                 Math::Vector3(1.0f, 0.0f, 0.0f)};

protected:
    JointDesc(const JointDesc&) = default;
    JointDesc& operator=(const JointDesc&) = default;
};

} // namespace Corvane::Physics
