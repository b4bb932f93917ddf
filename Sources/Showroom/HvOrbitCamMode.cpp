/*
 * Moves the camera between a stored shot and an orbit round a target actor. Enter seeds the orbit,
 * then each Update reads the input, steps the orbit eye, moves the blend and builds the view from
 * both ends. The input step must run before the orbit step, which consumes its eye move and
 * distance. The orbit keeps its own eye and matrix apart from the blended matrix handed to the
 * camera, so blending does not disturb it. SetStartView must have supplied the shot before a blend
 * starts from 0.
 */
#include "Sources/Showroom/HvOrbitCamMode.h"

#include "Corvane/GameServices/Actor.h"
#include "Corvane/Graphics/Camera.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Physics/PhysicsManager.h"
#include "Corvane/Physics/Ray.h"
#include "Corvane/Physics/RaycastHit.h"
#include "Corvane/Qel/QelCamera.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Sources/Showroom/HvShowRoom.h"

#include <algorithm>

using namespace Corvane;

namespace
{

// Above s_fIdleCircling (5 s), so the first input step after Enter already counts as idle.
constexpr float s_fIdleStart = 5.5f;        // s: an orbit entered circles at once unless the visitor acts
constexpr float s_fIdleCap = 6.0f;          // s
// 0.9 is the cosine of about 25.8 degrees, the smallest angle from the vertical that counts as not
// steep.
constexpr float s_fSteepLook = 0.9f;        // the view's Z axis above this looks almost straight down
constexpr float s_fDownTurn = 0.392699082f; // radians about Y for a shot looking straight down
constexpr float s_fCircling = 0.025f;       // sideways input a second while idle
constexpr float s_fDragBlend = 0.75f;       // the blend from which the orbit takes input
constexpr float s_fBlockedReverse = 0.5f;   // s a wall may hold the circling before it turns back
constexpr float s_fLookReach = 1000.0f;     // m: the look point ahead of each view
constexpr float s_fCapsuleReach = 100.0f;   // m: the body ray starts this far out from the eye
constexpr int s_iZoomIn = 169;
constexpr int s_iZoomOut = 170;
constexpr int s_iDrag = 168;
constexpr int s_iPointerX = 163;
constexpr int s_iPointerY = 164;

bool IsHeld(int iEvent)
{
    return Input::InputManager::GetInstance().GetEventState(iEvent, Input::InputManager::s_iAnyPlayer) != 0;
}

// The visitor turns and zooms the view on real time: a time factor that slows or freezes the room leaves
// the camera as quick as ever.
float UnscaledFrameTime()
{
    return QelGameContext::GetInstance().GetUnmodifiedTime();
}

// The closest hit of the segment among the shapes of the mask: false on a miss.
bool CastSegment(const Math::Vector3& vFrom, const Math::Vector3& vTo, unsigned uMask,
                 Physics::PhysicsManager::RaycastShapes eShapes, Math::Vector3& vHit)
{
    // vHit is written on a hit alone, so a caller may pass in a point it wants kept on a miss.
    const Physics::PhysicsManager* pPhysics = Physics::PhysicsManager::GetInstance();
    Physics::RaycastHit oHit;
    if (pPhysics == nullptr ||
        !pPhysics->RaycastClosest(Physics::Ray::BuildFromSegment(vFrom, vTo), uMask, oHit, eShapes))
    {
        return false;
    }
    vHit = oHit.m_vPoint;
    return true;
}

} // namespace

void HvOrbitCamMode::Smoother::Restart(float fValue)
{
    // Start, current and target become equal, so Advance returns this value until another target
    // is set.
    m_fStart = m_fCurrent = m_fTarget = fValue;
    m_fElapsed = 0.0f;
}

void HvOrbitCamMode::Smoother::SetTarget(float fTarget, float fDuration)
{
    m_fDuration = fDuration;
    // UpdateInput asks again each frame while the distance is off its target. Restarting the ramp
    // for an unchanged target would hold it near its start, so only a new target resets the
    // elapsed time.
    if (fTarget != m_fTarget)
    {
        m_fStart = m_fCurrent;
        m_fTarget = fTarget;
        m_fElapsed = 0.0f;
    }
}

float HvOrbitCamMode::Smoother::Advance(float fTime)
{
    m_fElapsed += fTime;
    // The share stops at 1, so a long frame cannot overshoot, and a zero duration jumps to the
    // target. From 6.5 to 6.0 over 0.075 s, 0.03 s gives a share of 0.4 and a value of 6.3.
    const float fShare = m_fDuration > 0.0f ? std::min(m_fElapsed / m_fDuration, 1.0f) : 1.0f;
    m_fCurrent = m_fStart + (m_fTarget - m_fStart) * fShare;
    return m_fCurrent;
}

HvOrbitCamMode::HvOrbitCamMode() : QelCameraMode(Core::StringId("HvOrbitCamMode"))
{
    m_fNear = 0.01f;
    m_fFar = 10000.0f;
    m_fFov = s_fOrbitFov;
}

void HvOrbitCamMode::SetStartView(const Math::Matrix34& oMatrix, float fFov)
{
    m_oStartMatrix = oMatrix;
    m_fStartFov = fFov;
}

Math::Matrix34 HvOrbitCamMode::LookAt(const Math::Vector3& vEye, const Math::Vector3& vTarget)
{
    const Math::Vector3 vZ = (vEye - vTarget).GetNormalized();
    // World up crossed with Z gives a level X axis. The eye must not lie at the target or straight
    // above or below it, since the cross product would then have no direction. An eye at (0, -1,
    // 0) looking at the origin gets X = (1, 0, 0) and Y = (0, 0, 1).
    const Math::Vector3 vX = Math::Vector3(0.0f, 0.0f, 1.0f).Cross(vZ).GetNormalized();
    return Math::Matrix34(vX, vZ.Cross(vX), vZ, vEye);
}

Math::Vector3 HvOrbitCamMode::InterpolateAroundPivot(const Math::Vector3& vQ, const Math::Vector3& vB,
                                                     const Math::Vector3& vA, float fT)
{
    const Math::Vector3 vToA = vA - vQ;
    const Math::Vector3 vToB = vB - vQ;
    const Math::Vector3 vFlatA(vToA.x, vToA.y, 0.0f);
    const Math::Vector3 vFlatB(vToB.x, vToB.y, 0.0f);
    // Blending the two rotations that turn -Y onto each direction, element by element, turns -Y onto the
    // blend of the two directions.
    const Math::Vector3 vDirection = vFlatB.GetNormalized() * (1.0f - fT) + vFlatA.GetNormalized() * fT;
    // With A at (4, 0, 2) and B at (0, 2, 0) from the pivot, t = 0.5 gives direction (0.5, 0.5),
    // radius 3 and height 1, so the point is (1.5, 1.5, 1). The blended direction is not brought
    // back to unit length.
    const float fRadius = fT * vFlatA.Length() + (1.0f - fT) * vFlatB.Length();
    return vQ + vDirection * fRadius + Math::Vector3(0.0f, 0.0f, fT * vToA.z + (1.0f - fT) * vToB.z);
}

Math::Vector3 HvOrbitCamMode::GetTargetPoint() const
{
    return m_pTarget->GetWorldPos() + Math::Vector3(0.0f, 0.0f, s_fTargetHeight);
}

void HvOrbitCamMode::Enter(QelCamera& oCamera)
{
    m_oMatrix = oCamera.GetGfxEngineCamera()->GetMatrix();
    m_fFov = m_fStartFov;
    // Without a target the camera's matrix and the shot's field of view are taken and the orbit
    // state stays as it was.
    if (m_pTarget == nullptr)
    {
        return;
    }
    m_fIdleTime = s_fIdleStart;
    m_fDistance = m_fTargetDistance = s_fDefaultDistance;
    // With a blend still under way the earlier eye and orbit matrix stay, so entering again does
    // not make the view jump.
    if (m_fBlend <= 0.0f)
    {
        const Math::Vector3 vStart = m_oStartMatrix.GetTranslation();
        const Math::Vector3 vTarget = GetTargetPoint();
        const float fReach = (vStart - vTarget).Length();
        Math::Vector3 vDirection = (vStart - vTarget).GetNormalized();
        if (vDirection.z > s_fSteepLook)
        {
            // A direction straight up has no level X axis in LookAt. Turned by 22.5 degrees it has
            // about 0.38 sideways and 0.92 up, and the eye keeps its distance from the target.
            vDirection = Math::Quaternion(Math::Vector3(0.0f, 1.0f, 0.0f), s_fDownTurn).Rotate(vDirection);
            m_vEye = vTarget + vDirection * fReach;
            m_oOrbitMatrix = LookAt(m_vEye, vTarget);
        }
        else
        {
            m_vEye = vStart;
            m_oOrbitMatrix = m_oStartMatrix;
        }
    }
    m_fBlockedTime = 0.0f;
    m_bFree = true;
    m_oDistanceSmoother.Restart(m_fDistance);
}

int HvOrbitCamMode::Update(QelCamera& oCamera)
{
    if (m_pTarget == nullptr || g_pHvShowRoom == nullptr)
    {
        return 0;
    }
    const float fFrameTime = UnscaledFrameTime();
    UpdateInput(fFrameTime);
    UpdateOrbit(m_pTarget->GetWorldMatrix(), oCamera.GetGfxEngineCamera()->GetMatrix(), fFrameTime);
    // While input is not allowed the blend stands still, though the orbit step above has already
    // run.
    if (g_pHvShowRoom->IsInputAllowed())
    {
        m_fBlend = std::clamp(m_fBlend + (m_bFree ? fFrameTime : -fFrameTime), 0.0f, s_fBlendTime);
    }
    const float fT = m_fBlend / s_fBlendTime;
    const Math::Vector3 vTarget = GetTargetPoint();
    const Math::Vector3 vStart = m_oStartMatrix.GetTranslation();
    const Math::Vector3 vEye = InterpolateAroundPivot(vTarget, vStart, m_vEye, fT);
    // The gaze is blended as a point 1000 m ahead of each view, swung round the same pivot as the
    // eye. At either end of the blend the camera therefore looks along that view's own -Z axis.
    const Math::Vector3 vLook =
        InterpolateAroundPivot(vTarget, vStart - m_oStartMatrix.GetAxisZ() * s_fLookReach,
                               m_vEye - m_oOrbitMatrix.GetAxisZ() * s_fLookReach, fT);
    m_oMatrix = LookAt(vEye, vLook);
    m_fFov = (1.0f - fT) * m_fStartFov + fT * s_fOrbitFov;
    return 0;
}

void HvOrbitCamMode::UpdateInput(float fFrameTime)
{
    // Cleared before the early return, so a frame without input does not repeat the last eye move.
    m_vRotationInput = Math::Vector3();
    if (!g_pHvShowRoom->IsInputAllowed() || m_fBlend < s_fDragBlend || g_pHvShowRoom->IsMessageBoxOpen())
    {
        return;
    }
    // Advances toward the target set on earlier frames; a zoom made below shows from the next
    // input step.
    m_fDistance = m_oDistanceSmoother.Advance(fFrameTime);
    m_fIdleTime = std::min(m_fIdleTime + fFrameTime, s_fIdleCap);
    if (IsHeld(s_iZoomIn))
    {
        // One step for each frame the event is held, not scaled by time. Zooming in wins when both
        // events are held, and 0 puts the eye at the body's surface.
        m_fTargetDistance = std::max(m_fTargetDistance - s_fZoomStep, 0.0f);
        m_fIdleTime = 0.0f;
    }
    else if (IsHeld(s_iZoomOut))
    {
        m_fTargetDistance = std::min(m_fTargetDistance + s_fZoomStep, s_fMaxDistance);
        m_fIdleTime = 0.0f;
    }
    if (IsHeld(s_iDrag))
    {
        const Input::InputManager& oInput = Input::InputManager::GetInstance();
        const float fX = oInput.GetEvent(s_iPointerX, 0).m_fValue;
        const float fY = -oInput.GetEvent(s_iPointerY, 0).m_fValue;
        m_vRotationInput = Math::Vector3(fX, fY, 0.0f) * fFrameTime;
        m_fIdleTime = 0.0f;
        // The idle circling carries on the way the last drag went; a drag with no sideways part
        // counts as +1.
        m_fAutoDirection = fX >= 0.0f ? 1.0f : -1.0f;
    }
    const bool bIdle = m_fIdleTime > s_fIdleCircling;
    if (bIdle)
    {
        m_vRotationInput = Math::Vector3(s_fCircling * m_fAutoDirection * fFrameTime, 0.0f, 0.0f);
        // Idling also undoes the visitor's zoom, gliding back to 6.5 m over 0.5 s where a zoom
        // takes 0.075 s.
        m_fTargetDistance = s_fDefaultDistance;
    }
    else
    {
        // Far views turn faster.
        m_vRotationInput = m_vRotationInput * (m_fDistance / s_fMaxDistance * 5.0f + 1.0f);
    }
    if (m_fTargetDistance != m_fDistance)
    {
        m_oDistanceSmoother.SetTarget(m_fTargetDistance, bIdle ? 0.5f : 0.075f);
    }
}

void HvOrbitCamMode::UpdateOrbit(const Math::Matrix34& oTarget, const Math::Matrix34& oView, float fFrameTime)
{
    const Math::Vector3 vTarget = oTarget.GetTranslation() + Math::Vector3(0.0f, 0.0f, s_fTargetHeight);
    const float fFar =
        std::clamp((m_oOrbitMatrix.GetTranslation() - vTarget).Length() / s_fMaxDistance, 0.0f, 1.0f);
    // 8 close to the target and 16 from 10 m outward; an eye 5 m away moves at 12.
    const float fSpeed = 16.0f * fFar + 8.0f * (1.0f - fFar);
    Math::Vector3 vEye = m_vEye + oView.TransformVector(m_vRotationInput * fSpeed);
    // Near the top the upward part of the move is dropped and the step taken again, so the view
    // still turns sideways.
    if (LookAt(vEye, vTarget).GetAxisZ().z > s_fSteepLook)
    {
        m_vRotationInput.y = 0.0f;
        vEye = m_vEye + oView.TransformVector(m_vRotationInput * fSpeed);
    }
    // The distance counts from the car's body where the eye's ray meets its capsule.
    const Math::Vector3 vOut = (vEye - vTarget).GetNormalized();
    // The ray runs inward from 100 m beyond the eye, so it meets the outer side of the capsule
    // even when the eye is inside it. On a hit vEye becomes that surface point.
    CastSegment(vEye + vOut * s_fCapsuleReach, vTarget, s_uCapsuleMask,
                Physics::PhysicsManager::E_RAYCAST_DYNAMIC_SHAPES, vEye);
    const float fSurface = (vEye - vTarget).LengthSquared();
    // With the surface 1 m from the target and a distance of 6.5, the eye lands 7.5 m out.
    vEye = vEye + (vEye - vTarget).GetNormalized() * m_fDistance;
    vEye.z = std::max(vEye.z, oTarget.GetTranslation().z + s_fFloorClearance);
    // Taken again because raising the eye above the floor changes its direction from the target.
    const Math::Vector3 vAway = (vEye - vTarget).GetNormalized();
    Math::Vector3 vWall;
    // The segment reaches 0.3 m past the eye, so a wall just behind it is found too.
    if (CastSegment(vTarget, vEye + vAway * s_fWallClearance, s_uWallMask,
                    Physics::PhysicsManager::E_RAYCAST_STATIC_SHAPES, vWall))
    {
        const Math::Vector3 vShort = vWall - vAway * s_fWallClearance;
        // Both sides are squared distances from the target. With the surface at 1 m, a wall at 4 m
        // puts the eye at 3.7 m (1 < 13.69). A wall at 1.2 m leaves 0.9 m, inside the body (1 >
        // 0.81), so the last eye is kept and the time counts as blocked.
        if (fSurface < (vShort - vTarget).LengthSquared())
        {
            vEye = vShort;
        }
        else
        {
            vEye = m_vEye;
            m_fBlockedTime += fFrameTime;
        }
    }
    m_vEye = vEye;
    m_oOrbitMatrix = LookAt(m_vEye, vTarget);
    // Blocked time adds up across frames until a reversal here or Enter clears it.
    if (m_fBlockedTime > s_fBlockedReverse)
    {
        m_fBlockedTime = 0.0f;
        m_fAutoDirection = -m_fAutoDirection;
    }
}
