/*
 * Moves a virtual target along a path and lets the inherited spring camera frame it. Enter rewinds
 * two path cursors and restarts the smoothers; each AfterPhysicsStep then reads the smoothed pose,
 * probes the ground under the previous one and hands the smoothers their next goal. The target
 * getters return this smoothed state, not the raw path point.
 */
#include "Common/Racing/Camera/RcIntroCameraMode.h"

#include "Corvane/Game/GameContext.h"
#include "Corvane/Physics/PhysicsManager.h"
#include "Corvane/Physics/Ray.h"
#include "Corvane/Physics/RaycastHit.h"

#include <limits>

using namespace Corvane;
using Math::Vector3;

namespace
{

// How far ahead of the virtual target the leading cursor runs, metres.
constexpr float LEAD_DISTANCE = 3.0f;

} // namespace

RcIntroCameraMode::RcIntroCameraMode(Core::StringId oName, RcCameraModeMgr* pManager, std::uint8_t uPlayer,
                                     RcSpringCamera* pSpringCamera)
    : RcSpringCameraMode(oName, pManager, uPlayer, pSpringCamera)
{
    m_oPoseSmoother.m_fDuration = 0.2f;
    m_oUpSmoother.m_fDuration = 0.2f;
    m_oUpSmoother.SetTarget(m_vTargetUp);
}

void RcIntroCameraMode::SetPath(const GameServices::Actor& oPath, float fSpeed)
{
    // The cursors are rewound in Enter, not here, so set the path before the mode is entered.
    m_pPath = std::make_unique<FastPath>(oPath);
    m_fSpeed = fSpeed;
}

Vector3 RcIntroCameraMode::GetHeading() const
{
    // Local -Y is forward, matching GetGoalPose, which puts the negated travel direction in the
    // second axis.
    return m_qRotation.Rotate(-Math::V_VECTOR3_Y);
}

void RcIntroCameraMode::Enter(QelCamera& oCamera)
{
    RcSpringCameraMode::Enter(oCamera);
    m_oTrailingCursor = PathCursor();
    m_oLeadingCursor = PathCursor();
    Vector3 vStart = m_vPosition;
    if (m_pPath)
    {
        // This call also moves the leading cursor 3 m on; both cursors later advance by equal
        // distances, which keeps the lead.
        vStart = m_pPath->GetSplinePointAtDistance(m_oLeadingCursor, LEAD_DISTANCE);
    }
    m_vTargetUp = Math::V_VECTOR3_Z;
    m_oPoseSmoother.m_bInitialised = false;
    m_oPoseSmoother.SetGoal(Math::Matrix34(m_qRotation, vStart));
    m_oUpSmoother.m_bInitialised = false;
    m_oUpSmoother.SetTarget(m_vTargetUp);
}

int RcIntroCameraMode::Update(QelCamera& oCamera)
{
    RcCameraMode::Update(oCamera);
    SmoothUp(GetUpVector());
    ApplyFov();
    return 0;
}

void RcIntroCameraMode::AfterPhysicsStep(Game::GameContext& oContext, float fStep)
{
    const float fDt = oContext.GetFrameTime();
    m_oPoseSmoother.Update(fDt);
    m_oUpSmoother.Update(fDt);
    // Saved before the smoothed pose overwrites them, since the ground ray starts from the
    // previous pose.
    const Vector3 vPreviousUp = m_vTargetUp;
    const Vector3 vPreviousPosition = m_vPosition;
    m_qRotation = m_oPoseSmoother.m_oOutput.GetQuaternion();
    m_vPosition = m_oPoseSmoother.m_oOutput.GetTranslation();
    m_vTargetUp = m_oUpSmoother.m_vCurrent.GetNormalized();
    const Vector3 vNormal = FindGroundNormal(vPreviousPosition, vPreviousUp);
    // Without a path the goal is the pose just read, so the target stays put.
    m_oPoseSmoother.SetGoal(m_pPath ? GetGoalPose(vNormal, fStep) : Math::Matrix34(m_qRotation, m_vPosition));
    m_oPoseSmoother.m_fDuration = 0.8f;
    m_oUpSmoother.SetTarget(vNormal);
    m_oUpSmoother.SetDuration(0.8f);
}

// A ray down the up vector from 3 m above the target, 30 m long, through every shape.
Vector3 RcIntroCameraMode::FindGroundNormal(const Vector3& vPosition, const Vector3& vUp)
{
    const Physics::PhysicsManager* pPhysics = Physics::PhysicsManager::GetInstance();
    Physics::RaycastHit oHit;
    // With Z up and the position at height 10, the ray runs from 13 down to -17, so ground
    // slightly above the target is still hit.
    const Physics::Ray oRay{vPosition + vUp * 3.0f, -vUp, 30.0f};
    if (!pPhysics ||
        !pPhysics->RaycastClosest(oRay, 0xFFFFFFFFu, oHit, Physics::PhysicsManager::E_RAYCAST_ALL_SHAPES))
    {
        return vUp;
    }
    return oHit.m_fDistance == std::numeric_limits<float>::max() ? Math::V_VECTOR3_Z : oHit.m_vNormal;
}

// The virtual target and the point ahead of it move on by the distance of one step; the goal stands on
// the ground (its Z axis the normal) and faces the point ahead along its -Y axis.
Math::Matrix34 RcIntroCameraMode::GetGoalPose(const Vector3& vNormal, float fStep)
{
    const float fDistance = m_fSpeed * fStep;
    const Vector3 vTrailing = m_pPath->GetSplinePointAtDistance(m_oTrailingCursor, fDistance);
    const Vector3 vLeading = m_pPath->GetSplinePointAtDistance(m_oLeadingCursor, fDistance);
    const Vector3 vForward = (vLeading - vTrailing).GetNormalized();
    // The two cross products take out the part of the travel direction that lies along the normal:
    // normal (0,0,1) and forward (0,1,0) give side (-1,0,0) and vAlong (0,1,0).
    const Vector3 vSide = vNormal.Cross(vForward);
    const Vector3 vAlong = vSide.Cross(vNormal);
    const Math::Quaternion qGoal = Math::Matrix34(vSide, -vAlong, vNormal, Math::V_VECTOR3_0).GetQuaternion();
    return Math::Matrix34(qGoal, vTrailing);
}
