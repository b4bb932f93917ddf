#pragma once
// Editor tool on a centre path actor: when asked, builds the left and right border paths of the road
// around the path from the linked collision meshes. Owned by the path actor; runs in Manage, in the
// editor only.

#include "Common/Racing/Path/BorderGeometry.h"
#include "Common/Racing/Path/BorderTriangle.h"
#include "Corvane/Core/EntityProperty.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/Math/Matrix34.h"
#include "Corvane/Math/Vector3.h"
#include "Corvane/vector.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class FastPath;

namespace Corvane::GameServices
{
class RigidBody;
}

namespace Corvane::Physics
{
class Actor;
struct TriangleMeshDesc;
} // namespace Corvane::Physics

class RcBorderGenerator : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcBorderGenerator, Corvane::GameServices::Component);

public:
    RcBorderGenerator(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
    ~RcBorderGenerator() override;

    // Asks for Manage.
    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    // In the editor: a generation when "Regenerate" is set, then the border lists drawn. 0.
    int Manage(Corvane::Game::GameContext& oContext) override;

    Corvane::vector<std::string> GetRoadSurfacesId() const { return m_vRoadSurfacesId; }
    // Replaces the whole list.
    void SetRoadSurfacesId(const Corvane::vector<std::string>& vSurfaces) { m_vRoadSurfacesId = vSurfaces; }
    bool IsRegenerateSet() const { return m_bRegenerate; }
    void SetRegenerate(bool bRegenerate) { m_bRegenerate = bRegenerate; }

    // One generation from the centre path: refills the left and right lists from the road meshes.
    void Generate();
    // The triangles of one mesh shape in world space (pose without scale), with their material flags and
    // links, appended to the triangle lists for the physics actor.
    void BuildTriangles(const Corvane::Physics::TriangleMeshDesc& oMesh, const Corvane::Math::Matrix34& oPose,
                        const Corvane::Physics::Actor& oPhysicActor);

    // World points of the borders found, in path order.
    const std::vector<Corvane::Math::Vector3>& GetLeftPoints() const { return m_vLeftPoints; }
    const std::vector<Corvane::Math::Vector3>& GetRightPoints() const { return m_vRightPoints; }
    // The triangles of the meshes last read, one list per physics actor of the rigid body.
    const std::vector<std::vector<BorderTriangle>>& GetTriangleLists() const { return m_vTriangleLists; }

private:
    // A point of the border and its place along the centre segment.
    struct Candidate
    {
        Corvane::Math::Vector3 m_vPoint;
        float m_fKey;
    };
    // The centre segment being searched and the ground under its start.
    struct CentreSegment
    {
        Corvane::Math::Vector3 m_vP;  // start, world
        Corvane::Math::Vector3 m_vD;  // unit direction
        float m_fLength;              // m
        Corvane::Math::Vector3 m_vW;  // end, world
        Corvane::Math::Vector3 m_vUp; // the ground's normal under the start
    };

    Corvane::GameServices::RigidBody* ResolveCollisionsMesh() const;
    void ReadMeshes(const Corvane::GameServices::RigidBody& oBody);
    void LinkTriangles(std::vector<BorderTriangle>& vTriangles,
                       const std::vector<std::array<std::int32_t, 3>>& vIndices) const;
    // The segment's borders from the ground triangle under it; false when the ground is not the mesh's.
    bool SearchSegment(const FastPath& oPath, int iPoint, Corvane::Math::Vector3& vUp);
    std::vector<Corvane::Math::Vector3> SearchRegion(const std::vector<BorderTriangle>& vTriangles, int iSeed,
                                                     const CentreSegment& oSegment, BorderSide eSide) const;
    bool IsRoad(const BorderTriangle& oTriangle) const;
    void SelectPoints(const std::vector<Corvane::Math::Vector3>& vBorder, const CentreSegment& oSegment,
                      BorderSide eSide, std::vector<Corvane::Math::Vector3>& vList) const;
    bool IsHidden(const Corvane::Math::Vector3& vB, float fT,
                  const std::vector<Corvane::Math::Vector3>& vBorder, const CentreSegment& oSegment,
                  BorderSide eSide) const;
    // The side path "<path><suffix>" with one point actor per border point, replacing earlier ones.
    void BuildSideActor(const char* szSuffix, const std::vector<Corvane::Math::Vector3>& vPoints) const;
    void Draw() const;

    bool m_bRegenerate = false; // set by the designer, cleared once the borders are built
    Corvane::Core::EntityProperty m_oCollisionsMesh; // the rigid body whose meshes give the road
    float m_fConnectionTolerance = 1.0f;             // metres within which two triangles are connected
    float m_fPointMaxDistanceToPath = 50.0f;         // metres a searched triangle may lie from the path
    float m_fPointMaxDistanceAbovePath = 5.0f;       // metres a border point may lie above the path
    float m_fMinDistanceBetweenPoints = 0.5f;        // metres between consecutive border points
    Corvane::vector<std::string> m_vRoadSurfacesId;  // material names that count as road

    std::unique_ptr<FastPath> m_pCentrePath; // only while a generation runs
    std::vector<Corvane::Math::Vector3> m_vLeftPoints;
    std::vector<Corvane::Math::Vector3> m_vRightPoints;
    std::vector<std::vector<BorderTriangle>> m_vTriangleLists;     // per physics actor of the rigid body
    std::vector<const Corvane::Physics::Actor*> m_vTriangleOwners; // the physics actor of each list
};
