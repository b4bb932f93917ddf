#include "Common/Racing/Ai/RcAiMgr.h"

#include "Common/Racing/Ai/AiPathSet.h"
#include "Common/Racing/Ai/AiPilot.h"
#include "Common/Racing/Ai/AiSteeringPid.h"
#include "Common/Racing/Ai/RcAISettings.h"
#include "Common/Racing/Ai/RcForeCaster.h"
#include "Common/Racing/Ai/VehicleInfluence.h"
#include "Common/Racing/Controller/RcVirtualController.h"
#include "Common/Racing/Helpers/MathHelpers.h"
#include "Common/Racing/Path/FastValuePath.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Vehicle/RcVehicleCarac.h"
#include "Common/Racing/Vehicle/RcVehiclePhysic.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Game/GameContext.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Qel/QelGameContext.h"

#include <algorithm>
#include <array>
#include <cmath>

using namespace Corvane;

RcAiMgr* g_pRcAiMgr = nullptr;

namespace
{

constexpr float KMH_PER_MS = 3.6f;
constexpr float RAIL_DEFAULT_TARGET = 100.0f; // km/h for a pilot without a path
constexpr float REVERSE_STEER_SPEED = 10.0f;  // km/h at or below which a reversing pilot steers
constexpr float LOOK_AHEAD_STEP = 0.5f;       // s between two probes of the braking look-ahead
constexpr float STRAIGHT_RADIUS = 1000.0f;    // m taken for a stretch that does not turn

} // namespace

RcAiMgr::RcAiMgr(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
    g_pRcAiMgr = this;
}

RcAiMgr::~RcAiMgr()
{
    if (g_pRcAiMgr == this)
    {
        g_pRcAiMgr = nullptr;
    }
}

int RcAiMgr::PostObjectInit(Game::GameContext& oContext)
{
    GameServices::Component::PostObjectInit(oContext);
    m_pOwnSettings = GetOwner().GetComponent<RcAISettings>();
    RegisterCallback(GameServices::E_CALLBACK_MANAGE);
    return 0;
}

int RcAiMgr::Start(Game::GameContext& oContext)
{
    m_pPathSet = std::make_unique<AiPathSet>();
    m_pPathSet->Build(m_vPathList);
    // A second start without a stop: the old pilots still listen to their vehicles.
    DeletePilots(true);
    m_pForeCaster = GetOwner().GetComponent<RcForeCaster>();
    if (oContext.IsEditorMode())
    {
        return 0;
    }
    for (GameServices::Actor* pActor : GameServices::Actor::s_lActors)
    {
        if (pActor->IsInactive())
        {
            continue;
        }
        if (RcVehicle* pVehicle = pActor->GetComponent<RcVehicle>())
        {
            AddVehicle(*pVehicle);
        }
        if (RcVirtualController* pController = pActor->GetComponent<RcVirtualController>())
        {
            AddPilot(pController);
        }
    }
    return 0;
}

void RcAiMgr::AddVehicle(RcVehicle& oVehicle)
{
    if (m_pForeCaster)
    {
        m_pForeCaster->AddInfluence(oVehicle.GetOwner(), ForecastInfluence::E_KIND_VEHICLE);
    }
}

void RcAiMgr::RemoveVehicle(const RcVehicle& oVehicle)
{
    if (m_pForeCaster)
    {
        m_pForeCaster->RemoveInfluence(oVehicle.GetOwner());
    }
}

void RcAiMgr::AddPilot(RcVirtualController* pController)
{
    const RcAISettings* pSettings = pController->GetOwner().GetComponent<RcAISettings>();
    if (!pSettings)
    {
        pSettings = m_pOwnSettings;
    }
    if (!CV_TEST(pSettings != nullptr) || !CV_TEST(m_iPilotCount < MAX_PILOTS))
    {
        return;
    }
    auto pPilot = std::make_unique<AiPilot>(*pSettings);
    pPilot->AttachController(pController);
    pPilot->Init();
    const int iSlot = m_pPathSet->AssignNearestPath(pController->GetOwner().GetWorldPos(), pPilot->m_pPath);
    if (m_pForeCaster)
    {
        m_pForeCaster->AddVehicleInfluence(*pPilot, m_pPathSet->GetLeftBorder(iSlot),
                                           m_pPathSet->GetRightBorder(iSlot));
    }
    m_apPilots[m_iPilotCount++] = std::move(pPilot);
}

AiPilot* RcAiMgr::FindPilot(const RcVirtualController* pController) const
{
    for (int i = 0; i < m_iPilotCount; ++i)
    {
        if (m_apPilots[i]->m_pController == pController)
        {
            return m_apPilots[i].get();
        }
    }
    return nullptr;
}

void RcAiMgr::RemovePilot(const RcVirtualController* pController)
{
    for (int i = 0; i < m_iPilotCount; ++i)
    {
        if (m_apPilots[i]->m_pController == pController)
        {
            if (m_pForeCaster)
            {
                m_pForeCaster->RemoveVehicleInfluence(*m_apPilots[i], true);
            }
            m_apPilots[i]->Release();
            m_apPilots[i] = std::move(m_apPilots[m_iPilotCount - 1]);
            --m_iPilotCount;
            return;
        }
    }
}

int RcAiMgr::Stop(Game::GameContext&)
{
    for (GameServices::Actor* pActor : GameServices::Actor::s_lActors)
    {
        if (const RcVehicle* pVehicle = pActor->GetComponent<RcVehicle>())
        {
            RemoveVehicle(*pVehicle);
        }
        if (const RcVirtualController* pController = pActor->GetComponent<RcVirtualController>())
        {
            RemovePilot(pController);
        }
    }
    m_pPathSet.reset();
    // What is left belongs to controllers whose actors are gone, and their vehicles with them.
    DeletePilots(false);
    return 0;
}

void RcAiMgr::DeletePilots(bool bRelease)
{
    for (int i = 0; i < m_iPilotCount; ++i)
    {
        if (m_pForeCaster)
        {
            m_pForeCaster->RemoveVehicleInfluence(*m_apPilots[i], bRelease);
        }
        if (bRelease)
        {
            m_apPilots[i]->Release();
        }
        m_apPilots[i].reset();
    }
    m_iPilotCount = 0;
}

// Modes first, so that the controls of a frame come from the timers as the previous frame left them; the
// timers advance after the controls are written.
int RcAiMgr::Manage(Game::GameContext& oContext)
{
    if (oContext.IsEditorMode())
    {
        return 0;
    }
    for (int i = 0; i < m_iPilotCount; ++i)
    {
        SelectModes(*m_apPilots[i]);
    }
    float fElapsed = 0.0f;
    if (m_pForeCaster && m_oForecastRhythm.Advance(oContext.GetFrameTime(), fElapsed))
    {
        m_pForeCaster->Update(fElapsed);
    }
    for (int i = 0; i < m_iPilotCount; ++i)
    {
        AiPilot& oPilot = *m_apPilots[i];
        if (oPilot.m_pController->IsEnabled() && !oPilot.GetActor()->IsInactive())
        {
            UpdatePilotControls(oPilot);
            oPilot.Update(oContext.GetFrameTime());
        }
    }
    return 0;
}

const RcAISettings& RcAiMgr::GetSettingsFor(const AiPilot& oPilot) const
{
    const RcAISettings* pSettings = oPilot.GetActor()->GetComponent<RcAISettings>();
    return pSettings ? *pSettings : (m_pOwnSettings ? *m_pOwnSettings : oPilot.GetSettings());
}

// A manoeuvre running picks its mode (anti-reverse before anti-jam); ForcedMode cannot reach mode 5.
void RcAiMgr::SelectModes(AiPilot& oPilot) const
{
    const RcAISettings& oSettings = GetSettingsFor(oPilot);
    const RcVehicle* pVehicle = oPilot.GetVehicle();
    if (oSettings.m_bForceMode)
    {
        oPilot.m_iPreviousMode = oPilot.m_iMode;
        oPilot.m_iMode = oSettings.m_iForcedMode;
    }
    else if (pVehicle && pVehicle->m_abStateFlags[E_VEHICLE_STATE_WAITING_START])
    {
        oPilot.m_iPreviousMode = oPilot.m_iMode;
        oPilot.m_iMode = E_AIMODE_STOP;
    }
    else if (oPilot.m_iMode == E_AIMODE_STOP)
    {
        oPilot.m_iPreviousMode = E_AIMODE_STOP;
        oPilot.m_iMode = E_AIMODE_START;
        oPilot.m_fStartTimer = oPilot.GetSettings().m_fStartModeDelay;
    }
    else if (oPilot.m_iMode == E_AIMODE_START && oPilot.m_fStartTimer > 0.0f)
    {
        oPilot.m_iPreviousMode = E_AIMODE_START;
    }
    else
    {
        oPilot.m_iPreviousMode = oPilot.m_iMode;
        oPilot.m_iMode = oPilot.m_fAntiReverseTime > 0.0f ? E_AIMODE_ANTIREVERSE
                         : oPilot.m_fAntiJamTime > 0.0f   ? E_AIMODE_ANTIJAM
                                                          : E_AIMODE_RACE;
    }
}

void RcAiMgr::UpdatePilotControls(AiPilot& oPilot)
{
    float fSteering = oPilot.GetSteering();
    float fThrottle = oPilot.GetThrottle();
    bool bFlag = false;
    switch (oPilot.m_iMode)
    {
    case E_AIMODE_STOP:
        fSteering = 0.0f;
        fThrottle = oPilot.GetSpeed() * KMH_PER_MS > 0.0f ? -1.0f : 0.0f;
        break;
    case E_AIMODE_START:
    case E_AIMODE_RACE:
        SwitchInfluence(oPilot, true);
        ComputeDriving(oPilot, fSteering, fThrottle, bFlag);
        break;
    case E_AIMODE_RAIL:
        SwitchInfluence(oPilot, false);
        UpdateRailControls(oPilot, fSteering, fThrottle);
        break;
    case E_AIMODE_ANTIJAM:
    case E_AIMODE_ANTIREVERSE:
        UpdateReverseControls(oPilot, fSteering, fThrottle);
        break;
    default:
        fSteering = 0.0f;
        fThrottle = 0.0f;
        break;
    }
    RcVirtualController& oController = *oPilot.m_pController;
    oController.m_fThrottleRequest = fThrottle;
    oController.m_fSteeringRequest = fSteering;
    oController.m_bBoostRequest = bFlag;
}

// A pilot riding its rail is no driver for the others to avoid, nor one the borders push; back on the
// road it finds its place on the borders again.
void RcAiMgr::SwitchInfluence(const AiPilot& oPilot, bool bOn) const
{
    const bool bWasDriving =
        oPilot.m_iPreviousMode == E_AIMODE_START || oPilot.m_iPreviousMode == E_AIMODE_RACE;
    const bool bWasRiding = oPilot.m_iPreviousMode == E_AIMODE_RAIL;
    VehicleInfluence* pInfluence = m_pForeCaster ? m_pForeCaster->FindVehicleInfluence(oPilot) : nullptr;
    if (!pInfluence || (bOn ? bWasDriving : bWasRiding))
    {
        return;
    }
    pInfluence->m_bEnabled = bOn;
    if (!bOn)
    {
        pInfluence->m_bActive = false;
    }
    else if (!pInfluence->m_bActive)
    {
        pInfluence->m_bActive = true;
        pInfluence->ResetBorderCursors();
    }
}

// The pace follows the segment's length, so that the ride keeps one segment per 200 ms.
void RcAiMgr::UpdateRailControls(AiPilot& oPilot, float& rfSteering, float& rfThrottle) const
{
    if (!oPilot.m_pPath || oPilot.m_oCursor.m_fFraction < 0.0f || oPilot.m_oCursor.m_fFraction > 1.0f)
    {
        oPilot.SeekCursor();
    }
    float fTarget = RAIL_DEFAULT_TARGET;
    if (const FastValuePath* pPath = oPilot.m_pPath)
    {
        const int iSegment = oPilot.m_oCursor.m_iIndex;
        const float fLength =
            iSegment >= 0 && iSegment < pPath->GetPointCount() ? pPath->GetSegmentLength(iSegment) : 0.0f;
        fTarget = m_fRailPace * fLength;
    }
    rfSteering = 0.0f;
    if (!oPilot.IsCursorValid())
    {
        rfThrottle = 0.0f;
        return;
    }
    SpeedControl(oPilot, 0.0f, fTarget, rfThrottle);
}

// Reversing with the wheels turned toward the path swings the nose round to the path's direction.
void RcAiMgr::UpdateReverseControls(AiPilot& oPilot, float& rfSteering, float& rfThrottle) const
{
    rfThrottle = -1.0f;
    rfSteering = 0.0f;
    if (oPilot.GetSpeed() * KMH_PER_MS > REVERSE_STEER_SPEED)
    {
        return;
    }
    oPilot.SeekCursor();
    if (!oPilot.IsCursorValid())
    {
        return;
    }
    const Math::Vector3 vDirection = oPilot.m_pPath->GetSegmentVector(oPilot.m_oCursor.m_iIndex);
    const Math::Vector3 vSide = oPilot.GetUpAxis().Cross(vDirection);
    rfSteering = oPilot.GetForwardAxis().Dot(vSide) >= 0.0f ? 1.0f : -1.0f;
}

void RcAiMgr::ComputeDriving(AiPilot& oPilot, float& rfSteering, float& rfThrottle, bool& rbFlag)
{
    rbFlag = false;
    oPilot.SeekCursor();
    const RcVehicle& oVehicle = *oPilot.GetVehicle();
    if (!oPilot.IsCursorValid() || !oVehicle.m_pCarac || !oVehicle.m_pVehiclePhysic)
    {
        rfSteering = 0.0f;
        rfThrottle = 0.0f;
        return;
    }
    const RcAISettings& oSettings = GetSettingsFor(oPilot);
    const Math::Vector3 vPosition = oPilot.GetActor()->GetWorldPos();
    const Math::Vector3 vForward = oPilot.GetForwardAxis();
    // The forecaster's sideways push: the signed and the total sum of the pilot's influences; none while
    // no forecaster tracks the field.
    const VehicleInfluence* pInfluence =
        m_pForeCaster ? m_pForeCaster->FindVehicleInfluence(oPilot) : nullptr;
    const float fSigned = pInfluence ? pInfluence->m_fSignedSum : 0.0f;
    const float fTotal = pInfluence ? pInfluence->m_fTotalSum : 0.0f;
    const Math::Vector3 vSide = oPilot.GetSideAxis();
    const Math::Vector3 vTarget = oPilot.GetForecastPoint() - vSide * fSigned;

    // The heading error is the turn to the target in the vehicle's own ground plane: over a crest or in a
    // dip the target lies below or above the heading, an angle no steering can take out, and the sign the
    // tiny sideways part gives it would flip the error from frame to frame.
    const Math::Vector3 vUp = oPilot.GetUpAxis();
    Math::Vector3 vToTarget = vTarget - vPosition;
    vToTarget -= vUp * vUp.Dot(vToTarget);
    float fError = std::acos(ClampFloat(vForward.Dot(vToTarget.GetNormalized()), -1.0f, 1.0f));
    if (!IsTargetOnNegativeSide(vPosition + vForward, vPosition, vUp, vTarget))
    {
        fError = -fError;
    }
    AiSteeringPid& oPid = *oPilot.GetSteeringPid();
    oPid.AddSample(fError, QelGameContext::GetInstance().GetFrameTime());
    const float fPidOutput = oPid.GetOutput();

    const float fRadius = TurnRadius(vTarget - vPosition, vSide, vForward);
    const float fAllowed = fRadius == 0.0f ? oVehicle.GetMaxSpeed()
                                           : oVehicle.m_pCarac->GetSpeedForTurningRadius(std::fabs(fRadius));
    SpeedControl(oPilot, fTotal - std::fabs(fSigned), fAllowed * KMH_PER_MS, rfThrottle);
    if (rfThrottle != -1.0f && MustBrakeAhead(oPilot, oSettings))
    {
        rfThrottle = -1.0f;
    }
    rfSteering = ComputeSteering(oPilot, fRadius, fPidOutput);
}

// The vehicle's state is stepped half a second at a time at its braking rate, for as long as braking
// takes; each probe compares the speed then with what the curvature of the stretch it would cover allows.
bool RcAiMgr::MustBrakeAhead(const AiPilot& oPilot, const RcAISettings& oSettings) const
{
    const RcVehicle& oVehicle = *oPilot.GetVehicle();
    const float fSpeed = oVehicle.GetSpeed();
    const float fBrakingTime = oVehicle.GetBrakingTime();
    if (!(fSpeed * KMH_PER_MS > oSettings.m_fSpeedCtrlMinSpeed) || !(fBrakingTime > 0.0f))
    {
        return false;
    }
    const float fForecastTime = oPilot.GetSettings().m_fForecastTime;
    const float fDeceleration = -std::fabs(fSpeed) / fBrakingTime;
    float fV = fSpeed;
    float fDistance = fForecastTime * fSpeed;
    for (float fTime = 0.0f; fTime < fBrakingTime; fTime += LOOK_AHEAD_STEP)
    {
        const float fStretch = fV * fForecastTime;
        const std::array<float, 4> afAhead = {fDistance, fDistance + fStretch, fDistance + 1.0f,
                                              fDistance + fStretch + 1.0f};
        std::array<Math::Vector3, 4> avAhead;
        oPilot.GetPointsAhead(afAhead, avAhead);
        const Math::Vector3& vStart = avAhead[0];
        const Math::Vector3& vEnd = avAhead[1];
        const Math::Vector3 vIn = (avAhead[2] - vStart).GetNormalized();
        const Math::Vector3 vOut = (avAhead[3] - vEnd).GetNormalized();
        const float fTurn = std::acos(ClampFloat(vIn.Dot(vOut), -1.0f, 1.0f));
        const float fRadius = fTurn == 0.0f ? STRAIGHT_RADIUS : fStretch / fTurn;
        const float fAllowed = fRadius == 0.0f
                                   ? oVehicle.GetMaxSpeed()
                                   : oVehicle.m_pCarac->GetSpeedForTurningRadius(std::fabs(fRadius));
        if (fAllowed < fV)
        {
            return true;
        }
        fDistance += LOOK_AHEAD_STEP * fV + 0.125f * fDeceleration;
        fV += LOOK_AHEAD_STEP * fDeceleration;
        // The setting is a speed in km/h, like everywhere else it is read.
        if (fV * KMH_PER_MS < oSettings.m_fSpeedCtrlMinSpeed)
        {
            return false;
        }
    }
    return false;
}

// The wheel angle that puts the vehicle on the circle to the target, as a share of the widest angle at
// this speed, corrected by the PID on the heading error.
float RcAiMgr::ComputeSteering(const AiPilot& oPilot, float fRadius, float fPidOutput) const
{
    const RcVehicle& oVehicle = *oPilot.GetVehicle();
    const float fSpeed = std::fabs(oPilot.GetSpeed() * (1.0f - oPilot.GetSpeedReduction()));
    const float fMinRadius = oVehicle.m_pCarac->GetTurningRadius(fSpeed);
    const float fWheelBase = oVehicle.m_pVehiclePhysic->GetWheelBase();
    const float fMaxAngle = std::atan(fWheelBase / fMinRadius);
    const float fGeometric = fRadius == 0.0f ? 0.0f : std::atan(fWheelBase / fRadius) / fMaxAngle;
    float fSteering = fGeometric - fPidOutput / fMaxAngle;
    if (oPilot.m_iMode == E_AIMODE_START)
    {
        const float fDelay = oPilot.GetSettings().m_fStartModeDelay;
        const float fFade =
            fDelay > 0.0f ? ClampFloat((fDelay - oPilot.m_fStartTimer) / fDelay, 0.0f, 1.0f) : 1.0f;
        fSteering *= fFade;
    }
    return fSteering;
}

void RcAiMgr::SpeedControl(const AiPilot& oPilot, float fError, float fTargetKmh, float& rfThrottle) const
{
    const RcAISettings& oSettings = GetSettingsFor(oPilot);
    if (fError > oSettings.m_fSpeedCtrlMinError && oSettings.m_fSpeedCtrlMaxReduction > 0.0f)
    {
        const float fReduction =
            fError >= oSettings.m_fSpeedCtrlMaxError
                ? oSettings.m_fSpeedCtrlMaxReduction
                : RemapClamped(oSettings.m_fSpeedCtrlMinError, 0.0f, oSettings.m_fSpeedCtrlMaxError,
                               oSettings.m_fSpeedCtrlMaxReduction, fError, true);
        fTargetKmh *= 1.0f - fReduction;
    }
    fTargetKmh = std::max(fTargetKmh, oSettings.m_fSpeedCtrlMinSpeed);
    const RcVehicle& oVehicle = *oPilot.GetVehicle();
    // A held-back vehicle sees itself slower than it is, so it keeps its foot down longer.
    const float fSeen = oVehicle.GetSpeed() * KMH_PER_MS * (1.0f - oPilot.GetSpeedReduction());
    if (fSeen < fTargetKmh || fTargetKmh == oVehicle.GetMaxSpeed() * KMH_PER_MS)
    {
        rfThrottle = 1.0f;
    }
    else
    {
        rfThrottle = fSeen >= 1.1f * fTargetKmh ? -1.0f : 0.0f;
    }
}

float RcAiMgr::GetTurnRadius(const AiPilot& oPilot, const Math::Vector3& vTarget) const
{
    return TurnRadius(vTarget - oPilot.GetActor()->GetWorldPos(), oPilot.GetSideAxis(),
                      oPilot.GetForwardAxis());
}

float RcAiMgr::TurnRadius(const Math::Vector3& vOffset, const Math::Vector3& vSide,
                          const Math::Vector3& vForward)
{
    const float fX = vSide.Dot(vOffset);
    const float fZ = vForward.Dot(vOffset);
    return fX == 0.0f ? 0.0f : (fX * fX + fZ * fZ) / (2.0f * fX);
}

bool RcAiMgr::IsTargetOnNegativeSide(const Math::Vector3& vTip, const Math::Vector3& vOrigin,
                                     const Math::Vector3& vUp, const Math::Vector3& vTarget)
{
    return vUp.Dot((vTip - vOrigin).Cross(vTarget - vOrigin)) <= 0.0f;
}
