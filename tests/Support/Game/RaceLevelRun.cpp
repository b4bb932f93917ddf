/*
 * Runs sample race levels frame by frame in a physics world the fixture creates and destroys
 * around them. LoadRace selects a race, loads its level and collects the spawned trucks into
 * m_vRacers, which is valid only until the level is unloaded. RunRaceFrame is the single step
 * under all the waiting and pushing helpers, so the script's frame count stays in line with the
 * engine. The remaining helpers probe the ground, prepare level data and check a truck's state.
 */
#include "tests/Support/Game/RaceLevelRun.h"

#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Vehicle/VehicleStateFlag.h"
#include "Corvane/Core/StringId.h"
#include "Corvane/Core/VirtualPath.h"
#include "Corvane/Game/ProfileBase.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/PhysicalMaterial.h"
#include "Corvane/Physics/PhysicsManagerDesc.h"
#include "Corvane/Physics/Ray.h"
#include "Corvane/Physics/RaycastHit.h"
#include "Corvane/Physics/TriangleMeshDesc.h"
#include "Corvane/Qel/QelGameEngine.h"
#include "Sources/Race/GwRaceManager.h"

#include <gtest/gtest.h>

using namespace Corvane;
using Math::Vector3;

void RaceLevelRun::SetUp()
{
    GameStartFixture::SetUp();
    m_pEngine->RegisterComponents(&GameServices::ObjectFactory::GetInstance());
    CreateWorld();
}

void RaceLevelRun::CreateWorld()
{
    Physics::PhysicsManagerDesc oDesc;
    ASSERT_EQ(m_pEngine->ConfigurePhysics(&oDesc), 0);
    // The descriptor is completed by ConfigurePhysics first, so the world is made with the game's
    // settings and not the defaults.
    m_pEngine->CreatePhysicsManager(oDesc);
}

void RaceLevelRun::TearDown()
{
    // A player's truck gives its player slot back.
    for (RcVehicle* pVehicle : m_vRacers)
    {
        pVehicle->SetControl(VehicleControl(VehicleControl::E_CONTROL_AI));
    }
    // Drops the pointers before the level that holds the trucks goes. The level in turn goes
    // before the physics world its bodies live in.
    m_vRacers.clear();
    m_pEngine->UnloadLevel();
    m_pEngine->DestroyPhysicsManager();
    // The input manager is one shared instance, so what a test left pressed would otherwise reach
    // the next test.
    Input::InputManager::GetInstance().Reset();
    GameStartFixture::TearDown();
}

GwRace& RaceLevelRun::LoadRace(const char* szRace, std::uint32_t uLaps, std::uint32_t uOpponents)
{
    GwRaceManager& oRaces = *g_pGwRaceManager;
    std::uint32_t uRace = 0;
    // This function returns a reference, so it cannot use the ASSERT macros, which need a void
    // return; a failure here is recorded and the load still goes on.
    EXPECT_TRUE(oRaces.FindRaceIndex(Core::StringId(szRace), uRace)) << szRace;
    oRaces.SelectRace(uRace, 0, uLaps, uOpponents);
    EXPECT_EQ(m_pEngine->LoadLevel(Core::VirtualPath(oRaces.GetSelectedLevelFile())), 0);
    // Restarts the count, so that the script's frame 1 is the first frame of this level.
    m_iFrame = 0;
    TakeRacers();
    return *oRaces.GetCurrentGwRace();
}

void RaceLevelRun::TakeRacers()
{
    m_vRacers.assign(g_pRcRaceManager->m_lRaceVehicles.begin(), g_pRcRaceManager->m_lRaceVehicles.end());
}

void RaceLevelRun::RemakeWorld()
{
    // The racers belong to the level unloaded next; LoadRace fills the list again.
    m_vRacers.clear();
    m_pEngine->UnloadLevel();
    m_pEngine->DestroyPhysicsManager();
    CreateWorld();
}

void RaceLevelRun::RunRaceFrame()
{
    // The input's frame ends after the engine's, so that what a test presses between frames is seen.
    Input::InputManager& oInput = Input::InputManager::GetInstance();
    // Counts before advancing, so the first call after a load passes 1.
    m_oScript.Advance(++m_iFrame, oInput);
    m_pEngine->RunFrame(s_fFrame);
    QelGameEngine::UpdateCameras(m_pEngine->IsSplitModeOn());
    oInput.BeginFrame();
}

void RaceLevelRun::RunRaceFrames(int iFrames)
{
    for (int i = 0; i < iFrames; ++i)
    {
        RunRaceFrame();
    }
}

int RaceLevelRun::RunWhile(RaceState eState)
{
    int iFrames = 0;
    // The cap is 60 * 90 = 5400 frames. A result of 5400 usually means the state never changed, so
    // callers should check the state or the count.
    while (g_pRcRace->GetState() == eState && iFrames < s_iFrameCap)
    {
        RunRaceFrame();
        ++iFrames;
    }
    return iFrames;
}

int RaceLevelRun::RunUntilRespawning(const RcVehicle& oVehicle)
{
    int iFrames = 0;
    while (!oVehicle.m_abStateFlags[E_VEHICLE_STATE_RESPAWNING] && iFrames < s_iFrameCap)
    {
        RunRaceFrame();
        ++iFrames;
    }
    return iFrames;
}

void RaceLevelRun::RecordThenRestart(GwRace& oRace)
{
    // Taken before recording, so the check below counts only the save that recording makes.
    const int iSaves = m_pEngine->GetProfile()->GetAutoSaveCount();
    g_pGwRaceManager->RecordRaceResults();
    EXPECT_EQ(oRace.GetState(), E_RACE_STATE_RESULTS);
    EXPECT_EQ(m_pEngine->GetProfile()->GetAutoSaveCount(), iSaves + 1);
    EXPECT_EQ(g_pGwRaceManager->RestartRace(), 0);
    EXPECT_EQ(oRace.GetState(), E_RACE_STATE_INTRO);
    EXPECT_FALSE(m_pEngine->HasNextLevel()) << "no reload";
}

std::string RaceLevelRun::SurfaceBelow(const Vector3& vPoint, float* pHeight) const
{
    Physics::RaycastHit oHit;
    // Starts 3 above the point and reaches 30 down, so a point at z = 10 is probed from 13 to -17.
    // The margin finds ground slightly above the point too.
    const Physics::Ray oRay{vPoint + Vector3(0.0f, 0.0f, 3.0f), Vector3(0.0f, 0.0f, -1.0f), 30.0f};
    // Only static shapes count, so a truck standing over the point does not hide the road.
    if (!m_pEngine->GetPhysicsManager()->RaycastClosest(oRay, 0xFFFFFFFFu, oHit,
                                                        Physics::PhysicsManager::E_RAYCAST_STATIC_SHAPES))
    {
        return std::string();
    }
    if (pHeight)
    {
        *pHeight = oHit.m_vPoint.z;
    }
    const Physics::TriangleMeshDesc* pMesh = oHit.m_pActor->GetTriangleMesh();
    // A mesh may have a material for each triangle; where the hit one has none, the actor's own
    // material is used.
    const Physics::PhysicalMaterial* pMaterial = pMesh && pMesh->GetTriangleMaterial(oHit.m_iTriangleIndex)
                                                     ? pMesh->GetTriangleMaterial(oHit.m_iTriangleIndex)
                                                     : oHit.m_pActor->GetMaterial();
    return pMaterial ? pMaterial->GetName().GetString() : std::string();
}

std::filesystem::path RaceLevelRun::CopyCircuitForTestRun(const Core::Testing::TempFolder& oData)
{
    const std::filesystem::path oLevel = "LEVELS/CIRCUIT_A/CIRCUIT_A.CLM";
    oData.CopyFolder(GetSampleData(), ".");
    std::string sText = Core::Testing::TempFolder::ReadFile(oData.GetPath() / oLevel);
    const std::string sRace = "{ Class = \"GwRace\", Properties = { ";
    const std::size_t uAt = sText.find(sRace);
    EXPECT_NE(uAt, std::string::npos);
    // Inserts right behind the opening brace of the race's properties, so the entry needs its own
    // trailing comma and the existing properties follow unchanged.
    sText.insert(uAt + sRace.size(), "[\"(Editor) Config IA\"] = true, ");
    oData.WriteFile(oLevel, sText);
    return oData.GetPath();
}

std::vector<Vector3> RaceLevelRun::PointsOf(const GameServices::Actor& oPath)
{
    std::vector<Vector3> vPoints;
    for (const auto& pChild : oPath.GetChildren())
    {
        vPoints.push_back(pChild->GetWorldPos());
    }
    return vPoints;
}

bool RaceLevelRun::StandsOnItsWheels(const RcVehicle& oVehicle)
{
    // For a unit up vector, z above 0.9 allows a tilt of about 25 degrees, so a truck on a slope
    // still passes.
    return oVehicle.GetUpVector().z > 0.9f && oVehicle.IsOnGround();
}

void RaceLevelRun::Push(RcVehicle& oVehicle, const Vector3& vVelocity, int iFrames)
{
    Physics::Actor* pBody = oVehicle.m_pRigidBody->GetPhysicActor(0);
    for (int i = 0; i < iFrames; ++i)
    {
        // Pose and velocities are set again before every frame, so forces from the wheels or a
        // contact in one frame cannot build up over the push. The orientation is kept as it is.
        pBody->SetGlobalPose(
            Math::Matrix34(pBody->GetGlobalOrientation(), pBody->GetGlobalPosition() + vVelocity * s_fFrame));
        pBody->SetLinearVelocity(vVelocity);
        pBody->SetAngularVelocity(Vector3());
        RunRaceFrame();
    }
}
