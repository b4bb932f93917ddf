#pragma once
// One collision shape of a physics actor: its kind, its size and where it sits in the actor's frame.
// A plain record, filled by the caller of PhysicsFactory::CreateActor; main thread.

#include "Corvane/Math/Matrix34.h"
#include "Corvane/Math/Vector3.h"

namespace Corvane::Physics
{

struct ShapeDesc
{
    enum Type
    {
        E_SHAPE_BOX,   // m_vDimensions: the full size along the actor's X, Y and Z, m
        E_SHAPE_PLANE, // static actors only: the points p with m_vNormal . p = m_fPlaneDistance
    };

    Type m_eType = E_SHAPE_BOX;
    Math::Vector3 m_vDimensions;               // m
    Math::Vector3 m_vNormal{0.0f, 0.0f, 1.0f}; // unit, actor frame
    float m_fPlaneDistance = 0.0f;             // m, along m_vNormal
    Math::Matrix34 m_oLocalPose;               // the shape in the actor's frame
};

} // namespace Corvane::Physics
