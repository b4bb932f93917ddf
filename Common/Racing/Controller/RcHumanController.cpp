/*
 * Turns one player's input events into the throttle, steering, drift, boost and horn of the
 * vehicle. Manage handles the intro skip first, stops there while the AI-driving flag is set, then
 * writes the inputs, shifts gears and applies the countdown's throttle lock last. UpdateBrakes
 * runs after the throttle is written because a drift style may replace it. At the finish
 * SetAutoPilot disables this controller and enables the virtual one, whose SetEnabled raises the
 * flag that makes Manage step aside.
 */
#include "Common/Racing/Controller/RcHumanController.h"

#include "Common/Racing/Controller/RcVirtualController.h"
#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Vehicle/RcSimuGearBox.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Vehicle/RcVehiclePhysicSettings.h"
#include "Common/Racing/Vehicle/VehicleEvent.h"
#include "Corvane/Core/MenuDebug.h"
#include "Corvane/Game/GameContext.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Qel/QelInputManager.h"

#include <cmath>

using namespace Corvane;

namespace
{

// Below this speed (km/h, either way) no brake makes the vehicle drift.
constexpr float s_fDriftMinSpeedKmh = 0.5f;
// Above this speed (m/s) the brake button drifts instead of only braking.
constexpr float s_fBrakeDriftMinSpeed = 5.0f;
// A drift brake quantity at or below this does not brake.
constexpr float s_fMinDriftBrakeQuantity = 0.001f;

bool IsControl(const RcVehicle& oVehicle, int iControl)
{
    return static_cast<int>(oVehicle.GetControl()) == iControl;
}

// Without the settings component the quantity is 0, which is below the braking minimum, so the
// drift styles leave the throttle alone.
float DriftBrakeQuantity(const RcVehicle& oVehicle)
{
    const auto* pSettings = oVehicle.GetOwner().GetComponent<RcVehiclePhysicSettings>();
    return pSettings ? pSettings->m_fDriftBrakeQuantity : 0.0f;
}

float BrakeHandbrakeDriftRatio(const RcVehicle& oVehicle)
{
    const auto* pSettings = oVehicle.GetOwner().GetComponent<RcVehiclePhysicSettings>();
    return pSettings ? pSettings->m_fBrakeHandbrakeDriftRatio : 0.0f;
}

} // namespace

RcHumanController::RcHumanController(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcController(oOwner, oDesc)
{
}

int RcHumanController::Start(Game::GameContext& oContext)
{
    if (oContext.IsEditorMode())
    {
        return 0;
    }
    m_pVirtualController = GetOwner().GetComponent<RcVirtualController>();
    if (m_pVirtualController && m_pVehicle)
    {
        // This also sets or clears the vehicle's AI-driving flag, so it decides from the first
        // frame which of the two controllers writes.
        m_pVirtualController->SetEnabled(IsControl(*m_pVehicle, VehicleControl::E_CONTROL_AI));
    }
    m_pManualGearBox = GetOwner().GetComponent<RcSimuGearBox>();
    if (m_pVehicle)
    {
        m_pVehicle->AddListener(E_VEHICLE_EVENT_RACE_FINISHED, this);
    }
    return 0;
}

int RcHumanController::Stop(Game::GameContext& oContext)
{
    if (!oContext.IsEditorMode() && m_pVehicle)
    {
        m_pVehicle->RemoveListener(E_VEHICLE_EVENT_RACE_FINISHED, this);
    }
    return 0;
}

int RcHumanController::Manage(Game::GameContext& oContext)
{
    if (oContext.IsEditorMode() || Core::MenuDebug::IsEnabled() || !m_pVehicle || !m_pVehicle->IsHuman())
    {
        return 0;
    }
    // Comes before the AI-driving test, so the player can end the intro even while the computer
    // drives.
    SkipIntroOnValidate();
    if (m_pVehicle->m_abStateFlags[E_VEHICLE_STATE_AI_DRIVING])
    {
        return 0;
    }
    if (m_bEnabled)
    {
        WriteDrivingInputs();
    }
    // Not tied to m_bEnabled: a disabled controller stops writing driving inputs but still shifts
    // a manual gearbox as long as the AI-driving flag is clear.
    ShiftGears();
    // Has to follow WriteDrivingInputs, which would otherwise overwrite the 0. It also cancels a
    // braking throttle set by UpdateBrakes; steering and the drift request stay.
    if (!m_bCountdownThrottleAllowed && g_pRcRace && g_pRcRace->GetState() == E_RACE_STATE_COUNTDOWN)
    {
        m_pVehicle->m_fThrottle = 0.0f;
    }
    return 0;
}

void RcHumanController::Reset()
{
    if (m_pVirtualController)
    {
        // Clears the old requests before the controller may be enabled again, so a computer driver
        // does not start on stale throttle or steering.
        m_pVirtualController->Reset();
        m_pVirtualController->SetEnabled(m_pVehicle && IsControl(*m_pVehicle, VehicleControl::E_CONTROL_AI));
    }
}

void RcHumanController::SetVehicle(RcVehicle* pVehicle)
{
    m_pVehicle = pVehicle;
    if (m_pVirtualController)
    {
        m_pVirtualController->SetVehicle(pVehicle);
    }
}

void RcHumanController::OnVehicleEvent(const int& iType, void*)
{
    if (iType == E_VEHICLE_EVENT_RACE_FINISHED && m_pVehicle && m_pVehicle->IsHuman())
    {
        SetAutoPilot(true);
    }
}

// Both pedals together brake in the styles where the brake pedal is not a drift button.
float RcHumanController::GetThrottleInput() const
{
    int iAccelerate = GetEventState(s_iAccelerateEvent);
    int iBrake = GetEventState(s_iBrakeEvent);
    const int iAxis = GetEventState(s_iSteeringAxisEvent);
    switch (static_cast<int>(m_pVehicle ? m_pVehicle->GetDriftStyle() : DriftStyle()))
    {
    case DriftStyle::E_DRIFT_ARCADE:
        if (iAccelerate > 0 && iBrake > 0)
        {
            // Full reverse at once, without passing through GetPadInput.
            return -1.0f;
        }
        break;
    case DriftStyle::E_DRIFT_BRAKE:
        if (m_pVehicle->GetSpeed() > 0.0f && iAccelerate > 0)
        {
            // Here the brake is the drift button, so while rolling forward with the accelerator
            // held it must not cut the throttle; UpdateBrakes handles it. At a standstill or in
            // reverse it still counts as a pedal.
            iBrake = 0;
        }
        break;
    case DriftStyle::E_DRIFT_NONE:
        if (iAccelerate > 0 && iBrake > 0)
        {
            iAccelerate = 0;
        }
        break;
    default:
        break;
    }
    float fX = 0.0f;
    float fY = 0.0f;
    // The pedals go in as one difference, so in a style without a case above equal presses cancel
    // to 0. Only fY is kept; fX belongs to the steering.
    QelInputManager::GetPadInput(fX, fY, iAxis, iAccelerate - iBrake,
                                 m_pVehicle ? m_pVehicle->m_uPlayerIndex : 0);
    return fY;
}

float RcHumanController::GetSteeringInput() const
{
    int iSteering = GetEventState(s_iSteeringAxisEvent);
    // The analogue axis wins whenever it is not 0. The two buttons are read only with the axis at
    // rest, and holding both equally gives 0.
    if (iSteering == 0)
    {
        iSteering = GetEventState(s_iSteerRightEvent) - GetEventState(s_iSteerLeftEvent);
    }
    float fX = 0.0f;
    float fY = 0.0f;
    QelInputManager::GetPadInput(fX, fY, iSteering, 0, PlayerIndex());
    return fX;
}

void RcHumanController::SetAutoPilot(bool bOn)
{
    // Both switches move together, so one controller is enabled while the other is not.
    SetEnabled(!bOn);
    if (m_pVirtualController)
    {
        m_pVirtualController->SetEnabled(bOn);
    }
}

void RcHumanController::UpdateBrakes(float, float)
{
    if (!m_pVehicle)
    {
        return;
    }
    RcVehicle& oVehicle = *m_pVehicle;
    const float fQuantity = DriftBrakeQuantity(oVehicle);
    // m_fSpeed is in m/s: the 0.5 km/h limit is about 0.14 m/s. The handbrake compares the
    // absolute speed and works in both directions; the brake needs forward motion.
    const float fSpeedKmh = oVehicle.m_fSpeed * 3.6f;
    const bool bHandbrake =
        GetEventState(s_iHandbrakeEvent) != 0 && std::fabs(fSpeedKmh) > s_fDriftMinSpeedKmh;
    const bool bBrake = GetEventState(s_iBrakeEvent) != 0 && fSpeedKmh > s_fDriftMinSpeedKmh;
    switch (static_cast<int>(oVehicle.GetDriftStyle()))
    {
    case DriftStyle::E_DRIFT_HANDBRAKE:
        if (bHandbrake)
        {
            HandbrakeDrift(fQuantity);
        }
        else
        {
            oVehicle.m_fDriftRequest = 0.0f;
        }
        break;
    case DriftStyle::E_DRIFT_BRAKE:
        if (bBrake)
        {
            // The drift starts above 5 m/s, or 18 km/h. Between 0.5 and 18 km/h the button only
            // brakes, with the throttle below.
            oVehicle.m_fDriftRequest = oVehicle.GetSpeed() > s_fBrakeDriftMinSpeed ? 1.0f : 0.0f;
            if (fQuantity > s_fMinDriftBrakeQuantity && oVehicle.GetSpeed() > 0.0f)
            {
                oVehicle.m_fThrottle = -fQuantity;
            }
        }
        else
        {
            oVehicle.m_fDriftRequest = 0.0f;
        }
        break;
    case DriftStyle::E_DRIFT_BRAKE_HANDBRAKE:
        if (bHandbrake)
        {
            HandbrakeDrift(fQuantity);
        }
        else
        {
            const bool bDrift = bBrake && oVehicle.GetSpeed() > s_fBrakeDriftMinSpeed;
            // The handbrake has priority and asks for a full drift; the brake alone asks for the
            // ratio from the settings, and its braking stays with the pedal throttle.
            oVehicle.m_fDriftRequest = bDrift ? BrakeHandbrakeDriftRatio(oVehicle) : 0.0f;
        }
        break;
    case DriftStyle::E_DRIFT_NONE:
        oVehicle.m_fDriftRequest = 0.0f;
        break;
    // The arcade style ends here, so its drift request is left as it was.
    default:
        break;
    }
}

int RcHumanController::PlayerIndex() const
{
    return m_pVehicle ? m_pVehicle->m_uPlayerIndex : 0;
}

int RcHumanController::GetEventState(int iEvent) const
{
    return m_pVehicle ? Input::InputManager::GetInstance().GetEventState(iEvent, PlayerIndex()) : 0;
}

// Offline only the player ends the intro; online the session starts every peer's countdown together.
void RcHumanController::SkipIntroOnValidate() const
{
    const Game::GameEngine* pEngine = Game::GameEngine::GetInstance();
    // No engine instance counts as offline.
    const bool bNetworkSession = pEngine && pEngine->IsInNetworkSession();
    if (g_pRcRace && g_pRcRace->GetState() == E_RACE_STATE_INTRO && !bNetworkSession &&
        GetEventState(s_iValidateEvent) != 0)
    {
        g_pRcRace->StartCountdown();
    }
}

// In the air neither pedal nor steering counts.
void RcHumanController::WriteDrivingInputs()
{
    RcVehicle& oVehicle = *m_pVehicle;
    // A dead motor returns early, so boost, brakes and horn are skipped too. The arcade style
    // keeps its drift request, as it does in UpdateBrakes.
    if (!oVehicle.IsMotorAlive())
    {
        oVehicle.m_fThrottle = 0.0f;
        oVehicle.SetSteeringInput(0.0f, true);
        if (static_cast<int>(oVehicle.GetDriftStyle()) != DriftStyle::E_DRIFT_ARCADE)
        {
            oVehicle.m_fDriftRequest = 0.0f;
        }
        return;
    }
    float fThrottle = 0.0f;
    float fSteering = 0.0f;
    if (oVehicle.IsOnGround())
    {
        fThrottle = GetThrottleInput();
        fSteering = GetSteeringInput();
    }
    // The dead zone cuts without rescaling: 0.1 gives 0, while 0.15 passes as 0.15.
    const bool bThrottle = fThrottle > s_fThrottleDeadZone || fThrottle < -s_fThrottleDeadZone;
    oVehicle.m_fThrottle = bThrottle ? fThrottle : 0.0f;
    // The vehicle takes the opposite sign to the player's input. GetSteering negates as well, so
    // the value sent to other peers already has the vehicle's sign. The second argument is true
    // only when the steering is released.
    oVehicle.SetSteeringInput(-fSteering, fSteering == 0.0f);
    if (GetEventState(s_iBoostEvent) != 0)
    {
        // The request is only raised here; releasing the button does not lower it.
        oVehicle.m_fBoostRequest = 1.0f;
    }
    UpdateBrakes(fThrottle, fSteering);
    if (GetEventState(s_iHornEvent) != 0)
    {
        oVehicle.Horn();
    }
}

void RcHumanController::ShiftGears()
{
    if (!m_pManualGearBox || !m_pManualGearBox->m_bManualGearShift)
    {
        return;
    }
    // Shift up wins when both events are active.
    if (GetEventState(s_iShiftUpEvent) != 0)
    {
        m_pManualGearBox->ShiftUp();
    }
    else if (GetEventState(s_iShiftDownEvent) != 0)
    {
        m_pManualGearBox->ShiftDown();
    }
}

// Braking against the motion: forward throttle while rolling backwards.
void RcHumanController::HandbrakeDrift(float fQuantity)
{
    RcVehicle& oVehicle = *m_pVehicle;
    oVehicle.m_fDriftRequest = 1.0f;
    // At or below the minimum the player's own throttle stands and only the drift is requested.
    // With a quantity of 0.6, the throttle becomes -0.6 at 10 m/s and 0.6 at -3 m/s; standing
    // still counts as forward.
    if (fQuantity > s_fMinDriftBrakeQuantity)
    {
        oVehicle.m_fThrottle = oVehicle.GetSpeed() < 0.0f ? fQuantity : -fQuantity;
    }
}
