/*
 * Builds camera rigs, trucks, a race and level geometry in the vehicle world's level, then steps
 * that level a frame at a time. Actors come from MakeActor, from the base world's AddVehicle or
 * from a level file, and cameras are tuned by property name, as level data would do it. What a
 * test builds waits for StartLevel before RunFrame drives it. The engine's cameras, the camera ray
 * mask and the random seed are global, so TearDown destroys or resets them for the next test.
 */
#include "tests/Support/Racing/CameraRig.h"

#include "Common/Racing/Camera/RcScenaricCamera.h"
#include "Common/Racing/Camera/RcSpringCamera.h"
#include "Common/Racing/Camera/RcSpringCameraMode.h"
#include "Common/Racing/Camera/RcViewCamera.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Game/GameContext.h"
#include "Corvane/GameServices/LevelLoader.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/GameServices/SoundListener3D.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Math/Random.h"
#include "Corvane/Physics/ActorDesc.h"
#include "Corvane/Physics/PhysicsFactory.h"
#include "Corvane/Qel/QelCamAnim.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGameEngine.h"

#include <random>
#include <string>

using namespace Corvane;
using Math::Vector3;

namespace CameraTesting
{

namespace
{

// A race whose state and state timer the camera tests set themselves: it prepares nothing and runs no
// countdown or racing frame of its own.
class HeldRace : public RcRace
{
public:
    using RcRace::RcRace;
    // Neither override calls RcRace, so a state and timer given to MakeRace stay as set however
    // many frames run.
    int Start(Game::GameContext&) override { return 0; }
    int Manage(Game::GameContext&) override { return 0; }
};

} // namespace

void CameraRig::SetUp()
{
    VehicleWorld::SetUp();
    QelGameEngine::CreateCameras();
}

void CameraRig::TearDown()
{
    // Actors stop first, while the world and the engine's cameras still exist. The cameras go
    // after the base world, so anything its teardown runs can still reach them.
    m_pLevel->StopActors();
    VehicleWorld::TearDown();
    QelGameEngine::DestroyCameras();
    // All bits set: a mask narrowed by one test must not limit the camera rays of the next.
    g_uCameraRayGroupMask = 0xFFFFFFFFu;
    // Seeding again gives the next test the same random sequence however many numbers this one
    // drew.
    Math::gen_seed32(std::mt19937::default_seed);
}

GameServices::Actor& CameraRig::MakeActor(const char* szName, GameServices::Actor* pParent,
                                          const Vector3& vPosition, const Math::Quaternion& qRotation)
{
    GameServices::Actor* pActor = m_pLevel->CreateActor(szName, pParent);
    pActor->SetPos(vPosition);
    pActor->SetQuaternion(qRotation);
    return *pActor;
}

RcVehicle& CameraRig::MakeTruck(const char* szName, const Vector3& vPosition,
                                const Math::Quaternion& qRotation)
{
    GameServices::Actor& oActor = MakeActor(szName, nullptr, vPosition, qRotation);
    RcVehicle& oVehicle = Add<RcVehicle>(oActor);
    Add<GameServices::SoundListener3D>(oActor);
    return oVehicle;
}

RcVehicle& CameraRig::MakePhysicalTruck(const char* szName, const Vector3& vPosition, float fHeading,
                                        const VehicleRecipe& oRecipe)
{
    // Only x and y of vPosition count; the height is fixed at 0.75 m. A position of (10, 5, 3)
    // puts the truck at (10, 5, 0.75).
    RcVehicle& oVehicle = *AddVehicle(szName, Vector3(vPosition.x, vPosition.y, 0.75f), oRecipe);
    Add<GameServices::SoundListener3D>(oVehicle.GetOwner());
    oVehicle.SetCameraTargetOffset(Vector3(0.0f, 0.0f, 1.5f));
    // AddVehicle is given no rotation, so the heading is applied here by a teleport to the same
    // spot.
    oVehicle.Teleport(Vector3(vPosition.x, vPosition.y, 0.75f),
                      Math::Quaternion(Math::V_VECTOR3_Z, fHeading));
    return oVehicle;
}

void CameraRig::Tune(RcSpringCamera& oSpring, const SpringTuning& oTuning)
{
    SetProperty<float>(oSpring, "Pitch Target Value", oTuning.m_fPitch);
    SetProperty<float>(oSpring, "Pitch MaxExtent", oTuning.m_fPitchExtent);
    SetProperty<float>(oSpring, "Yaw MaxExtent", oTuning.m_fYawExtent);
    SetProperty<float>(oSpring, "Distance Target Value", oTuning.m_fDistance);
    SetProperty<float>(oSpring, "Distance MaxExtent", oTuning.m_fDistanceExtent);
    // The three springs share one elasticity and one sponginess. The names are put together from
    // the spring and the suffix, as in "Pitch Elasticity", and must match the class's property
    // names exactly.
    for (const char* szSpring : {"Pitch", "Yaw", "Distance"})
    {
        const std::string sSpring(szSpring);
        SetProperty<float>(oSpring, (sSpring + " Elasticity").c_str(), oTuning.m_fElasticity);
        SetProperty<float>(oSpring, (sSpring + " Sponginess").c_str(), oTuning.m_fSponginess);
    }
    SetProperty<float>(oSpring, "Focale normale", 70.0f);
    SetProperty<float>(oSpring, "Focale boosted", 90.0f);
}

RcSpringCamera& CameraRig::GetSpringCameraOf(RcCameraModeMgr& oManager)
{
    // Takes the manager's first child, so the spring camera must be created before any other
    // child. MakeManager does so, and view cameras added later come after it.
    return *oManager.GetOwner().GetChildren().front()->GetComponent<RcSpringCamera>();
}

void CameraRig::AddViewCameras(RcCameraModeMgr& oManager)
{
    // Angles are in radians. Rear, Left, Right and Front share a pitch of a quarter turn and
    // differ only in yaw, Rear being half a turn from Front; Up alone has pitch 0.
    const struct
    {
        const char* szName;
        float fYaw;
        float fPitch;
    } aViews[] = {{"Rear", Math::PI, Math::HALF_PI},
                  {"Left", -Math::HALF_PI, Math::HALF_PI},
                  {"Right", Math::HALF_PI, Math::HALF_PI},
                  {"Front", 0.0f, Math::HALF_PI},
                  {"Up", 0.0f, 0.0f}};
    for (const auto& oView : aViews)
    {
        AddViewCamera(oManager.GetOwner(), oView.szName, 6.0f, oView.fYaw, oView.fPitch);
    }
}

RcViewCamera& CameraRig::AddViewCamera(GameServices::Actor& oParent, const char* szName, float fDistance,
                                       float fYaw, float fPitch)
{
    RcViewCamera& oView = Add<RcViewCamera>(MakeActor(szName, &oParent));
    SetProperty<float>(oView, "Distance", fDistance);
    SetProperty<float>(oView, "Yaw", fYaw);
    SetProperty<float>(oView, "Pitch", fPitch);
    return oView;
}

RcScenaricCamera& CameraRig::AddScenaricCamera(GameServices::Actor& oParent, const char* szName,
                                               const Vector3& vPosition, float fRadius, bool bEnabled)
{
    RcScenaricCamera& oCamera = Add<RcScenaricCamera>(MakeActor(szName, &oParent, vPosition));
    // The property is written as an integer, 1 or 0, not as a bool.
    SetProperty<int>(oCamera, "Enabled", bEnabled ? 1 : 0);
    SetProperty<float>(oCamera, "TriggerRadius", fRadius);
    return oCamera;
}

RcRace& CameraRig::MakeRace(RaceState eState, float fStateTimer)
{
    RcRace& oRace = Add<HeldRace>(MakeActor("Race"));
    oRace.SetState(eState);
    oRace.SetStateTimer(fStateTimer);
    // The race manager only gets a pointer, since the actor's component list owns the race.
    // Calling MakeRace again makes the newer race the current one.
    m_pRaceManager->SetCurrentRace(&oRace);
    return oRace;
}

void CameraRig::AddStaticBox(const Vector3& vCentre, const Vector3& vSize, int iGroup,
                             const Math::Quaternion& qRotation)
{
    Physics::ActorDesc oDesc;
    // The shape keeps its default kind and gets only its dimensions; the centre and the rotation
    // go into the actor's pose instead.
    oDesc.m_vShapes.push_back(Physics::ShapeDesc());
    oDesc.m_vShapes.back().m_vDimensions = vSize;
    oDesc.m_oGlobalPose = Math::Matrix34(qRotation, vCentre);
    oDesc.m_iCollisionGroup = iGroup;
    Physics::PhysicsFactory::CreateActor(oDesc);
}

int CameraRig::LoadLevelFile(const char* szText)
{
    // The classes are registered before the load, because the loader has to create components from
    // the class names in the text.
    GameServices::ObjectFactory& oFactory = GameServices::ObjectFactory::GetInstance();
    oFactory.RegisterComponent<RcVehicle>();
    oFactory.RegisterComponent<RcRace>();
    oFactory.RegisterComponent<RcCameraModeMgr>();
    oFactory.RegisterComponent<RcSpringCamera>();
    oFactory.RegisterComponent<RcViewCamera>();
    oFactory.RegisterComponent<RcScenaricCamera>();
    oFactory.RegisterComponent<QelCamAnim>();
    oFactory.RegisterComponent<GameServices::SoundListener3D>();
    m_oData.WriteFile("Levels/Cameras.clm", szText);
    // The file is written in mixed case and opened in upper case, so this load relies on DATA:
    // paths ignoring case.
    return GameServices::LevelLoader::Load("DATA:/LEVELS/CAMERAS.CLM", *m_pLevel);
}

void CameraRig::StartLevel()
{
    for (const auto& pActor : m_pLevel->GetRootActors())
    {
        // Running actors are skipped, so a test may build more and call StartLevel again without
        // starting the earlier ones twice.
        if (!pActor->IsRunning())
        {
            m_pLevel->CatchUp(*pActor);
        }
    }
}

void CameraRig::RunFrame(float fStep)
{
    QelGameContext& oContext = QelGameContext::GetInstance();
    oContext.BeginFrame(fStep, false);
    // The order matters: what the first two slots apply to a body acts in this frame's step, the
    // later slots see the poses that step produced, and the cameras, updated last, follow the
    // trucks' final positions instead of trailing by a frame.
    m_pLevel->RunSlot(GameServices::E_CALLBACK_MANAGE, oContext, fStep);
    m_pLevel->RunSlot(GameServices::E_CALLBACK_BEFORE_PHYSICS_STEP, oContext, fStep);
    m_pPhysics->Step(fStep);
    for (int iSlot : {GameServices::E_CALLBACK_AFTER_PHYSICS_STEP, GameServices::E_CALLBACK_POST_MANAGE,
                      GameServices::E_CALLBACK_POST_UPDATE})
    {
        m_pLevel->RunSlot(iSlot, oContext, fStep);
    }
    // Two local players race in split screen.
    QelGameEngine::UpdateCameras(m_pRaceManager->GetLocalPlayerCount() > 1);
}

void CameraRig::RunFrames(int iFrames)
{
    // Uses the default step, so 120 frames are two seconds of game time.
    for (int i = 0; i < iFrames; ++i)
    {
        RunFrame();
    }
}

} // namespace CameraTesting
