#include "Common/Racing/Wheel/RcGenericPhysicWheel.h"

#include "Common/Racing/Wheel/PerlinNoise2D.h"
#include "Common/Racing/Wheel/WheelContact.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Graphics/RenderUtils.h"
#include "Corvane/Math/Color.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/PhysicsManager.h"
#include "Corvane/Physics/Ray.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

using namespace Corvane;

namespace
{

// Of the relative velocity along a direction, the share one solve takes away.
constexpr float s_fSolveShare = 0.2f;
// Per physics step, the ground speed of a wheel in the air keeps this much of itself.
constexpr float s_fAirborneGroundSpeedKeep = 0.99f;
// The ground noise: its frequency per metre, its persistence and the share of its amplitude applied.
constexpr float s_fNoiseFrequency = 0.1f;
constexpr float s_fNoisePersistence = 0.5f;
constexpr float s_fNoiseScale = 0.5f;
const Math::Color s_oDebugColor(0.5f, 1.0f, 0.5f, 1.0f);

// What the solver takes of one body of the contact; a missing or unmoving body is at rest, and a kinematic
// one moves but cannot be pushed.
struct ContactBody
{
    Math::Vector3 vVelocity;
    Math::Vector3 vAngularVelocity;
    Math::Vector3 vCenterOfMass;
    Math::Matrix34 oPrincipalAxes; // rotation of the mass frame in the world
    float fInverseMass = 0.0f;
    Math::Vector3 vInverseMoments;
};

float Inverse(float fValue)
{
    return fValue > 0.0f ? 1.0f / fValue : 0.0f;
}

// The axes of the mass frame in the world (translation left as the pose's: only the axes are used). The
// pose's axes are read as they are, without a round trip through a quaternion.
Math::Matrix34 PrincipalAxes(const Physics::Actor& oActor, const Math::Matrix34& oPose)
{
    const Math::Quaternion qMassFrame = oActor.GetMassSpaceLocalOrientation();
    const bool bTurned = qMassFrame.x != 0.0f || qMassFrame.y != 0.0f || qMassFrame.z != 0.0f;
    return bTurned ? oPose * qMassFrame.ToMatrix() : oPose;
}

// pPose: the actor's pose when the caller has it, else null.
// Built in one go: a truck's wheels ask for their body's every step, and a default body written over
// field by field costs as much again.
ContactBody BodyOf(const Physics::Actor* pActor, const Math::Matrix34* pPose)
{
    if (!pActor || !pActor->IsDynamic())
    {
        return ContactBody();
    }
    const bool bPushed = !pActor->IsKinematic();
    const Math::Vector3 vMoments = bPushed ? pActor->GetMassSpaceInertiaTensor() : Math::Vector3();
    return ContactBody{pActor->GetLinearVelocity(),
                       pActor->GetAngularVelocity(),
                       pActor->GetCenterOfMassGlobalPosition(),
                       PrincipalAxes(*pActor, pPose ? *pPose : pActor->GetGlobalPose()),
                       bPushed ? Inverse(pActor->GetMass()) : 0.0f,
                       bPushed ? Math::Vector3(Inverse(vMoments.x), Inverse(vMoments.y), Inverse(vMoments.z))
                               : Math::Vector3()};
}

// The angular row of a body for an impulse along vDirection at vLever, in the body's principal frame,
// weighted by the inverse moments: the body's share of the solver's denominator.
float AngularShare(const ContactBody& oBody, const Math::Vector3& vLever, const Math::Vector3& vDirection)
{
    const Math::Vector3 vRow = vLever.Cross(vDirection);
    const Math::Matrix34& oAxes = oBody.oPrincipalAxes;
    const float fX = oAxes.GetAxisX().Dot(vRow);
    const float fY = oAxes.GetAxisY().Dot(vRow);
    const float fZ = oAxes.GetAxisZ().Dot(vRow);
    return oBody.vInverseMoments.x * fX * fX + oBody.vInverseMoments.y * fY * fY +
           oBody.vInverseMoments.z * fZ * fZ;
}

// Row iRow of Q diag(afInverse) by column iColumn of Q^T, summed from 0 in axis order. Written out: every
// wheel works out nine of them each physics step.
float InertiaTerm(const Math::Matrix34& oAxes, const float (&afInverse)[3], int iRow, int iColumn)
{
    const float(&afRow)[4] = oAxes.m[iRow];
    const float(&afColumn)[4] = oAxes.m[iColumn];
    float fSum = 0.0f;
    fSum += afRow[0] * afInverse[0] * afColumn[0];
    fSum += afRow[1] * afInverse[1] * afColumn[1];
    fSum += afRow[2] * afInverse[2] * afColumn[2];
    return fSum;
}

// What the world inverse inertia is worked out from: the rotation of the pose, the mass frame and the
// moments.
struct InertiaInputs
{
    float afRotation[3][3];
    Math::Quaternion qMassFrame;
    Math::Vector3 vMoments;
};
static_assert(sizeof(InertiaInputs) == 16 * sizeof(float), "compared as bytes: no padding");

// Q diag(1 / moments) Q^T, a zero moment giving 0. It depends on its inputs alone, and the wheels of a
// body ask for it with the same ones in a physics step: the last answer is kept with its inputs, which
// are compared bit for bit.
const Math::Matrix34& InverseInertiaWorld(const Physics::Actor& oActor, const Math::Matrix34& oPose)
{
    struct Memo
    {
        InertiaInputs oInputs;
        Math::Matrix34 oInverse;
        bool bSet = false;
    };
    thread_local Memo s_xMemo;
    InertiaInputs oInputs;
    for (int iRow = 0; iRow < 3; ++iRow)
    {
        std::copy_n(oPose.m[iRow], 3, oInputs.afRotation[iRow]);
    }
    oInputs.qMassFrame = oActor.GetMassSpaceLocalOrientation();
    oInputs.vMoments = oActor.GetMassSpaceInertiaTensor();
    if (s_xMemo.bSet && std::memcmp(&oInputs, &s_xMemo.oInputs, sizeof(oInputs)) == 0)
    {
        return s_xMemo.oInverse;
    }
    const Math::Matrix34 oAxes = PrincipalAxes(oActor, oPose);
    const Math::Vector3& vMoments = oInputs.vMoments;
    const float afInverse[3] = {Inverse(vMoments.x), Inverse(vMoments.y), Inverse(vMoments.z)};
    Math::Matrix34& oInverse = s_xMemo.oInverse;
    for (int iRow = 0; iRow < 3; ++iRow)
    {
        oInverse.m[iRow][0] = InertiaTerm(oAxes, afInverse, iRow, 0);
        oInverse.m[iRow][1] = InertiaTerm(oAxes, afInverse, iRow, 1);
        oInverse.m[iRow][2] = InertiaTerm(oAxes, afInverse, iRow, 2);
        oInverse.m[iRow][3] = 0.0f;
    }
    s_xMemo.oInputs = oInputs;
    s_xMemo.bSet = true;
    return oInverse;
}

// A body's velocities as the impulses of one before-step change them: read once, summed impulse by
// impulse in the order they apply, written once.
struct BodyVelocities
{
    Math::Vector3 vLinear;
    Math::Vector3 vAngular;
    float fInverseMass = 0.0f; // 0 for a body impulses cannot push
};

BodyVelocities ReadVelocities(const Physics::Actor& oBody)
{
    const bool bPushed = oBody.IsDynamic() && !oBody.IsKinematic();
    return BodyVelocities{oBody.GetLinearVelocity(), oBody.GetAngularVelocity(),
                          bPushed ? Inverse(oBody.GetMass()) : 0.0f};
}

void AddImpulse(BodyVelocities& oVelocities, const Math::Matrix34& oInverseInertia,
                const Math::Vector3& vLever, const Math::Vector3& vImpulse)
{
    oVelocities.vLinear = oVelocities.vLinear + vImpulse * oVelocities.fInverseMass;
    oVelocities.vAngular = oVelocities.vAngular + oInverseInertia.TransformVector(vLever.Cross(vImpulse));
}

void WriteVelocities(Physics::Actor& oBody, const BodyVelocities& oVelocities)
{
    oBody.SetLinearVelocity(oVelocities.vLinear);
    oBody.SetAngularVelocity(oVelocities.vAngular);
}

// The impulse clamped to the friction limit, keeping its sign.
float Limit(float fImpulse, float fLimit)
{
    if (std::fabs(fImpulse) <= std::fabs(fLimit))
    {
        return fImpulse;
    }
    return fLimit * fImpulse > 0.0f ? fLimit : -fLimit;
}

} // namespace

RcGenericPhysicWheel::RcGenericPhysicWheel(GameServices::Actor& oOwner,
                                           const GameServices::CreationDesc& oDesc)
    : RcPhysicWheel(oOwner, oDesc)
{
}

int RcGenericPhysicWheel::BeforePhysicsStep(Game::GameContext&, float)
{
    Physics::Actor* pBody = GetBodyActor();
    if (!pBody)
    {
        return 0;
    }
    if (m_pRigidBody->GetLinearDamping() > 0.0f || m_pRigidBody->GetAngularDamping() > 0.0f)
    {
        m_pRigidBody->SetAngularDamping(0.0f);
        m_pRigidBody->SetLinearDamping(0.0f);
    }
    if (!m_bOnGround)
    {
        return 0;
    }
    const Math::Vector3 vLever = m_vContactPoint - pBody->GetCenterOfMassGlobalPosition();
    const Math::Matrix34 oPose = pBody->GetGlobalPose();
    m_mInvInertiaWorld = InverseInertiaWorld(*pBody, oPose);
    TakeContactAxes(oPose);
    if (m_fBumpImpulse == 0.0f && m_fSuspensionImpulse == 0.0f && m_fLongitudinalImpulse == 0.0f &&
        m_fLateralImpulse == 0.0f)
    {
        return 0;
    }
    BodyVelocities oVelocities = ReadVelocities(*pBody);
    if (m_fBumpImpulse != 0.0f)
    {
        AddImpulse(oVelocities, m_mInvInertiaWorld, vLever, m_vContactNormal * m_fBumpImpulse);
    }
    if (m_fSuspensionImpulse != 0.0f)
    {
        AddImpulse(oVelocities, m_mInvInertiaWorld, vLever, oPose.GetAxisZ() * m_fSuspensionImpulse);
    }
    if (m_fLongitudinalImpulse != 0.0f)
    {
        AddImpulse(oVelocities, m_mInvInertiaWorld, vLever, m_vForward * m_fLongitudinalImpulse);
    }
    if (m_fLateralImpulse != 0.0f)
    {
        AddImpulse(oVelocities, m_mInvInertiaWorld, vLever * (1.0f - m_fStabilityControl),
                   m_vLateral * m_fLateralImpulse);
    }
    WriteVelocities(*pBody, oVelocities);
    return 0;
}

int RcGenericPhysicWheel::AfterPhysicsStep(Game::GameContext&, float)
{
    const Physics::Actor* pBody = GetBodyActor();
    const float fStep = GetPhysicsStep();
    if (!pBody || fStep <= 0.0f)
    {
        return 0;
    }
    AdvanceRolling();
    m_fPrevCompression = m_fCompression;
    if (m_bOnGround)
    {
        const Math::Vector3 vLever = m_vContactPoint - pBody->GetCenterOfMassGlobalPosition();
        const Math::Vector3 vPointVelocity =
            pBody->GetLinearVelocity() + pBody->GetAngularVelocity().Cross(vLever);
        m_fGroundSpeed = m_vForward.Dot(vPointVelocity);
    }
    else
    {
        m_fGroundSpeed *= s_fAirborneGroundSpeedKeep;
    }
    m_bOnObstacle = false;
    ResetImpulses();
    const Math::Matrix34 oPose = pBody->GetGlobalPose();
    WheelContact oContact;
    oContact.m_pRigidBody = m_pRigidBody;
    oContact.m_pVehiclePose = &oPose;
    ProbeGround(oContact, oPose);
    if (m_bOnGround || m_bOnObstacle)
    {
        ComputeImpulses(oContact, fStep);
    }
    return 0;
}

void RcGenericPhysicWheel::ResetImpulses()
{
    m_fSuspensionImpulse = 0.0f;
    m_fBumpImpulse = 0.0f;
    m_fLateralImpulse = 0.0f;
    m_fLongitudinalImpulse = 0.0f;
}

void RcGenericPhysicWheel::DrawDebugInfo(float fX, float fY) const
{
    RcPhysicWheel::DrawDebugInfo(fX, fY);
    Graphics::RenderUtils::Printf2D(fX, fY + 100.0f, s_oDebugColor, "gd imp : %.3f",
                                    static_cast<double>(m_fSuspensionImpulse));
    Graphics::RenderUtils::Printf2D(fX, fY + 120.0f, s_oDebugColor, "sd imp : %.3f",
                                    static_cast<double>(m_fLateralImpulse));
    Graphics::RenderUtils::Printf2D(fX, fY + 140.0f, s_oDebugColor, "fd imp : %.3f",
                                    static_cast<double>(m_fLongitudinalImpulse));
}

// The ray leaves out the wheel's own body, whatever the mask says: its group's bit is cleared.
void RcGenericPhysicWheel::ProbeGround(WheelContact& oContact, const Math::Matrix34& oBodyPose)
{
    const Math::Vector3 vUp = oBodyPose.GetAxisZ().GetNormalized();
    m_vAnchor = oBodyPose.TransformPoint(m_vOffset);
    Physics::Ray oRay;
    oRay.m_vOrigin = m_vAnchor + vUp * (m_fSuspensionMaxCompression + RAY_LIFT);
    oRay.m_vDirection = -vUp;
    oRay.m_fLength = RAY_LENGTH;
    const std::uint32_t uMask =
        g_uWheelRayGroupMask & ~(1u << static_cast<unsigned>(m_pRigidBody->GetCollisionGroup()));
    const Physics::PhysicsManager* pPhysics = Physics::PhysicsManager::GetInstance();
    const Physics::RaycastHit& oHit = oContact.m_oHit;
    const bool bHit = pPhysics->RaycastClosest(oRay, uMask, oContact.m_oHit);
    m_bOnObstacle = bHit && (oHit.m_uSurfaceFlags & GROUND_SURFACE_FLAGS) == 0;
    m_vContactPoint = oHit.m_vPoint;
    m_vContactNormal = oHit.m_vNormal;
    m_uSurfaceFlags = oHit.m_uSurfaceFlags;
    m_fHitFraction = oHit.m_fDistance;
    if (m_fGroundNoise > 0.0f)
    {
        const float fNoise = PerlinNoise2D(s_fNoiseFrequency * m_vContactPoint.x,
                                           s_fNoiseFrequency * m_vContactPoint.y, s_fNoisePersistence);
        m_vContactPoint += m_vContactNormal * (s_fNoiseScale * fNoise * m_fGroundNoise);
    }
    if (oHit.m_fDistance != std::numeric_limits<float>::max())
    {
        m_fHitFraction = oHit.m_fDistance / RAY_LENGTH;
    }
    m_fGroundHeight = m_vContactPoint.z;
    const float fHeight = (m_vAnchor - m_vContactPoint).Dot(vUp);
    if (m_bOnObstacle)
    {
        m_fCompression = m_fSuspensionMaxCompression;
        m_fPenetration = m_fSuspensionMaxCompression;
        m_bOnGround = false;
    }
    else if (fHeight <= 0.0f && bHit)
    {
        m_fCompression = std::min(-fHeight, m_fSuspensionMaxCompression);
        m_fPenetration = -fHeight;
        m_bOnGround = true;
    }
    else
    {
        m_fCompression = 0.0f;
        m_bOnGround = false;
    }
}

void RcGenericPhysicWheel::ComputeImpulses(const WheelContact& oContact, float fStep)
{
    const Physics::PhysicsManager* pPhysics = Physics::PhysicsManager::GetInstance();
    const float fMass = GetBodyActor()->GetMass();
    const float fGravity = -pPhysics->GetGravity().z;
    const float fCompressionSpeed = (m_fCompression - m_fPrevCompression) / fStep;
    const float fForce =
        fMass * (m_fSuspensionSpring * m_fCompression + m_fSuspensionDamping * fCompressionSpeed);
    const float fStaticForce = fMass * fGravity * m_fLoad * m_fMaxNormalRatio;
    m_fSuspensionImpulse = fForce * fStep;
    if (m_fCompression == m_fSuspensionMaxCompression)
    {
        m_fBumpImpulse = std::fabs(SolveContactImpulse(oContact, m_vContactNormal, 0.0f));
    }
    m_fLateralImpulse = SolveContactImpulse(oContact, m_vLateral, m_fSideSlip * std::fabs(m_fDriveSpeed));
    m_fLongitudinalImpulse = m_fDriveSpeed - m_fGroundSpeed;
    const float fNormal = std::min(std::fabs(fForce), std::fabs(fStaticForce));
    m_fLongitudinalImpulse = Limit(m_fLongitudinalImpulse, fNormal * fStep * m_fLongGrip);
    m_fLateralImpulse = Limit(m_fLateralImpulse, fNormal * fStep * m_fLatGrip);
}

// Both axes lie in the contact plane: a steering wheel's turn about the contact normal, lateral first.
void RcGenericPhysicWheel::TakeContactAxes(const Math::Matrix34& oBodyPose)
{
    const Math::Vector3 vForward = -oBodyPose.GetAxisY();
    const Math::Vector3& vNormal = m_vContactNormal;
    if (m_fSteerAngle == 0.0f)
    {
        m_vForward = vForward;
        m_vLateral = vForward.Cross(vNormal);
    }
    else
    {
        const Math::Quaternion qSteer(vNormal, m_fSteerAngle);
        m_vLateral = qSteer.Rotate(oBodyPose.GetAxisX());
        m_vForward = qSteer.Rotate(vForward);
    }
    m_vLateral -= vNormal * m_vLateral.Dot(vNormal);
    m_vLateral.Normalize();
    m_vForward -= vNormal * m_vForward.Dot(vNormal);
    m_vForward.Normalize();
}

float SolveContactImpulse(const WheelContact& oContact, const Math::Vector3& vDirection, float fSoftness)
{
    if (vDirection.LengthSquared() > 1.1f)
    {
        return 0.0f;
    }
    const Physics::Actor* pVehicle =
        oContact.m_pRigidBody ? oContact.m_pRigidBody->GetPhysicActor(0) : nullptr;
    const ContactBody oA = BodyOf(pVehicle, oContact.m_pVehiclePose);
    const Math::Vector3& vPoint = oContact.m_oHit.m_vPoint;
    const Math::Vector3 vLeverA = vPoint - oA.vCenterOfMass;
    Math::Vector3 vRelative = oA.vVelocity + oA.vAngularVelocity.Cross(vLeverA);
    float fDenominator = oA.fInverseMass + AngularShare(oA, vLeverA, vDirection);
    // The ground most wheels stand on is static: its velocity at the point is +0 and its shares are +0,
    // which leave the sums as they are (a non-finite point makes body A's share NaN all the same).
    const Physics::Actor* pGround = oContact.m_oHit.m_pActor;
    if (pGround && pGround->IsDynamic())
    {
        const ContactBody oB = BodyOf(pGround, nullptr);
        const Math::Vector3 vLeverB = vPoint - oB.vCenterOfMass;
        vRelative = vRelative - (oB.vVelocity + oB.vAngularVelocity.Cross(vLeverB));
        fDenominator = oA.fInverseMass + oB.fInverseMass + AngularShare(oA, vLeverA, vDirection) +
                       AngularShare(oB, vLeverB, -vDirection);
    }
    const Physics::PhysicsManager* pPhysics = Physics::PhysicsManager::GetInstance();
    const float fStep = pPhysics ? pPhysics->GetFixedStep() : 0.0f;
    fDenominator += fStep > 0.0f ? fSoftness / fStep : 0.0f;
    // Two bodies that nothing can move take no impulse.
    if (!(fDenominator > 0.0f))
    {
        return 0.0f;
    }
    return -s_fSolveShare * vDirection.Dot(vRelative) / fDenominator;
}

void ApplyImpulse(const RcGenericPhysicWheel& oWheel, const Math::Vector3& vLever,
                  const Math::Vector3& vImpulse)
{
    Physics::Actor* pBody = oWheel.GetBodyActor();
    if (!pBody)
    {
        return;
    }
    BodyVelocities oVelocities = ReadVelocities(*pBody);
    AddImpulse(oVelocities, oWheel.m_mInvInertiaWorld, vLever, vImpulse);
    WriteVelocities(*pBody, oVelocities);
}
