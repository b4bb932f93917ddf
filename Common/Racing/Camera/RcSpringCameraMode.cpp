#include "Common/Racing/Camera/RcSpringCameraMode.h"

#include "Common/Racing/Camera/RcSpringCamera.h"
#include "Common/Racing/Helpers/MathHelpers.h"
#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcRaceManager.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Vehicle/RcVehiclePhysic.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Math/Matrix34.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/PhysicsManager.h"
#include "Corvane/Physics/Ray.h"
#include "Corvane/Physics/RaycastHit.h"
#include "Corvane/Qel/QelGameContext.h"

#include <algorithm>
#include <cmath>

using namespace Corvane;
using Math::Quaternion;
using Math::Vector3;

std::uint32_t g_uCameraRayGroupMask = 0xFFFFFFFFu;

namespace
{

bool IsNearlyZero(const Vector3& vVector, float fTolerance)
{
    return std::fabs(vVector.x) <= fTolerance && std::fabs(vVector.y) <= fTolerance &&
           std::fabs(vVector.z) <= fTolerance;
}

const RcSpringCameraMode::CountdownShot s_aCountdownShots[3] = {
    {{1.63f, -2.32f, 0.67f}, {1.16f, -1.49f, 0.98f}, {-1.0f, -0.2f, 0.25f}},
    {{-1.57f, -1.11f, 1.98f}, {-0.85f, -0.51f, 1.64f}, {1.0f, 0.5f, 0.5f}},
    {{-1.04f, 2.0f, 1.59f}, {-0.63f, 1.1f, 1.43f}, {1.0f, 0.5f, 0.5f}},
};

// The countdown timer runs down from 3: shot 0 down to 2 s, shot 1 down to 1 s, shot 2 below.
int PhaseAt(float fTimer)
{
    if (fTimer >= 2.0f)
    {
        return 0;
    }
    return fTimer >= 1.0f ? 1 : 2;
}

} // namespace

RcSpringCameraMode::RcSpringCameraMode(Core::StringId oName, RcCameraModeMgr* pManager, std::uint8_t uPlayer,
                                       RcSpringCamera* pSpringCamera)
    : RcCameraMode(oName, pManager, uPlayer), m_pSpringCamera(pSpringCamera)
{
    m_fNear = 0.1f;
    m_fFar = 10000.0f;
    std::copy(std::begin(s_aCountdownShots), std::end(s_aCountdownShots), m_aCountdownShots.begin());
}

void RcSpringCameraMode::Enter(QelCamera& oCamera)
{
    RcCameraMode::Enter(oCamera);
    if (m_pSpringCamera)
    {
        m_oPitchSpring = m_pSpringCamera->GetPitchSpring();
        m_oYawSpring = m_pSpringCamera->GetYawSpring();
        m_oDistanceSpring = m_pSpringCamera->GetDistanceSpring();
    }
    for (CameraSpring* pSpring : {&m_oPitchSpring, &m_oYawSpring, &m_oDistanceSpring})
    {
        pSpring->SetAtRest();
    }
    m_vLookAt = GetTargetLookAt();
    PlaceEyeFromSprings();
    m_vUp = GetUpVector();
    m_fFovDegrees = m_pSpringCamera ? RadiansToDegrees(m_pSpringCamera->GetFocalNormal()) : m_fFovDegrees;
}

int RcSpringCameraMode::Update(QelCamera& oCamera)
{
    RcCameraMode::Update(oCamera);
    if (const RcVehicle* pTarget = GetTargetVehicle())
    {
        SmoothUp(GetUpVector());
        ShowRaceShot(*pTarget);
    }
    ApplyFov();
    return 0;
}

void RcSpringCameraMode::BeforePhysicsStep(Game::GameContext&, float fStep)
{
    m_bLookAtActive = true;
    const RcVehicle* pTarget = GetTargetVehicle();
    if (!pTarget)
    {
        return;
    }
    m_oDistanceSpring.m_fRestValue = GetFreeDistance(*pTarget);
    m_vLookAt = GetTargetLookAt();
    MeasureAndStep(fStep);
    PlaceEyeFromSprings();
}

const Physics::Actor* RcSpringCameraMode::GetBody(const RcVehicle& oVehicle)
{
    const RcVehiclePhysic* pPhysic = oVehicle.m_pVehiclePhysic;
    return pPhysic && pPhysic->m_pRigidBody ? pPhysic->m_pRigidBody->GetPhysicActor(0) : nullptr;
}

const RcRace* RcSpringCameraMode::GetCurrentRace()
{
    return g_pRcRaceManager ? g_pRcRaceManager->GetCurrentRace() : nullptr;
}

Vector3 RcSpringCameraMode::GetTargetPosition() const
{
    const RcVehicle* pTarget = GetTargetVehicle();
    return pTarget ? pTarget->GetReferencePosition() : Vector3();
}

Quaternion RcSpringCameraMode::GetTargetRotation() const
{
    const RcVehicle* pTarget = GetTargetVehicle();
    const Physics::Actor* pBody = pTarget ? GetBody(*pTarget) : nullptr;
    return pBody ? pBody->GetGlobalOrientation() : Quaternion();
}

Vector3 RcSpringCameraMode::GetUpVector() const
{
    return Math::V_VECTOR3_Z;
}

// Behind the truck's body; in the air, behind the truck's horizontal direction of travel once it moves
// faster than 1 m/s along its forward axis.
Vector3 RcSpringCameraMode::GetHeading() const
{
    const RcVehicle* pTarget = GetTargetVehicle();
    if (!pTarget)
    {
        return Vector3();
    }
    const Quaternion qRotation = GetTargetRotation();
    const Vector3 vUp = GetUpVector();
    Vector3 vHeading = qRotation.Rotate(Math::V_VECTOR3_X).Cross(vUp);
    const Vector3 vVelocity =
        pTarget->m_pVehiclePhysic ? pTarget->m_pVehiclePhysic->GetLinearVelocity() : Vector3();
    const Vector3 vForward = qRotation.Rotate(-Math::V_VECTOR3_Y);
    if (std::fabs(vForward.Dot(vVelocity)) > 1.0f && !pTarget->IsOnGround())
    {
        vHeading = vUp.Cross(vVelocity.GetNormalized()).Cross(vUp);
    }
    if (IsNearlyZero(vHeading, 0.0001f))
    {
        return vForward;
    }
    vHeading.Normalize();
    return vHeading;
}

Vector3 RcSpringCameraMode::GetTargetLookAt() const
{
    const RcVehicle* pTarget = GetTargetVehicle();
    return pTarget ? GetTargetPosition() + GetTargetRotation().Rotate(pTarget->GetCameraTargetOffset())
                   : Vector3();
}

// A positive pitch lifts the eye above the heading, a positive yaw turns it toward the truck's side axis.
void RcSpringCameraMode::PlaceEyeFromSprings()
{
    const Vector3 vUp = GetUpVector();
    const Vector3 vHeading = GetHeading();
    const Vector3 vSide = vUp.Cross(vHeading);
    const Vector3 vPitched = Quaternion(vSide, m_oPitchSpring.m_fValue).Rotate(vHeading);
    const Vector3 vDirection = Quaternion(vUp, m_oYawSpring.m_fValue).Rotate(vPitched);
    m_vEye = m_vLookAt - vDirection * m_oDistanceSpring.m_fValue;
}

// The ray runs from the look-at point toward the eye over the tuned distance, through the level's static
// shapes and never the followed truck: a hit closer than that is where the eye must stay, 1 m at the
// least; the eye never rests farther than the tuned distance.
float RcSpringCameraMode::GetFreeDistance(const RcVehicle& oTarget) const
{
    const float fTuned = m_pSpringCamera ? m_pSpringCamera->GetDistanceSpring().m_fRestValue : 0.0f;
    if (m_vEye == m_vLookAt)
    {
        return fTuned;
    }
    std::uint32_t uMask = g_uCameraRayGroupMask;
    const int iGroup = oTarget.m_pRigidBody ? oTarget.m_pRigidBody->GetCollisionGroup() : -1;
    if (iGroup >= 0 && iGroup < 32)
    {
        uMask &= ~(1u << iGroup);
    }
    const Physics::PhysicsManager* pPhysics = Physics::PhysicsManager::GetInstance();
    Physics::RaycastHit oHit;
    const Physics::Ray oRay{m_vLookAt, (m_vEye - m_vLookAt).GetNormalized(), fTuned};
    if (!pPhysics ||
        !pPhysics->RaycastClosest(oRay, uMask, oHit, Physics::PhysicsManager::E_RAYCAST_STATIC_SHAPES))
    {
        return fTuned;
    }
    return std::min(std::max(oHit.m_fDistance, 1.0f), fTuned);
}

// Where the eye is around the look-at point, as pitch, yaw and distance about the heading, each stepped
// through its spring.
void RcSpringCameraMode::MeasureAndStep(float fStep)
{
    const Vector3 vUp = GetUpVector();
    const Vector3 vHeading = GetHeading();
    const Vector3 vSide = vUp.Cross(vHeading);
    const Vector3 vToLookAt = m_vLookAt - m_vEye;
    const float fDistance = vToLookAt.Length();
    const Vector3 vDirection = fDistance > 0.0f ? vToLookAt / fDistance : Vector3();
    const float fAlongSide = vDirection.Dot(vSide);
    const float fAlongHeading = vDirection.Dot(vHeading);
    const float fAlongUp = vDirection.Dot(vUp);
    const Vector3 vHorizontal = (vSide * fAlongSide + vHeading * fAlongHeading).GetNormalized();
    const float fHorizontal = vHorizontal.Dot(vDirection);
    const float fYaw = fAlongHeading != 0.0f ? std::atan(fAlongSide / fAlongHeading) : 0.0f;
    const float fPitch = fHorizontal != 0.0f ? -std::atan(fAlongUp / fHorizontal) : 0.0f;
    m_oPitchSpring.Step(fStep, fPitch);
    m_oYawSpring.Step(fStep, fYaw);
    m_oDistanceSpring.Step(fStep, fDistance);
}

// The intro flies in from 105 m ahead of the truck to 15 m ahead, at the intro's eye height, looking back at
// a point 5 m ahead of it. The countdown cuts between three shots close to the truck, each drifting slowly
// along the truck's own axes. The mode's eye and look-at points stay as the springs put them.
void RcSpringCameraMode::ShowRaceShot(const RcVehicle& oTarget)
{
    const RcRace* pRace = GetCurrentRace();
    if (!pRace)
    {
        return;
    }
    const Math::Matrix34 oTruck = oTarget.GetOwner().GetWorldMatrix();
    if (pRace->GetState() == E_RACE_STATE_INTRO && m_bIntroShotEnabled)
    {
        const float fIntro = pRace->GetIntroValue();
        const float fT = fIntro > 0.0f ? pRace->GetStateTimer() / fIntro : 0.0f;
        BuildLookAtMatrix(m_oMatrix, oTruck.TransformPoint(Vector3(0.0f, -5.0f, 1.0f)),
                          oTruck.TransformPoint(Vector3(0.0f, -15.0f - 90.0f * fT, m_fIntroEyeHeight)),
                          m_vUp);
    }
    else if (pRace->GetState() == E_RACE_STATE_COUNTDOWN && m_bCountdownShotsEnabled)
    {
        const int iPhase = PhaseAt(pRace->GetStateTimer());
        if (iPhase != m_iCountdownPhase)
        {
            m_iCountdownPhase = iPhase;
            m_fCountdownProgress = 0.0f;
        }
        const CountdownShot& oShot = m_aCountdownShots[static_cast<std::size_t>(iPhase)];
        const Vector3 vEye = oTruck.TransformPoint(oShot.m_vEye) +
                             oTruck.TransformVector(oShot.m_vDrift) * m_fCountdownProgress;
        BuildLookAtMatrix(m_oMatrix, oTruck.TransformPoint(oShot.m_vLookAt), vEye, m_vUp);
        m_fCountdownProgress += QelGameContext::GetInstance().GetFrameTime() * 0.000500000024f;
    }
}
