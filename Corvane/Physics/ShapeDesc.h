#pragma once
// One collision shape of a physics actor: its kind, its size and where it sits in the actor's frame, and
// the material its surface is made of. A plain record, filled by the caller of PhysicsFactory::CreateActor
// or read from a level file as an element of a rigid body's "Shapes" (ShapeProperties.h); main thread.

#include "Corvane/Math/Matrix34.h"
#include "Corvane/Math/Vector3.h"

#include <cstdint>
#include <memory>

namespace Corvane::Core
{
class TYPE_INFO;
}

namespace Corvane::Physics
{

struct HeightFieldDesc;
class PhysicalMaterial;
struct TriangleMeshDesc;

struct ShapeDesc
{
    // The value kind of a list of shapes as a property.
    static const Core::TYPE_INFO* GetStaticTypeInfo();

    // The box along the axes of a frame that holds the shape placed at oPose (the shape's frame in that
    // frame's coordinates, m): false, and the box untouched, for a plane or a height field, which have none
    // of their own, and for a mesh without vertices.
    bool GetBoundingBox(const Math::Matrix34& oPose, Math::Vector3& vMin, Math::Vector3& vMax) const;

    enum Type
    {
        E_SHAPE_BOX,           // m_vDimensions: the full size along the actor's X, Y and Z, m
        E_SHAPE_PLANE,         // static actors only: the points p with m_vNormal . p = m_fPlaneDistance
        E_SHAPE_HEIGHT_FIELD,  // static actors only: the grid of m_pHeightField
        E_SHAPE_SPHERE,        // m_fRadius round the shape's origin, m; made in code only, levels name none
        E_SHAPE_TRIANGLE_MESH, // static actors only: the triangles of m_pTriangleMesh
        E_SHAPE_CAPSULE = 6    // m_fLength from tip to tip along the shape's Y, m_fRadius round it, m
    };

    Type m_eType = E_SHAPE_BOX;
    Math::Vector3 m_vDimensions;               // m
    Math::Vector3 m_vNormal{0.0f, 0.0f, 1.0f}; // unit, actor frame
    float m_fPlaneDistance = 0.0f;             // m, along m_vNormal
    float m_fRadius = 0.0f;                    // m, above 0
    float m_fLength = 0.0f;                    // m, at least twice the radius
    std::shared_ptr<const HeightFieldDesc> m_pHeightField;
    std::shared_ptr<const TriangleMeshDesc> m_pTriangleMesh;
    // Null: the material of the body the shape belongs to.
    const PhysicalMaterial* m_pMaterial = nullptr;
    Math::Matrix34 m_oLocalPose; // the shape in the actor's frame
    std::uint32_t m_uTag = 0;    // the maker's number for the shape, kept with it
};

} // namespace Corvane::Physics
