/*
 * Keeps one computer driver's place on its centre path, works out the points it aims at, and
 * notices when its vehicle is stuck or facing the wrong way. Everything about the vehicle is
 * reached through the attached controller, so a controller has to be in place before the axes, the
 * aim points or the rail motion are asked for. Update either carries the vehicle along the path in
 * rail mode or runs the jam and reverse checks. The checks only fill timers; the recovery step
 * after them turns full timers into a respawn or into manoeuvre times.
 */
#include "Common/Racing/Ai/AiPilot.h"

#include "Common/Racing/Ai/AiSteeringPid.h"
#include "Common/Racing/Ai/RcAISettings.h"
#include "Common/Racing/Controller/RcVirtualController.h"
#include "Common/Racing/Path/FastValuePath.h"
#include "Common/Racing/Path/PathGeometry.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Vehicle/RcVehiclePhysic.h"
#include "Common/Racing/Vehicle/VehicleEvent.h"
#include "Common/Racing/Vehicle/VehicleStateChange.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Math/Matrix34.h"
#include "Corvane/Qel/QelGameContext.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

using namespace Corvane;

namespace
{

// Stays below 1, so a reduced vehicle keeps at least a hundredth of its speed.
constexpr float MAX_SPEED_REDUCTION = 0.99f;
constexpr float FORECAST_LIMIT = 1000.0f; // m: a forecast further than this is taken as the shortest one
constexpr float DEGREES_TO_RADIANS = 0.01745f;
constexpr int RAIL_MS_PER_SEGMENT = 200;  // ms a rail ride spends on one path segment at full speed
constexpr float RAIL_BLEND_SPEED = 10.0f; // m/s at which a rail ride pulls the vehicle onto the path
constexpr float RAIL_TURN_RATE = 0.02f;   // share per ms by which the heading turns to the path
constexpr int SEEK_AHEAD = 3;             // segments a cursor update looks ahead
constexpr int SEEK_BEHIND = 0;

// The clock of the collision ring: ms of simulated time, truncated.
std::uint32_t NowMs()
{
    return static_cast<std::uint32_t>(QelGameContext::GetInstance().GetTime() * 1000.0);
}

// A contact normal that is zero or not finite has no direction to build an orientation from.
bool IsUsable(const Math::Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && v.LengthSquared() > 0.0f;
}

} // namespace

// Only the address is kept: the settings must outlive the pilot, and a changed value takes effect
// at its next use.
AiPilot::AiPilot(const RcAISettings& oSettings) : m_pSettings(&oSettings) {}

// Defined here, where AiSteeringPid is a complete type, because the unique_ptr member has to
// delete one. The listeners are not removed here but in Release.
AiPilot::~AiPilot() = default;

RcVehicle* AiPilot::GetVehicle() const
{
    return m_pController ? m_pController->m_pVehicle : nullptr;
}

// The actor is the controller's owner, so it is there even when the controller has no vehicle.
GameServices::Actor* AiPilot::GetActor() const
{
    return m_pController ? &m_pController->GetOwner() : nullptr;
}

// Like the other two axes, this dereferences the actor unchecked and needs an attached controller.
Math::Vector3 AiPilot::GetSideAxis() const
{
    return GetActor()->GetWorldQuaternion().Rotate(Math::Vector3(1.0f, 0.0f, 0.0f));
}

Math::Vector3 AiPilot::GetUpAxis() const
{
    return GetActor()->GetWorldQuaternion().Rotate(Math::Vector3(0.0f, 0.0f, 1.0f));
}

Math::Vector3 AiPilot::GetForwardAxis() const
{
    return GetActor()->GetWorldQuaternion().Rotate(Math::Vector3(0.0f, -1.0f, 0.0f));
}

float AiPilot::GetSpeed() const
{
    const RcVehicle* pVehicle = GetVehicle();
    return pVehicle ? pVehicle->GetSpeed() : 0.0f;
}

// A handicap of 0.3 with a catch-up factor of 0.8 would give 1.1 and is cut to 0.99. There is no
// lower limit: a negative sum passes through.
float AiPilot::GetSpeedReduction() const
{
    const RcVehicle* pVehicle = GetVehicle();
    return pVehicle ? std::min(pVehicle->GetUsualHandicap() + pVehicle->m_fCatchUpFactor, MAX_SPEED_REDUCTION)
                    : 0.0f;
}

float AiPilot::GetSteering() const
{
    return m_pController ? m_pController->GetSteering() : 0.0f;
}

float AiPilot::GetThrottle() const
{
    return m_pController ? m_pController->GetThrottle() : 0.0f;
}

// Call it after AttachController: without a vehicle only the PID is created, and AttachController
// itself registers for collisions only, not for these two events.
void AiPilot::Init()
{
    m_pSteeringPid = std::make_unique<AiSteeringPid>(*m_pSettings);
    if (RcVehicle* pVehicle = GetVehicle())
    {
        pVehicle->AddListener(E_VEHICLE_EVENT_STATE_CHANGED, this);
        pVehicle->AddListener(E_VEHICLE_EVENT_CONTROL_CHANGED, this);
    }
}

// The vehicle is looked up through the controller again, so the controller must still hold the
// vehicle that Init registered with.
void AiPilot::Release()
{
    m_pSteeringPid.reset();
    if (RcVehicle* pVehicle = GetVehicle())
    {
        pVehicle->RemoveListener(E_VEHICLE_EVENT_STATE_CHANGED, this);
        pVehicle->RemoveListener(E_VEHICLE_EVENT_CONTROL_CHANGED, this);
        // The vehicle may outlive its pilot: it must not call a pilot that is gone.
        if (pVehicle->m_pVehiclePhysic)
        {
            pVehicle->m_pVehiclePhysic->RemoveCollisionListener(this);
        }
    }
}

// The old vehicle is found through m_pController, so the listener has to be removed before the
// pointer is replaced. Null detaches the pilot, and attaching the same controller again leaves it
// registered once.
void AiPilot::AttachController(RcVirtualController* pController)
{
    if (const RcVehicle* pPrevious = GetVehicle(); pPrevious && pPrevious->m_pVehiclePhysic)
    {
        pPrevious->m_pVehiclePhysic->RemoveCollisionListener(this);
    }
    m_pController = pController;
    if (const RcVehicle* pVehicle = GetVehicle(); pVehicle && pVehicle->m_pVehiclePhysic)
    {
        pVehicle->m_pVehiclePhysic->AddCollisionListener(this);
    }
}

// Shared by Reset and the vehicle events. The path, the collision ring, the reverse timer and the
// big-jam timers are left alone.
void AiPilot::ClearDrivingState()
{
    m_oCursor = PathCursor();
    m_bForecastKnown = false;
    m_bRailBlend = false;
    m_iMode = E_AIMODE_STOP;
    m_iPreviousMode = E_AIMODE_STOP;
    m_vRailPosition = Math::Vector3();
    m_fJamTimer = 0.0f;
    m_fAntiJamTime = 0.0f;
}

// What pData points to depends on the event: a VehicleStateChange for a state change, the vehicle
// itself for a control change. Other events leave pVehicle null and are ignored.
void AiPilot::OnVehicleEvent(const int& iType, void* pData)
{
    const RcVehicle* pVehicle = nullptr;
    if (iType == E_VEHICLE_EVENT_STATE_CHANGED)
    {
        pVehicle = pData ? static_cast<const VehicleStateChange*>(pData)->m_pVehicle : nullptr;
    }
    else if (iType == E_VEHICLE_EVENT_CONTROL_CHANGED)
    {
        pVehicle = static_cast<const RcVehicle*>(pData);
    }
    if (pVehicle && pVehicle == GetVehicle())
    {
        ClearDrivingState();
    }
}

void AiPilot::Reset()
{
    ClearDrivingState();
    m_auCollisionTimes.fill(0u);
    m_iCollisionIndex = 0;
    m_fReverseTimer = 0.0f;
}

void AiPilot::OnCollision(const Physics::ContactReport&)
{
    // The ring index points at the oldest entry, which is overwritten; after slot 4 comes slot 0.
    m_auCollisionTimes[m_iCollisionIndex] = NowMs();
    m_iCollisionIndex = (m_iCollisionIndex + 1) % COLLISION_RING;
    m_fAntiReverseTime = 0.0f;
}

void AiPilot::SeekCursor()
{
    if (m_pPath)
    {
        m_pPath->UpdateCursor(m_oCursor, GetActor()->GetWorldPos(), SEEK_AHEAD, SEEK_BEHIND,
                              m_pPath->IsLoop());
    }
}

Math::Vector3 AiPilot::GetPointAhead(float fDistance) const
{
    if (!m_pPath || m_pPath->GetPointCount() == 0)
    {
        return GetActor()->GetWorldPos();
    }
    const int iSegment = m_oCursor.m_iIndex;
    if (m_oCursor.m_fFraction > 0.0f && iSegment >= 0 && iSegment < m_pPath->GetPointCount())
    {
        // The walk starts at the beginning of the segment, so the part already driven is added. At
        // fraction 0.25 of an 8 m segment, a point 10 m ahead is a walk of 12 m.
        fDistance += m_oCursor.m_fFraction * m_pPath->GetSegmentLength(iSegment);
    }
    Math::Vector3 vPoint;
    m_pPath->GetPointAtDistance(iSegment, fDistance, vPoint);
    return vPoint;
}

// The driven part of the segment is the same for all four distances, so it is worked out once and
// the path is asked once.
void AiPilot::GetPointsAhead(std::span<const float, 4> vDistances, std::span<Math::Vector3, 4> vPoints) const
{
    if (!m_pPath || m_pPath->GetPointCount() == 0)
    {
        std::fill(vPoints.begin(), vPoints.end(), GetActor()->GetWorldPos());
        return;
    }
    const int iSegment = m_oCursor.m_iIndex;
    std::array<float, 4> afWalks;
    std::copy(vDistances.begin(), vDistances.end(), afWalks.begin());
    if (m_oCursor.m_fFraction > 0.0f && iSegment >= 0 && iSegment < m_pPath->GetPointCount())
    {
        const float fDone = m_oCursor.m_fFraction * m_pPath->GetSegmentLength(iSegment);
        for (float& fWalk : afWalks)
        {
            fWalk += fDone;
        }
    }
    m_pPath->GetPointsAtDistances(iSegment, afWalks, vPoints);
}

// The driving and the reverse check ask for it in the same frame from the same cursor and speed: the
// point of the last walk is given again while its inputs stay bit for bit the same.
Math::Vector3 AiPilot::GetForecastPoint() const
{
    // With a forecast time of 0.5 s and a minimum of 15 m, 20 m/s gives 10 m and is raised to 15
    // m. Driving backwards gives a negative distance, which is raised the same way.
    float fDistance = GetSpeed() * m_pSettings->m_fForecastTime;
    if (fDistance > FORECAST_LIMIT)
    {
        fDistance = m_pSettings->m_fMinForecastDist;
    }
    fDistance = std::max(fDistance, m_pSettings->m_fMinForecastDist);
    if (!m_pPath || m_pPath->GetPointCount() == 0)
    {
        return GetActor()->GetWorldPos();
    }
    const ForecastWalk oWalk{m_pPath, m_pPath->IsLoop(), m_oCursor.m_iIndex, m_oCursor.m_fFraction,
                             fDistance};
    // The path is compared by its address, not by its points, so the kept point holds only while
    // the points of that path stay as they are.
    if (!m_bForecastKnown || !oWalk.IsSame(m_oForecastWalk))
    {
        m_vForecastPoint = GetPointAhead(fDistance);
        m_oForecastWalk = oWalk;
        m_bForecastKnown = true;
    }
    return m_vForecastPoint;
}

// Comparing bits makes 0.0 and -0.0 different, where == would take them as equal.
bool AiPilot::ForecastWalk::IsSame(const ForecastWalk& oOther) const
{
    return m_pPath == oOther.m_pPath && m_bLoop == oOther.m_bLoop && m_iIndex == oOther.m_iIndex &&
           std::bit_cast<std::uint32_t>(m_fFraction) == std::bit_cast<std::uint32_t>(oOther.m_fFraction) &&
           std::bit_cast<std::uint32_t>(m_fDistance) == std::bit_cast<std::uint32_t>(oOther.m_fDistance);
}

Math::Vector3 AiPilot::GetForecastDirection() const
{
    return GetForecastDirection(GetForecastPoint());
}

Math::Vector3 AiPilot::GetForecastDirection(const Math::Vector3& vTarget) const
{
    // The direction runs from the target to a point slightly further along. With a minimum of 15
    // m, a forecast of 20 m looks at 21 m, and one of 10 m, whose target is raised to 15 m, looks
    // at 16 m.
    float fDistance = GetSpeed() * m_pSettings->m_fForecastTime + 1.0f;
    if (fDistance < m_pSettings->m_fMinForecastDist)
    {
        fDistance = m_pSettings->m_fMinForecastDist + 1.0f;
    }
    return (GetPointAhead(fDistance) - vTarget).GetNormalized();
}

void AiPilot::Update(float fFrameTime)
{
    const RcVehicle* pVehicle = GetVehicle();
    // A vehicle driven over the network is left alone entirely, so its timers stand still too.
    if (!pVehicle || static_cast<int>(pVehicle->GetControl()) == VehicleControl::E_CONTROL_NETWORK)
    {
        return;
    }
    if (!pVehicle->m_abStateFlags[E_VEHICLE_STATE_WAITING_START])
    {
        if (m_iMode == E_AIMODE_RAIL)
        {
            if (m_pPath)
            {
                UpdateRail(fFrameTime);
            }
        }
        else
        {
            CheckBigJam(fFrameTime);
            CheckJam(fFrameTime);
            CheckReverse(fFrameTime);
        }
    }
    // Runs after the checks, so a threshold crossed in this frame acts in this frame. It also runs
    // while waiting for the start, when the checks do not.
    RunRecoveryTimers(fFrameTime);
}

void AiPilot::UpdateRail(float fFrameTime)
{
    // Entering rail mode, or having lost the cursor, starts the ride afresh from the vehicle's
    // present position.
    if (m_iPreviousMode != E_AIMODE_RAIL || !IsCursorValid())
    {
        m_bRailBlend = true;
        SeekCursor();
        if (!IsCursorValid())
        {
            return;
        }
        // PlaceOnRail moves the vehicle by the difference to this point, so it must lie on the
        // path before the cursor advances.
        m_vRailPosition = m_pPath->GetPointOnSegment(m_oCursor.m_iIndex, m_oCursor.m_fFraction);
    }
    AdvanceRailCursor(fFrameTime);
    // Advancing past the end of an open line drops the cursor; the vehicle is then not moved in
    // this frame.
    if (IsCursorValid())
    {
        PlaceOnRail(fFrameTime, m_pPath->GetPointOnSegment(m_oCursor.m_iIndex, m_oCursor.m_fFraction));
    }
}

// One segment per 200 ms at full speed, longer for a handicapped vehicle, whatever the segment's length.
void AiPilot::AdvanceRailCursor(float fFrameTime)
{
    // A reduction of 0.25 makes 250 ms per segment, so a frame of 0.05 s advances 0.2 segments and
    // a cursor at 4.9 goes to segment 5, fraction 0.1. The minimum of 1 prevents a division by
    // zero or a backward ride when the reduction is -1 or less.
    const int iDivisor = std::max(static_cast<int>((1.0f + GetSpeedReduction()) * RAIL_MS_PER_SEGMENT), 1);
    const float fPosition = static_cast<float>(m_oCursor.m_iIndex) + m_oCursor.m_fFraction +
                            fFrameTime * 1000.0f / static_cast<float>(iDivisor);
    int iIndex = static_cast<int>(std::floor(fPosition));
    m_oCursor.m_fFraction = fPosition - static_cast<float>(iIndex);
    const int iCount = m_pPath->GetPointCount();
    if (m_pPath->IsLoop())
    {
        iIndex %= iCount;
        if (iIndex < 0)
        {
            iIndex += iCount;
        }
    }
    else if (iIndex < 0 || iIndex >= iCount - 1)
    {
        // An open line of 10 points has segments 0 to 8, so reaching index 9 ends the ride.
        m_oCursor = PathCursor();
        return;
    }
    m_oCursor.m_iIndex = iIndex;
}

void AiPilot::PlaceOnRail(float fFrameTime, const Math::Vector3& vPoint)
{
    GameServices::Actor& oActor = *GetActor();
    Math::Vector3 vPosition = vPoint;
    if (m_bRailBlend)
    {
        // While blending, the vehicle takes over the path point's own motion and closes the
        // remaining gap on top of it. At 0.02 s per frame, the gap shrinks by 0.2 m each time,
        // until less than one step is left and the vehicle is put on the point.
        vPosition = oActor.GetWorldPos() + (vPoint - m_vRailPosition);
        Math::Vector3 vRest = vPoint - vPosition;
        const float fStep = RAIL_BLEND_SPEED * fFrameTime;
        if (FastNormalize(vRest) < fStep)
        {
            m_bRailBlend = false;
            vPosition = vPoint;
        }
        else
        {
            vPosition += vRest * fStep;
        }
    }
    // Stored only after the blend has used the previous point.
    m_vRailPosition = vPoint;
    GetVehicle()->Teleport(vPosition, RailOrientation(fFrameTime));
}

// The heading turns toward the path direction, the up axis follows the ground under the wheels.
Math::Quaternion AiPilot::RailOrientation(float fFrameTime) const
{
    const GameServices::Actor& oActor = *GetActor();
    Math::Vector3 vDirection = m_pPath->GetSegmentVector(m_oCursor.m_iIndex);
    // Two path points in the same place give no direction, so the vehicle keeps its orientation.
    if (vDirection.LengthSquared() == 0.0f)
    {
        return oActor.GetWorldQuaternion();
    }
    vDirection.Normalize();
    Math::Vector3 vForward = GetForwardAxis();
    // A 16 ms frame turns the heading by a share of 0.32; at 50 ms the share is 1 and the heading
    // is the path direction.
    vForward = (vForward + (vDirection - vForward) * (RAIL_TURN_RATE * fFrameTime * 1000.0f)).GetNormalized();
    const RcVehiclePhysic* pPhysic = GetVehicle()->m_pVehiclePhysic;
    Math::Vector3 vUp(0.0f, 0.0f, 1.0f);
    if (pPhysic && IsUsable(pPhysic->m_vAvgContactNormal))
    {
        vUp = pPhysic->m_vAvgContactNormal;
    }
    // The up axis is worked out again from forward and side, so the three axes are perpendicular
    // even when the ground normal is not perpendicular to the heading. Forward is negated for the
    // matrix because the vehicle faces along -Y.
    const Math::Vector3 vSide = vUp.Cross(vForward).GetNormalized();
    const Math::Vector3 vUpAxis = vForward.Cross(vSide);
    return Math::Matrix34(vSide, vForward * -1.0f, vUpAxis, Math::Vector3()).GetQuaternion();
}

void AiPilot::CheckBigJam(float fFrameTime)
{
    m_fBigJamCheckTimer += fFrameTime;
    const float fPeriod = m_pSettings->m_fBigJamCheck;
    if (m_fBigJamCheckTimer <= fPeriod)
    {
        return;
    }
    const Math::Vector3 vPosition = GetActor()->GetWorldPos();
    // With a check every 2 s and a speed of 0.5 m/s, moving less than 1 m counts as standing still
    // and adds 2 s to the timer. A vehicle whose top speed is not above that speed is not counted.
    const float fLeast = m_pSettings->m_fBigJamSpeed * fPeriod;
    if ((vPosition - m_vBigJamReference).LengthSquared() < fLeast * fLeast &&
        GetVehicle()->GetMaxSpeed() > m_pSettings->m_fBigJamSpeed)
    {
        m_fBigJamTimer += fPeriod;
    }
    else
    {
        // This also ends a running reload: one check with enough movement brings a negative timer
        // to 0.
        m_fBigJamTimer = 0.0f;
    }
    m_fBigJamCheckTimer = 0.0f;
    m_vBigJamReference = vPosition;
}

// Jammed: the last five collisions all within the check window, slow, on a vehicle that could go faster.
void AiPilot::CheckJam(float fFrameTime)
{
    // In other modes the jam timer holds its value, a running reload included.
    if (m_iMode != E_AIMODE_RACE)
    {
        return;
    }
    const std::uint32_t uNow = NowMs();
    const auto uWindow = static_cast<std::uint32_t>(1000.0f * m_pSettings->m_fCollCheck);
    // The window is added to the collision time, since subtracting it from an early clock would
    // wrap below zero. At 10000 ms with a 3 s window, all five times must be 7000 or later.
    const bool bRecent = std::all_of(m_auCollisionTimes.begin(), m_auCollisionTimes.end(),
                                     [&](std::uint32_t uTime) { return uTime + uWindow >= uNow; });
    const RcVehicle& oVehicle = *GetVehicle();
    const float fJamSpeed = m_pSettings->m_fJamSpeed;
    const bool bJammed =
        bRecent && std::fabs(oVehicle.GetPhysicSpeed()) < fJamSpeed && oVehicle.GetMaxSpeed() > fJamSpeed;
    // A negative timer counts up whether jammed or not; from 0 on, one frame without a jam clears
    // it.
    m_fJamTimer = (m_fJamTimer < 0.0f || bJammed) ? m_fJamTimer + fFrameTime : 0.0f;
}

void AiPilot::CheckReverse(float fFrameTime)
{
    if (!IsCursorValid() || !m_pPath)
    {
        return;
    }
    // A copy is moved to the forecast point, so the pilot's own cursor stays at the vehicle.
    PathCursor oAhead = m_oCursor;
    m_pPath->UpdateCursor(oAhead, GetForecastPoint(), SEEK_AHEAD, SEEK_BEHIND, m_pPath->IsLoop());
    if (oAhead.m_iIndex < 0)
    {
        return;
    }
    const float fDot = GetForwardAxis().Dot(m_pPath->GetSegmentVector(oAhead.m_iIndex).GetNormalized());
    // The cosine falls as the angle grows: with a setting of 120 degrees the limit is about -0.5,
    // and a heading further than that from the path counts as reverse.
    const bool bReverse = fDot < std::cos(m_pSettings->m_fReverseDot * DEGREES_TO_RADIANS);
    // Unlike the jam timer, a negative value is dropped to 0 as soon as the vehicle no longer
    // faces against the path.
    m_fReverseTimer = bReverse ? m_fReverseTimer + fFrameTime : 0.0f;
    if (fDot > std::cos(m_pSettings->m_fStopAntiReverseDot * DEGREES_TO_RADIANS))
    {
        m_fAntiReverseTime = 0.0f;
    }
}

// A crossed threshold starts the recovery and sets its timer to minus the reload, which has to count back
// up through 0 before the recovery can start again. The respawn needs a big jam measured over at least
// LEAST_BIG_JAM, whatever the settings say: with a start of 0 the truck would be placed back every frame.
void AiPilot::RunRecoveryTimers(float fFrameTime)
{
    const RcAISettings& oSettings = *m_pSettings;
    if (m_fBigJamTimer >= std::max(oSettings.m_fAntiBigJamStart, LEAST_BIG_JAM))
    {
        GetVehicle()->RespawnNow();
        m_fBigJamTimer = -oSettings.m_fAntiBigJamReload;
    }
    // Strictly greater, so a start setting of 0 does not fire on a timer resting at 0.
    if (m_fJamTimer > oSettings.m_fAntiJamStart)
    {
        m_fAntiJamTime = oSettings.m_fAntiJamDelay;
        m_fJamTimer = -oSettings.m_fAntiJamReload;
    }
    if (m_fReverseTimer >= oSettings.m_fAntiReverseStart)
    {
        m_fAntiReverseTime = oSettings.m_fAntiReverseDelay;
        m_fReverseTimer = -oSettings.m_fAntiReverseReload;
    }
    // A manoeuvre begun above already loses this frame's time, and the last step may leave the
    // value slightly below 0.
    if (m_fAntiJamTime > 0.0f)
    {
        m_fAntiJamTime -= fFrameTime;
    }
    if (m_fAntiReverseTime > 0.0f)
    {
        m_fAntiReverseTime -= fFrameTime;
    }
    if (m_iMode == E_AIMODE_START && m_fStartTimer > 0.0f)
    {
        m_fStartTimer -= fFrameTime;
    }
}
