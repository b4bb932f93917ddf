/*
 * Runs one showroom car in the test drive, from building its models at start to turning its blur
 * off at the end. Start needs the base vehicle up before it builds the model animations and the
 * capsule that hangs on the body. Each frame, Manage turns input into requests, UpdateWrongWay
 * runs the boost, and PostUpdate carries the models on. They meet in shared members: m_iModelState
 * moves 0, 1, 2, 3 and back to 0, with input starting the odd steps and PostUpdate finishing them,
 * and it also decides the cooldown rate and the gauge's alpha. Functions returning int pass on a
 * non-zero result as failure.
 */
#include "Sources/Showroom/HvVehicle.h"

#include "Common/Racing/Camera/RcCameraModeMgr.h"
#include "Common/Racing/Controller/RcHumanController.h"
#include "Common/Racing/Controller/RcVirtualController.h"
#include "Common/Racing/Effects/RcLevelCubeMap.h"
#include "Common/Racing/Effects/SpeedRadialBlur.h"
#include "Common/Racing/Helpers/SceneHelpers.h"
#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcRaceManager.h"
#include "Common/Racing/Vehicle/RcEngineVehiclePhysic.h"
#include "Common/Racing/Vehicle/RcGearBox.h"
#include "Common/Racing/Vehicle/RcSimuGearBox.h"
#include "Common/Racing/Vehicle/RcVehicleCarac.h"
#include "Common/Racing/Vehicle/RcVehiclePhysic.h"
#include "Common/Racing/Vehicle/RcVehiclePhysicSettings.h"
#include "Common/Racing/Wheel/RcGenericPhysicWheel.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/MemberTraitsInterface.h"
#include "Corvane/Core/MenuDebug.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Graphics/RenderUtils.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Input/InputTrigger.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelTime.h"
#include "Sources/Showroom/HvCamModeMgr.h"
#include "Sources/Showroom/HvCarModelAnim.h"
#include "Sources/Showroom/HvCloseUpState.h"
#include "Sources/Showroom/HvNewModelAnim.h"
#include "Sources/Showroom/HvOldModelAnim.h"
#include "Sources/Showroom/HvRace.h"
#include "Sources/Showroom/HvShowRoomChoices.h"
#include "Sources/Showroom/HvShowRoomInputEvent.h"
#include "Sources/Showroom/HvShowRoomWheels.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Corvane;

namespace
{

// The player's events of the test drive (the showroom's own and the vehicle's).
enum DriveEvent
{
    E_EVENT_BOOST = 13,
    E_EVENT_TRANSFORM = 81,
    E_EVENT_MORNING = 90,
    E_EVENT_NOON = 91,
    E_EVENT_EVENING = 92,
    E_EVENT_ALT_VIEW = 105,
    E_EVENT_LOOK_BACK = 106,
    E_EVENT_DRIVER = 138,
    E_EVENT_MUSIC = 146,
    // The events ending in _KEY are second ids for the same request; each is tested together with
    // its partner, so either one triggers the action.
    E_EVENT_MUSIC_KEY = 173,
    E_EVENT_DRIVER_KEY = 175,
    E_EVENT_EARLIER = 178,
    E_EVENT_LATER = 179,
    E_EVENT_EARLIER_KEY = 180,
    E_EVENT_LATER_KEY = 181,
};

// Speeds are held in metres per second and compared or shown in km/h: 50 m/s times 3.6 is 180
// km/h.
constexpr float KMH_PER_MS = 3.6f;

// The gauge, in screen units; colours are the engine's (alpha in the top byte).
constexpr float GAUGE_X = 0.8f, GAUGE_Y = -0.8f, GAUGE_WIDTH = 0.15f, GAUGE_HEIGHT = 0.05f;
// The bar sits 0.005 inside the gauge on each side: 0.805 against 0.8, and 0.14 wide against 0.15.
// Change both sets of numbers together or the frame becomes uneven.
constexpr float BAR_X = 0.805f, BAR_Y = -0.795f, BAR_WIDTH = 0.14f, BAR_HEIGHT = 0.04f;
// These have an empty top byte; DrawReadout puts the alpha there, so a colour given here with its
// own alpha would mix with it.
constexpr std::uint32_t GAUGE_COLOUR = 0x323232u, BOOST_COLOUR = 0xFF8000u, COOLDOWN_COLOUR = 0x80FF00u;
constexpr std::uint32_t ALPHA_SHOWN = 255u, ALPHA_OTHER_MODEL = 100u;

bool IsPressed(int iEvent, std::uint8_t uPlayer)
{
    return Input::InputManager::GetInstance().GetEvent(iEvent, uPlayer).m_bPressed;
}

bool IsDown(int iEvent, std::uint8_t uPlayer)
{
    return Input::InputManager::GetInstance().GetEvent(iEvent, uPlayer).m_bDown;
}

// Without an engine the count is 0, which callers read as not paused.
int GetPauseCounter()
{
    const Game::GameEngine* pEngine = Game::GameEngine::GetInstance();
    return pEngine ? pEngine->GetPauseCounter() : 0;
}

RcRace* GetRace()
{
    return g_pRcRaceManager ? g_pRcRaceManager->GetCurrentRace() : nullptr;
}

// No race at all counts as racing, so callers must still check the pointer before they use the
// race itself.
bool IsRacing(const RcRace* pRace)
{
    return !pRace || pRace->GetState() == E_RACE_STATE_RACING;
}

// Camera player 0 looks at the car from a close-up of its current mode.
bool IsPlayerZeroInCloseUp()
{
    if (!g_pRcCameraModeMgr)
    {
        return false;
    }
    // A mode that has no close-up gives null here, which counts as not being in one.
    const HvCloseUpState* pCloseUp =
        HvCamModeMgr::GetCloseUp(g_pRcCameraModeMgr->GetMode(g_pRcCameraModeMgr->GetCurrentMode(0), 0));
    return pCloseUp && pCloseUp->IsOn();
}

// The hour asked for by the first time-of-day event player 0 pressed; the clock's hour when none.
int GetRequestedHour(int iClockHour)
{
    // The order of the tests is the priority: a direct choice of hour wins over a step earlier or
    // later when both are pressed in one frame.
    if (IsPressed(E_EVENT_MORNING, 0))
    {
        return 6;
    }
    if (IsPressed(E_EVENT_NOON, 0))
    {
        return 12;
    }
    if (IsPressed(E_EVENT_EVENING, 0))
    {
        return 18;
    }
    if (IsPressed(E_EVENT_EARLIER, 0) || IsPressed(E_EVENT_EARLIER_KEY, 0))
    {
        // The hours form a ring of 6, 12 and 18: a step earlier from 12 gives 6, and from 6 it
        // wraps to 18 instead of reaching 0.
        return iClockHour == 6 ? 18 : iClockHour - 6;
    }
    if (IsPressed(E_EVENT_LATER, 0) || IsPressed(E_EVENT_LATER_KEY, 0))
    {
        return iClockHour == 18 ? 6 : iClockHour + 6;
    }
    return iClockHour;
}

// The cube map of the first level cube map on an enabled actor that holds one; none without. The cars are
// spawned before the level's actors start, so an enabled actor need not be running yet.
Graphics::TextureManager::TextureHolder FindReflectionMap()
{
    for (const RcLevelCubeMap* pCubeMap : RcLevelCubeMap::GetCubeMaps())
    {
        const GameServices::Actor& oActor = pCubeMap->GetOwner();
        if (!oActor.IsInactive() && pCubeMap->GetCubeMap().GetResource())
        {
            return pCubeMap->GetCubeMap().GetResource();
        }
    }
    // An empty holder is a normal result; Start still hands it to the models.
    return Graphics::TextureManager::TextureHolder();
}

} // namespace

HvVehicle::HvVehicle(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcVehicle(oOwner, oDesc)
{
}

// Covers a car destroyed with its blur still on. Stop clears the flag, so after a Stop nothing is
// done here.
HvVehicle::~HvVehicle()
{
    if (m_bSpeedBlurOn)
    {
        SetSpeedBlur(false);
    }
}

void HvVehicle::AddMembers(Core::MemberMap* pMap)
{
    // Only the car type is registered here. It is not among the names CopyModelSettings copies, so
    // the driven car keeps its own type whichever model it shows.
    pMap->Add(new Core::FieldMember<Core::GenericStringEnum>("CarType", &HvVehicle::m_oCarType));
}

int HvVehicle::PostObjectInit(Game::GameContext& oContext)
{
    if (const int iResult = RcVehicle::PostObjectInit(oContext))
    {
        return iResult;
    }
    HvShowRoomWheels::LoadTextures(m_xChromeBrushTexture, m_xReflectionBlurTexture);
    return 0;
}

int HvVehicle::Start(Game::GameContext& oContext)
{
    if (oContext.IsEditorMode())
    {
        return 0;
    }
    if (const int iResult = RcVehicle::Start(oContext))
    {
        return iResult;
    }
    if (const int iResult = StartModels())
    {
        return iResult;
    }
    if (const int iResult = m_oCapsule.CreateForVehicle(
            m_pMesh, m_pRigidBody, Math::Vector3(0.0f, 0.2f, 0.0f), s_fCapsuleRadius, s_fCapsuleHeight))
    {
        return iResult;
    }
    // The paint goes on at once, so the car is coloured before its first update; the pending flag
    // makes the first PostUpdate paint again and fit the wheel set, which ApplyModelSetup leaves
    // alone.
    m_bSetupPending = true;
    m_iModelState = 0;
    ApplyModelSetup();
    // Has to come after StartModels, since the map is handed to the animations made there.
    const Graphics::TextureManager::TextureHolder pReflection = FindReflectionMap();
    for (const auto& pModel : m_apModelAnims)
    {
        if (pModel)
        {
            pModel->SetReflectionMap(pReflection);
        }
    }
    // Only vehicle 0 drives the clock; for the other cars the pointer stays null.
    if (m_iVehicleId == 0)
    {
        FindDayClock();
    }
    if (RcHumanController* pHuman = GetOwner().GetComponent<RcHumanController>())
    {
        pHuman->m_bCountdownThrottleAllowed = false;
    }
    m_fBoostTime = 0.0f;
    // The car starts uncharged: the first boost is available only after the full cooldown has run
    // down.
    m_fBoostCooldown = s_fBoostCooldown;
    return 0;
}

void HvVehicle::FindDayClock()
{
    std::vector<GameServices::Actor*> vClocks;
    CollectClockActors(vClocks);
    // Only the first clock actor is looked at. If it has no QelTime the pointer is null and the
    // time-of-day commands are skipped.
    m_pDayClock = vClocks.empty() ? nullptr : vClocks.front()->GetComponent<QelTime>();
    if (m_pDayClock)
    {
        // Uses the hour the car remembers, so a restart keeps the time of day last chosen instead
        // of going back to 6.
        m_pDayClock->SetClock(m_iClockHour, 0);
    }
}

int HvVehicle::Manage(Game::GameContext& oContext)
{
    if (oContext.IsEditorMode())
    {
        return 0;
    }
    if (const int iResult = RcVehicle::Manage(oContext))
    {
        return iResult;
    }
    // No handicap ever slows the showroom car.
    SetUsualHandicap(0.0f);
    m_oEffects.UpdateEffects();
    if (const int iResult = m_oCapsule.FollowVehicle())
    {
        return iResult;
    }
    for (int i = 0; i < 2; ++i)
    {
        if (m_apModelAnims[i])
        {
            m_apModelAnims[i]->UpdateLensFlares(GetShownModel() == i);
        }
    }
    if (IsLocalPlayer())
    {
        // The comparison is strict and uses the signed speed, so a negative speed never blurs the
        // view. Finishing the race ends the blur at any speed.
        const bool bBlur = GetSpeed() * KMH_PER_MS > s_fBlurSpeedKmh && !m_bFinished;
        if (bBlur != m_bSpeedBlurOn)
        {
            // The blur is switched only when the wanted state changes; while it stays on, only its
            // shape follows the speed.
            m_bSpeedBlurOn = bBlur;
            SetSpeedBlur(bBlur);
        }
        else if (bBlur)
        {
            UpdateSpeedBlur();
        }
    }
    // ManageCommands and the functions it calls use the race manager and the current race without
    // checking them, so both must exist here.
    if (AreCommandsAllowed() && g_pRcRaceManager && GetRace())
    {
        ManageCommands();
    }
    // Stored after the commands have been handled: on the first frame after a pause the old
    // non-zero count still blocks them, and from the next frame they act again.
    m_iLastPauseCount = GetPauseCounter();
    return 0;
}

// Nothing the player asks acts while the game is paused, on the first frame after a pause, or while the
// debug menu has the input.
bool HvVehicle::AreCommandsAllowed() const
{
    return GetPauseCounter() == 0 && m_iLastPauseCount == 0 && !Core::MenuDebug::IsEnabled();
}

void HvVehicle::ManageCommands()
{
    const std::uint8_t uPlayer = GetInputPlayer();
    if (uPlayer != QelGameEngine::s_uNoPlayer &&
        (IsPressed(E_EVENT_MUSIC_KEY, uPlayer) || IsPressed(E_EVENT_MUSIC, uPlayer)))
    {
        // Only an HvRace has the mute flag; in another kind of race the press does nothing.
        if (HvRace* pRace = dynamic_cast<HvRace*>(GetRace()))
        {
            pRace->m_bMusicMuted = !pRace->m_bMusicMuted;
        }
    }
    // Music is open to every car with an input player. Everything below belongs to vehicle 0 and
    // reads player 0's events.
    if (m_iVehicleId != 0)
    {
        return;
    }
    if (!IsPlayerZeroInCloseUp() && (IsPressed(E_EVENT_DRIVER, 0) || IsPressed(E_EVENT_DRIVER_KEY, 0)))
    {
        ToggleDriving();
    }
    if (!IsPlayerZeroInCloseUp() && IsPressed(E_EVENT_TRANSFORM, 0))
    {
        RequestTransformation();
    }
    if (m_pDayClock)
    {
        ManageTimeOfDay();
    }
}

void HvVehicle::ToggleDriving()
{
    // The computer driver must be a component of this car; without it the hand-over is refused in
    // both directions.
    RcVirtualController* pComputer = GetOwner().GetComponent<RcVirtualController>();
    if (!pComputer)
    {
        return;
    }
    const bool bCameras = g_pRcCameraModeMgr && g_pRcCameraModeMgr->GetCurrentMode(0) != E_CAMERA_MODE_NONE;
    if (!IsHuman())
    {
        SetAIDriving(false);
        pComputer->SetEnabled(false);
        SetControl(VehicleControl(VehicleControl::E_CONTROL_HUMAN));
        // The flag is cleared along with the blur so that the two agree. If the car is still above
        // the limit, the next Manage sees a change and turns the blur on again.
        if (m_bSpeedBlurOn)
        {
            m_bSpeedBlurOn = false;
            SetSpeedBlur(false);
        }
        if (bCameras)
        {
            g_pRcCameraModeMgr->SetAutoCamera(false, 0);
            g_pRcCameraModeMgr->SetMode(E_CAMERA_MODE_CHASE, 0);
        }
        // Taking the wheel back also reopens a finished drive: the car is no longer finished and
        // the race returns to racing, without which the view and boost commands would stay shut
        // off.
        if (m_bFinished)
        {
            SetFinished(false);
        }
        GetRace()->SetState(E_RACE_STATE_RACING);
        return;
    }
    SetControl(VehicleControl(VehicleControl::E_CONTROL_AI));
    SetAIDriving(true);
    pComputer->SetEnabled(true);
    if (bCameras)
    {
        g_pRcCameraModeMgr->SetAutoCamera(true, 0);
    }
}

int HvVehicle::GetHoursToRun(int iFrom, int iTo)
{
    struct Change
    {
        int iFrom;
        int iTo;
        int iHours;
    };
    // Evening to morning and noon run back, so the sun never sets twice in one change.
    static constexpr Change s_aChanges[] = {{12, 6, -6},  {18, 6, -12}, {6, 12, 6},
                                            {18, 12, -6}, {6, 18, 12},  {12, 18, 6}};
    for (const Change& oChange : s_aChanges)
    {
        if (oChange.iFrom == iFrom && oChange.iTo == iTo)
        {
            return oChange.iHours;
        }
    }
    // Reached for equal hours too, for example 12 to 12. The result is never 0, so a time factor
    // made from it always has a direction.
    return 1;
}

void HvVehicle::ManageTimeOfDay()
{
    const int iHour = GetRequestedHour(m_iClockHour);
    if (iHour != m_iClockHour)
    {
        // The factor is game seconds per second of play: 6 hours is 6 * 3600 / 1.5 = 14400, and 18
        // to 6 gives -28800. It must be worked out before the loop below, which may overwrite this
        // car's m_iClockHour, the hour the change starts from. A request made while the clock
        // still runs counts from the hour it was heading for.
        m_pDayClock->SetTimeFactor(static_cast<float>(GetHoursToRun(m_iClockHour, iHour)) * 3600.0f /
                                   s_fDayChangeTime);
        m_pDayClock->StartClock();
        // Every showroom car in the race keeps the same hour, since each sets the clock from its
        // own copy if it becomes the one that starts it.
        for (RcVehicle* pVehicle : g_pRcRaceManager->m_lRaceVehicles)
        {
            if (HvVehicle* pCar = dynamic_cast<HvVehicle*>(pVehicle))
            {
                pCar->m_iClockHour = iHour;
            }
        }
        m_iClockHour = iHour;
    }
    if (!m_pDayClock->IsRunning())
    {
        return;
    }
    const bool bForward = m_pDayClock->GetTimeFactor() > 0.0f;
    const int iNow = m_pDayClock->GetHour();
    // Going forward, the target is reached when its hour begins. Going back, the hour already
    // reads 6 at the end of that hour, so the clock runs on until it reads 5 and has passed the
    // whole of it. SetClock then removes the overshoot in both cases.
    if ((bForward && iNow >= m_iClockHour) || (!bForward && iNow < m_iClockHour))
    {
        m_pDayClock->StopClock();
        m_pDayClock->SetClock(m_iClockHour, 0);
    }
}

int HvVehicle::UpdateWrongWay(Game::GameContext& oContext)
{
    if (const int iResult = RcVehicle::UpdateWrongWay(oContext))
    {
        return iResult;
    }
    if (!AreCommandsAllowed())
    {
        return 0;
    }
    const RcRace* pRace = GetRace();
    // Input needs a local, unfinished player, but the timers below run for every car while the
    // race is on, so a boost already started still runs out after the finish.
    if (GetInputPlayer() != QelGameEngine::s_uNoPlayer && IsLocalPlayer() && !m_bFinished && IsRacing(pRace))
    {
        ManageViewAndBoostCommands();
    }
    if (IsRacing(pRace))
    {
        ManageBoostTimers(oContext.GetFrameTime());
        DrawReadout();
    }
    return 0;
}

std::uint8_t HvVehicle::GetInputPlayer() const
{
    // Accepts indices 0 to 127 below the no-player value. An index with its top bit set, such as
    // 200, is negative as a signed byte and counts as no player.
    return m_uPlayerIndex < QelGameEngine::s_uNoPlayer && static_cast<std::int8_t>(m_uPlayerIndex) >= 0
               ? m_uPlayerIndex
               : QelGameEngine::s_uNoPlayer;
}

bool HvVehicle::CanBoost() const
{
    // The type is read from the car on the shown model's actor, not from this car, so the right to
    // boost changes with the transformation. A missing model means no boost.
    GameServices::Actor* pModel = m_apModelActors[m_iModelState <= 1 ? 0 : 1];
    const HvVehicle* pShown = pModel ? pModel->GetComponent<HvVehicle>() : nullptr;
    return pShown &&
           (pShown->GetCarType() == CarType::CT_NEW_BRISA || pShown->GetCarType() == CarType::CT_NEW_TORVO);
}

void HvVehicle::ManageViewAndBoostCommands()
{
    const std::uint8_t uPlayer = GetInputPlayer();
    // Looking back lasts as long as the event is held, while the alternative view flips once for
    // each press.
    m_bLookBack = IsDown(E_EVENT_LOOK_BACK, uPlayer);
    if (IsPressed(E_EVENT_ALT_VIEW, uPlayer))
    {
        m_bAltView = !m_bAltView;
    }
    if (m_fBoostTime <= 0.0f && m_fBoostCooldown <= 0.0f && IsPressed(E_EVENT_BOOST, uPlayer) && CanBoost())
    {
        // Both timers are set together, but the cooldown waits until the boost is used up. With
        // the first model shown, the next boost is therefore possible 3 + 8 = 11 s after this one
        // starts.
        m_fBoostTime = s_fBoostTime;
        m_fBoostCooldown = s_fBoostCooldown;
    }
}

// The other generation cools down twice as fast.
void HvVehicle::ManageBoostTimers(float fFrameTime)
{
    // A timer may end slightly below zero, so its users test for above zero or not, and never for
    // equality with zero.
    if (m_fBoostTime > 0.0f)
    {
        m_fBoostTime -= fFrameTime;
    }
    else if (m_fBoostCooldown > 0.0f)
    {
        // In model states 2 and 3 the 8 s run down in 4 s. The rate is chosen each frame, so a
        // transformation halfway changes only what is left.
        m_fBoostCooldown -= fFrameTime * (m_iModelState <= 1 ? 1.0f : 2.0f);
    }
}

void HvVehicle::DrawReadout() const
{
    Graphics::RenderUtils::Printf(0.81f, -0.695f, Graphics::RenderUtils::s_oPrintColor, "%.0f Km/h",
                                  std::fabs(GetSpeed() * KMH_PER_MS));
    if (!IsLocalPlayer())
    {
        return;
    }
    // The alpha is shifted into the top byte: 255 becomes 0xFF000000, which is then joined to a
    // colour whose top byte is empty.
    const std::uint32_t uAlpha = (m_iModelState <= 1 ? ALPHA_SHOWN : ALPHA_OTHER_MODEL) << 24;
    Graphics::RenderUtils::AddColorQuad(GAUGE_X, GAUGE_Y, GAUGE_WIDTH, GAUGE_HEIGHT, uAlpha | GAUGE_COLOUR);
    float fWidth = BAR_WIDTH;
    std::uint32_t uColour = BOOST_COLOUR;
    if (m_fBoostTime > 0.0f)
    {
        // The bar shrinks as the boost is spent: with 1.5 s of 3 left it is 0.07 wide, half of
        // 0.14.
        fWidth = m_fBoostTime * BAR_WIDTH / s_fBoostTime;
    }
    else if (m_fBoostCooldown > 0.0f)
    {
        // The bar grows back as the cooldown falls: with 2 s of 8 left it is 0.75 * 0.14 = 0.105
        // wide. Once ready, neither branch applies and it shows full in the boost colour.
        fWidth = (1.0f - m_fBoostCooldown / s_fBoostCooldown) * BAR_WIDTH;
        uColour = COOLDOWN_COLOUR;
    }
    Graphics::RenderUtils::AddColorQuad(BAR_X, BAR_Y, fWidth, BAR_HEIGHT, uAlpha | uColour);
}

float HvVehicle::GetBoostAcceleration() const
{
    // Linear in the time left: 3 s gives 4 * 5 = 20, 1 s gives 10, and just above 0 gives 5.
    // Without a boost the factor is 1, which leaves the force unchanged.
    return m_fBoostTime > 0.0f ? (m_fBoostTime + 1.0f) * 20.0f * 0.25f : 1.0f;
}

// Leaves m_bSpeedBlurOn alone; each caller keeps that flag in step, and Manage relies on it to
// notice changes.
void HvVehicle::SetSpeedBlur(bool bOn)
{
    if (!bOn)
    {
        SpeedRadialBlur::Disable(GetBlurView());
        return;
    }
    SpeedRadialBlur::Enable(GetBlurView());
    UpdateSpeedBlur();
}

// Full blur from 180 km/h.
void HvVehicle::UpdateSpeedBlur()
{
    // The share ends at 0.6, not 1. At 150 km/h it is 0.3, giving 0.37 and 0.59; from 180 km/h on
    // it gives 0.64 and 0.38.
    const float fShare = std::clamp(GetSpeed() * KMH_PER_MS - s_fBlurSpeedKmh, 0.0f, 60.0f) * 0.01f;
    SpeedRadialBlur::Shape(GetBlurView(), 0.1f + 0.9f * fShare, 0.8f - 0.7f * fShare);
}

int HvVehicle::GetBlurView() const
{
    return std::min<int>(m_uPlayerIndex, 1);
}

void HvVehicle::CancelCloseUp()
{
    // The player index is checked against the manager's player count before it is used to ask for
    // a mode.
    if (!g_pRcCameraModeMgr || !IsLocalPlayer() || m_uPlayerIndex >= RcCameraModeMgr::s_iPlayers)
    {
        return;
    }
    const int iCurrent = g_pRcCameraModeMgr->GetCurrentMode(m_uPlayerIndex);
    if (iCurrent == E_CAMERA_MODE_CHASE)
    {
        if (HvCloseUpState* pCloseUp =
                HvCamModeMgr::GetCloseUp(g_pRcCameraModeMgr->GetMode(iCurrent, m_uPlayerIndex)))
        {
            pCloseUp->Cancel();
        }
    }
}

void HvVehicle::BindInputEvents()
{
    RcVehicle::BindInputEvents();
    BindShowroomInputEvents();
    // The arrow keys drive as well.
    constexpr int KEYBOARD_DEVICE = 1, SECOND_SLOT = 1;
    Input::InputManager& oInput = Input::InputManager::GetInstance();
    oInput.BindEvent(100, Input::g_oTriggerButtonDown, KEYBOARD_DEVICE, 0xC8, SECOND_SLOT);
    oInput.BindEvent(101, Input::g_oTriggerButtonDown, KEYBOARD_DEVICE, 0xD0, SECOND_SLOT);
    oInput.BindEvent(102, Input::g_oTriggerStickMove, KEYBOARD_DEVICE, 0xCB, SECOND_SLOT);
    oInput.BindEvent(103, Input::g_oTriggerStickMove, KEYBOARD_DEVICE, 0xCD, SECOND_SLOT);
}

void HvVehicle::Reset()
{
    RcVehicle::Reset();
    // The next PostUpdate paints the models and fits the wheels again. The model state is not
    // touched, so a car reset in its other generation stays in it.
    m_bSetupPending = true;
    for (const auto& pModel : m_apModelAnims)
    {
        if (pModel)
        {
            pModel->ResetTimers();
        }
    }
    m_fBoostTime = 0.0f;
    m_fBoostCooldown = s_fBoostCooldown;
}

void HvVehicle::Teleport(const Math::Vector3& vPosition, const Math::Quaternion& qOrientation)
{
    SetDisableGravity(false);
    RcVehicle::Teleport(vPosition, qOrientation);
}

int HvVehicle::PostUpdate(Game::GameContext& oContext)
{
    if (oContext.IsEditorMode())
    {
        return 0;
    }
    // The result is kept and returned at the end, so the capsule's display and the models are
    // still updated when the base reports a failure.
    const int iResult = RcVehicle::PostUpdate(oContext);
    // The physics debug view shows the car's body with its capsule.
    if (Physics::Actor* pBody = m_pRigidBody ? m_pRigidBody->GetPhysicActor(0) : nullptr)
    {
        pBody->SetDebugDrawn(LinkedPhysicCapsule::IsDebugDrawnMode());
    }
    m_oCapsule.UpdateDebugDrawn();
    UpdateModels(oContext.GetFrameTime());
    // Read after UpdateModels, which may have copied another gearbox's settings in this same
    // frame. Without a gearbox the gear is 0.
    m_iLastGear = m_pRcGearBox ? m_pRcGearBox->GetCurrentGear() : 0;
    return iResult;
}

int HvVehicle::Stop(Game::GameContext& oContext)
{
    if (oContext.IsEditorMode())
    {
        return 0;
    }
    // The base's result is held back until the effects, capsule and blur have been shut down, so a
    // failure there does not leave them running.
    const int iResult = RcVehicle::Stop(oContext);
    m_oEffects.Stop();
    m_oCapsule.Destroy();
    SetSpeedBlur(false);
    m_bSpeedBlurOn = false;
    return iResult;
}

int HvVehicle::OnCollisionGameplay(const Physics::ContactReport& oReport)
{
    return m_oEffects.OnCollisionGameplay(oReport);
}

std::unique_ptr<HvCarModelAnim> HvVehicle::CreateModelAnim(GameServices::Actor* pActor, HvVehicle* pOwner,
                                                           int iSlot)
{
    HvVehicle* pCar = pActor ? pActor->GetComponent<HvVehicle>() : nullptr;
    if (pCar == nullptr)
    {
        return nullptr;
    }
    const bool bSecond = iSlot == 1;
    // The type comes from the model's own car, not from pOwner, so the two slots of one vehicle
    // can get different classes. Types without a case use the base animation.
    switch (pCar->GetCarType())
    {
    case CarType::CT_NEW_BRISA:
        return std::make_unique<HvNewModelAnim>(pCar, pOwner, bSecond);
    case CarType::CT_OLD_BRISA:
        return std::make_unique<HvOldModelAnim>(pCar, pOwner, bSecond);
    default:
        return std::make_unique<HvCarModelAnim>(pCar, pOwner, bSecond);
    }
}

int HvVehicle::StartModels()
{
    for (int i = 0; i < 2; ++i)
    {
        // An animation made by an earlier Start is kept and not initialised again. A slot that
        // gets none is no error; the car simply lacks that model.
        if (m_apModelAnims[i])
        {
            continue;
        }
        m_apModelAnims[i] = CreateModelAnim(m_apModelActors[i], this, i);
        if (m_apModelAnims[i])
        {
            if (const int iResult = m_apModelAnims[i]->Init())
            {
                return iResult;
            }
        }
    }
    if (m_apModelAnims[1])
    {
        m_apModelAnims[1]->ShowEnd();
    }
    return 0;
}

void HvVehicle::ApplyModelSetup()
{
    for (int i = 0; i < 2; ++i)
    {
        if (m_apModelAnims[i])
        {
            // Choices 0 and 1 are the paints of slots 0 and 1; choice 2 is the wheel set and is
            // applied in UpdateModels.
            m_apModelAnims[i]->SetColour(m_aiConfigChoices[i]);
        }
    }
}

void HvVehicle::RequestTransformation()
{
    // A car without its second model stays in its own generation.
    if (!m_apModelAnims[0] || !m_apModelAnims[1])
    {
        return;
    }
    // A request counts only in the resting states 0 and 2, and once the shown model's animation is
    // done; in states 1 and 3 it is dropped. UpdateModels makes the second half of the change,
    // using the other slot without a check, which is why both models are required above.
    if (m_iModelState == 0 && m_apModelAnims[0]->IsAnimationDone())
    {
        m_iModelState = 1;
        m_apModelAnims[0]->Play(false);
    }
    else if (m_iModelState == 2 && m_apModelAnims[1]->IsAnimationDone())
    {
        m_iModelState = 3;
        m_apModelAnims[1]->Play(false);
    }
}

void HvVehicle::UpdateModels(float fFrameTime)
{
    // A pending setup comes first and uses up this frame's turn, so a transformation that is ready
    // to go on waits for the next PostUpdate.
    if (m_bSetupPending)
    {
        ApplyModelSetup();
        // Values of 3 and above name no set here, and the models keep the wheels they have.
        if (m_aiConfigChoices[2] < 3)
        {
            for (const auto& pModel : m_apModelAnims)
            {
                if (pModel)
                {
                    pModel->SetWheelSet(m_aiConfigChoices[2]);
                }
            }
        }
        m_bSetupPending = false;
    }
    else if (m_iModelState == 1 && m_apModelAnims[0]->IsAnimationDone())
    {
        // The state changes before the update loop below, so slot 1 is already treated as the
        // shown model in this frame. The driving settings follow at the same moment, not when the
        // player asked.
        m_iModelState = 2;
        m_apModelAnims[1]->Play(true);
        CopyModelSettings(1);
    }
    else if (m_iModelState == 3 && m_apModelAnims[1]->IsAnimationDone())
    {
        m_iModelState = 0;
        m_apModelAnims[0]->Play(true);
        CopyModelSettings(0);
    }
    for (int i = 0; i < 2; ++i)
    {
        if (m_apModelAnims[i])
        {
            m_apModelAnims[i]->Update(fFrameTime, GetShownModel() == i);
        }
    }
    // The next showroom visit starts with the generation the player's car was left in: its second model
    // is the older one.
    if (m_iVehicleId == 0 && m_apModelAnims[1])
    {
        HvShowRoomChoices::GetInstance().m_iOldGenerationShown = GetShownModel();
    }
}

void HvVehicle::CopyModelSettings(int iSlot)
{
    const HvCarModelAnim* pModel = m_apModelAnims[iSlot].get();
    HvVehicle* pSource = m_apModelActors[iSlot] ? m_apModelActors[iSlot]->GetComponent<HvVehicle>() : nullptr;
    if (pModel == nullptr || pSource == nullptr)
    {
        return;
    }
    if (m_pVehiclePhysic)
    {
        RcPhysicWheel* const* apWheels = m_pVehiclePhysic->GetWheels();
        // Stops at the smaller of the two wheel counts, so neither the vehicle's wheels nor the
        // model's are read past their end.
        for (unsigned int j = 0; j < m_pVehiclePhysic->m_nWheelCount && j < HvCarModelAnim::s_iWheelCount;
             ++j)
        {
            apWheels[j]->CopyFrom(pModel->GetWheelComponent(static_cast<int>(j)));
        }
    }
    for (const char* szName :
         {"Camera target offset", "Drift Style", "Motor Life", "Front Camera Offset", "Back Camera Offset"})
    {
        // The properties are found by name at run time. A name that is not registered is skipped
        // silently, so renaming one of them would end its copying without an error.
        if (Core::MemberTraitsInterface* pMember =
                Core::MemberMap::FindInHierarchy(GetTypeInfo(), Core::StringId(szName)))
        {
            pMember->Copy(this, pSource, pMember);
        }
    }
    GameServices::Actor& oSource = pSource->GetOwner();
    auto* pSettings = GetOwner().GetComponent<RcVehiclePhysicSettings>();
    if (pSettings)
    {
        pSettings->CopyFrom(oSource.GetComponent<RcVehiclePhysicSettings>());
    }
    auto* pGearBox = GetOwner().GetComponent<RcSimuGearBox>();
    // The gearbox, characteristics and body are each copied only if both cars have the component;
    // otherwise this car keeps its own values.
    if (const auto* pSourceGearBox = oSource.GetComponent<RcSimuGearBox>(); pGearBox && pSourceGearBox)
    {
        pGearBox->CopyFrom(*pSourceGearBox);
    }
    auto* pCarac = GetOwner().GetComponent<RcVehicleCarac>();
    if (const auto* pSourceCarac = oSource.GetComponent<RcVehicleCarac>(); pCarac && pSourceCarac)
    {
        pCarac->CopyFrom(*pSourceCarac);
    }
    auto* pBody = GetOwner().GetComponent<GameServices::RigidBody>();
    if (const auto* pSourceBody = oSource.GetComponent<GameServices::RigidBody>(); pBody && pSourceBody)
    {
        // The vehicle physics turns the centre of mass about its own copy of it: that copy moves too.
        if (auto* pPhysics = dynamic_cast<RcEngineVehiclePhysic*>(m_pVehiclePhysic))
        {
            pPhysics->SetBaseCenterOfMass(pSourceBody->GetCenterOfMassOffset());
        }
        else
        {
            pBody->SetCenterOfMassOffset(pSourceBody->GetCenterOfMassOffset());
        }
    }
}
