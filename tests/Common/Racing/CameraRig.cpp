/*
 * Builds small levels for the camera tests in memory, drives them frame by frame and answers
 * camera rays from simple walls. SetUp creates the settings manager, race manager, cameras and an
 * empty level; the Make and Add helpers then fill that level, StartLevel initialises what is in
 * it, and RunFrame steps it. Child order under the manager's actor matters, since the spring
 * camera and the views are found by position. WallScene is independent of the level: it registers
 * itself as the ray scene, and TearDown clears that registration.
 */
#include "tests/Common/Racing/CameraRig.h"

#include "Common/Racing/RcScenaricCamera.h"
#include "Common/Racing/RcSpringCamera.h"
#include "Common/Racing/RcVehicle.h"
#include "Common/Racing/RcViewCamera.h"
#include "Common/Racing/SettingMgr/RcSettingMgr.h"
#include "Corvane/GameServices/LevelLoader.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/GameServices/SoundListener3D.h"
#include "Corvane/Math/Random.h"
#include "Corvane/Qel/QelCamAnim.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGameEngine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

using namespace Corvane;
using Math::Vector3;

namespace CameraTesting
{

namespace
{

// Picks a component by index, with anything but 0 and 1 giving z, so that the slab test can treat
// the three axes in one loop.
float Component(const Vector3& vVector, int iAxis)
{
    return iAxis == 0 ? vVector.x : (iAxis == 1 ? vVector.y : vVector.z);
}

} // namespace

void WallScene::AddBox(const Vector3& vMin, const Vector3& vMax, int iGroup)
{
    // vMin must not exceed vMax on any axis, or rays parallel to that axis's faces would always
    // miss. The group becomes a bit shift in CastClosest, so it has to lie between 0 and 31.
    m_vBoxes.push_back(Box{vMin, vMax, iGroup});
}

void WallScene::SetGround(float fHeight, const Vector3& vNormal)
{
    // The normal is only reported in hits; the ground itself stays flat at this height whatever
    // the normal says.
    m_bGround = true;
    m_fGroundHeight = fHeight;
    m_vGroundNormal = vNormal;
}

// The slab test on each box whose group the mask takes: the nearest entry point within the length.
bool WallScene::CastClosest(const Vector3& vOrigin, const Vector3& vDirection, float fLength,
                            std::uint32_t uGroupMask, Physics::SceneRayKind eKind,
                            Physics::SceneRayHit& oHit) const
{
    // Recorded before any test, so casts that miss are kept too.
    m_vCasts.push_back(Cast{vOrigin, vDirection, fLength, uGroupMask, eKind});
    // A fresh hit has to carry the largest float as its distance: it stands for "nothing yet" in
    // the comparisons below and in the returned result.
    oHit = Physics::SceneRayHit();
    // Only a descending ray that starts at or above the ground can hit it, which also keeps the
    // division from meeting zero. From z 5 down to ground at 1 with direction z -0.5, the distance
    // is 4 / 0.5 = 8.
    if (m_bGround && (uGroupMask & 1u) != 0 && vDirection.z < 0.0f && vOrigin.z >= m_fGroundHeight)
    {
        const float fDistance = (vOrigin.z - m_fGroundHeight) / -vDirection.z;
        if (fDistance <= fLength)
        {
            oHit.m_fDistance = fDistance;
            oHit.m_vPoint = vOrigin + vDirection * fDistance;
            oHit.m_vNormal = m_vGroundNormal;
        }
    }
    for (const Box& oBox : m_vBoxes)
    {
        if ((uGroupMask & (1u << oBox.m_iGroup)) == 0)
        {
            continue;
        }
        // The ray's stretch inside the box, narrowed axis by axis. For a box from (2, -1, -1) to
        // (4, 1, 1) and a ray of length 10 from the origin along +X, x narrows 0..10 to 2..4, and
        // y and z leave it alone: a hit at 2 with normal (-1, 0, 0).
        float fNear = 0.0f;
        float fFar = fLength;
        int iNearAxis = -1;
        bool bMissed = false;
        for (int iAxis = 0; iAxis < 3 && !bMissed; ++iAxis)
        {
            const float fOrigin = Component(vOrigin, iAxis);
            const float fStep = Component(vDirection, iAxis);
            const float fMin = Component(oBox.m_vMin, iAxis);
            const float fMax = Component(oBox.m_vMax, iAxis);
            // A ray parallel to these two faces never crosses them, so it misses unless it starts
            // between them; dividing by the zero step is avoided.
            if (fStep == 0.0f)
            {
                bMissed = fOrigin < fMin || fOrigin > fMax;
                continue;
            }
            float fEnter = (fMin - fOrigin) / fStep;
            float fLeave = (fMax - fOrigin) / fStep;
            // Going down an axis, the ray meets the maximum face first.
            if (fEnter > fLeave)
            {
                std::swap(fEnter, fLeave);
            }
            // The last face entered is the one that is hit, so its axis is kept for the normal. On
            // a tie the earlier axis stays.
            if (fEnter > fNear)
            {
                fNear = fEnter;
                iNearAxis = iAxis;
            }
            fFar = std::min(fFar, fLeave);
            bMissed = fNear > fFar;
        }
        // Without an entry axis the ray starts inside the box or on its surface, or the box lies
        // behind it, and this counts as no hit. At equal distance the earlier hit, ground
        // included, is kept.
        if (bMissed || iNearAxis < 0 || fNear >= oHit.m_fDistance)
        {
            continue;
        }
        oHit.m_fDistance = fNear;
        oHit.m_vPoint = vOrigin + vDirection * fNear;
        Vector3 vNormal;
        // The normal points against the ray: moving towards +X it meets the minimum face, whose
        // normal is -X.
        const float fSign = Component(vDirection, iNearAxis) > 0.0f ? -1.0f : 1.0f;
        (iNearAxis == 0 ? vNormal.x : (iNearAxis == 1 ? vNormal.y : vNormal.z)) = fSign;
        oHit.m_vNormal = vNormal;
    }
    return oHit.m_fDistance != std::numeric_limits<float>::max();
}

void CameraRig::SetUp()
{
    EngineFixture::SetUp();
    m_pSettings = std::make_unique<RcSettingMgr>();
    m_pSettings->CreateRoot();
    g_pRcSettingMgr = m_pSettings.get();
    m_pRaceManager = std::make_unique<RcRaceManager>();
    QelGameEngine::CreateCameras();
    m_pLevel = std::make_unique<GameServices::Level>(Core::VirtualPath("DATA:/LEVELS/CAMERAS.CLM"));
}

void CameraRig::TearDown()
{
    // Actors are stopped only if StartLevel ran.
    if (m_bStarted)
    {
        m_pLevel->StopActors();
    }
    // The level goes first, while the managers and cameras its components may use still exist. The
    // global pointer is cleared before the settings manager behind it is freed.
    m_pLevel.reset();
    QelGameEngine::DestroyCameras();
    m_pRaceManager.reset();
    g_pRcSettingMgr = nullptr;
    m_pSettings.reset();
    // Undoes the registration made by WallScene's constructor, so that a later test does not cast
    // into this one's walls.
    Physics::SceneRayQuery::SetScene(nullptr);
    // Reseeding gives the next test the same random sequence whatever this one drew.
    Math::gen_seed32(std::mt19937::default_seed);
    EngineFixture::TearDown();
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

RcCameraModeMgr& CameraRig::MakeManager(const SpringTuning& oTuning)
{
    GameServices::Actor& oActor = MakeActor("Cameras");
    RcCameraModeMgr& oManager = Add<RcCameraModeMgr>(oActor);
    // Added before any view, the spring camera becomes child 0, which GetSpringCameraOf and the
    // index of the rear view depend on.
    RcSpringCamera& oSpring = Add<RcSpringCamera>(MakeActor("Spring", &oActor));
    SetProperty<float>(oSpring, "Pitch Target Value", oTuning.m_fPitch);
    SetProperty<float>(oSpring, "Pitch MaxExtent", oTuning.m_fPitchExtent);
    SetProperty<float>(oSpring, "Yaw MaxExtent", oTuning.m_fYawExtent);
    SetProperty<float>(oSpring, "Distance Target Value", oTuning.m_fDistance);
    SetProperty<float>(oSpring, "Distance MaxExtent", oTuning.m_fDistanceExtent);
    // Yaw gets its spring constants here but no target value above, so the component's own default
    // stays.
    for (const char* szSpring : {"Pitch", "Yaw", "Distance"})
    {
        const std::string sSpring(szSpring);
        SetProperty<float>(oSpring, (sSpring + " Elasticity").c_str(), oTuning.m_fElasticity);
        SetProperty<float>(oSpring, (sSpring + " Sponginess").c_str(), oTuning.m_fSponginess);
    }
    SetProperty<float>(oSpring, "Focale normale", 70.0f);
    SetProperty<float>(oSpring, "Focale boosted", 90.0f);
    return oManager;
}

RcSpringCamera& CameraRig::GetSpringCameraOf(RcCameraModeMgr& oManager)
{
    // Needs a manager from MakeManager; front() on an actor without children is undefined.
    return *oManager.GetOwner().GetChildren().front()->GetComponent<RcSpringCamera>();
}

void CameraRig::AddViewCameras(RcCameraModeMgr& oManager)
{
    // Angles are in radians. Pitch is measured from the up axis, so half pi is level with the
    // anchor and 0 is straight above, where yaw has no effect. "Right" gives (6, 0, 0) in the
    // truck's axes.
    const float fHalfPi = 1.57079637f;
    const struct
    {
        const char* szName;
        float fYaw;
        float fPitch;
    } aViews[] = {{"Rear", 3.14159274f, fHalfPi},
                  {"Left", -fHalfPi, fHalfPi},
                  {"Right", fHalfPi, fHalfPi},
                  {"Front", 0.0f, fHalfPi},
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
    SetProperty<int>(oCamera, "Enabled", bEnabled ? 1 : 0);
    SetProperty<float>(oCamera, "TriggerRadius", fRadius);
    return oCamera;
}

RcRace& CameraRig::MakeRace(RaceState eState, float fStateTimer)
{
    RcRace& oRace = Add<RcRace>(MakeActor("Race"));
    oRace.SetState(eState);
    oRace.SetStateTimer(fStateTimer);
    // The race manager is given the address of a component that lives in the level.
    m_pRaceManager->SetCurrentRace(&oRace);
    return oRace;
}

int CameraRig::LoadLevelFile(const char* szText)
{
    // The classes are registered before loading, since the loader needs the factory to create the
    // components the text names.
    GameServices::ObjectFactory& oFactory = GameServices::ObjectFactory::GetInstance();
    oFactory.RegisterComponent<RcVehicle>();
    oFactory.RegisterComponent<RcRace>();
    oFactory.RegisterComponent<RcCameraModeMgr>();
    oFactory.RegisterComponent<RcSpringCamera>();
    oFactory.RegisterComponent<RcViewCamera>();
    oFactory.RegisterComponent<RcScenaricCamera>();
    oFactory.RegisterComponent<QelCamAnim>();
    oFactory.RegisterComponent<GameServices::SoundListener3D>();
    // The file has to be written before Load reads it; its name matches the level path from SetUp
    // except for case.
    m_oData.WriteFile("Levels/Cameras.clm", szText);
    return GameServices::LevelLoader::Load(m_pLevel->GetPath(), *m_pLevel);
}

void CameraRig::StartLevel()
{
    Game::GameContext& oContext = QelGameContext::GetInstance();
    // Initialisation runs over the whole level before any actor starts, so components must be
    // added before this call to take part.
    m_pLevel->PostObjectInit(oContext);
    m_pLevel->StartActors();
    m_bStarted = true;
}

void CameraRig::RunFrame(float fStep)
{
    QelGameContext& oContext = QelGameContext::GetInstance();
    // The context gets the same step as the slots below, so both sources of time agree.
    oContext.BeginFrame(fStep, false);
    // Each slot runs over the whole level before the next one begins. No simulation runs between
    // the two physics slots.
    for (int iSlot : {GameServices::E_CALLBACK_MANAGE, GameServices::E_CALLBACK_BEFORE_PHYSICS_STEP,
                      GameServices::E_CALLBACK_AFTER_PHYSICS_STEP, GameServices::E_CALLBACK_POST_MANAGE,
                      GameServices::E_CALLBACK_POST_UPDATE})
    {
        m_pLevel->RunSlot(iSlot, oContext, fStep);
    }
    // Last, so that the cameras show what the modes worked out in this frame.
    QelGameEngine::UpdateCameras();
}

void CameraRig::RunFrames(int iFrames)
{
    for (int i = 0; i < iFrames; ++i)
    {
        RunFrame();
    }
}

} // namespace CameraTesting
