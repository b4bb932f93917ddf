// The sample circuit's road mesh as the wheels feel it: a ray onto any of its materials (the road, the start
// line, the walls, the sand strip) reports that triangle and its material's flags, and the player's truck on
// the sand strip takes the sand's entry of its surface table, which on the road it does not.

#include "Common/Racing/Controller/RcHumanController.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Vehicle/RcVehiclePhysic.h"
#include "Common/Racing/Wheel/RcGenericPhysicWheel.h"
#include "Common/Racing/Wheel/RcPhysicWheel.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Math/Matrix34.h"
#include "Corvane/Math/Quaternion.h"
#include "Corvane/Math/Vector3.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/PhysicalMaterial.h"
#include "Corvane/Physics/PhysicsManager.h"
#include "Corvane/Physics/Ray.h"
#include "Corvane/Physics/RaycastHit.h"
#include "Corvane/Physics/TriangleMeshDesc.h"
#include "tests/Support/Game/RaceLevelRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace Corvane;
using Math::Vector3;

namespace
{

constexpr float s_fKmh = 1.0f / 3.6f; // m/s

class SampleCircuitSurfacesTest : public RaceLevelRun
{
protected:
    void SetUp() override
    {
        RaceLevelRun::SetUp();
        m_pRace = &LoadRace("CIRCUIT_A", 1, 0);
        ASSERT_EQ(m_vRacers.size(), 1u);
        const GameServices::Actor* pTrack = GameServices::ObjectFactory::GetActorByName("Track");
        ASSERT_NE(pTrack, nullptr);
        const auto* pBody = pTrack->GetComponent<GameServices::RigidBody>();
        ASSERT_NE(pBody, nullptr);
        for (int i = 0; i < pBody->GetPhysicActorCount(); ++i)
        {
            m_pRoad = pBody->GetPhysicActor(i)->GetTriangleMesh() ? pBody->GetPhysicActor(i) : m_pRoad;
        }
        ASSERT_NE(m_pRoad, nullptr);
    }

    // The first triangle of the material that faces up, and its centre; -1 when the mesh has none.
    int FirstTopOf(const std::string& sMaterial, Vector3& vCentre) const
    {
        const Physics::TriangleMeshDesc& oMesh = *m_pRoad->GetTriangleMesh();
        for (std::size_t t = 0; t < oMesh.GetTriangleCount(); ++t)
        {
            if (oMesh.GetTriangleMaterial(static_cast<int>(t))->GetName().GetString() != sMaterial)
            {
                continue;
            }
            Vector3 avCorners[3];
            for (std::size_t k = 0; k < 3; ++k)
            {
                const auto i = static_cast<std::size_t>(oMesh.m_vIndices[3 * t + k]);
                avCorners[k] = Vector3(oMesh.m_vVertices[3 * i], oMesh.m_vVertices[3 * i + 1],
                                       oMesh.m_vVertices[3 * i + 2]);
            }
            if ((avCorners[1] - avCorners[0]).Cross(avCorners[2] - avCorners[0]).GetNormalized().z > 0.9f)
            {
                vCentre = m_pRoad->GetGlobalPose().TransformPoint(
                    (avCorners[0] + avCorners[1] + avCorners[2]) * (1.0f / 3.0f));
                return static_cast<int>(t);
            }
        }
        return -1;
    }

    // A place on or beside the first racing line (up to 16 m to either side, in steps of half a metre), with
    // the heading along the line, where a truck's footprint (3 m by 8 m) lies on that material alone.
    bool FindPlace(const std::string& sMaterial, Vector3& vPlace, Vector3& vHeading) const
    {
        const GameServices::Actor* pPath = GameServices::ObjectFactory::GetActorByName("AIPath1");
        const std::vector<Vector3> vLine = pPath ? PointsOf(*pPath) : std::vector<Vector3>();
        for (std::size_t i = 0; i + 1 < vLine.size(); ++i)
        {
            vHeading = (vLine[i + 1] - vLine[i]).GetNormalized();
            const Vector3 vLeft = Vector3(0.0f, 0.0f, 1.0f).Cross(vHeading).GetNormalized();
            for (float fSide = -16.0f; fSide <= 16.0f; fSide += 0.5f)
            {
                vPlace = vLine[i] + vLeft * fSide;
                if (IsFootprintOn(sMaterial, vPlace, vHeading, vLeft))
                {
                    return true;
                }
            }
        }
        return false;
    }
    bool IsFootprintOn(const std::string& sMaterial, const Vector3& vPlace, const Vector3& vHeading,
                       const Vector3& vLeft) const
    {
        for (const float fAlong : {-4.0f, 0.0f, 4.0f})
        {
            for (const float fAcross : {-1.5f, 0.0f, 1.5f})
            {
                if (SurfaceBelow(vPlace + vHeading * fAlong + vLeft * fAcross) != sMaterial)
                {
                    return false;
                }
            }
        }
        return true;
    }

    // The player's truck at the place, on its wheels, facing and moving along the heading at fSpeed, its
    // driving speed the same.
    void PutTruck(const Vector3& vPlace, const Vector3& vHeading, float fSpeed)
    {
        RcVehicle& oTruck = *m_vRacers[0];
        const float fRide = std::fabs(oTruck.m_pVehiclePhysic->GetWheels()[0]->m_vOffset.z);
        Physics::Actor* pBody = oTruck.m_pRigidBody->GetPhysicActor(0);
        const float fYaw = std::atan2(vHeading.x, -vHeading.y);
        pBody->ResetPose(
            Math::Matrix34(Math::Quaternion(Math::V_VECTOR3_Z, fYaw), vPlace + Vector3(0.0f, 0.0f, fRide)));
        pBody->SetLinearVelocity(vHeading * fSpeed);
        oTruck.m_fSpeed = fSpeed;
    }

    GwRace* m_pRace = nullptr;
    Physics::Actor* m_pRoad = nullptr;
};

} // namespace

// The wheel's own ray (straight down, every group) onto an upward face of each material of the road mesh
// hits that triangle and reports its material's flags: ground for the road, the line and the sand, none of
// the ground bits for a wall's top, on which a wheel stands as on an obstacle.
TEST_F(SampleCircuitSurfacesTest, ARayOntoEachMaterialOfTheRoadMeshReportsThatTrianglesFlags)
{
    struct Case
    {
        const char* szMaterial;
        std::uint32_t uFlags;
        bool bGround;
    };
    const Case aCases[] = {
        {"$GROUND", 0x20u, true},
        {"$LINE", 0x20020u, true},
        {"$SAND", 0x2000u, true},
        {"$WALL", 0x80u, false},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szMaterial);
        Vector3 vCentre;
        const int iTriangle = FirstTopOf(oCase.szMaterial, vCentre);
        ASSERT_GE(iTriangle, 0) << "the mesh has an upward face of it";
        const Physics::Ray oRay{vCentre + Vector3(0.0f, 0.0f, 1.0f), Vector3(0.0f, 0.0f, -1.0f), 2.0f};
        Physics::RaycastHit oHit;
        ASSERT_TRUE(m_pEngine->GetPhysicsManager()->RaycastClosest(oRay, g_uWheelRayGroupMask, oHit));
        EXPECT_EQ(oHit.m_pActor, m_pRoad);
        EXPECT_EQ(oHit.m_iTriangleIndex, iTriangle);
        EXPECT_EQ(oHit.m_uSurfaceFlags, oCase.uFlags);
        EXPECT_EQ((oHit.m_uSurfaceFlags & RcGenericPhysicWheel::GROUND_SURFACE_FLAGS) != 0, oCase.bGround);
    }
}

// The player's truck put at 100 km/h with the throttle held, first on the road, then on the sand strip: on
// the sand every wheel feels the sand (its flags, its bumps), grips 0.7 times as hard as on the road, and
// the sand's top speed of 80 km/h brakes the driving speed, while on the road it rises on towards the
// truck's top speed.
TEST_F(SampleCircuitSurfacesTest, OnTheSandTheTruckTakesTheSandsGripBumpsAndTopSpeed)
{
    struct Case
    {
        const char* szMaterial;
        std::uint32_t uFlags;
        float fNoise;
        float fGrip;
        bool bSlowed;
    };
    const Case aCases[] = {
        {"$GROUND", 0x20u, 0.0f, 1.0f, false},
        {"$SAND", 0x2000u, 1.0f, 0.7f, true},
    };
    RcVehicle& oTruck = *m_vRacers[0];
    Input::InputManager::GetInstance().PressEvent(RcHumanController::s_iAccelerateEvent, 0);
    RunRaceFrames(2);
    m_pRace->StartRacing();
    // Past the collision grip of the truck's landing on the grid.
    RunRaceFrames(60);
    std::vector<float> vRoadGrip;
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szMaterial);
        Vector3 vPlace;
        Vector3 vHeading;
        ASSERT_TRUE(FindPlace(oCase.szMaterial, vPlace, vHeading));
        PutTruck(vPlace, vHeading, 100.0f * s_fKmh);
        RunRaceFrames(3);
        const RcVehiclePhysic& oPhysic = *oTruck.m_pVehiclePhysic;
        ASSERT_EQ(oPhysic.m_nWheelCount, 4u);
        for (unsigned int i = 0; i < oPhysic.m_nWheelCount; ++i)
        {
            const RcPhysicWheel& oWheel = *oPhysic.GetWheels()[i];
            EXPECT_EQ(oWheel.m_uSurfaceFlags, oCase.uFlags) << i;
            EXPECT_EQ(oWheel.m_fGroundNoise, oCase.fNoise) << i;
            if (vRoadGrip.size() < oPhysic.m_nWheelCount)
            {
                vRoadGrip.push_back(oWheel.m_fLatGrip);
            }
            EXPECT_FLOAT_EQ(oWheel.m_fLatGrip, oCase.fGrip * vRoadGrip[i]) << i;
        }
        EXPECT_EQ(oTruck.m_fSpeed < 100.0f * s_fKmh, oCase.bSlowed) << oTruck.m_fSpeed / s_fKmh << " km/h";
    }
}
