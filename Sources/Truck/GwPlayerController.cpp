/*
 * Turns a local player's buttons into views and boosts for the truck, places it again after a long
 * flight or wrong way, and drives the matching sounds and screen effects. Manage keeps the last
 * frame's button states, reads the new ones, and lets the views and the boost react to the
 * difference. The boost flag that results then switches the blur and the sound. Two fades share
 * one post process, and each has a flag that tells the other when it must not be switched off.
 */
#include "Sources/Truck/GwPlayerController.h"

#include "Common/Racing/Effects/RcSkidMarks.h"
#include "Common/Racing/Effects/SpeedRadialBlur.h"
#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Vehicle/RcVehiclePhysic.h"
#include "Corvane/Core/MenuDebug.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Graphics/PostProcessManager.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Sources/Engine/GwGameEngine.h"
#include "Sources/Race/GwRaceManager.h"
#include "Sources/Truck/GwVehicle.h"
#include "Sources/Truck/GwVehicleSnd.h"

#include <algorithm>

using namespace Corvane;
using Math::Vector4;

namespace
{

constexpr int VIEW_TOGGLE_EVENT = 105;
constexpr int VIEW_HOLD_EVENT = 106;
constexpr int BOOST_EVENT = 108;
constexpr float BOOST_COOLDOWN = 0.25f;   // s after a boost before the next one
constexpr float WRONG_WAY_RESPAWN = 8.0f; // s the wrong way before an automatic respawn
constexpr float AIR_RESPAWN = 5.0f;       // s without a grounded wheel before one
constexpr float WRONG_WAY_FADE = 2.0f;    // s the wrong way before the view fades
constexpr float DRIFT_REFILL_SKID = 0.8f; // the skid marks' intensity above which a drift refills the gauge
constexpr float DRIFT_REFILL_RATE = 0.5f; // s of gauge per second of such a drift, before the upgrades
// The name finds the post process's index for switching it on and off, the path below finds its
// material for the parameters; both must mean the same effect.
const char* const FADE = "FadeToColor";
const Core::VirtualPath s_oFade("Data:/Engine/PostProcess/FadeToColor.CMA");

Graphics::PostProcessManager* GetPostProcesses()
{
    return QelGameContext::GetInstance().GetRenderer()->GetPostProcessManager();
}

// A post process's definition for one view; null when the material is missing.
Graphics::MaterialDefinition* GetDefinition(Graphics::PostProcessManager& oManager,
                                            const Core::VirtualPath& oPath, int iView)
{
    Graphics::PostProcessMaterial* pMaterial = oManager.GetMaterial(oPath);
    return pMaterial ? pMaterial->GetDefinition(iView) : nullptr;
}

// Null without a race manager or a race. The buttons still work then, but neither fade starts.
const RcRace* GetRace()
{
    return g_pGwRaceManager ? g_pGwRaceManager->GetCurrentRace() : nullptr;
}

int GetOpenOverlays()
{
    return g_pGwGameEngine ? g_pGwGameEngine->GetOpenOverlayCount() : 0;
}

} // namespace

GwPlayerController::GwPlayerController(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcHumanController(oOwner, oDesc)
{
}

int GwPlayerController::PostObjectInit(Game::GameContext& oContext)
{
    const int iResult = RcHumanController::PostObjectInit(oContext);
    m_pTruckSnd = GetOwner().GetComponent<GwVehicleSnd>();
    m_pTruck = GetOwner().GetComponent<GwVehicle>();
    return iResult;
}

int GwPlayerController::Start(Game::GameContext& oContext)
{
    const int iResult = RcHumanController::Start(oContext);
    m_iLastPauseCount = 0;
    // A second Start would otherwise list the same skid marks twice.
    m_lSkidMarks.clear();
    if (RcSkidMarks* pOwn = GetOwner().GetComponent<RcSkidMarks>())
    {
        m_lSkidMarks.push_back(pOwn);
    }
    for (const auto& pChild : GetOwner().GetChildren())
    {
        if (RcSkidMarks* pSkidMarks = pChild->GetComponent<RcSkidMarks>())
        {
            m_lSkidMarks.push_back(pSkidMarks);
        }
    }
    // PostObjectInit takes whatever it finds, so a missing truck or sound is reported here.
    if (!m_pTruck || !m_pTruckSnd)
    {
        return CV_E_FAILED;
    }
    return iResult;
}

int GwPlayerController::Stop(Game::GameContext& oContext)
{
    SetSpeedRadialBlur(false);
    ReleaseFade(false);
    return RcHumanController::Stop(oContext);
}

// The computer driver takes the truck over the line; a running boost ends with its screen effects.
void GwPlayerController::OnVehicleEvent(const int& iType, void* pData)
{
    RcHumanController::OnVehicleEvent(iType, pData);
    if (iType == E_VEHICLE_EVENT_RACE_FINISHED && m_bBoosting)
    {
        // Manage compares the flag only within one frame and would not notice this change, so the
        // blur and the fade are ended here.
        m_bBoosting = false;
        SetSpeedRadialBlur(false);
        ReleaseFade(false);
    }
}

// A frame without game time is a suspended simulation, and the open debug menu has the players' input:
// nothing runs.
int GwPlayerController::Manage(Game::GameContext& oContext)
{
    if (oContext.IsEditorMode() || oContext.GetFrameTime() <= 0.0f || Core::MenuDebug::IsEnabled() ||
        !m_pTruck || !m_pTruckSnd)
    {
        return 0;
    }
    // The human controller's own flag: while it is down the pedals and the wheel write nothing.
    const bool bMenuOpen = g_pGwGameEngine && g_pGwGameEngine->IsMenuOrMessageBoxOpen();
    m_bEnabled = !bMenuOpen;
    if (bMenuOpen)
    {
        // With the flag down, the human controller leaves the last pedal and wheel values in
        // place, so a truck at full throttle would keep driving behind the menu.
        BlockInput();
    }
    const int iOverlays = GetOpenOverlays();
    int iResult = 0;
    // With overlay counts of 1, 0, 0 in three frames, the controls run again in the third: in the
    // second, the last count is still 1.
    if (m_pTruck->IsHuman() && iOverlays == 0 && m_iLastPauseCount == 0)
    {
        iResult = RcHumanController::Manage(oContext);
        if (iResult == 0)
        {
            // Copied before ReadButtons overwrites them; without the copies a press could not be
            // told from a held button.
            const bool bViewToggle = m_bViewToggle, bViewHold = m_bViewHold, bWasBoosting = m_bBoosting,
                       bWasBoostPressed = m_bBoostPressed;
            ReadButtons();
            UpdateViews(bViewToggle, bViewHold);
            UpdateBoost(bWasBoostPressed, oContext.GetFrameTime());
            UpdateAutoRespawn(oContext.GetFrameTime());
            // Compared after UpdateBoost, so a boost that ends on an empty gauge counts as well as
            // a released button. The sounds start once per boost and not once per frame.
            if (m_bBoosting != bWasBoosting)
            {
                SetSpeedRadialBlur(m_bBoosting);
                SoundBoost();
            }
            if (m_bBoosting)
            {
                UpdateSpeedRadialBlur();
            }
            // Must run before the respawn fade, which gives way when it sees the wrong-way flag of
            // this same frame.
            if (g_pGwGameEngine && g_pGwGameEngine->m_oDebug.m_bReverseEnabled)
            {
                UpdateWrongWayFade();
            }
            UpdateRespawnFade();
        }
    }
    // Stored outside the block above: in there the count is 0, and the frame after an overlay
    // would not be skipped.
    m_iLastPauseCount = iOverlays;
    return iResult;
}

void GwPlayerController::BlockInput()
{
    m_pTruck->m_fThrottle = 0.0f;
    m_pTruck->SetSteeringInput(0.0f, true);
    // In the other drift styles the request is left as it is.
    if (static_cast<int>(m_pTruck->GetDriftStyle()) == DriftStyle::E_DRIFT_HANDBRAKE)
    {
        m_pTruck->m_fDriftRequest = 0.0f;
    }
}

// The buttons count only while driving is allowed, before the finish and while the race (if any) runs.
void GwPlayerController::ReadButtons()
{
    const RcRace* pRace = GetRace();
    // Leaving early keeps the last button states, so a blocked frame looks to UpdateViews and
    // UpdateBoost like one in which no button changed.
    if (!m_bEnabled || m_pTruck->m_bFinished || (pRace && pRace->GetState() != E_RACE_STATE_RACING))
    {
        return;
    }
    const Input::InputManager& oInput = Input::InputManager::GetInstance();
    const int iPlayer = m_pTruck->m_uPlayerIndex;
    m_bViewHold = oInput.GetEventState(VIEW_HOLD_EVENT, iPlayer) != 0;
    if (oInput.GetEventState(VIEW_TOGGLE_EVENT, iPlayer) != 0)
    {
        // Flips in each frame that reports the event, so the event has to come once per press.
        m_bViewToggle = !m_bViewToggle;
    }
    m_bBoostPressed = oInput.GetEventState(BOOST_EVENT, iPlayer) != 0;
}

// The views from the cab hide the truck, but only when one player has the screen.
void GwPlayerController::UpdateViews(bool bViewToggle, bool bViewHold)
{
    const bool bOnePlayer = g_pGwRaceManager && g_pGwRaceManager->GetLocalPlayerCount() == 1;
    // Visibility is written only on a change. Letting go of the look-back button while the toggle
    // is on keeps the truck hidden, since both must be off to show it.
    if (bOnePlayer && (bViewToggle != m_bViewToggle || bViewHold != m_bViewHold))
    {
        m_pTruck->SetVisible(!m_bViewToggle && !m_bViewHold);
    }
}

// The gauge's cool-down runs only while the button is up, so that a held button never boosts again.
void GwPlayerController::UpdateBoost(bool bWasBoostPressed, float fFrameTime)
{
    GwVehicle& oTruck = *m_pTruck;
    // Taken before the cool-down is changed below, so the whole call judges the button by the
    // state at its start.
    const bool bReady = oTruck.CanBoost() && oTruck.m_fBoostCooldown <= 0.0f;
    // A press during the cool-down starts nothing, and holding on does not help, because the
    // cool-down stands still until the button is up.
    if (m_bBoostPressed && !bWasBoostPressed)
    {
        m_bBoosting = bReady;
    }
    else if (!m_bBoostPressed && bWasBoostPressed)
    {
        // Only a boost that was running costs a cool-down; releasing the button after a refused
        // press does not.
        if (oTruck.m_fBoostCooldown <= 0.0f && m_bBoosting)
        {
            oTruck.m_fBoostCooldown = BOOST_COOLDOWN;
        }
        m_bBoosting = false;
    }
    else
    {
        // A held button carries the boost on while the truck is ready; with the button up the
        // result is false.
        m_bBoosting = m_bBoostPressed && bReady;
    }
    // Runs in the frame of the release too: with a frame of 0.05 s, a cool-down just set to 0.25 s
    // leaves this call at 0.20 s.
    if (!m_bBoostPressed && oTruck.m_fBoostCooldown > 0.0f)
    {
        oTruck.m_fBoostCooldown -= fFrameTime;
    }
    if (!m_bBoosting)
    {
        RefillGauge(fFrameTime);
        return;
    }
    if (g_pGwGameEngine && g_pGwGameEngine->m_oDebug.m_bInfinityBoost)
    {
        // Kept full, so the running-out branch below is not reached.
        oTruck.m_fBoostTime = oTruck.m_fBoostMaxTime;
        return;
    }
    if (oTruck.m_fBoostTime > 0.0f)
    {
        oTruck.m_fBoostTime -= fFrameTime;
    }
    // The gauge can end a little below zero: 0.01 s left and a frame of 0.02 s give -0.01, and the
    // refill starts from there. The button may still be held, so the cool-down set here waits for
    // its release.
    if (oTruck.m_fBoostTime <= 0.0f)
    {
        m_bBoosting = false;
        if (oTruck.m_fBoostCooldown <= 0.0f)
        {
            oTruck.m_fBoostCooldown = BOOST_COOLDOWN;
        }
        RefillGauge(fFrameTime);
    }
}

// Only hard drifting refills the gauge, at the upgrades' rate.
void GwPlayerController::RefillGauge(float fFrameTime)
{
    float fSkid = 0.0f;
    for (const RcSkidMarks* pSkidMarks : m_lSkidMarks)
    {
        // The strongest mark counts, not the sum, so several faint marks do not add up to a hard
        // drift. With no marks the gain is 0.
        fSkid = std::max(fSkid, pSkidMarks->m_fIntensity);
    }
    // With a frame of 0.02 s a hard drift gives 0.01 s of gauge; an upgrade factor of 1.5 makes it
    // 0.015 s, up to the maximum.
    const float fGain = fSkid > DRIFT_REFILL_SKID ? fFrameTime * DRIFT_REFILL_RATE : 0.0f;
    m_pTruck->m_fBoostTime =
        std::min(m_pTruck->m_fBoostTime + m_pTruck->m_fBoostGain * fGain, m_pTruck->m_fBoostMaxTime);
}

// One respawn per long flight or wrong way: both timers start again with it, so that a truck still in
// the air or still facing the wrong way after its placement is not placed again every frame.
void GwPlayerController::UpdateAutoRespawn(float fFrameTime)
{
    const RcVehiclePhysic* pPhysics = m_pTruck->m_pVehiclePhysic;
    // One wheel on the ground is enough to start the flight time again.
    m_fAirTime = pPhysics && pPhysics->m_nGroundedWheels > 0 ? 0.0f : m_fAirTime + fFrameTime;
    if (m_pTruck->m_fWrongWayTime > WRONG_WAY_RESPAWN || m_fAirTime > AIR_RESPAWN)
    {
        m_pTruck->RespawnNow();
        m_fAirTime = 0.0f;
        m_pTruck->m_fWrongWayTime = 0.0f;
    }
}

void GwPlayerController::SoundBoost()
{
    // Expects to be called on a change of the boost flag; a call in every boosting frame would
    // start the sounds over and over.
    if (!m_bBoosting)
    {
        m_pTruckSnd->StopBoost();
        return;
    }
    m_pTruckSnd->PlayStartBoost();
    m_pTruckSnd->PlayTruckSound(m_pTruckSnd->m_uBoostEvent, true, m_pTruckSnd->m_fBoostGain, nullptr,
                                m_pTruckSnd->m_hBoost);
}

int GwPlayerController::GetView() const
{
    return m_pTruck && m_pTruck->m_uPlayerIndex == 0 ? 0 : 1;
}

void GwPlayerController::SetSpeedRadialBlur(bool bOn)
{
    if (bOn)
    {
        SpeedRadialBlur::Enable(GetView());
    }
    else
    {
        SpeedRadialBlur::Disable(GetView());
    }
}

void GwPlayerController::UpdateSpeedRadialBlur()
{
    const float fMaxSpeed = m_pTruck->GetMaxSpeed();
    // A top speed of 0, as from a gearbox with too few entries, must not be divided by; the clamp
    // holds a truck faster than its top speed at 1.
    const float fShare = fMaxSpeed != 0.0f ? std::clamp(m_pTruck->GetSpeed() / fMaxSpeed, 0.0f, 1.0f) : 0.0f;
    // Standing still gives 0.1 and 0.8, half the top speed 0.55 and 0.4, and the top speed 1.0 and
    // 0.
    SpeedRadialBlur::Shape(GetView(), 0.1f + 0.9f * fShare, 0.8f * (1.0f - fShare));
}

void GwPlayerController::ReleaseFade(bool bOtherHolds)
{
    Graphics::PostProcessManager* pManager = GetPostProcesses();
    const int iIndex = pManager ? pManager->GetPostProcessIndex(FADE) : -1;
    // Switching off while the other fade holds the effect would cut that one short, so the caller
    // passes the other's flag.
    if (iIndex >= 0 && !bOtherHolds)
    {
        pManager->Disable(iIndex, GetView());
    }
}

void GwPlayerController::UpdateWrongWayFade()
{
    Graphics::PostProcessManager* pManager = GetPostProcesses();
    const int iIndex = pManager ? pManager->GetPostProcessIndex(FADE) : -1;
    if (iIndex < 0)
    {
        return;
    }
    const RcRace* pRace = GetRace();
    const float fFrameTime = QelGameContext::GetInstance().GetFrameTime();
    const bool bFadeIn = m_pTruck->m_fWrongWayTime >= WRONG_WAY_FADE && !m_pTruck->m_bFinished &&
                         m_pTruck->IsMotorAlive() && pRace && !pRace->IsNoReverse();
    // The timer moves both ways from where it stands, so turning round halfway fades back smoothly
    // instead of jumping.
    m_fWrongWayFade = bFadeIn ? std::min(m_fWrongWayFade + fFrameTime, m_fWrongWayFadeDuration)
                              : std::max(m_fWrongWayFade - fFrameTime, 0.0f);
    const int iView = GetView();
    if (m_fWrongWayFade <= 0.0f)
    {
        // The effect may be on for the respawn's sake. This fade then just drops its own flag, and
        // ReleaseFade leaves the effect on.
        if (pManager->IsEnabled(iIndex, iView))
        {
            m_bWrongWayFadeActive = false;
            ReleaseFade(m_bRespawnFadeActive);
        }
        return;
    }
    m_bWrongWayFadeActive = true;
    pManager->Enable(iIndex, iView);
    if (Graphics::MaterialDefinition* pFade = GetDefinition(*pManager, s_oFade, iView))
    {
        // The blend runs from near 1 down to 0 as the fade builds up: 0.25 s of the default 0.5 s
        // gives 0.5.
        pFade->SetFloat(Core::StringId("fBlend"), 1.0f - m_fWrongWayFade / m_fWrongWayFadeDuration);
        pFade->SetFloat(Core::StringId("fGrey"), m_fWrongWayGrey);
        pFade->SetVector(Core::StringId("vColor"), m_vWrongWayColor);
    }
}

void GwPlayerController::UpdateRespawnFade()
{
    Graphics::PostProcessManager* pManager = GetPostProcesses();
    const int iIndex = pManager ? pManager->GetPostProcessIndex(FADE) : -1;
    if (iIndex < 0)
    {
        return;
    }
    const float fFrameTime = QelGameContext::GetInstance().GetFrameTime();
    const bool bRespawning = m_pTruck->m_pRigidBody && m_pTruck->m_pRigidBody->GetCollisionGroup() ==
                                                           static_cast<int>(g_uRespawnCollisionGroup);
    // The active flag keeps the timer from being refilled in each frame the truck spends in the
    // respawn group; without it the fade would stay at its start.
    if (bRespawning && !m_bRespawnFadeActive && !m_pTruck->m_bFinished && m_pTruck->IsMotorAlive() &&
        GetRace())
    {
        m_fRespawnFade = m_fRespawnFadeDuration;
    }
    else if (m_fRespawnFade > 0.0f && (m_fRespawnFade > m_fRespawnHold || !bRespawning))
    {
        m_fRespawnFade = std::max(m_fRespawnFade - fFrameTime, 0.0f);
    }
    const int iView = GetView();
    // The wrong-way fade wins: this one steps back, yet its timer has already been moved on above.
    if (m_fRespawnFade <= 0.0f || m_bWrongWayFadeActive)
    {
        if (pManager->IsEnabled(iIndex, iView))
        {
            m_bRespawnFadeActive = false;
            ReleaseFade(m_bWrongWayFadeActive);
        }
        return;
    }
    m_bRespawnFadeActive = true;
    pManager->Enable(iIndex, iView);
    Graphics::MaterialDefinition* pFade = GetDefinition(*pManager, s_oFade, iView);
    if (!pFade)
    {
        return;
    }
    const float fLeft = m_fRespawnFade, fDuration = m_fRespawnFadeDuration, fHold = m_fRespawnHold;
    // Opposite in direction to the wrong-way blend: 0 at the start, 0.5 with 1.5 of 3 s left, 1 at
    // the end.
    pFade->SetFloat(Core::StringId("fBlend"), 1.0f - fLeft / fDuration);
    // The flash covers the timer from 3.0 to 2.7 s. The grey value falls from 101 through 51 at
    // 2.85 s to 1, the value used after it, so there is no jump.
    if (fLeft > fDuration - m_fRespawnFlash)
    {
        pFade->SetFloat(Core::StringId("fGrey"),
                        (1.0f - (fDuration - fLeft) / m_fRespawnFlash) * 100.0f + 1.0f);
        pFade->SetVector(Core::StringId("vColor"), Vector4(0.0f, 0.0f, 0.0f, 1.0f));
        return;
    }
    // With the default colours A - B is (1, 0, 0, 1). The colour grows to that as the timer nears
    // the hold time, where both formulas agree, and then moves to A: with 0.75 s left it is (1,
    // 0.5, 0.5, 1). The first formula is reached only with the timer above the hold time, which
    // needs a duration longer than the hold.
    pFade->SetFloat(Core::StringId("fGrey"), 1.0f);
    const Vector4 vColor =
        fLeft > fHold ? (m_vRespawnColorA - m_vRespawnColorB) * (1.0f - (fLeft - fHold) / (fDuration - fHold))
                      : m_vRespawnColorA - m_vRespawnColorB * (fLeft / fHold);
    pFade->SetVector(Core::StringId("vColor"), vColor);
}
