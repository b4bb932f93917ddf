/*
 * On request in the editor, turns the collision triangles of a linked body into a left and a right
 * border line along a centre path, and builds a path actor from each. Manage starts a generation:
 * the meshes are read into linked triangle lists, then each path segment is searched in order. A
 * search casts a ray to the ground, spreads from the triangle it hits over connected road,
 * collects the edges where the road stops and keeps those points that are visible from the
 * segment. The triangle lists and their owners run in parallel, and the ground normal passes from
 * one segment to the next.
 */
#include "Common/Racing/Path/RcBorderGenerator.h"

#include "Common/Racing/Helpers/GenerateMaterialFlags.h"
#include "Common/Racing/Path/FastPath.h"
#include "Common/Racing/Path/PathGeometry.h"
#include "Common/Racing/Path/RcFastPathComp.h"
#include "Common/Racing/Path/RcFastValuePathComp.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Game/GameContext.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/EditorNotifier.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Graphics/Color32.h"
#include "Corvane/Graphics/RenderUtilsInterface.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/PhysicsManager.h"
#include "Corvane/Physics/Ray.h"
#include "Corvane/Physics/RaycastHit.h"
#include "Corvane/Physics/ShapeDesc.h"
#include "Corvane/Physics/TriangleMeshDesc.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace Corvane;
using Math::Vector3;

namespace
{

constexpr std::size_t TRIANGLE_LIST_RESERVE = 8;
constexpr std::size_t SEARCH_RESERVE = 512;
// The start is lifted by one up vector, so with a unit vector the ray reaches 9 m below the centre
// point.
constexpr float GROUND_RAY_LENGTH = 10.0f;   // m below a centre point's lifted start
constexpr float MATERIAL_RAY_LENGTH = 2.0f;  // m through a triangle's centre
// The cosine between the triangle's normal and the ground's; 0.2 corresponds to about 78 degrees.
constexpr float STEEPEST_ROAD_COSINE = 0.2f; // a triangle steeper than this to the ground is no road
constexpr std::uint32_t IGNORED_ROAD_FLAG = 0x8000u;
constexpr std::uint32_t ALL_GROUPS = 0xFFFFFFFFu;
constexpr const char* DEFAULT_ROAD_SURFACE = "$GROUND";
constexpr Graphics::Color32 BORDER_COLOR(255, 255, 0, 192); // the colour of the drawn paths

// Each of the pose's axes at unit length: the shape's scale taken out.
Math::Matrix34 WithoutScale(const Math::Matrix34& oPose)
{
    // Only the axes are replaced below, so the position stays that of the full pose.
    Math::Matrix34 oUnit = oPose;
    oUnit.SetAxisX(oPose.GetAxisX().GetNormalized());
    oUnit.SetAxisY(oPose.GetAxisY().GetNormalized());
    oUnit.SetAxisZ(oPose.GetAxisZ().GetNormalized());
    return oUnit;
}

bool RayHitsActor(const Vector3& vFrom, const Vector3& vDirection, float fLength,
                  const Physics::Actor& oActor, Physics::RaycastHit& oHit)
{
    const Physics::PhysicsManager* pPhysics = Physics::PhysicsManager::GetInstance();
    if (!pPhysics)
    {
        return false;
    }
    Physics::Ray oRay;
    oRay.m_vOrigin = vFrom;
    oRay.m_vDirection = vDirection;
    oRay.m_fLength = fLength;
    // The closest hit must be on the given actor. Another actor in front makes the probe fail, as
    // the ray does not look past it. The hit is meaningful only when this returns true.
    return pPhysics->RaycastClosest(oRay, ALL_GROUPS, oHit) && oHit.m_pActor == &oActor;
}

// The flags of the material under the triangle's centre, seen along its normal from either face.
std::uint32_t ProbeSurfaceFlags(const BorderTriangle& oTriangle, const Physics::Actor& oActor)
{
    const Vector3 vCentre =
        (oTriangle.m_avVertices[0] + oTriangle.m_avVertices[1] + oTriangle.m_avVertices[2]) / 3.0f;
    const Vector3& vNormal = oTriangle.m_vNormal;
    Physics::RaycastHit oHit;
    // Each ray starts 1 m off one face and ends 1 m beyond the other. The second, from the
    // opposite face, is cast only when the first does not find the actor.
    if (RayHitsActor(vCentre + vNormal, -vNormal, MATERIAL_RAY_LENGTH, oActor, oHit) ||
        RayHitsActor(vCentre - vNormal, vNormal, MATERIAL_RAY_LENGTH, oActor, oHit))
    {
        return oHit.m_uSurfaceFlags;
    }
    // No flags means that IsRoad finds no match, so a triangle whose probes fail closes the road
    // like any other surface.
    return 0;
}

BorderTriangle MakeTriangle(const Physics::TriangleMeshDesc& oMesh,
                            const std::array<std::int32_t, 3>& aIndices, const Math::Matrix34& oPose)
{
    BorderTriangle oTriangle;
    for (int i = 0; i < 3; ++i)
    {
        // The vertices are a flat array of floats, three to a vertex: vertex 7 starts at float 21.
        const std::size_t uFirst = static_cast<std::size_t>(aIndices[i]) * 3;
        const Vector3 vLocal(oMesh.m_vVertices[uFirst], oMesh.m_vVertices[uFirst + 1],
                             oMesh.m_vVertices[uFirst + 2]);
        oTriangle.m_avVertices[i] = oPose.TransformPoint(vLocal);
    }
    const auto& v = oTriangle.m_avVertices;
    oTriangle.m_vBoxMin = Vector3(std::min({v[0].x, v[1].x, v[2].x}), std::min({v[0].y, v[1].y, v[2].y}),
                                  std::min({v[0].z, v[1].z, v[2].z}));
    oTriangle.m_vBoxMax = Vector3(std::max({v[0].x, v[1].x, v[2].x}), std::max({v[0].y, v[1].y, v[2].y}),
                                  std::max({v[0].z, v[1].z, v[2].z}));
    // The factors are in the opposite order to PlaneFromPoints, so for the same three vertices the
    // two normals point opposite ways.
    oTriangle.m_vNormal = (v[1] - v[0]).Cross(v[2] - v[0]).GetNormalized();
    ComputeCircumcircle(oTriangle);
    return oTriangle;
}

bool BoxesMeet(const BorderTriangle& oA, const BorderTriangle& oB, float fTolerance)
{
    // The boxes may be apart by up to the tolerance on each axis. If A ends at x = 10, B starts at
    // 10.05 and the tolerance is 0.1, then 9.95 <= 10 holds and the x axis passes.
    return oB.m_vBoxMin.x - fTolerance <= oA.m_vBoxMax.x && oA.m_vBoxMin.x <= oB.m_vBoxMax.x + fTolerance &&
           oB.m_vBoxMin.y - fTolerance <= oA.m_vBoxMax.y && oA.m_vBoxMin.y <= oB.m_vBoxMax.y + fTolerance &&
           oB.m_vBoxMin.z - fTolerance <= oA.m_vBoxMax.z && oA.m_vBoxMin.z <= oB.m_vBoxMax.z + fTolerance;
}

bool CirclesMeet(const BorderTriangle& oA, const BorderTriangle& oB, float fTolerance)
{
    // Comparing squares avoids a square root. Radii 3 and 4 with a tolerance of 0.1 reach 7.1, so
    // centres 7 m apart pass with 49 < 50.41.
    const float fReach = oA.m_fCircleRadius + oB.m_fCircleRadius + fTolerance;
    return (oA.m_vCircleCentre - oB.m_vCircleCentre).LengthSquared() < fReach * fReach;
}

void AddNeighbour(BorderTriangle& oTriangle, int iOther, int iEdge)
{
    // A full triangle drops further neighbours and returns before the edge is closed, so an edge
    // whose only neighbour was dropped still counts as open.
    if (oTriangle.m_iNeighbourCount >= BorderTriangle::s_iMaxLinks)
    {
        return;
    }
    oTriangle.m_aNeighbours[oTriangle.m_iNeighbourCount] = iOther;
    oTriangle.m_aNeighbourEdges[oTriangle.m_iNeighbourCount] = iEdge;
    ++oTriangle.m_iNeighbourCount;
    // A closed edge is no longer reported as border by itself in SearchRegion; whether it is one
    // then depends on the triangle beyond it.
    oTriangle.m_abOpenEdges[iEdge] = false;
}

void AddLink(BorderTriangle& oTriangle, int iOther, const Vector3& vStart, const Vector3& vEnd)
{
    // Links past the limit are dropped. Unlike a neighbour, a link closes no edge, because the
    // contact need not run along a whole edge, so open edges of linked triangles are still
    // reported as border.
    if (oTriangle.m_iLinkCount >= BorderTriangle::s_iMaxLinks)
    {
        return;
    }
    oTriangle.m_aLinks[oTriangle.m_iLinkCount] = iOther;
    oTriangle.m_aLinkStarts[oTriangle.m_iLinkCount] = vStart;
    oTriangle.m_aLinkEnds[oTriangle.m_iLinkCount] = vEnd;
    ++oTriangle.m_iLinkCount;
}

// Equal within the tolerance, by distance.
bool IsNear(const Vector3& vA, const Vector3& vB, float fTolerance)
{
    return (vA - vB).LengthSquared() <= fTolerance * fTolerance;
}

void DrawPoints(const std::vector<Vector3>& vPoints)
{
    // Adding 1 to i, instead of subtracting 1 from the unsigned size, keeps an empty list from
    // wrapping round to a huge count.
    for (std::size_t i = 0; i + 1 < vPoints.size(); ++i)
    {
        Graphics::RenderUtilsInterface::Begin(Graphics::RenderUtilsInterface::E_PRIMITIVE_LINES);
        Graphics::RenderUtilsInterface::AddVertex(vPoints[i], BORDER_COLOR);
        Graphics::RenderUtilsInterface::AddVertex(vPoints[i + 1], BORDER_COLOR);
        Graphics::RenderUtilsInterface::End();
    }
}

// Every actor of that name goes, so that a new side path never sits beside an old one of its name.
void DestroyActorsNamed(Core::StringId oName)
{
    while (GameServices::Actor* pOld = GameServices::ObjectFactory::GetActorByName(oName))
    {
        // An actor without a level is left alone. The function has to return here, since looking
        // up the same name again could find the same actor for ever.
        if (!pOld->GetLevel())
        {
            return;
        }
        GameServices::ObjectFactory::GetInstance().DestroyActor(*pOld);
    }
}

} // namespace

RcBorderGenerator::RcBorderGenerator(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
    m_vTriangleLists.reserve(TRIANGLE_LIST_RESERVE);
}

// Defined here, where FastPath is a complete type, because deleting through the owning pointer to
// the centre path needs one.
RcBorderGenerator::~RcBorderGenerator() = default;

void RcBorderGenerator::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<bool>("Regenerate", &RcBorderGenerator::m_bRegenerate));
    pMap->Add(new Core::FieldMember<Core::EntityProperty>("Collisions mesh",
                                                          &RcBorderGenerator::m_oCollisionsMesh));
    pMap->Add(
        new Core::FieldMember<float>("Connection tolerance", &RcBorderGenerator::m_fConnectionTolerance));
    pMap->Add(new Core::FieldMember<float>("Point max distance to path",
                                           &RcBorderGenerator::m_fPointMaxDistanceToPath));
    pMap->Add(new Core::FieldMember<float>("Point max distance above path",
                                           &RcBorderGenerator::m_fPointMaxDistanceAbovePath));
    pMap->Add(new Core::FieldMember<float>("Min distance between points",
                                           &RcBorderGenerator::m_fMinDistanceBetweenPoints));
    // The surface names go through a getter and a setter, while the other settings are bound
    // straight to their fields.
    pMap->Add(Core::MakeGenericMember<Corvane::vector<std::string>>(
        "Road surfaces Id", &RcBorderGenerator::GetRoadSurfacesId, &RcBorderGenerator::SetRoadSurfacesId));
}

int RcBorderGenerator::PostObjectInit(Game::GameContext& oContext)
{
    GameServices::Component::PostObjectInit(oContext);
    // Asks for the Manage calls, from which both generation and drawing start.
    RegisterCallback(GameServices::E_CALLBACK_MANAGE);
    return 0;
}

int RcBorderGenerator::Manage(Game::GameContext& oContext)
{
    if (!oContext.IsEditorMode())
    {
        return 0;
    }
    if (m_bRegenerate)
    {
        // Generate reads this snapshot and gives up without it, so it must be built first.
        // Building it for each request picks up points moved since the last one.
        m_pCentrePath = std::make_unique<FastPath>(GetOwner());
        Generate();
        // The side paths are copies of the centre path's last point: without points there is nothing to copy.
        if (!GetOwner().GetChildren().empty())
        {
            BuildSideActor("_Right", m_vRightPoints);
            BuildSideActor("_Left", m_vLeftPoints);
        }
        // Clearing the flag makes one request run one generation; left set, the side actors would
        // be destroyed and rebuilt on every call. The snapshot can go too, as Draw needs only the
        // two point lists.
        m_bRegenerate = false;
        m_pCentrePath.reset();
    }
    Draw();
    return 0;
}

GameServices::RigidBody* RcBorderGenerator::ResolveCollisionsMesh() const
{
    GameServices::Actor* pActor = m_oCollisionsMesh.GetActor();
    // Null when no actor is linked or when the linked one has no rigid body; Generate then leaves
    // both borders empty.
    return pActor ? pActor->GetComponent<GameServices::RigidBody>() : nullptr;
}

void RcBorderGenerator::Generate()
{
    // Each generation starts afresh, so that a second one replaces the borders of the first.
    m_vLeftPoints.clear();
    m_vRightPoints.clear();
    const GameServices::RigidBody* pBody = ResolveCollisionsMesh();
    if (!pBody || !m_pCentrePath)
    {
        return;
    }
    ReadMeshes(*pBody);
    // Starts as world up and is replaced by the ground normal at each hit, so the next ray is cast
    // square to the road just found. The segments must therefore be searched in path order.
    Vector3 vUp(0.0f, 0.0f, 1.0f);
    // A loop has one segment per point, the last leading back to the first; an open path has one
    // fewer. Five points give 5 or 4 segments. An open path without points gives -1, and the loop
    // does not run.
    const int iCount = m_pCentrePath->GetPointCount() - (m_pCentrePath->IsLoop() ? 0 : 1);
    for (int i = 0; i < iCount; ++i)
    {
        // A failed search ends the generation, but border points found on earlier segments stay in
        // the lists.
        if (!SearchSegment(*m_pCentrePath, i, vUp))
        {
            return;
        }
    }
}

void RcBorderGenerator::ReadMeshes(const GameServices::RigidBody& oBody)
{
    // Both lists are cleared and filled together, because an owner's index is used as the index of
    // its triangle list.
    m_vTriangleLists.clear();
    m_vTriangleOwners.clear();
    for (int i = 0; i < oBody.GetPhysicActorCount(); ++i)
    {
        const Physics::Actor* pActor = oBody.GetPhysicActor(i);
        if (!pActor)
        {
            continue;
        }
        for (const Physics::ShapeDesc& oShape : pActor->GetShapes())
        {
            if (oShape.m_eType == Physics::ShapeDesc::E_SHAPE_TRIANGLE_MESH && oShape.m_pTriangleMesh)
            {
                // The shape's pose is relative to its actor, so the product places the vertices in
                // the world, where the path points and the rays are.
                BuildTriangles(*oShape.m_pTriangleMesh,
                               WithoutScale(pActor->GetGlobalPose() * oShape.m_oLocalPose), *pActor);
            }
        }
    }
}

void RcBorderGenerator::BuildTriangles(const Physics::TriangleMeshDesc& oMesh, const Math::Matrix34& oPose,
                                       const Physics::Actor& oPhysicActor)
{
    const std::size_t uCount = oMesh.GetTriangleCount();
    std::vector<BorderTriangle> vTriangles;
    std::vector<std::array<std::int32_t, 3>> vIndices(uCount);
    vTriangles.reserve(uCount);
    for (std::size_t k = 0; k < uCount; ++k)
    {
        vIndices[k] = {oMesh.m_vIndices[3 * k], oMesh.m_vIndices[3 * k + 1], oMesh.m_vIndices[3 * k + 2]};
        // The triangles must stay in mesh order: SearchSegment uses the triangle index of a ray
        // hit directly as an index into this list.
        vTriangles.push_back(MakeTriangle(oMesh, vIndices[k], oPose));
        // The probe needs the world vertices and the normal, so it follows MakeTriangle.
        vTriangles.back().m_uSurfaceFlags = ProbeSurfaceFlags(vTriangles.back(), oPhysicActor);
    }
    LinkTriangles(vTriangles, vIndices);
    m_vTriangleLists.push_back(std::move(vTriangles));
    // The pointer is not owned; it is kept to be compared with the actor of a later ray hit.
    m_vTriangleOwners.push_back(&oPhysicActor);
}

void RcBorderGenerator::LinkTriangles(std::vector<BorderTriangle>& vTriangles,
                                      const std::vector<std::array<std::int32_t, 3>>& vIndices) const
{
    const float fTolerance = m_fConnectionTolerance;
    for (std::size_t i = 0; i < vTriangles.size(); ++i)
    {
        // Starting at i + 1 visits each pair once and no triangle with itself. The work still
        // grows with the square of the count: 1000 triangles make 499,500 pairs, which is why the
        // cheap box and circle tests come first.
        for (std::size_t j = i + 1; j < vTriangles.size(); ++j)
        {
            BorderTriangle& oA = vTriangles[i];
            BorderTriangle& oB = vTriangles[j];
            if (!BoxesMeet(oA, oB, fTolerance) || !CirclesMeet(oA, oB, fTolerance))
            {
                continue;
            }
            int iEdgeA = 0;
            int iEdgeB = 0;
            Vector3 vStart;
            Vector3 vEnd;
            // A shared edge is looked for in the vertex indices and makes the two neighbours. Only
            // without one is contact within the tolerance tested, which can connect triangles that
            // have no common vertices. Either relation is entered on both sides, so a search can
            // cross it in both directions.
            if (FindSharedEdge(vIndices[i], vIndices[j], iEdgeA, iEdgeB))
            {
                AddNeighbour(oA, static_cast<int>(j), iEdgeA);
                AddNeighbour(oB, static_cast<int>(i), iEdgeB);
            }
            else if (FindTriangleContact(oA, oB, fTolerance, vStart, vEnd))
            {
                AddLink(oA, static_cast<int>(j), vStart, vEnd);
                AddLink(oB, static_cast<int>(i), vStart, vEnd);
            }
        }
    }
}

bool RcBorderGenerator::SearchSegment(const FastPath& oPath, int iPoint, Vector3& vUp)
{
    CentreSegment oSegment;
    oSegment.m_vP = oPath.GetPoint(iPoint);
    oSegment.m_fLength = oPath.GetSegmentLength(iPoint);
    // Written as a negation so that a length that is not a number is skipped too. It also protects
    // the division by the length below.
    if (!(oSegment.m_fLength > 0.0f))
    {
        // Two points in one place give no direction to search along.
        return true;
    }
    // The remainder wraps the last segment of a loop: with 5 points, point 4 leads to point 0.
    oSegment.m_vD =
        (oPath.GetPoint((iPoint + 1) % oPath.GetPointCount()) - oSegment.m_vP) / oSegment.m_fLength;
    oSegment.m_vW = oSegment.m_vP + oSegment.m_vD * oSegment.m_fLength;
    const Physics::PhysicsManager* pPhysics = Physics::PhysicsManager::GetInstance();
    Physics::Ray oRay;
    oRay.m_vOrigin = oSegment.m_vP + vUp;
    oRay.m_vDirection = -vUp;
    oRay.m_fLength = GROUND_RAY_LENGTH;
    Physics::RaycastHit oHit;
    // Without ground below the point only this segment is skipped. The up vector stays that of the
    // last hit, and the search goes on with the next segment.
    if (!pPhysics || !pPhysics->RaycastClosest(oRay, ALL_GROUPS, oHit))
    {
        return true;
    }
    // Only the meshes of the linked body carry triangles: ground of any other actor ends the generation.
    const auto itOwner = std::find(m_vTriangleOwners.begin(), m_vTriangleOwners.end(), oHit.m_pActor);
    if (!oHit.m_pActor || itOwner == m_vTriangleOwners.end())
    {
        return false;
    }
    const std::vector<BorderTriangle>& vTriangles =
        m_vTriangleLists[static_cast<std::size_t>(itOwner - m_vTriangleOwners.begin())];
    // A hit need not carry a usable triangle index, and the search indexes the list with it
    // unchecked.
    if (oHit.m_iTriangleIndex < 0 || oHit.m_iTriangleIndex >= static_cast<int>(vTriangles.size()))
    {
        return false;
    }
    // With no names IsRoad would accept no triangle and the region would never grow past the first
    // one. The default is stored in the setting itself, so it remains after the generation.
    if (m_vRoadSurfacesId.empty())
    {
        m_vRoadSurfacesId.push_back(DEFAULT_ROAD_SURFACE);
    }
    // Taken over only after the ray has been cast with the old value. It serves both sides of this
    // segment and the ray of the next.
    vUp = oHit.m_vNormal;
    oSegment.m_vUp = vUp;
    // Each side gets its own search from the same triangle, as the corridor differs by side. The
    // points are appended to those of earlier segments, so each list grows along the path.
    SelectPoints(SearchRegion(vTriangles, oHit.m_iTriangleIndex, oSegment, BorderSide::E_LEFT), oSegment,
                 BorderSide::E_LEFT, m_vLeftPoints);
    SelectPoints(SearchRegion(vTriangles, oHit.m_iTriangleIndex, oSegment, BorderSide::E_RIGHT), oSegment,
                 BorderSide::E_RIGHT, m_vRightPoints);
    return true;
}

std::vector<Vector3> RcBorderGenerator::SearchRegion(const std::vector<BorderTriangle>& vTriangles, int iSeed,
                                                     const CentreSegment& oSegment, BorderSide eSide) const
{
    std::vector<int> vStack;
    std::vector<Vector3> vBorder;
    vStack.reserve(SEARCH_RESERVE);
    vBorder.reserve(SEARCH_RESERVE);
    // Whether a triangle was ever put on the stack: it is then on it still or visited.
    std::vector<bool> vSeen(vTriangles.size(), false);
    // The first triangle is accepted as it is; the corridor, slope and surface tests apply only to
    // those reached from it.
    vStack.push_back(iSeed);
    vSeen[static_cast<std::size_t>(iSeed)] = true;
    // A neighbour or link that is no road (or too steep) closes the region along the edge they share.
    const auto Spread = [&](int iOther, const Vector3& vEdge0, const Vector3& vEdge1)
    {
        const BorderTriangle& oOther = vTriangles[static_cast<std::size_t>(iOther)];
        if (vSeen[static_cast<std::size_t>(iOther)] ||
            !IsTriangleInCorridor(oOther, oSegment.m_vP, oSegment.m_vD, oSegment.m_fLength, oSegment.m_vUp,
                                  eSide, m_fPointMaxDistanceToPath))
        {
            // Leaving the corridor merely stops the spread. No border is recorded, because the
            // road may well continue there.
            return;
        }
        // The absolute value is taken because a triangle's normal points up or down depending on
        // its vertex order.
        if (std::fabs(oOther.m_vNormal.Dot(oSegment.m_vUp)) < STEEPEST_ROAD_COSINE || !IsRoad(oOther))
        {
            // The rejected triangle is not marked as seen, so every road triangle that touches it
            // adds its own shared edge. Points are always added in pairs, start then end, which
            // IsHidden relies on.
            vBorder.push_back(vEdge0);
            vBorder.push_back(vEdge1);
            return;
        }
        vSeen[static_cast<std::size_t>(iOther)] = true;
        vStack.push_back(iOther);
    };
    while (!vStack.empty())
    {
        // The reference is into the triangle list, not the stack, so it outlives the pop and the
        // pushes made by Spread.
        const BorderTriangle& oTriangle = vTriangles[static_cast<std::size_t>(vStack.back())];
        vStack.pop_back();
        const auto& v = oTriangle.m_avVertices;
        for (int e = 0; e < 3; ++e)
        {
            // No neighbour lies beyond an open edge, so the mesh ends there. Edge e runs from
            // vertex e to the next, edge 2 from vertex 2 back to vertex 0.
            if (oTriangle.m_abOpenEdges[e])
            {
                vBorder.push_back(v[e]);
                vBorder.push_back(v[(e + 1) % 3]);
            }
        }
        for (int k = 0; k < oTriangle.m_iNeighbourCount; ++k)
        {
            const int iEdge = oTriangle.m_aNeighbourEdges[k];
            Spread(oTriangle.m_aNeighbours[k], v[iEdge], v[(iEdge + 1) % 3]);
        }
        for (int k = 0; k < oTriangle.m_iLinkCount; ++k)
        {
            // A link has no common edge, so the stretch where the two triangles touch stands in
            // for it.
            Spread(oTriangle.m_aLinks[k], oTriangle.m_aLinkStarts[k], oTriangle.m_aLinkEnds[k]);
        }
    }
    return vBorder;
}

bool RcBorderGenerator::IsRoad(const BorderTriangle& oTriangle) const
{
    for (const std::string& sSurface : m_vRoadSurfacesId)
    {
        // One common bit with any listed surface is enough. The ignored bit is masked out first,
        // so a triangle that has no other flag is never road.
        if ((GenerateMaterialFlags(sSurface.c_str()) & oTriangle.m_uSurfaceFlags & ~IGNORED_ROAD_FLAG) != 0)
        {
            return true;
        }
    }
    return false;
}

void RcBorderGenerator::SelectPoints(const std::vector<Vector3>& vBorder, const CentreSegment& oSegment,
                                     BorderSide eSide, std::vector<Vector3>& vList) const
{
    const Vector3 vS = oSegment.m_vW - oSegment.m_vP;
    const float fS2 = vS.LengthSquared();
    std::vector<Candidate> vCandidates;
    for (const Vector3& vB : vBorder)
    {
        // Drops points on the other side and those too high above the segment's start, measured
        // along the ground normal. There is no limit downwards here.
        if (!IsOnBorderSide(vB, oSegment.m_vP, oSegment.m_vD, oSegment.m_vUp, eSide) ||
            (vB - oSegment.m_vP).Dot(oSegment.m_vUp) > m_fPointMaxDistanceAbovePath)
        {
            continue;
        }
        const float fT = (vB - oSegment.m_vP).Dot(vS) / fS2;
        // The parameter must lie within the segment. A point before its start or past its end is
        // left to the other segments.
        if (!IsHidden(vB, fT, vBorder, oSegment, eSide) && fT >= 0.0f && fT <= 1.0f)
        {
            vCandidates.push_back({vB, fT});
        }
    }
    // Sorting by the parameter puts the points in driving order, although the search found them in
    // any order. Equal parameters keep the order in which they were found.
    std::stable_sort(vCandidates.begin(), vCandidates.end(),
                     [](const Candidate& oA, const Candidate& oB) { return oA.m_fKey < oB.m_fKey; });
    for (const Candidate& oCandidate : vCandidates)
    {
        // The distance is measured from the last point kept, which may come from the previous
        // segment. With a minimum of 1 m, points at 0, 0.6 and 1.2 m on a line leave 0 and 1.2. A
        // corner shared by two edges appears twice, and its copy is dropped when it directly
        // follows.
        if (vList.empty() || !IsNear(vList.back(), oCandidate.m_vPoint, m_fMinDistanceBetweenPoints))
        {
            vList.push_back(oCandidate.m_vPoint);
        }
    }
}

// A boundary edge on the same side that crosses the way from the segment out to the point hides it.
bool RcBorderGenerator::IsHidden(const Vector3& vB, float fT, const std::vector<Vector3>& vBorder,
                                 const CentreSegment& oSegment, BorderSide eSide) const
{
    const Vector3 vS = oSegment.m_vW - oSegment.m_vP;
    const float fS2 = vS.LengthSquared();
    // The foot of the point on the segment's line; the way from here out to the point is what an
    // edge can block.
    const Vector3 vF = oSegment.m_vP + vS * fT;
    const Vector3 vOut = vB - vF;
    const float fOut2 = vOut.LengthSquared();
    for (std::size_t k = 0; k + 1 < vBorder.size(); k += 2)
    {
        const Vector3& vA = vBorder[k];
        const Vector3& vE = vBorder[k + 1];
        if (!IsOnBorderSide(vA, oSegment.m_vP, oSegment.m_vD, oSegment.m_vUp, eSide) ||
            !IsOnBorderSide(vE, oSegment.m_vP, oSegment.m_vD, oSegment.m_vUp, eSide))
        {
            continue;
        }
        const float fTA = (vA - oSegment.m_vP).Dot(vS) / fS2;
        const float fTE = (vE - oSegment.m_vP).Dot(vS) / fS2;
        // The edge must reach strictly to both sides of the point along the path. This keeps the
        // edges that end in the point itself from hiding it, since one of their parameters equals
        // its own.
        if (!(std::min(fTA, fTE) < fT && fT < std::max(fTA, fTE)))
        {
            continue;
        }
        Vector3 vX;
        // The plane holds the edge and a point above the foot, so on flat ground it cuts the
        // ground along the edge's line. A point on the segment's line has no way out to block and
        // is passed over.
        if (IntersectSegmentPlane(vF, vB, PlaneFromPoints(vA, vF + oSegment.m_vUp, vE), vX) != 1 ||
            fOut2 <= 0.0f)
        {
            continue;
        }
        // The crossing as a fraction of the way out. For a point 10 m out, an edge crossed at 6 m
        // gives 0.6 and hides it; one at 12 m gives 1.2 and does not.
        const float fSX = (vX - vF).Dot(vOut) / fOut2;
        if (fSX > 0.0f && fSX < 1.0f)
        {
            return true;
        }
    }
    return false;
}

void RcBorderGenerator::BuildSideActor(const char* szSuffix, const std::vector<Vector3>& vPoints) const
{
    const GameServices::ObjectFactory& oFactory = GameServices::ObjectFactory::GetInstance();
    const std::string sName = std::string(GetOwner().GetName().GetString()) + szSuffix;
    // Must come before the cloning, which reuses the name and would otherwise have its new actor
    // destroyed as well.
    DestroyActorsNamed(Core::StringId(sName.c_str()));
    // Requires at least one child, which Manage checks before calling.
    const GameServices::Actor& oLastPoint = *GetOwner().GetChildren().back();
    GameServices::Actor* pSide =
        oFactory.CloneActor(oLastPoint, Core::StringId(sName.c_str()), GetOwner().GetParent(), false);
    if (!pSide)
    {
        return;
    }
    GameServices::EditorNotifier::OnActorCreated(*pSide);
    pSide->SetGroup(true);
    pSide->SetWorldPos(Vector3());
    // The first point is cloned from the side actor and each later one from the point before it.
    const GameServices::Actor* pSource = pSide;
    for (std::size_t i = 0; i < vPoints.size(); ++i)
    {
        const std::string sPoint = sName + "_" + std::to_string(i);
        GameServices::Actor* pPoint =
            oFactory.CloneActor(*pSource, Core::StringId(sPoint.c_str()), pSide, false);
        if (!pPoint)
        {
            // A failed clone ends the line early; the points made so far stay, and the path
            // component is still added below.
            break;
        }
        if (i == 0)
        {
            // The first copy comes from an actor just made a group, so the mark is taken off;
            // later copies come from a point already cleared.
            pPoint->SetGroup(false);
        }
        pPoint->SetWorldPos(vPoints[i]);
        pSource = pPoint;
    }
    // Added after the points have been cloned, so that the first of them is not copied from an
    // actor already carrying a path component. The cast relies on the name given to the factory
    // matching the type.
    if (auto* pLine =
            static_cast<RcFastPathComp*>(oFactory.CreateComponent(Core::StringId("RcFastPathComp"), *pSide)))
    {
        // The side path is marked as a loop whether or not the centre path is one.
        pLine->SetLoop(true);
    }
    // The side actor is a copy of a path point and may carry a point's value component, which has
    // no place on the path itself. Its points were cloned earlier and are not touched by this.
    oFactory.RemoveComponent(*pSide, pSide->GetComponent<RcFastValuePathComp>());
}

void RcBorderGenerator::Draw() const
{
    // Called on every editor pass, so the borders of the last generation stay visible until the
    // next replaces them.
    DrawPoints(m_vRightPoints);
    DrawPoints(m_vLeftPoints);
}
