#include "Common/Racing/Vehicle/RespawnPlacement.h"

#include "Common/Racing/Race/RcRaceManager.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Vehicle/RcVehiclePhysic.h"
#include "Common/Racing/Wheel/RcPhysicWheel.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Physics/PhysicsManager.h"
#include "Corvane/Physics/Ray.h"
#include "Corvane/Physics/RaycastHit.h"

#include <cmath>

using namespace Corvane;

namespace
{

constexpr float RESPAWN_LANE_WIDTH = 3.0f;   // m between the lanes of vehicles respawning together
constexpr float RESPAWN_LANE_OFFSET = 1.5f;  // m of the first lane from the respawn point
constexpr float RESPAWN_HEIGHT = 2.0f;       // m above the respawn point
constexpr float RESPAWN_BACK_STEP = 7.0f;    // m behind the respawn point per fallback candidate
constexpr float RESPAWN_PROBE_LENGTH = 5.0f; // m down from a candidate
// Ground a vehicle must not be put on: its material carries this surface flag.
constexpr std::uint32_t NO_RESPAWN_SURFACE_FLAG = 0x80u;

// The sideways offset of the vehicle's lane, m.
float GetLaneOffset(int iVehicleId)
{
    int iLane = (iVehicleId + 1) / 2;
    if (iVehicleId % 2 != 0)
    {
        iLane = -iLane;
    }
    return static_cast<float>(iLane) * RESPAWN_LANE_WIDTH + RESPAWN_LANE_OFFSET;
}

// Two rays down from opposite corners, one metre sideways and one ahead; a corner above ground a vehicle
// must not be put on, or above no ground at all, blocks the candidate: the lanes of the higher vehicle ids
// lie beyond the edges of a narrow road, and a vehicle put there would only fall and respawn again. A
// first-corner hit is remembered for the ground snap.
bool ProbeCandidate(const Math::Vector3& vCandidate, const Math::Quaternion& qRotation, bool& bSnapHit,
                    float& fSnapDistance)
{
    const Physics::PhysicsManager* pPhysics = Physics::PhysicsManager::GetInstance();
    if (!pPhysics)
    {
        return true;
    }
    const Math::Vector3 vCorner = qRotation.Rotate(Math::V_VECTOR3_X) + qRotation.Rotate(-Math::V_VECTOR3_Y);
    Physics::Ray oRay;
    oRay.m_vDirection = qRotation.Rotate(-Math::V_VECTOR3_Z);
    oRay.m_fLength = RESPAWN_PROBE_LENGTH;
    bool bBlocked = false;
    for (int iCorner = 0; iCorner < 2; ++iCorner)
    {
        oRay.m_vOrigin = iCorner == 0 ? vCandidate + vCorner : vCandidate - vCorner;
        Physics::RaycastHit oHit;
        const bool bHit = pPhysics->RaycastClosest(oRay, 0xFFFFFFFFu, oHit,
                                                   Physics::PhysicsManager::E_RAYCAST_STATIC_SHAPES);
        if (bHit && iCorner == 0)
        {
            bSnapHit = true;
            fSnapDistance = oHit.m_fDistance;
        }
        bBlocked = bBlocked || !bHit || (oHit.m_uSurfaceFlags & NO_RESPAWN_SURFACE_FLAG) != 0;
    }
    return !bBlocked;
}

// The first candidate whose ground takes a vehicle, snapped down to that ground so that the wheels' anchors
// sit on it with the suspension fully extended; the respawn point itself when every candidate is blocked.
Math::Vector3 FindPlace(const RcVehicle& oVehicle, const Math::Vector3 (&aCandidates)[3],
                        const Math::Quaternion& qRotation)
{
    Math::Vector3 vPosition = oVehicle.m_vRespawnPosition;
    bool bSnapHit = false;
    float fSnapDistance = 0.0f;
    for (const Math::Vector3& vCandidate : aCandidates)
    {
        if (ProbeCandidate(vCandidate, qRotation, bSnapHit, fSnapDistance))
        {
            vPosition = vCandidate;
            break;
        }
    }
    // With every candidate blocked the snap still takes the last first-corner probe, made 2 m above a
    // fallback candidate: the placement keeps that reading.
    if (bSnapHit)
    {
        RcPhysicWheel* const* apWheels =
            oVehicle.GetWheelCount() > 0 ? oVehicle.m_pVehiclePhysic->GetWheels() : nullptr;
        const float fWheelDrop = apWheels && apWheels[0] ? std::fabs(apWheels[0]->m_vOffset.z) : 0.0f;
        vPosition.z = vPosition.z - fSnapDistance + fWheelDrop;
    }
    return vPosition;
}

} // namespace

// The vehicle is first put at its lane's candidate, so that the probes run with it there.
bool RespawnPlacement::IsOwnOrientation(const Math::Quaternion& qRotation)
{
    return qRotation.x == 0.0f && qRotation.y == 0.0f && qRotation.z == 0.0f && qRotation.w == 1.0f;
}

void RespawnPlacement::Place(RcVehicle& oVehicle)
{
    const Math::Quaternion qRotation = oVehicle.m_qRespawnRotation;
    const Math::Vector3 vSide = qRotation.Rotate(Math::V_VECTOR3_X);
    const Math::Vector3 vBack = qRotation.Rotate(Math::V_VECTOR3_Y);
    const Math::Vector3 vUp = qRotation.Rotate(Math::V_VECTOR3_Z) * RESPAWN_HEIGHT;
    const Math::Quaternion qOrientation =
        IsOwnOrientation(qRotation) ? oVehicle.GetOwner().GetWorldQuaternion() : qRotation;
    const Math::Vector3& vPoint = oVehicle.m_vRespawnPosition;
    const Math::Vector3 aCandidates[] = {
        vPoint + vSide * GetLaneOffset(oVehicle.m_iVehicleId) + vUp,
        vPoint + vBack * RESPAWN_BACK_STEP + vUp,
        vPoint + vBack * (2.0f * RESPAWN_BACK_STEP) + vUp,
    };
    oVehicle.Teleport(aCandidates[0], qOrientation);
    const Math::Vector3 vPosition = FindPlace(oVehicle, aCandidates, qRotation);
    oVehicle.Teleport(vPosition, qOrientation);
    oVehicle.m_vLastPosition = vPosition;
    oVehicle.m_fAcceleration = 0.0f;
    oVehicle.m_fSpeed = 0.0f;
    GameServices::RigidBody* pRigidBody = oVehicle.m_pRigidBody;
    const int iRespawnGroup = static_cast<int>(g_uRespawnCollisionGroup);
    if (pRigidBody && pRigidBody->GetCollisionGroup() != iRespawnGroup)
    {
        oVehicle.m_iSavedCollisionGroup = pRigidBody->GetCollisionGroup();
        pRigidBody->SetCollisionGroup(iRespawnGroup);
    }
}

void RespawnPlacement::RestoreCollisionGroup(RcVehicle& oVehicle)
{
    GameServices::RigidBody* pRigidBody = oVehicle.m_pRigidBody;
    if (!pRigidBody || pRigidBody->GetCollisionGroup() != static_cast<int>(g_uRespawnCollisionGroup))
    {
        return;
    }
    const Math::Vector3 vPosition = oVehicle.GetOwner().GetWorldPos();
    const float fReach = 2.0f * oVehicle.m_fRespawnRadius;
    if (g_pRcRaceManager)
    {
        for (const RcVehicle* pOther : g_pRcRaceManager->m_lRaceVehicles)
        {
            if (pOther == &oVehicle || !pOther->GetOwner().IsRunning())
            {
                continue;
            }
            const Math::Vector3 vGap = pOther->GetOwner().GetWorldPos() - vPosition;
            if (std::fabs(vGap.x) <= fReach && std::fabs(vGap.y) <= fReach && std::fabs(vGap.z) <= fReach)
            {
                return;
            }
        }
    }
    pRigidBody->SetCollisionGroup(oVehicle.m_iSavedCollisionGroup);
}
