// The sample race levels as the game loads them from the sample data: the road over the water (a closed
// solid of well-shaped triangles facing outwards), the start grid, the gates crossed in order along every
// computer driver's line, the progress path with its respawn points on the road centre, the lines smooth
// and inside the road with their borders on its edges, the water beside the road below the respawn rules'
// sea level, and the circuit's tunnel.

#include "Common/Racing/Ai/RcAiMgr.h"
#include "Common/Racing/Ai/RcForeCaster.h"
#include "Common/Racing/Camera/RcCameraModeMgr.h"
#include "Common/Racing/Camera/RcScenaricCamera.h"
#include "Common/Racing/Camera/RcSpringCamera.h"
#include "Common/Racing/Camera/RcViewCamera.h"
#include "Common/Racing/Effects/RcLevelCubeMap.h"
#include "Common/Racing/Path/RcFastPathComp.h"
#include "Common/Racing/Path/RcFastValuePathComp.h"
#include "Common/Racing/Race/RcCatchUp.h"
#include "Common/Racing/Race/RcMultiPath.h"
#include "Common/Racing/Race/RcMultiPathSection.h"
#include "Common/Racing/Race/RcPortalAction.h"
#include "Common/Racing/Race/RcPortalTrigger.h"
#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcRacePath.h"
#include "Common/Racing/Race/RcStartPos.h"
#include "Common/Racing/Race/RcStartRace.h"
#include "Common/Racing/Vehicle/RcRespawnChecker.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/EntityProperty.h"
#include "Corvane/Core/EntityPropertyVector.h"
#include "Corvane/Core/GenericStringEnum.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/GameServices/TriggerVolume.h"
#include "Corvane/Math/Vector3.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/PhysicalMaterial.h"
#include "Corvane/Physics/TriangleMeshDesc.h"
#include "Corvane/Qel/QelTime.h"
#include "Sources/Race/GwTunnelTriggerAction.h"
#include "Sources/Truck/GwVehicle.h"
#include "tests/Support/ComponentProbe.h"
#include "tests/Support/Game/RaceLevelRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

using namespace Corvane;
using Core::Testing::FindProperty;
using GameServices::Actor;
using Math::Vector3;

namespace
{

struct TrackCase
{
    const char* szLevel;
    const char* szRacePath;
    bool bLoop;
    float fShortest; // m: the lap of a loop, or the road from the start line to the end line
    float fLongest;
    bool bGridBehindStartLine;
    std::vector<std::string> vGates; // in driving order
};

const TrackCase s_aTracks[] = {
    {"DATA:/LEVELS/CIRCUIT_A/CIRCUIT_A.CLM",
     "RacePath_A1",
     true,
     800.0f,
     1200.0f,
     true,
     {"StartLine", "CheckPoint1", "CheckPoint2", "CheckPoint3"}},
    {"DATA:/LEVELS/SPRINT_A/SPRINT_A.CLM",
     "RacePath_S1",
     false,
     390.0f,
     410.0f,
     false,
     {"StartLine", "CheckPoint1", "CheckPoint2", "EndLine"}},
};

const char* const s_aDriverPaths[] = {"AIPath1", "AIPath2", "AIPath3", "AIPath4"};

// Every line turns no sharper than the tightest hairpins allow (15 m), and a truck (2.5 m wide) on any
// line keeps its wheels on the road.
constexpr float s_fTightestTurn = 15.0f;
constexpr float s_fTruckHalfWidth = 1.25f;
constexpr float s_fSmallestAngle = 10.0f; // degrees, of any triangle of the level geometry
constexpr std::size_t s_uTriangleBudget = 6000;

// A property's value as the level set it.
template <class T> T Read(const GameServices::Component& oComponent, const char* szName)
{
    const auto* pMember = FindProperty<T>(oComponent, szName);
    EXPECT_NE(pMember, nullptr) << szName;
    return pMember ? pMember->GetValue(const_cast<GameServices::Component*>(&oComponent)) : T();
}

// How far a point lies ahead of a gate, along the way through it (the gate actor's local -Y).
float AheadOf(const Actor& oGate, const Vector3& vPoint)
{
    return (vPoint - oGate.GetWorldPos()).Dot(oGate.GetWorldQuaternion().Rotate(Vector3(0.0f, -1.0f, 0.0f)));
}

Actor* Find(const std::string& sName)
{
    return GameServices::ObjectFactory::GetActorByName(Core::StringId(sName.c_str()));
}

std::vector<Actor*> Resolve(const Core::EntityPropertyVector& oLinks)
{
    std::vector<Actor*> vActors;
    for (std::size_t i = 0; i < oLinks.GetCount(); ++i)
    {
        vActors.push_back(oLinks.GetLink(i)->GetActor());
    }
    return vActors;
}

// The radius of the circle through three points; the largest float when they are in line.
float TurnRadius(const Vector3& vA, const Vector3& vB, const Vector3& vC)
{
    const Vector3 vAB = vB - vA, vBC = vC - vB, vCA = vA - vC;
    const float fTwiceArea = vAB.Cross(-vCA).Length();
    return fTwiceArea < 1e-6f ? std::numeric_limits<float>::max()
                              : vAB.Length() * vBC.Length() * vCA.Length() / (2.0f * fTwiceArea);
}

Vector3 Flat(const Vector3& v)
{
    return Vector3(v.x, v.y, 0.0f);
}

// The horizontal unit vector to the left of a direction.
Vector3 LeftOf(const Vector3& vDirection)
{
    return Vector3(-vDirection.y, vDirection.x, 0.0f).GetNormalized();
}

float DistanceToPath(const Vector3& vPoint, const std::vector<Vector3>& vPath, bool bLoop)
{
    float fBest = std::numeric_limits<float>::max();
    const std::size_t uSegments = bLoop ? vPath.size() : vPath.size() - 1;
    for (std::size_t i = 0; i < uSegments; ++i)
    {
        const Vector3 vA = Flat(vPath[i]), vB = Flat(vPath[(i + 1) % vPath.size()]), vP = Flat(vPoint);
        const Vector3 vAB = vB - vA;
        const float fT = std::clamp((vP - vA).Dot(vAB) / std::max(vAB.LengthSquared(), 1e-9f), 0.0f, 1.0f);
        fBest = std::min(fBest, (vA + vAB * fT - vP).Length());
    }
    return fBest;
}

// The game started on the sample data, with its physics world, as the engine runs a level.
class SampleTracksTest : public RaceLevelRun
{
protected:
    void Load(const TrackCase& oTrack)
    {
        m_pEngine->UnloadLevel();
        Core::DataCheck::ClearReports();
        ASSERT_EQ(m_pEngine->LoadLevel(oTrack.szLevel), 0);
        for (const Core::DataCheckReport& oReport : Core::DataCheck::GetReports())
        {
            ADD_FAILURE() << oReport.m_sFunction << ": " << oReport.m_sExpression;
        }
    }

    static const Physics::TriangleMeshDesc& RoadMesh()
    {
        const Actor* pTrack = Find("Track");
        const auto* pBody = pTrack ? pTrack->GetComponent<GameServices::RigidBody>() : nullptr;
        for (int i = 0; pBody && i < pBody->GetPhysicActorCount(); ++i)
        {
            if (const Physics::TriangleMeshDesc* pMesh = pBody->GetPhysicActor(i)->GetTriangleMesh())
            {
                return *pMesh;
            }
        }
        ADD_FAILURE() << "no triangle mesh";
        static const Physics::TriangleMeshDesc s_oNone;
        return s_oNone;
    }

    static std::vector<Actor*> RacePathLinks(const TrackCase& oTrack, const char* szProperty)
    {
        const GameServices::Component& oPath = *Find(oTrack.szRacePath)->GetComponent<RcRacePath>();
        return Resolve(Read<Core::EntityPropertyVector>(oPath, szProperty));
    }
    static Actor& ProgressSection(const TrackCase& oTrack)
    {
        const GameServices::Component& oPath = *Find(oTrack.szRacePath)->GetComponent<RcRacePath>();
        Actor* pMultipath = Read<Core::EntityProperty>(oPath, "Paths").GetActor();
        const GameServices::Component& oMultipath = *pMultipath->GetComponent<RcMultiPath>();
        return *Read<Core::EntityProperty>(oMultipath, "FirstSection").GetActor();
    }

    // The border points with road just inside them and none just outside, across the border's own
    // direction; a left border has the road on its right.
    int CountOffEdge(const std::vector<Vector3>& vBorder, bool bLeftBorder)
    {
        int iOffEdge = 0;
        for (std::size_t i = 0; i < vBorder.size(); ++i)
        {
            const Vector3 vAlong =
                i + 1 < vBorder.size() ? vBorder[i + 1] - vBorder[i] : vBorder[i] - vBorder[i - 1];
            const Vector3 vInwards = LeftOf(vAlong) * (bLeftBorder ? -1.0f : 1.0f);
            const bool bOnEdge = IsRoad(SurfaceBelow(vBorder[i] + vInwards * 0.3f)) &&
                                 !IsRoad(SurfaceBelow(vBorder[i] - vInwards * 0.3f));
            iOffEdge += bOnEdge ? 0 : 1;
        }
        return iOffEdge;
    }
};

} // namespace

// Each level names its race path, race, clock, scene actor for the clones and camera rig as the race
// manager, the race rules and the cameras look them up.
TEST_F(SampleTracksTest, EachLevelLoadsWithoutADataCheckAndHoldsItsRaceActors)
{
    for (const TrackCase& oTrack : s_aTracks)
    {
        SCOPED_TRACE(oTrack.szLevel);
        Load(oTrack);
        ASSERT_NE(Find(oTrack.szRacePath), nullptr);
        const Actor* pRace = Find("Race");
        ASSERT_NE(pRace, nullptr);
        ASSERT_NE(pRace->GetComponent<RcRace>(), nullptr);
        EXPECT_EQ(Read<Core::EntityProperty>(*pRace->GetComponent<RcRace>(), "Path").GetActor(),
                  Find(oTrack.szRacePath));
        EXPECT_EQ(Read<int>(*pRace->GetComponent<RcRace>(), "NbLaps"), oTrack.bLoop ? 3 : 1);
        EXPECT_NE(pRace->GetComponent<RcCatchUp>(), nullptr);
        ASSERT_NE(Find("Clock"), nullptr);
        EXPECT_NE(Find("Clock")->GetComponent<QelTime>(), nullptr);
        EXPECT_NE(Find("InGame"), nullptr);
        EXPECT_NE(Find("AI")->GetComponent<RcAiMgr>(), nullptr);
        EXPECT_NE(Find("AI")->GetComponent<RcForeCaster>(), nullptr);

        const Actor* pCameras = Find("Cameras");
        ASSERT_NE(pCameras, nullptr);
        ASSERT_NE(pCameras->GetComponent<RcCameraModeMgr>(), nullptr);
        std::vector<std::string> vViews;
        int iScenaric = 0, iGrouped = 0, iSprings = 0;
        for (const auto& pChild : pCameras->GetChildren())
        {
            iSprings += pChild->GetComponent<RcSpringCamera>() ? 1 : 0;
            if (pChild->GetComponent<RcViewCamera>())
            {
                vViews.push_back(pChild->GetName().GetString());
            }
            iScenaric += pChild->GetComponent<RcScenaricCamera>() ? 1 : 0;
            if (!pChild->IsGroup())
            {
                continue;
            }
            for (const auto& pGrouped : pChild->GetChildren())
            {
                iGrouped += pGrouped->GetComponent<RcScenaricCamera>() ? 1 : 0;
            }
        }
        EXPECT_EQ(iSprings, 1);
        EXPECT_EQ(vViews, (std::vector<std::string>{"Rear", "Left", "Right", "Front", "Up"}));
        EXPECT_GE(iScenaric, 1);
        EXPECT_GE(iGrouped, 1);
    }
}

// The level geometry is one triangle mesh of closed parts (the road deck, the walls, the sand): every edge
// joins two triangles that run along it in opposite directions, so that no ray slips through a crack and
// every face has an inside and an outside; each part encloses a positive volume, so its faces look
// outwards; the road faces up; no triangle is a sliver; and the mesh stays small, as every wheel casts a
// ray into it every step.
TEST_F(SampleTracksTest, TheLevelGeometryIsClosedFacesOutwardsAndHasNoSlivers)
{
    for (const TrackCase& oTrack : s_aTracks)
    {
        SCOPED_TRACE(oTrack.szLevel);
        Load(oTrack);
        const Physics::TriangleMeshDesc& oMesh = RoadMesh();
        const std::size_t uTriangles = oMesh.GetTriangleCount();
        EXPECT_LE(uTriangles, s_uTriangleBudget);
        auto Vertex = [&oMesh](std::int32_t iVertex)
        {
            const std::size_t u = 3 * static_cast<std::size_t>(iVertex);
            return Vector3(oMesh.m_vVertices[u], oMesh.m_vVertices[u + 1], oMesh.m_vVertices[u + 2]);
        };
        auto Corner = [&oMesh](std::size_t uTriangle, int iCorner)
        { return oMesh.m_vIndices[3 * uTriangle + static_cast<std::size_t>(iCorner % 3)]; };

        std::map<std::pair<std::int32_t, std::int32_t>, int> oEdges;
        std::vector<std::int32_t> vPart(oMesh.GetVertexCount());
        std::iota(vPart.begin(), vPart.end(), 0);
        auto Root = [&vPart](std::int32_t i)
        {
            while (vPart[static_cast<std::size_t>(i)] != i)
            {
                i = vPart[static_cast<std::size_t>(i)] =
                    vPart[static_cast<std::size_t>(vPart[static_cast<std::size_t>(i)])];
            }
            return i;
        };
        float fSmallestAngle = 180.0f;
        int iRoadFacingDown = 0;
        for (std::size_t t = 0; t < uTriangles; ++t)
        {
            for (int k = 0; k < 3; ++k)
            {
                ++oEdges[{Corner(t, k), Corner(t, k + 1)}];
                vPart[static_cast<std::size_t>(Root(Corner(t, k)))] = Root(Corner(t, k + 1));
                const Vector3 vU = Vertex(Corner(t, k + 1)) - Vertex(Corner(t, k));
                const Vector3 vV = Vertex(Corner(t, k + 2)) - Vertex(Corner(t, k));
                const float fCosine = vU.Dot(vV) / (vU.Length() * vV.Length());
                fSmallestAngle =
                    std::min(fSmallestAngle, std::acos(std::clamp(fCosine, -1.0f, 1.0f)) * 57.29578f);
            }
            const Vector3 vNormal = (Vertex(Corner(t, 1)) - Vertex(Corner(t, 0)))
                                        .Cross(Vertex(Corner(t, 2)) - Vertex(Corner(t, 0)));
            const Physics::PhysicalMaterial* pMaterial = oMesh.GetTriangleMaterial(static_cast<int>(t));
            if (pMaterial && IsRoad(pMaterial->GetName().GetString()) && vNormal.GetNormalized().z < 0.95f)
            {
                ++iRoadFacingDown;
            }
        }
        int iUnpairedEdges = 0;
        for (const auto& [oEdge, iCount] : oEdges)
        {
            const auto itBack = oEdges.find({oEdge.second, oEdge.first});
            iUnpairedEdges += iCount == 1 && itBack != oEdges.end() && itBack->second == 1 ? 0 : 1;
        }
        std::map<std::int32_t, double> oVolumes; // six times the volume of each part
        for (std::size_t t = 0; t < uTriangles; ++t)
        {
            const Vector3 vA = Vertex(Corner(t, 0)), vB = Vertex(Corner(t, 1)), vC = Vertex(Corner(t, 2));
            oVolumes[Root(Corner(t, 0))] += static_cast<double>(vA.Dot(vB.Cross(vC)));
        }
        EXPECT_EQ(iUnpairedEdges, 0);
        EXPECT_EQ(iRoadFacingDown, 0);
        EXPECT_GE(fSmallestAngle, s_fSmallestAngle);
        for (const auto& [iPart, dVolume] : oVolumes)
        {
            EXPECT_GT(dVolume, 0.0) << "part of vertex " << iPart;
        }
        EXPECT_GE(oVolumes.size(), oTrack.bLoop ? 4u : 2u) << "the deck, its walls and its sand";
    }
}

// Ten places on the road in two staggered columns, each truck clear of the others and facing the way the
// race runs: on the circuit behind the start line, whose first pass starts lap 1; on the sprint ahead of
// it (a racer who has counted a lap there never finishes at the end line) and before the first checkpoint.
TEST_F(SampleTracksTest, TheGridHoldsTenPlacesOnTheRoadOnTheRightSideOfTheStartLine)
{
    for (const TrackCase& oTrack : s_aTracks)
    {
        SCOPED_TRACE(oTrack.szLevel);
        Load(oTrack);
        const GameServices::Component& oRacePath = *Find(oTrack.szRacePath)->GetComponent<RcRacePath>();
        const Actor* pGrid = Read<Core::EntityProperty>(oRacePath, "StartActors").GetActor();
        ASSERT_NE(pGrid, nullptr);
        EXPECT_NE(pGrid->GetComponent<RcStartRace>(), nullptr);
        const Actor& oLine = *Find("StartLine");
        const Vector3 vForward =
            Flat(oLine.GetWorldQuaternion().Rotate(Vector3(0.0f, -1.0f, 0.0f))).GetNormalized();
        const Vector3 vLeft = LeftOf(vForward);
        const float fFirstCheckPoint =
            (Find("CheckPoint1")->GetWorldPos() - oLine.GetWorldPos()).Dot(vForward);
        std::vector<int> vIds;
        std::vector<Vector3> vPlaces;
        for (const auto& pPlace : pGrid->GetChildren())
        {
            const auto* pStart = pPlace->GetComponent<RcStartPos>();
            ASSERT_NE(pStart, nullptr);
            vIds.push_back(Read<int>(*pStart, "Id"));
            const Vector3 vAt = pPlace->GetWorldPos();
            vPlaces.push_back(vAt);
            const Vector3 vFacing = pPlace->GetWorldQuaternion().Rotate(Vector3(0.0f, -1.0f, 0.0f));
            EXPECT_GT(vFacing.Dot(vForward), 0.999f);
            for (const Vector3& vCorner :
                 {vAt, vAt + vLeft * 1.25f + vForward * 3.5f, vAt - vLeft * 1.25f + vForward * 3.5f,
                  vAt + vLeft * 1.25f - vForward * 3.5f, vAt - vLeft * 1.25f - vForward * 3.5f})
            {
                float fGround = 0.0f;
                EXPECT_TRUE(IsRoad(SurfaceBelow(vCorner, &fGround))) << pPlace->GetName().GetString();
                // A truck put there has its origin 1 m up: on its wheels, its body clear of the road.
                EXPECT_NEAR(fGround + 1.0f, vAt.z, 0.05f);
            }
            const float fAlong = (vAt - oLine.GetWorldPos()).Dot(vForward);
            if (oTrack.bGridBehindStartLine)
            {
                EXPECT_LT(fAlong, -4.0f);
            }
            else
            {
                EXPECT_GT(fAlong, 4.0f);
                EXPECT_LT(fAlong, fFirstCheckPoint - 4.0f);
            }
        }
        std::sort(vIds.begin(), vIds.end());
        EXPECT_EQ(vIds, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        for (std::size_t i = 0; i < vPlaces.size(); ++i)
        {
            for (std::size_t j = i + 1; j < vPlaces.size(); ++j)
            {
                const Vector3 vApart = vPlaces[j] - vPlaces[i];
                EXPECT_TRUE(std::abs(vApart.Dot(vLeft)) >= 3.0f || std::abs(vApart.Dot(vForward)) >= 7.5f)
                    << i << " " << j;
            }
        }
    }
}

// A truck following any computer driver's line passes through every gate once a lap, as the gate's own
// trigger sees it: in the race path's order (on the circuit round from wherever the line starts), each in
// its normal direction, never against it.
TEST_F(SampleTracksTest, EveryDriverLinePassesTheGatesOnceALapInTheRacePathsOrder)
{
    Actor oTruck("Truck", 900001, nullptr);
    auto& oVehicle = *static_cast<RcVehicle*>(
        oTruck.AddComponent(std::make_unique<RcVehicle>(oTruck, GameServices::CreationDesc())));
    for (const TrackCase& oTrack : s_aTracks)
    {
        SCOPED_TRACE(oTrack.szLevel);
        Load(oTrack);
        std::vector<std::string> vGateNames;
        std::vector<RcPortalTrigger*> vGates;
        for (const Actor* pGate : RacePathLinks(oTrack, "CheckPoints"))
        {
            ASSERT_NE(pGate, nullptr);
            ASSERT_NE(pGate->GetComponent<RcPortalAction>(), nullptr);
            EXPECT_EQ(Read<Core::EntityProperty>(*pGate->GetComponent<RcPortalAction>(), "Race").GetActor(),
                      Find("Race"));
            vGateNames.push_back(pGate->GetName().GetString());
            vGates.push_back(pGate->GetComponent<RcPortalTrigger>());
            ASSERT_NE(vGates.back(), nullptr);
        }
        EXPECT_EQ(vGateNames, oTrack.vGates);
        const std::vector<Actor*> vLines = RacePathLinks(oTrack, "AiPaths");
        ASSERT_EQ(vLines.size(), std::size(s_aDriverPaths));
        for (const Actor* pLine : vLines)
        {
            SCOPED_TRACE(pLine->GetName().GetString());
            const std::vector<Vector3> vPoints = PointsOf(*pLine);
            std::vector<std::size_t> vOrder; // the gates passed, in the order the line passes them
            int iReverse = 0;
            const std::size_t uSegments = oTrack.bLoop ? vPoints.size() : vPoints.size() - 1;
            for (std::size_t i = 0; i < uSegments; ++i)
            {
                oVehicle.m_vLastPosition = vPoints[i];
                oTruck.SetPos(vPoints[(i + 1) % vPoints.size()]);
                for (std::size_t g = 0; g < vGates.size(); ++g)
                {
                    const int iCode = vGates[g]->TestActor(oTruck);
                    iReverse += iCode == RcPortalTrigger::s_iCrossingReverse ? 1 : 0;
                    if (iCode == RcPortalTrigger::s_iCrossingNormal)
                    {
                        vOrder.push_back(g);
                    }
                }
            }
            EXPECT_EQ(iReverse, 0);
            if (oTrack.bLoop && !vOrder.empty())
            {
                std::rotate(vOrder.begin(), std::find(vOrder.begin(), vOrder.end(), 0u), vOrder.end());
            }
            EXPECT_EQ(vOrder, (std::vector<std::size_t>{0, 1, 2, 3}));
        }
    }
}

// Every computer driver's line is a loop to the path set, a few metres between points in bends and
// longer on straights, never turning sharper than the tightest hairpin allows, with a truck's width of road
// on either side of it all the way; its borders run on the road's edges, left and right of it.
TEST_F(SampleTracksTest, TheDriverLinesAreSmoothInsideTheRoadAndBorderedByItsEdges)
{
    for (const TrackCase& oTrack : s_aTracks)
    {
        SCOPED_TRACE(oTrack.szLevel);
        Load(oTrack);
        for (const char* szLine : s_aDriverPaths)
        {
            SCOPED_TRACE(szLine);
            const Actor& oLine = *Find(szLine);
            ASSERT_NE(oLine.GetComponent<RcFastPathComp>(), nullptr);
            // A line loops exactly when its road does: an open road's line closed on itself would run back
            // from the end to the start over the road.
            EXPECT_EQ(oLine.GetComponent<RcFastPathComp>()->IsLoop(), oTrack.bLoop);
            const std::vector<Vector3> vPoints = PointsOf(oLine);
            ASSERT_GE(vPoints.size(), 20u);
            const std::size_t uCount = vPoints.size();
            float fTightest = std::numeric_limits<float>::max(), fShortest = fTightest, fLongest = 0.0f;
            int iOffRoad = 0;
            for (std::size_t i = 0; i < uCount; ++i)
            {
                const bool bEnd = !oTrack.bLoop && (i == 0 || i + 1 == uCount);
                const Vector3& vBefore = vPoints[(i + uCount - 1) % uCount];
                const Vector3& vAfter = vPoints[(i + 1) % uCount];
                if (!bEnd)
                {
                    fTightest = std::min(fTightest, TurnRadius(vBefore, vPoints[i], vAfter));
                }
                if (oTrack.bLoop || i + 1 < uCount)
                {
                    const float fStep = (vAfter - vPoints[i]).Length();
                    fShortest = std::min(fShortest, fStep);
                    fLongest = std::max(fLongest, fStep);
                }
                const Vector3 vLeft =
                    LeftOf(bEnd ? vPoints[i == 0 ? 1 : i] - vPoints[i == 0 ? 0 : i - 1] : vAfter - vBefore);
                for (float fSide : {0.0f, -s_fTruckHalfWidth, s_fTruckHalfWidth})
                {
                    iOffRoad += IsRoad(SurfaceBelow(vPoints[i] + vLeft * fSide)) ? 0 : 1;
                }
            }
            EXPECT_GE(fTightest, s_fTightestTurn);
            EXPECT_GE(fShortest, 1.0f);
            EXPECT_LE(fLongest, 30.0f);
            EXPECT_EQ(iOffRoad, 0);

            for (const char* szSide : {"_Left", "_Right"})
            {
                const Actor* pBorder = Find(std::string(szLine) + szSide);
                ASSERT_NE(pBorder, nullptr) << szSide;
                const bool bLeftBorder = std::string(szSide) == "_Left";
                const std::vector<Vector3> vBorder = PointsOf(*pBorder);
                EXPECT_EQ(CountOffEdge(vBorder, bLeftBorder), 0) << szSide;
                int iWrongSide = 0;
                for (const Vector3& vEdge : vBorder)
                {
                    const auto itNearest =
                        std::min_element(vPoints.begin(), vPoints.end(),
                                         [&vEdge](const Vector3& a, const Vector3& b) {
                                             return (a - vEdge).LengthSquared() < (b - vEdge).LengthSquared();
                                         });
                    const std::size_t n = static_cast<std::size_t>(itNearest - vPoints.begin());
                    const Vector3 vAlong =
                        n + 1 < uCount ? vPoints[n + 1] - vPoints[n] : vPoints[n] - vPoints[n - 1];
                    iWrongSide += ((vEdge - *itNearest).Dot(LeftOf(vAlong)) > 0.0f) == bLeftBorder ? 0 : 1;
                }
                EXPECT_EQ(iWrongSide, 0) << szSide;
            }
        }
    }
}

// The progress path runs the lap from the start line along the road centre, 10 m or more above the water:
// its first point lies on the start line (the sprint's last on the end line), its length is the lap's,
// and each of its points is a respawn point on the road facing the way the race runs, but in the
// hairpins, where a truck keeps the respawn point before them.
TEST_F(SampleTracksTest, TheProgressPathRunsTheLapOnTheRoadCentreWithItsRespawnPoints)
{
    for (const TrackCase& oTrack : s_aTracks)
    {
        SCOPED_TRACE(oTrack.szLevel);
        Load(oTrack);
        const GameServices::Component& oRacePath = *Find(oTrack.szRacePath)->GetComponent<RcRacePath>();
        const Actor& oMultipath = *Read<Core::EntityProperty>(oRacePath, "Paths").GetActor();
        EXPECT_TRUE(Read<bool>(*oMultipath.GetComponent<RcMultiPath>(), "ValuePath"));
        const Actor& oSection = ProgressSection(oTrack);
        EXPECT_EQ(oSection.GetParent(), &oMultipath);
        const auto* pSection = oSection.GetComponent<RcMultiPathSection>();
        ASSERT_NE(pSection, nullptr);
        const std::vector<Actor*> vItself =
            oTrack.bLoop ? std::vector<Actor*>{const_cast<Actor*>(&oSection)} : std::vector<Actor*>{};
        EXPECT_EQ(Resolve(Read<Core::EntityPropertyVector>(*pSection, "SectionsBefore")), vItself);
        EXPECT_EQ(Resolve(Read<Core::EntityPropertyVector>(*pSection, "SectionsAfter")), vItself);
        EXPECT_EQ(oSection.GetComponent<RcFastPathComp>()->IsLoop(), oTrack.bLoop);

        const std::vector<Vector3> vPoints = PointsOf(oSection);
        const std::size_t uCount = vPoints.size();
        float fLength = oTrack.bLoop ? (vPoints.front() - vPoints.back()).Length() : 0.0f;
        for (std::size_t i = 0; i + 1 < uCount; ++i)
        {
            fLength += (vPoints[i + 1] - vPoints[i]).Length();
        }
        EXPECT_GE(fLength, oTrack.fShortest);
        EXPECT_LE(fLength, oTrack.fLongest);
        // The race measures the same lap from its progress path.
        const auto* pProgress = oMultipath.GetComponent<RcMultiPath>();
        EXPECT_EQ(pProgress->GetSectionCount(), 1);
        EXPECT_NEAR(pProgress->GetLapLength(), fLength, 0.01f);
        const Actor& oStartLine = *Find("StartLine");
        EXPECT_LT(std::abs(AheadOf(oStartLine, vPoints.front())), 0.01f);
        EXPECT_LT((Flat(vPoints.front()) - Flat(oStartLine.GetWorldPos())).Length(), 0.01f);
        if (!oTrack.bLoop)
        {
            EXPECT_LT(std::abs(AheadOf(*Find("EndLine"), vPoints.back())), 0.01f);
        }

        const std::vector<Vector3> vRacingLine = PointsOf(*Find("AIPath1"));
        const std::vector<Vector3> vLeftEdge = PointsOf(*Find("AIPath1_Left"));
        const std::vector<Vector3> vRightEdge = PointsOf(*Find("AIPath1_Right"));
        int iOffCentre = 0, iBackwards = 0, iKept = 0;
        float fTightest = std::numeric_limits<float>::max();
        for (std::size_t i = 0; i < uCount; ++i)
        {
            float fGround = 0.0f;
            EXPECT_TRUE(IsRoad(SurfaceBelow(vPoints[i], &fGround))) << i;
            EXPECT_NEAR(fGround, vPoints[i].z, 0.05f) << i;
            EXPECT_GE(vPoints[i].z, 10.0f) << i;
            const float fLeft = DistanceToPath(vPoints[i], vLeftEdge, oTrack.bLoop);
            const float fRight = DistanceToPath(vPoints[i], vRightEdge, oTrack.bLoop);
            iOffCentre += std::abs(fLeft - fRight) < 0.5f ? 0 : 1;
            if (!oTrack.bLoop && i + 1 == uCount)
            {
                continue;
            }
            // A respawned truck faces along its segment: the way the racing line runs there.
            const Vector3 vHeading = Flat(vPoints[(i + 1) % uCount] - vPoints[i]).GetNormalized();
            const auto itNearest = std::min_element(
                vRacingLine.begin(), vRacingLine.end(),
                [&](const Vector3& a, const Vector3& b)
                { return (a - vPoints[i]).LengthSquared() < (b - vPoints[i]).LengthSquared(); });
            const std::size_t n = static_cast<std::size_t>(itNearest - vRacingLine.begin());
            const Vector3 vLine =
                Flat(vRacingLine[(n + 1) % vRacingLine.size()] - vRacingLine[n]).GetNormalized();
            iBackwards += vHeading.Dot(vLine) > 0.8f ? 0 : 1;
            const auto* pValue = oSection.GetChildren()[i]->GetComponent<RcFastValuePathComp>();
            ASSERT_NE(pValue, nullptr);
            iKept += Read<float>(*pValue, "Value") == -1.0f ? 1 : 0;
            if (oTrack.bLoop || (i > 0 && i + 1 < uCount))
            {
                fTightest = std::min(fTightest, TurnRadius(vPoints[(i + uCount - 1) % uCount], vPoints[i],
                                                           vPoints[(i + 1) % uCount]));
            }
        }
        EXPECT_EQ(iOffCentre, 0);
        EXPECT_EQ(iBackwards, 0);
        EXPECT_GE(fTightest, s_fTightestTurn);
        EXPECT_EQ(iKept > 0, oTrack.bLoop) << "respawn points kept through the hairpins";
        EXPECT_NE(Read<float>(*oSection.GetChildren().front()->GetComponent<RcFastValuePathComp>(), "Value"),
                  -1.0f);
    }
}

// Beside the road lies water: a truck that leaves the road falls into it, below the sea level at which the
// respawn rules put a truck back, while a truck on the road stays well above that level.
TEST_F(SampleTracksTest, BesideTheRoadIsWaterBelowTheSeaLevelOfTheRespawnRules)
{
    for (const TrackCase& oTrack : s_aTracks)
    {
        SCOPED_TRACE(oTrack.szLevel);
        Load(oTrack);
        const auto* pChecker = Find("Race")->GetComponent<RcRespawnChecker>();
        ASSERT_NE(pChecker, nullptr);
        EXPECT_TRUE(Read<bool>(*pChecker, "Respawn when under sea level"));
        const float fSeaLevel = Read<float>(*pChecker, "Sea level");
        const std::vector<Vector3> vCentre = PointsOf(ProgressSection(oTrack));
        int iBeside = 0, iWater = 0;
        std::string sFirstDry;
        for (std::size_t i = 0; i + 1 < vCentre.size(); ++i)
        {
            EXPECT_GT(vCentre[i].z, fSeaLevel + 4.0f);
            const Vector3 vLeft = LeftOf(vCentre[i + 1] - vCentre[i]);
            for (float fSide : {-15.0f, 15.0f})
            {
                // 8 m beyond the road's edge, past its walls and sand; a point over another part of the road
                // is left out.
                const Vector3 vBeside = vCentre[i] + vLeft * fSide;
                if (DistanceToPath(vBeside, vCentre, oTrack.bLoop) < 10.0f)
                {
                    continue;
                }
                ++iBeside;
                float fHeight = 0.0f;
                const std::string sSurface = SurfaceBelow(vBeside, &fHeight);
                const bool bWater = sSurface == "$WATER" && fHeight < fSeaLevel - 3.0f;
                iWater += bWater ? 1 : 0;
                if (!bWater && sFirstDry.empty())
                {
                    sFirstDry = sSurface + " beside point " + std::to_string(i);
                }
            }
        }
        EXPECT_GE(iBeside, static_cast<int>(vCentre.size()));
        EXPECT_EQ(iWater, iBeside) << sFirstDry;
    }
}

// The circuit's tunnel stands over a stretch of the road away from the start line, beside the level's
// reflections, and a player's truck driving the road centre through it hears the tunnel, then the outdoors.
TEST_F(SampleTracksTest, ThePlayerDrivingThroughTheCircuitsTunnelHearsItOnlyInside)
{
    const TrackCase& oCircuit = s_aTracks[0];
    Load(oCircuit);
    const Actor* pTunnel = Find("Tunnel1");
    ASSERT_NE(pTunnel, nullptr);
    auto* pVolume = pTunnel->GetComponent<GameServices::TriggerVolume>();
    ASSERT_NE(pVolume, nullptr);
    ASSERT_NE(pTunnel->GetComponent<GwTunnelTriggerAction>(), nullptr);
    ASSERT_NE(Find("LevelCubeMap")->GetComponent<RcLevelCubeMap>(), nullptr);
    EXPECT_FALSE(pVolume->Contains(Find("StartLine")->GetWorldPos()));

    Actor oTruckActor("Player", 9000, nullptr);
    auto* pTruck = static_cast<GwVehicle*>(
        oTruckActor.AddComponent(std::make_unique<GwVehicle>(oTruckActor, GameServices::CreationDesc{})));
    pTruck->SetControl(VehicleControl(VehicleControl::E_CONTROL_HUMAN));
    Audio::AudioDriver& oDriver = *Audio::AudioDriver::GetInstance();
    oDriver.SetReverbPreset("exterior_reverb01");
    std::vector<std::string> vHeard;
    for (const Vector3& vCentre : PointsOf(ProgressSection(oCircuit)))
    {
        oTruckActor.SetWorldPos(vCentre + Vector3(0.0f, 0.0f, 1.0f));
        if (const int iCode = pVolume->TestActor(oTruckActor))
        {
            pTunnel->GetComponent<GwTunnelTriggerAction>()->OnTrigger(&oTruckActor, 0, iCode);
            vHeard.push_back(oDriver.GetReverbPreset());
        }
    }
    EXPECT_EQ(vHeard, (std::vector<std::string>{"stone_corridor", "exterior_reverb01"}));
    pTruck->SetControl(VehicleControl(VehicleControl::E_CONTROL_AI));
}
