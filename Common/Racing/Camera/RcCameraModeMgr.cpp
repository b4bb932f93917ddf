/*
 * Chooses the camera mode shown to each local player and owns the mode objects, one slot per mode
 * and player. Start builds modes from the spring camera and the cameras found below the owning
 * actor, and Stop deletes them. In between, Manage picks a mode every frame from the target's
 * state, the custom choices and the automatic camera, and switches through SetMode, which ignores
 * a mode that is already current. Targets, listeners, timers and current indices are kept per
 * player, while the intro animation, its playing flag and the scenaric list are shared.
 */
#include "Common/Racing/Camera/RcCameraModeMgr.h"

#include "Common/Racing/Camera/CustomCamera.h"
#include "Common/Racing/Camera/RcFallCameraMode.h"
#include "Common/Racing/Camera/RcIntroCameraMode.h"
#include "Common/Racing/Camera/RcScenaricCamera.h"
#include "Common/Racing/Camera/RcScenaricCameraMode.h"
#include "Common/Racing/Camera/RcSpringCamera.h"
#include "Common/Racing/Camera/RcViewCamera.h"
#include "Common/Racing/Camera/RcViewCameraMode.h"
#include "Common/Racing/Helpers/RcTunableMember.h"
#include "Common/Racing/Race/RcRaceManager.h"
#include "Common/Racing/SettingMgr/RcSettingMirror.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Game/GameContext.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/SoundListener3D.h"
#include "Corvane/Qel/QelCamAnim.h"
#include "Corvane/Qel/QelCamera.h"
#include "Corvane/Qel/QelGameEngine.h"

using namespace Corvane;

RcCameraModeMgr* g_pRcCameraModeMgr = nullptr;

namespace
{

constexpr float INTRO_SPEED = 30.0f; // m/s of the intro's virtual target

bool IsModeIndex(int iIndex)
{
    return iIndex >= 0 && iIndex < E_CAMERA_MODE_COUNT;
}

GameServices::SoundListener3D* FindSoundListener(const RcVehicle* pVehicle)
{
    return pVehicle ? pVehicle->GetOwner().GetComponent<GameServices::SoundListener3D>() : nullptr;
}

} // namespace

RcCameraModeMgr::RcCameraModeMgr(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
    // The manager constructed last is the one the global points to.
    g_pRcCameraModeMgr = this;
}

RcCameraModeMgr::~RcCameraModeMgr()
{
    // Stop does these two steps as well; repeating them here covers a manager that is destroyed
    // without being stopped.
    RcSettingBinding::StopListening(*this);
    UnlinkViewCameras();
    // Cleared just when it still points here, so that destroying an older manager does not wipe
    // out a newer one's registration.
    if (g_pRcCameraModeMgr == this)
    {
        g_pRcCameraModeMgr = nullptr;
    }
}

void RcCameraModeMgr::AddMembers(Core::MemberMap* pMap)
{
    using C = RcCameraModeMgr;
    // The target is a plain field that ResolveTarget reads on demand. The custom members go
    // through setters instead, because a write has to fill both players' values and be mirrored to
    // the matching setting.
    pMap->Add(new Core::FieldMember<Core::EntityProperty>("Target", &C::m_oTarget));
    pMap->Add(Core::MakeGenericMember<int>("CustomFollowOn", &C::GetCustomFollowOn, &C::SetCustomFollowOn));
    pMap->Add(Core::MakeGenericMember<int>("CustomFollowPlayer", &C::GetCustomFollowPlayer,
                                           &C::SetCustomFollowPlayer));
    pMap->Add(Core::MakeGenericMember<int>("CustomCam", &C::GetCustomCam, &C::SetCustomCam));
    pMap->Add(Core::MakeGenericMember<int>("CustomCamIndex", &C::GetCustomCamIndex, &C::SetCustomCamIndex));
    pMap->Add(Core::MakeGenericMember<int>("CustomScenaric", &C::GetCustomScenaric, &C::SetCustomScenaric));
    pMap->Add(Core::MakeGenericMember<int>("CustomScenaricIndex", &C::GetCustomScenaricIndex,
                                           &C::SetCustomScenaricIndex));
    pMap->Add(Core::MakeGenericMember<int>("PlayerNumber", &C::GetPlayerNumber, &C::SetPlayerNumber));
}

// ---- life cycle

int RcCameraModeMgr::PostObjectInit(Game::GameContext& oContext)
{
    Component::PostObjectInit(oContext);
    RegisterCallback(GameServices::E_CALLBACK_MANAGE);
    RegisterCallback(GameServices::E_CALLBACK_AFTER_PHYSICS_STEP);
    RegisterCallback(GameServices::E_CALLBACK_BEFORE_PHYSICS_STEP);
    // Has to come before Start, which listens to these settings and reads them back; Reload does
    // nothing until they are declared.
    m_xCustom.Declare(GetSettingsOwner());
    return 0;
}

int RcCameraModeMgr::Start(Game::GameContext& oContext)
{
    m_xCustom.GetSettings().Listen(*this);
    // A refresh takes the same path as a real change, so the custom choices are loaded before the
    // target is chosen below. It may reach SetTarget while no mode exists yet, which is why
    // SetTarget skips empty slots.
    OnSettingChanged(GetRefreshId());
    if (oContext.IsEditorMode())
    {
        return 0;
    }
    RcVehicle* pTarget = ResolveTarget();
    // The order matters from here on: the fall and chase modes are constructed with the spring
    // camera, and StartLocalPlayers can enter the chase mode only once it is installed.
    FindSpringCamera();
    // With a custom follow on, the refresh above may already have stored another vehicle for
    // player 0, and this must not overwrite it.
    if (m_xCustom.m_aiCustomFollowOn[0] == 0)
    {
        m_apTargets[0] = pTarget;
    }
    QelCamera* pCamera = QelGameEngine::GetCamera(0);
    if (pTarget && pCamera)
    {
        pCamera->SetTarget(&pTarget->GetOwner());
    }
    CreateFallModes();
    CreateChaseModes("Chase", m_pSpringCamera);
    int iCount = 0;
    CollectChildCameras(iCount, &GetOwner());
    StartLocalPlayers();
    return 0;
}

void RcCameraModeMgr::CreateFallModes()
{
    // Both player slots are filled whatever the number of local players; for a player without an
    // engine camera InstallMode just keeps the object.
    for (std::uint8_t uPlayer = 0; uPlayer < s_iPlayers; ++uPlayer)
    {
        auto pFall = std::make_unique<RcFallCameraMode>("Fall", this, uPlayer, m_pSpringCamera);
        pFall->SetLookAtTarget(true);
        InstallMode(E_CAMERA_MODE_FALL, uPlayer, std::move(pFall));
    }
}

// Each local player gets its scenaric mode and starts in the chase camera, its target's listener its ears.
void RcCameraModeMgr::StartLocalPlayers()
{
    const int iLocalPlayers = GetLocalPlayerCount();
    for (std::uint8_t uPlayer = 0; uPlayer < iLocalPlayers; ++uPlayer)
    {
        InstallMode(E_CAMERA_MODE_SCENARIC, uPlayer, CreateScenaricMode("Scenaric", uPlayer));
        // Without a spring camera there is no chase mode, and this call then leaves the current
        // index unchanged.
        SetMode(E_CAMERA_MODE_CHASE, uPlayer);
        // From now on ManageAutoCamera may look for trigger cameras for this player.
        m_abScenaricReady[uPlayer] = true;
        if (m_apTargets[uPlayer])
        {
            // Start stores player 0's target directly rather than through SetTarget, so its
            // listener is looked up and enabled here.
            m_apSoundListeners[uPlayer] = FindSoundListener(m_apTargets[uPlayer]);
            if (m_apSoundListeners[uPlayer])
            {
                m_apSoundListeners[uPlayer]->SetEnabled(true);
            }
        }
    }
}

int RcCameraModeMgr::Stop(Game::GameContext& oContext)
{
    RcSettingBinding::StopListening(*this);
    // In the editor Start returned before building any mode, so there is nothing more to undo.
    if (oContext.IsEditorMode())
    {
        return 0;
    }
    // The view cameras are linked to player 0's view modes, so the links are cut before those
    // modes are deleted.
    UnlinkViewCameras();
    for (std::uint8_t uPlayer = 0; uPlayer < s_iPlayers; ++uPlayer)
    {
        for (int iIndex = 0; iIndex < E_CAMERA_MODE_COUNT; ++iIndex)
        {
            DeleteMode(iIndex, uPlayer);
        }
    }
    // The list holds plain pointers to components of child actors; clearing it deletes nothing.
    m_apScenaricCameras.fill(nullptr);
    return 0;
}

int RcCameraModeMgr::BeforePhysicsStep(Game::GameContext& oContext, float fStep)
{
    // Goes over both player slots, not just the local players. GetMode gives null for an index of
    // -1 and for an empty slot, so a player without a current mode is skipped.
    for (std::uint8_t uPlayer = 0; uPlayer < s_iPlayers; ++uPlayer)
    {
        if (RcCameraMode* pMode = GetMode(m_aiCurrentMode[uPlayer], uPlayer))
        {
            pMode->BeforePhysicsStep(oContext, fStep);
        }
    }
    return 0;
}

int RcCameraModeMgr::AfterPhysicsStep(Game::GameContext& oContext, float fStep)
{
    for (std::uint8_t uPlayer = 0; uPlayer < s_iPlayers; ++uPlayer)
    {
        if (RcCameraMode* pMode = GetMode(m_aiCurrentMode[uPlayer], uPlayer))
        {
            pMode->AfterPhysicsStep(oContext, fStep);
        }
    }
    return 0;
}

// ---- settings

void RcCameraModeMgr::OnSettingChanged(std::uint32_t uId)
{
    if (m_xCustom.Reload(uId, GetOwner()))
    {
        FollowCustomVehicle();
    }
}

// The "Target" truck, or the level's last vehicle (in the engine's order) of the chosen player index.
void RcCameraModeMgr::FollowCustomVehicle()
{
    if (m_xCustom.m_aiCustomFollowOn[0] == 0)
    {
        SetTarget(ResolveTarget(), 0);
        return;
    }
    // The loop does not stop at a match, so a later vehicle replaces an earlier one. When no
    // vehicle matches, the present target stays.
    for (GameServices::Actor* pActor : GameServices::Actor::s_lActors)
    {
        // The actor list is static and not tied to one level, hence the comparison with the
        // manager's own level.
        RcVehicle* pVehicle =
            pActor->GetLevel() == GetOwner().GetLevel() ? pActor->GetComponent<RcVehicle>() : nullptr;
        if (pVehicle && pVehicle->m_uPlayerIndex == m_xCustom.m_auCustomFollowPlayer[0])
        {
            SetTarget(pVehicle, 0);
        }
    }
}

void RcCameraModeMgr::SetCustomFollowOn(const int& iValue)
{
    StoreCustom(m_xCustom.m_aiCustomFollowOn, iValue, CustomCamera::E_SETTING_FOLLOW);
}

// Kept as a byte, like the player number.
void RcCameraModeMgr::SetCustomFollowPlayer(const int& iValue)
{
    // The cast keeps the low eight bits. The stored byte is what gets mirrored, not the raw input,
    // so both agree: 257 is kept as 1 and the setting shows 1 as well.
    m_xCustom.m_auCustomFollowPlayer.fill(static_cast<std::uint8_t>(iValue));
    MirrorTunable(*this, CustomCamera::GetKey(CustomCamera::E_SETTING_FOLLOW_INDEX),
                  static_cast<int>(m_xCustom.m_auCustomFollowPlayer[0]));
}

void RcCameraModeMgr::SetCustomCam(const int& iValue)
{
    StoreCustom(m_xCustom.m_aiCustomCam, iValue, CustomCamera::E_SETTING_CAM);
}

void RcCameraModeMgr::SetCustomCamIndex(const int& iValue)
{
    StoreCustom(m_xCustom.m_aiCustomCamIndex, iValue, CustomCamera::E_SETTING_CAM_INDEX);
}

void RcCameraModeMgr::SetCustomScenaric(const int& iValue)
{
    StoreCustom(m_xCustom.m_aiCustomScenaric, iValue, CustomCamera::E_SETTING_SCENARIC);
}

void RcCameraModeMgr::SetCustomScenaricIndex(const int& iValue)
{
    StoreCustom(m_xCustom.m_aiCustomScenaricIndex, iValue, CustomCamera::E_SETTING_SCENARIC_INDEX);
}

void RcCameraModeMgr::SetPlayerNumber(const int& iValue)
{
    m_uPlayerNumber = static_cast<std::uint8_t>(iValue);
}

void RcCameraModeMgr::StoreCustom(std::array<int, 2>& aiField, int iValue, CustomCamera::Setting eSetting)
{
    // Both players take the value, although the setting it is mirrored to stands for player 0's
    // choice alone.
    aiField.fill(iValue);
    MirrorTunable(*this, CustomCamera::GetKey(eSetting), iValue);
}

std::string RcCameraModeMgr::GetSettingsOwner() const
{
    // An actor named "Cameras" gives the group "Cameras.CamMgr", so managers on differently named
    // actors keep separate settings.
    return RcSettingMirror::FormatKey("%s.CamMgr", GetOwner().GetName().GetString());
}

// ---- the modes

void RcCameraModeMgr::CreateChaseModes(Core::StringId oName, RcSpringCamera* pSpringCamera)
{
    // Only the class of the mode is chosen here; the walk over players and cameras is left to
    // InstallChaseModes.
    InstallChaseModes(oName, pSpringCamera,
                      [](Core::StringId oModeName, RcCameraModeMgr* pManager, std::uint8_t uPlayer,
                         RcSpringCamera* pSpring) -> std::unique_ptr<RcCameraMode> {
                          return std::make_unique<RcSpringCameraMode>(oModeName, pManager, uPlayer, pSpring);
                      });
}

void RcCameraModeMgr::InstallChaseModes(Core::StringId oName, RcSpringCamera* pSpringCamera,
                                        ChaseModeMaker pfnMake)
{
    // Returning here keeps any chase modes already installed, since nothing has been deleted yet.
    if (!pSpringCamera)
    {
        return;
    }
    for (std::uint8_t uPlayer = 0; uPlayer < s_iPlayers; ++uPlayer)
    {
        if (QelGameEngine::GetCamera(uPlayer))
        {
            InstallMode(E_CAMERA_MODE_CHASE, uPlayer, pfnMake(oName, this, uPlayer, pSpringCamera));
        }
    }
}

std::unique_ptr<RcCameraMode> RcCameraModeMgr::CreateViewCameraMode(Core::StringId oName,
                                                                    std::uint8_t uPlayer)
{
    return std::make_unique<RcViewCameraMode>(oName, this, uPlayer);
}

std::unique_ptr<RcCameraMode> RcCameraModeMgr::CreateScenaricMode(Core::StringId oName, std::uint8_t uPlayer)
{
    return std::make_unique<RcScenaricCameraMode>(oName, this, uPlayer);
}

void RcCameraModeMgr::CreateIntroModes(GameServices::Actor* pPath)
{
    for (std::uint8_t uPlayer = 0; uPlayer < s_iPlayers; ++uPlayer)
    {
        // A null path takes the intro mode away from both players. HasMode can still report an
        // intro afterwards if an intro animation is set.
        if (!QelGameEngine::GetCamera(uPlayer) || !pPath)
        {
            DeleteMode(E_CAMERA_MODE_INTRO, uPlayer);
            continue;
        }
        auto pIntro = std::make_unique<RcIntroCameraMode>("Intro", this, uPlayer, m_pSpringCamera);
        pIntro->SetPath(*pPath, INTRO_SPEED);
        InstallMode(E_CAMERA_MODE_INTRO, uPlayer, std::move(pIntro));
    }
}

void RcCameraModeMgr::SetIntroCamAnim(QelCamAnim* pAnimation)
{
    m_pIntroCamAnim = pAnimation;
}

// While the flag is on, the automatic camera cycles through the scenaric cameras instead of trying
// trigger cameras and views. SetMode raises it when it plays the intro animation, and
// StartCountdownCameras lowers it.
void RcCameraModeMgr::SetCamAnimPlaying(bool bPlaying)
{
    m_bCamAnimPlaying = bPlaying;
}

void RcCameraModeMgr::InstallMode(int iIndex, std::uint8_t uPlayer, std::unique_ptr<RcCameraMode> pMode)
{
    // The old mode goes first because the camera removes modes by name and the replacement may
    // carry the same name. The index and player are used unchecked here and in DeleteMode, so
    // callers must pass valid ones.
    DeleteMode(iIndex, uPlayer);
    m_apModes[uPlayer][static_cast<std::size_t>(iIndex)] = std::move(pMode);
    RcCameraMode* pInstalled = GetMode(iIndex, uPlayer);
    QelCamera* pCamera = QelGameEngine::GetCamera(uPlayer);
    // A null pMode simply leaves the slot empty, and without an engine camera the mode is stored
    // but not added anywhere.
    if (pInstalled && pCamera)
    {
        pCamera->AddMode(pInstalled);
    }
}

// A mode leaves its camera when it is deleted (see QelCameraMode); the current index stays as it is.
void RcCameraModeMgr::DeleteMode(int iIndex, std::uint8_t uPlayer)
{
    std::unique_ptr<RcCameraMode>& pMode = m_apModes[uPlayer][static_cast<std::size_t>(iIndex)];
    if (!pMode)
    {
        return;
    }
    if (QelCamera* pCamera = QelGameEngine::GetCamera(uPlayer))
    {
        // The camera has to let go of the mode while it still exists, and the name is read from
        // the mode itself, so the reset comes last.
        pCamera->RemoveMode(pMode->GetName());
    }
    pMode.reset();
}

void RcCameraModeMgr::FindSpringCamera()
{
    // A spring camera that is already known is kept. Otherwise the first one among the direct
    // children is taken; groups are not searched, unlike in CollectChildCameras.
    if (m_pSpringCamera)
    {
        return;
    }
    for (const auto& pChild : GetOwner().GetChildren())
    {
        if (RcSpringCamera* pSpringCamera = pChild->GetComponent<RcSpringCamera>())
        {
            m_pSpringCamera = pSpringCamera;
            return;
        }
    }
}

void RcCameraModeMgr::CollectChildCameras(int& iCount, GameServices::Actor* pParent)
{
    if (!pParent)
    {
        return;
    }
    // The count is passed by reference through the recursion, so scenaric cameras are numbered
    // depth first: a camera, then a group of two, then another camera get 0, 1, 2 and 3.
    // CustomScenaricIndex selects by this number. A child that has a view or scenaric camera is
    // not searched any deeper.
    for (const auto& pChild : pParent->GetChildren())
    {
        if (RcViewCamera* pViewCamera = pChild->GetComponent<RcViewCamera>())
        {
            const int iIndex = RcViewCamera::GetModeIndex(pChild->GetName().GetString());
            // A view is one of the five named views; another name is a data error.
            if (CV_TEST(iIndex != E_CAMERA_MODE_NONE))
            {
                AddViewModes(iIndex, *pViewCamera);
            }
        }
        else if (RcScenaricCamera* pScenaric = pChild->GetComponent<RcScenaricCamera>())
        {
            ListScenaricCamera(iCount, *pScenaric);
        }
        else if (pChild->IsGroup() && !pChild->GetChildren().empty())
        {
            CollectChildCameras(iCount, pChild.get());
        }
    }
}

// A second view camera of the same name takes the view over: the first one's modes leave the cameras.
void RcCameraModeMgr::AddViewModes(int iIndex, RcViewCamera& oViewCamera)
{
    RcViewCamera::UnlinkByScriptId(m_auViewCameraIds[static_cast<std::size_t>(iIndex)]);
    const Core::StringId oName = oViewCamera.GetOwner().GetName();
    for (std::uint8_t uPlayer = 0; uPlayer < s_iPlayers; ++uPlayer)
    {
        std::unique_ptr<RcCameraMode> pMode = CreateViewCameraMode(oName, uPlayer);
        if (auto* pView = dynamic_cast<RcViewCameraMode*>(pMode.get()))
        {
            // The look is reset before the camera's own values are applied, and both happen before
            // ownership of the mode moves to its slot.
            pView->SetLook(SphericalPoint{});
            oViewCamera.ApplyTo(*pView);
        }
        InstallMode(iIndex, uPlayer, std::move(pMode));
    }
    // Both players get a mode, but the view camera is linked to player 0's alone. The link is made
    // after the loop because it needs the installed object.
    oViewCamera.LinkMode(dynamic_cast<RcViewCameraMode*>(GetMode(iIndex, 0)));
    m_auViewCameraIds[static_cast<std::size_t>(iIndex)] = oViewCamera.GetScriptId();
}

// The list holds 20 cameras; further ones are a data error and are left out.
void RcCameraModeMgr::ListScenaricCamera(int& iCount, RcScenaricCamera& oCamera)
{
    // With 20 cameras listed, a further one finds the count at 20, is not stored and leaves the
    // count as it is.
    if (CV_TEST(iCount < s_iScenaricCameras))
    {
        m_apScenaricCameras[static_cast<std::size_t>(iCount)] = &oCamera;
        ++iCount;
    }
}

void RcCameraModeMgr::UnlinkViewCameras()
{
    for (std::uint32_t& uId : m_auViewCameraIds)
    {
        RcViewCamera::UnlinkByScriptId(uId);
        // Stop and the destructor both come through here; zeroing the id keeps the second pass
        // from naming the old camera again.
        uId = 0;
    }
}

// ---- switching

void RcCameraModeMgr::SetMode(int iIndex, std::uint8_t uPlayer)
{
    // Leaving early for the current mode lets Manage ask for the same mode every frame without
    // resetting and entering it again.
    if (!IsPlayer(uPlayer) || !IsModeIndex(iIndex) || iIndex == m_aiCurrentMode[uPlayer])
    {
        return;
    }
    QelCamera* pCamera = QelGameEngine::GetCamera(uPlayer);
    if (RcCameraMode* pMode = GetMode(iIndex, uPlayer))
    {
        // A scenaric mode without a trackside camera has nothing to show.
        if (iIndex == E_CAMERA_MODE_SCENARIC && !static_cast<RcScenaricCameraMode*>(pMode)->GetCamera())
        {
            return;
        }
        // The animation is shared, so a switch to a mode object by either player ends it.
        if (m_pIntroCamAnim && m_pIntroCamAnim->IsPlaying())
        {
            m_pIntroCamAnim->StopAnim();
        }
        m_aiCurrentMode[uPlayer] = iIndex;
        pMode->Reset();
        if (pCamera)
        {
            pCamera->EnterMode(pMode);
        }
    }
    else if (iIndex == E_CAMERA_MODE_INTRO && m_pIntroCamAnim && pCamera)
    {
        // An intro animation has no mode object. The camera's mode is exited to make way for it,
        // while the index is still set to the intro so that ManagePlayer can notice when the
        // animation has stopped.
        if (pCamera->GetCurrentMode())
        {
            pCamera->ExitMode(pCamera->GetCurrentMode());
        }
        m_aiCurrentMode[uPlayer] = E_CAMERA_MODE_INTRO;
        m_pIntroCamAnim->Play();
        m_bCamAnimPlaying = true;
        // The cycle starts again at camera 0, the one EnterScenaricMode picks when the animation
        // is over.
        m_aiScenaricCycle[uPlayer] = 0;
    }
}

bool RcCameraModeMgr::HasMode(int iIndex, std::uint8_t uPlayer) const
{
    return GetMode(iIndex, uPlayer) ||
           (iIndex == E_CAMERA_MODE_INTRO && IsPlayer(uPlayer) && m_pIntroCamAnim);
}

void RcCameraModeMgr::SetTarget(RcVehicle* pVehicle, std::uint8_t uPlayer)
{
    if (!IsPlayer(uPlayer))
    {
        return;
    }
    if (m_apTargets[uPlayer])
    {
        // The stored listener may be missing when the target was set without SetTarget, as in
        // Start; it is then looked up on the old vehicle. Disabling comes before enabling, so
        // setting the same vehicle again ends with its listener on.
        GameServices::SoundListener3D* pOld = m_apSoundListeners[uPlayer]
                                                  ? m_apSoundListeners[uPlayer]
                                                  : FindSoundListener(m_apTargets[uPlayer]);
        if (pOld)
        {
            pOld->SetEnabled(false);
        }
    }
    m_apSoundListeners[uPlayer] = nullptr;
    m_apTargets[uPlayer] = pVehicle;
    if (pVehicle)
    {
        m_apSoundListeners[uPlayer] = FindSoundListener(pVehicle);
        if (m_apSoundListeners[uPlayer])
        {
            m_apSoundListeners[uPlayer]->SetListenerIndex(uPlayer);
            m_apSoundListeners[uPlayer]->SetEnabled(true);
        }
        // The modes hold a player number, not a vehicle, and ask the manager for the target, so a
        // new target needs no change to the modes beyond this number.
        for (const std::unique_ptr<RcCameraMode>& pMode : m_apModes[uPlayer])
        {
            if (pMode)
            {
                pMode->SetPlayer(uPlayer);
            }
        }
    }
    if (QelCamera* pCamera = QelGameEngine::GetCamera(uPlayer))
    {
        pCamera->SetTarget(pVehicle ? &pVehicle->GetOwner() : nullptr);
    }
}

void RcCameraModeMgr::EnterScenaricMode(std::uint8_t uPlayer)
{
    RcScenaricCamera* pFirst = m_apScenaricCameras[0];
    if (pFirst)
    {
        // Camera 0 is handed to the mode before the switch, since SetMode refuses a scenaric mode
        // that has no camera. A disabled camera 0 is not handed over, and the mode keeps whatever
        // it had.
        pFirst->SetFollowTarget(0);
        if (auto* pScenaric = static_cast<RcScenaricCameraMode*>(GetMode(E_CAMERA_MODE_SCENARIC, uPlayer));
            pScenaric && pFirst->IsEnabled())
        {
            pScenaric->SetCamera(pFirst);
        }
    }
    SetMode(E_CAMERA_MODE_SCENARIC, uPlayer);
    if (IsPlayer(uPlayer))
    {
        // Set directly rather than through SetAutoCamera, so the timer is not put back to 0. The
        // flag goes on even if the switch was refused.
        m_abAutoCamera[uPlayer] = true;
    }
}

void RcCameraModeMgr::ShowScenaric(std::uint8_t uPlayer, RcScenaricCamera* pCamera, int iFollowTarget)
{
    // The camera must not be null. If the scenaric mode is already current, SetMode returns early
    // and SetCamera alone changes the view.
    pCamera->SetFollowTarget(iFollowTarget);
    if (auto* pScenaric = static_cast<RcScenaricCameraMode*>(GetMode(E_CAMERA_MODE_SCENARIC, uPlayer)))
    {
        pScenaric->SetCamera(pCamera);
    }
    SetMode(E_CAMERA_MODE_SCENARIC, uPlayer);
}

void RcCameraModeMgr::PrepareRaceCameras()
{
    const int iLocalPlayers = GetLocalPlayerCount();
    for (std::uint8_t uPlayer = 0; uPlayer < iLocalPlayers; ++uPlayer)
    {
        // A player that has not entered any mode yet is left alone.
        if (m_aiCurrentMode[uPlayer] == E_CAMERA_MODE_NONE)
        {
            continue;
        }
        // Turned off so that ManagePlayer follows the truck's state again; that path leaves a
        // running intro in place.
        SetAutoCamera(false, uPlayer);
        SetMode(HasMode(E_CAMERA_MODE_INTRO, uPlayer) ? E_CAMERA_MODE_INTRO : E_CAMERA_MODE_CHASE, uPlayer);
    }
}

void RcCameraModeMgr::StartCountdownCameras()
{
    const int iLocalPlayers = GetLocalPlayerCount();
    for (std::uint8_t uPlayer = 0; uPlayer < iLocalPlayers; ++uPlayer)
    {
        // Leaving the intro for the chase mode also stops an intro animation that is still
        // playing.
        SetMode(E_CAMERA_MODE_CHASE, uPlayer);
        SetAutoCamera(false, uPlayer);
    }
    // One flag serves both players, so it is lowered once, after the loop.
    SetCamAnimPlaying(false);
}

// ---- the frame

int RcCameraModeMgr::Manage(Game::GameContext& oContext)
{
    if (oContext.IsEditorMode())
    {
        return 0;
    }
    const int iLocalPlayers = GetLocalPlayerCount();
    for (std::uint8_t uPlayer = 0; uPlayer < iLocalPlayers; ++uPlayer)
    {
        ManagePlayer(uPlayer, oContext.GetFrameTime());
    }
    return 0;
}

// During a race: Chase every frame (the intro stays until the race ends it), Fall while the truck waits to
// respawn, the custom settings over both; once finished, the automatic camera. A player without a target
// only leaves the end of the intro animation and places its ears.
void RcCameraModeMgr::ManagePlayer(std::uint8_t uPlayer, float fFrameTime)
{
    // The end of the animation is found by polling: the index still says intro, but nothing is
    // playing any more.
    if (m_aiCurrentMode[uPlayer] == E_CAMERA_MODE_INTRO && m_pIntroCamAnim && !m_pIntroCamAnim->IsPlaying())
    {
        EnterScenaricMode(uPlayer);
    }
    if (const RcVehicle* pTarget = m_apTargets[uPlayer])
    {
        // The order sets the priority: the forced mode comes first, then the automatic camera or
        // the truck's state, and the forced scenaric camera last, so that it overrides both.
        ApplyCustomCamera(uPlayer);
        if (m_abAutoCamera[uPlayer])
        {
            ManageAutoCamera(uPlayer, fFrameTime);
        }
        else
        {
            FollowTargetState(uPlayer, *pTarget);
        }
        ApplyCustomScenaric(uPlayer);
    }
    QelCamera* pCamera = QelGameEngine::GetCamera(uPlayer);
    if (m_apSoundListeners[uPlayer] && pCamera)
    {
        m_apSoundListeners[uPlayer]->Place(pCamera->GetGfxEngineCamera()->GetMatrix(), true);
    }
}

// A forced view 0 to 6; the intro only when the player has one or the level an intro animation.
void RcCameraModeMgr::ApplyCustomCamera(std::uint8_t uPlayer)
{
    const int iIndex = m_xCustom.GetForcedMode(uPlayer);
    if (iIndex != E_CAMERA_MODE_NONE &&
        (iIndex != E_CAMERA_MODE_INTRO || HasMode(E_CAMERA_MODE_INTRO, uPlayer)))
    {
        SetMode(iIndex, uPlayer);
    }
}

// A finished truck turns the automatic camera on; a truck waiting to respawn shows the fall camera;
// otherwise, unless something forces another camera or the intro runs, the chase camera.
void RcCameraModeMgr::FollowTargetState(std::uint8_t uPlayer, const RcVehicle& oTarget)
{
    if (oTarget.m_bFinished)
    {
        // This also puts the timer at 0. It is not repeated on later frames while the automatic
        // camera stays on, because ManagePlayer then no longer calls this method. The flag also
        // holds back the chase switch below on this same frame.
        SetAutoCamera(true, uPlayer);
    }
    if (oTarget.m_abStateFlags[E_VEHICLE_STATE_RESPAWNING])
    {
        SetMode(E_CAMERA_MODE_FALL, uPlayer);
        return;
    }
    if (!m_abAutoCamera[uPlayer] && m_xCustom.LeavesChaseFree(uPlayer) &&
        m_aiCurrentMode[uPlayer] != E_CAMERA_MODE_INTRO)
    {
        SetMode(E_CAMERA_MODE_CHASE, uPlayer);
    }
}

void RcCameraModeMgr::ApplyCustomScenaric(std::uint8_t uPlayer)
{
    // Nothing forced gives -1, for which GetScenaricCamera returns null. The same goes for an
    // unused slot: index 7 in a level with five scenaric cameras changes nothing.
    if (RcScenaricCamera* pCamera = GetScenaricCamera(m_xCustom.GetForcedScenaric(uPlayer)))
    {
        ShowScenaric(uPlayer, pCamera, 1);
    }
}

// Exactly one of: the scenaric cycle while a camera animation plays; the nearest trigger camera; the view
// cycle. Then the timer runs on by the frame's whole milliseconds.
void RcCameraModeMgr::ManageAutoCamera(std::uint8_t uPlayer, float fFrameTime)
{
    if (m_bCamAnimPlaying)
    {
        CycleScenaricCameras(uPlayer);
    }
    else if (!m_abScenaricReady[uPlayer] || !ShowTriggerCamera(uPlayer))
    {
        CycleViews(uPlayer);
    }
    // The fraction is dropped each frame: at 60 frames per second 16 ms are counted instead of
    // 16.7, so a period of 5000 takes 313 frames, about 5.2 seconds.
    m_aiAutoCameraTimer[uPlayer] += static_cast<int>(fFrameTime * 1000.0f);
}

// Every 5000 ms the next scenaric camera, back to camera 0 after the last enabled one of the list.
void RcCameraModeMgr::CycleScenaricCameras(std::uint8_t uPlayer)
{
    if (m_aiAutoCameraTimer[uPlayer] < s_iAutoCameraPeriod)
    {
        return;
    }
    // A reference, so the new position is stored for the next period.
    int& iCycle = m_aiScenaricCycle[uPlayer];
    iCycle = RcScenaricCamera::GetNextInCycle(m_apScenaricCameras.data(), s_iScenaricCameras, iCycle);
    // Subtracting the period instead of clearing the timer carries the excess over: 5010 becomes
    // 10.
    m_aiAutoCameraTimer[uPlayer] -= s_iAutoCameraPeriod;
    if (RcScenaricCamera* pCamera = GetScenaricCamera(iCycle))
    {
        ShowScenaric(uPlayer, pCamera, 0);
    }
}

// The nearest trigger camera, aimed at the truck; false when none holds it.
bool RcCameraModeMgr::ShowTriggerCamera(std::uint8_t uPlayer)
{
    // The player must have a target, which ManagePlayer checks before it gets here.
    RcScenaricCamera* pNearest = RcScenaricCamera::FindTriggered(
        m_apScenaricCameras.data(), s_iScenaricCameras, m_apTargets[uPlayer]->GetOwner().GetWorldPos());
    if (pNearest)
    {
        // Repeated each frame while the truck is held; the mode is then already current, so
        // SetMode does nothing more.
        ShowScenaric(uPlayer, pNearest, 1);
    }
    return pNearest != nullptr;
}

// Entered from the chase or a scenaric camera at a random view, then every 5000 ms the next view, the
// last one wrapping to the first.
void RcCameraModeMgr::CycleViews(std::uint8_t uPlayer)
{
    const int iCurrent = m_aiCurrentMode[uPlayer];
    if (iCurrent == E_CAMERA_MODE_CHASE || iCurrent == E_CAMERA_MODE_SCENARIC)
    {
        SetMode(RcViewCameraMode::PickRandomView(), uPlayer);
        // The timer starts at 0, so the check below fails on this frame and the random view gets
        // its full period. Coming back from a trigger camera passes here too, so time spent on
        // that camera does not shorten the view.
        m_aiAutoCameraTimer[uPlayer] = 0;
    }
    if (m_aiAutoCameraTimer[uPlayer] >= s_iAutoCameraPeriod)
    {
        m_aiAutoCameraTimer[uPlayer] -= s_iAutoCameraPeriod;
        SetMode(RcViewCameraMode::GetNextView(m_aiCurrentMode[uPlayer]), uPlayer);
    }
}

// ---- queries

RcCameraMode* RcCameraModeMgr::GetMode(int iIndex, std::uint8_t uPlayer) const
{
    // Both ranges are checked here, so callers can pass a current index of -1 or a player above 1
    // and get null.
    return IsPlayer(uPlayer) && IsModeIndex(iIndex)
               ? m_apModes[uPlayer][static_cast<std::size_t>(iIndex)].get()
               : nullptr;
}

void RcCameraModeMgr::SetAutoCamera(bool bOn, std::uint8_t uPlayer)
{
    if (IsPlayer(uPlayer))
    {
        m_abAutoCamera[uPlayer] = bOn;
        // Reset when turning off as well as on, so a later start does not inherit an old count.
        m_aiAutoCameraTimer[uPlayer] = 0;
    }
}

RcScenaricCamera* RcCameraModeMgr::GetScenaricCamera(int iIndex) const
{
    return iIndex >= 0 && iIndex < s_iScenaricCameras ? m_apScenaricCameras[static_cast<std::size_t>(iIndex)]
                                                      : nullptr;
}

RcVehicle* RcCameraModeMgr::ResolveTarget() const
{
    GameServices::Actor* pActor = m_oTarget.GetActor();
    // Null both when the property leads to no actor and when that actor has no RcVehicle.
    return pActor ? pActor->GetComponent<RcVehicle>() : nullptr;
}

// The race manager's count, 1 without one; never more than the players the manager keeps.
int RcCameraModeMgr::GetLocalPlayerCount()
{
    const int iCount = g_pRcRaceManager ? g_pRcRaceManager->GetLocalPlayerCount() : 1;
    // A negative count becomes 0, and the loops over local players then do nothing.
    return iCount < 0 ? 0 : (iCount > s_iPlayers ? s_iPlayers : iCount);
}
