/*
 * Turns a steering angle and a target speed into wheel speeds, grips and body forces around each
 * physics step. Before the step the wheels get their steer angle and drive speed and the ground
 * averages are cleared; after it RunAfterStep reads the body into a StepFrame, averages the wheel
 * contacts, then applies springs, anti-sway bars, ground press, grip and damping in that order.
 * m_fTargetSpeed links the two halves: the wheels are driven by it, and SyncTargetSpeed pulls it
 * back to the body's real forward speed after landings, contacts and rolling backwards.
 * Throughout, the body's forward is -Y, its up is Z and its side is X.
 */
#include "Common/Racing/Vehicle/RcEngineVehiclePhysic.h"

#include "Common/Racing/Helpers/MathHelpers.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Vehicle/RcVehicleCarac.h"
#include "Common/Racing/Vehicle/RcVehiclePhysicSettings.h"
#include "Common/Racing/Wheel/RcPhysicWheel.h"
#include "Corvane/Game/GameContext.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Graphics/GraphNode.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Math/Vector2.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/ContactReport.h"
#include "Corvane/Physics/PhysicsManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

using namespace Corvane;

namespace
{

// The target speed (m/s) above which the anti-spin acts and from which rolling backwards re-syncs.
constexpr float s_fMinDrivingSpeed = 1.0f;
// How much of the old target speed a re-sync keeps: on landing, rolling backwards and after a soft contact;
// after a touch of another vehicle, and after one from behind.
constexpr float s_fSoftSyncWeight = 0.98f;
constexpr float s_fCollisionSyncWeight = 0.999f;
constexpr float s_fHitFromBehindSyncWeight = 0.1f;
// A touch whose direction from the body along its backward axis is at least this comes from behind.
constexpr float s_fFromBehind = 0.25f;
// Below this body speed (m/s) a contact counts as soft.
constexpr float s_fSoftContactSpeed = 0.5f;
// Collision groups of other vehicles (1 to 8), one bit each.
constexpr std::uint32_t s_uVehicleGroups = 0x1FEu;
// A throttle at or below minus this holds the brake.
constexpr float s_fBrakeThrottle = -0.1f;

// Zero without a physics manager, so timers that add this step then stand still.
float PhysicsStep()
{
    const Physics::PhysicsManager* pPhysics = Physics::PhysicsManager::GetInstance();
    return pPhysics ? pPhysics->GetFixedStep() : 0.0f;
}

// Only the strength of gravity matters to the lean formula, so the direction is dropped.
float GravityLength()
{
    const Physics::PhysicsManager* pPhysics = Physics::PhysicsManager::GetInstance();
    return pPhysics ? pPhysics->GetGravity().Length() : 0.0f;
}

// The last front and the last rear wheel; a centre wheel fills either place still empty when it is met.
void FindAxleWheels(RcPhysicWheel* const* apWheels, unsigned int uCount, const RcPhysicWheel*& pFront,
                    const RcPhysicWheel*& pRear)
{
    for (unsigned int i = 0; i < uCount; ++i)
    {
        const RcPhysicWheel* pWheel = apWheels[i];
        const int iAxle = static_cast<int>(pWheel->GetAxle());
        if (iAxle == WheelAxle::E_AXLE_FRONT)
        {
            pFront = pWheel;
        }
        else if (iAxle == WheelAxle::E_AXLE_REAR)
        {
            pRear = pWheel;
        }
        else
        {
            // A front or rear wheel met later still replaces a centre wheel that filled its place.
            pFront = pFront ? pFront : pWheel;
            pRear = pRear ? pRear : pWheel;
        }
    }
}

// A flag word compared as the signed 32-bit value the ground table keeps.
bool IsLargerFlags(std::uint32_t uFlags, std::uint32_t uLargest)
{
    // A word with the top bit set counts as negative: 0x80000000 loses even against the starting
    // value 0.
    return static_cast<std::int32_t>(uFlags) > static_cast<std::int32_t>(uLargest);
}

// Runs both grip components from vFrom at time 0 to vTo at fDuration. With a duration of 2, a
// component going from 4 to 10 is 5.5 at time 0.5.
Math::Vector2 RemapGrip(float fTime, float fDuration, const Math::Vector2& vFrom, const Math::Vector2& vTo)
{
    return Math::Vector2(RemapClamped(0.0f, vFrom.x, fDuration, vTo.x, fTime, true),
                         RemapClamped(0.0f, vFrom.y, fDuration, vTo.y, fTime, true));
}

// The truck drifts on its drift grip outright; the general pass blends toward it by the drift factor.
Math::Vector2 DriftingGrip(bool bOutright, const Math::Vector2& vDriftGrip, const Math::Vector2& vGrip,
                           float fDrift)
{
    return bOutright ? vDriftGrip : vGrip + (vDriftGrip - vGrip) * fDrift;
}

} // namespace

namespace
{

// The wheels among the actor's children, in child order, as many as the list holds.
void CollectWheels(const GameServices::Actor& oOwner, RcPhysicWheel** apWheels, unsigned int& nCount)
{
    // Counting restarts at zero, so PostObjectInit and Start can both collect without listing a
    // wheel twice.
    nCount = 0;
    for (const auto& pChild : oOwner.GetChildren())
    {
        RcPhysicWheel* pWheel = pChild->GetComponent<RcPhysicWheel>();
        // The limit also protects the fixed arrays of s_iMaxWheels entries that BeforePhysicsStep
        // and FindSwayPartners index by wheel.
        if (pWheel && nCount < static_cast<unsigned int>(RcEngineVehiclePhysic::s_iMaxWheels))
        {
            apWheels[nCount++] = pWheel;
        }
    }
}

} // namespace

RcEngineVehiclePhysic::RcEngineVehiclePhysic(GameServices::Actor& oOwner,
                                             const GameServices::CreationDesc& oDesc)
    : RcVehiclePhysic(oOwner, oDesc)
{
}

int RcEngineVehiclePhysic::PostObjectInit(Game::GameContext& oContext)
{
    RcVehiclePhysic::PostObjectInit(oContext);
    RegisterCallback(GameServices::E_CALLBACK_BEFORE_PHYSICS_STEP);
    RegisterCallback(GameServices::E_CALLBACK_AFTER_PHYSICS_STEP);
    // The resting offset is kept because SwingCenterOfMass rotates from it each time; rotating the
    // current offset instead would add one swing to the next.
    m_vBaseCenterOfMass = m_pRigidBody ? m_pRigidBody->GetCenterOfMassOffset() : Math::Vector3();
    // Known from here on, so that the vehicle's other components find the wheels when they start, whichever
    // of them starts first; Start takes the list again.
    CollectWheels(GetOwner(), m_apWheels, m_nWheelCount);
    return 0;
}

int RcEngineVehiclePhysic::Start(Game::GameContext&)
{
    CollectWheels(GetOwner(), m_apWheels, m_nWheelCount);
    return 0;
}

int RcEngineVehiclePhysic::Manage(Game::GameContext& oContext)
{
    if (oContext.IsEditorMode())
    {
        return 0;
    }
    // Copied again each frame outside the editor, so the zero that ResetMotion and SetPose store
    // lasts only until the next Manage if the vehicle still holds an angle.
    m_fSteerAngle = m_pVehicle ? m_pVehicle->m_fSteeringAngle : 0.0f;
    return RcVehiclePhysic::Manage(oContext);
}

// The turning centre lies beside the rear axle, on the side the wheels turn to; the wheels' anchors are
// those of the previous step.
int RcEngineVehiclePhysic::BeforePhysicsStep(Game::GameContext&, float)
{
    Physics::Actor* pBody = GetBody();
    if (!pBody)
    {
        return 0;
    }
    // A body mass of zero or less leaves the body's own inertia untouched.
    if (m_pSettings && m_pSettings->m_fBodyMass > 0.0f)
    {
        const Math::Vector3& vSize = m_pSettings->m_vMassSize;
        const float fTwelfth = m_pSettings->m_fBodyMass / 12.0f;
        // The inertia of a solid box, m/12 times the sum of the squares of the two sizes across
        // each axis. A mass of 1200 with size (2, 4, 1) gives (1700, 500, 2000). It is set before
        // each step, so changed settings act at once.
        pBody->SetMassSpaceInertiaTensor(Math::Vector3(fTwelfth * (vSize.y * vSize.y + vSize.z * vSize.z),
                                                       fTwelfth * (vSize.x * vSize.x + vSize.z * vSize.z),
                                                       fTwelfth * (vSize.x * vSize.x + vSize.y * vSize.y)));
    }
    const Math::Vector3 vPosition = pBody->GetGlobalPosition();
    const Math::Quaternion qOrientation = pBody->GetGlobalOrientation();
    const RcPhysicWheel* pFront = nullptr;
    const RcPhysicWheel* pRear = nullptr;
    FindAxleWheels(m_apWheels, m_nWheelCount, pFront, pRear);
    float fWheelBase = 1.0f;
    float fRearDistance = 1.0f;
    // Without a rear wheel both distances stay at 1; with a rear but no front wheel only the wheel
    // base does, which keeps the radius below from being zero.
    if (pRear)
    {
        fRearDistance = std::fabs(pRear->m_vOffset.y);
        fWheelBase = pFront ? std::fabs(pFront->m_vOffset.y - pRear->m_vOffset.y) : fWheelBase;
    }
    Math::Vector3 vCentre;
    float fCentreDistance = 0.0f;
    // Driving straight has no turning centre, and tan(0) would make the radius infinite, so the
    // centre is used only for a steer angle other than zero.
    if (m_fSteerAngle != 0.0f)
    {
        // The radius of a two-wheel model: a wheel base of 2.5 at 0.2 rad gives about 12.3. A
        // negative angle gives a negative radius, which puts the centre on the other side.
        const float fRadius = fWheelBase / std::tan(m_fSteerAngle);
        vCentre = vPosition - qOrientation.Rotate(-Math::V_VECTOR3_Y) * fRearDistance +
                  qOrientation.Rotate(Math::V_VECTOR3_X) * fRadius;
        fCentreDistance = (vCentre - vPosition).Length();
    }
    float afRatio[s_iMaxWheels];
    // Starting at 1 means the ratios are scaled down only when some wheel runs a wider circle than
    // the body.
    float fLargest = 1.0f;
    for (unsigned int i = 0; i < m_nWheelCount; ++i)
    {
        // Wheels farther from the turning centre than the body get a ratio above 1, nearer ones
        // below 1, so that each rolls at the speed of its own circle.
        afRatio[i] =
            m_fSteerAngle != 0.0f ? (m_apWheels[i]->m_vAnchor - vCentre).Length() / fCentreDistance : 1.0f;
        fLargest = std::max(fLargest, afRatio[i]);
    }
    for (unsigned int i = 0; i < m_nWheelCount; ++i)
    {
        RcPhysicWheel& oWheel = *m_apWheels[i];
        // A wheel without steering keeps the angle it already has.
        if (oWheel.m_bSteeringEnabled)
        {
            oWheel.m_fSteerAngle = m_fSteerAngle;
        }
        // Dividing by the largest ratio keeps every wheel within the target speed: with ratios 0.9
        // and 1.1 and a target of 20, the inner wheel gets about 16.4 and the outer one 20.
        oWheel.m_fDriveSpeed = m_fTargetSpeed != 0.0f ? afRatio[i] / fLargest * m_fTargetSpeed : 0.0f;
    }
    // GatherContacts adds the grounded wheels onto these members after the step, so they must
    // start from zero here or the sums would carry over.
    m_vAvgContactPoint = Math::Vector3();
    m_vAvgContactNormal = Math::Vector3();
    m_fAvgHitFraction = 0.0f;
    m_uGroundSurfaceFlags = 0;
    return 0;
}

int RcEngineVehiclePhysic::AfterPhysicsStep(Game::GameContext&, float)
{
    // The bars push along the suspension, in the world's Z.
    static const StepRules s_oRules{Math::V_VECTOR3_Z, E_GRIP_BLEND, false};
    // The general rules: the drift grip is blended in by the drift factor, and all three linear
    // damping axes vary with speed.
    StepFrame oFrame;
    RunAfterStep(s_oRules, oFrame);
    return 0;
}

bool RcEngineVehiclePhysic::RunAfterStep(const StepRules& oRules, StepFrame& oFrame)
{
    // This must come first: it fills the frame that the later calls read and checks the body and
    // m_pSettings, which they use without checking again. On false no force has been added.
    if (!BeginAfterStep(oFrame))
    {
        return false;
    }
    float fRoll = 0.0f;
    float fPitch = 0.0f;
    GetAlignmentErrors(oFrame, fRoll, fPitch);
    // The springs and bars work against the ground, so in the air the errors measured above are
    // not used. ComputeLean is skipped too, which leaves the centre of mass at its last swing.
    if (IsGrounded())
    {
        ApplyPitchSpring(oFrame, fPitch);
        ApplyAntiSpin(oFrame);
        ApplyRollSpring(oFrame, fRoll, ComputeLean(oFrame));
        ApplyAntiSwayBars(oFrame, oRules.vAntiSwayDirection);
    }
    ApplyStickToGround(oFrame);
    ApplyGrip(oFrame, oRules.eGrip);
    // Advanced after ApplyGrip has read it, so the first grip pass after a touch sees time 0 and,
    // with a positive delay, gives the pure collision grip.
    m_fTimeSinceCollision += oFrame.fStep;
    ApplyDamping(oFrame, oRules.bSideDampingBySpeed);
    // Last, because it may change the target speed; the wheels receive the new value in the next
    // BeforePhysicsStep.
    CheckRollingBackwards(oFrame);
    return true;
}

float RcEngineVehiclePhysic::ComputeLean(const StepFrame& oFrame)
{
    // ComputeBikeLean also moves the centre of mass, so with the automatic incline off nothing
    // here touches it.
    return m_pSettings->m_bAutoIncline ? ComputeBikeLean(oFrame) : 0.0f;
}

int RcEngineVehiclePhysic::OnCollisionPhysics(const Physics::ContactReport& oContact)
{
    RcVehiclePhysic::OnCollisionPhysics(oContact);
    if (!oContact.m_pOtherActor || !IsBodyContact(oContact))
    {
        return 0;
    }
    const auto* pOther = oContact.m_pOtherActor->GetComponent<GameServices::RigidBody>();
    // Another actor without a rigid body gets -1, and the range test below keeps the shift valid:
    // group 3 gives bit 8, which is in the mask, while group 0 gives bit 1, which is not.
    const int iGroup = pOther ? pOther->GetCollisionGroup() : -1;
    const bool bVehicle = iGroup >= 0 && iGroup < 32 && ((1u << iGroup) & s_uVehicleGroups) != 0;
    // Only the beginning of a vehicle contact restarts the collision timer; one that lasts goes on
    // to the soft contact test like any other.
    if (bVehicle && (oContact.m_uEvents & Physics::ContactReport::E_CONTACT_BEGIN) != 0)
    {
        m_fTimeSinceCollision = 0.0f;
        const Math::Matrix34 oWorld = GetOwner().GetWorldMatrix();
        const Math::Vector3 vDirection =
            (oContact.m_vPoint - GetOwner().GetLocalMatrix().GetTranslation()).GetNormalized();
        // The Y axis points backwards, so a dot product of 0.25 or more means the touch lies
        // within about 75 degrees of straight behind.
        const bool bFromBehind = vDirection.Dot(oWorld.GetAxisY()) >= s_fFromBehind;
        SyncTargetSpeed(bFromBehind ? s_fHitFromBehindSyncWeight : s_fCollisionSyncWeight);
    }
    else if (GetLinearVelocity().Length() < s_fSoftContactSpeed)
    {
        // Below 0.5 m/s the forward speed cannot pass 1, so SyncTargetSpeed takes its throttle
        // branch here and sets the target to 1, -1 or 0.
        SyncTargetSpeed(s_fSoftSyncWeight);
    }
    return 0;
}

// Stops the vehicle where it stands; unlike SetPose it leaves the position and the wheels'
// impulses alone.
void RcEngineVehiclePhysic::ResetMotion()
{
    m_fSteerAngle = 0.0f;
    m_fTargetSpeed = 0.0f;
    m_bDeadlyContact = false;
    if (Physics::Actor* pBody = GetBody())
    {
        pBody->SetLinearVelocity(Math::Vector3());
        pBody->SetAngularVelocity(Math::Vector3());
    }
}

Math::Vector3 RcEngineVehiclePhysic::GetLinearVelocity() const
{
    const Physics::Actor* pBody = GetBody();
    return pBody ? pBody->GetLinearVelocity() : Math::Vector3();
}

// A straight line at the present velocity, without gravity or turning: 20 m/s over 0.5 s lands 10
// m ahead. Without a body it gives the origin.
Math::Vector3 RcEngineVehiclePhysic::GetPredictedPosition(float fTime) const
{
    const Physics::Actor* pBody = GetBody();
    return pBody ? pBody->GetGlobalPosition() + pBody->GetLinearVelocity() * fTime : Math::Vector3();
}

// The base from the settings, used for the lean; BeforePhysicsStep measures its own from the
// wheels' offsets.
float RcEngineVehiclePhysic::GetWheelBase() const
{
    return m_pSettings ? m_pSettings->m_fWheelBase : 1.0f;
}

void RcEngineVehiclePhysic::SetPose(const Math::Vector3& vPosition, const Math::Quaternion& qOrientation)
{
    // Without a body the actor and its node are still moved below. The velocities are cleared so
    // that the motion from the old place is not carried to the new one.
    if (Physics::Actor* pBody = GetBody())
    {
        pBody->SetGlobalPosition(vPosition);
        pBody->SetGlobalOrientation(qOrientation);
        pBody->SetAngularVelocity(Math::Vector3());
        pBody->SetLinearVelocity(Math::Vector3());
    }
    // The actor is where it was put at once: whatever reads it before the next physics step (the respawn
    // checker, the race's progress) must not see the old place.
    GetOwner().SetWorldPos(vPosition);
    GetOwner().SetWorldQuaternion(qOrientation);
    if (Graphics::GraphNode* pNode = GetOwner().GetNode())
    {
        // A matrix from rotation and position alone has axes of length one, so the actor's scale
        // is multiplied back into each axis or the model would lose it.
        const Math::Matrix34 oRotation(qOrientation, vPosition);
        const Math::Vector3 vScale = GetOwner().GetWorldScale();
        pNode->SetWorldMatrix(Math::Matrix34(oRotation.GetAxisX() * vScale.x, oRotation.GetAxisY() * vScale.y,
                                             oRotation.GetAxisZ() * vScale.z, vPosition));
    }
    m_fSteerAngle = 0.0f;
    m_fTargetSpeed = 0.0f;
    m_bDeadlyContact = false;
    for (unsigned int i = 0; i < m_nWheelCount; ++i)
    {
        m_apWheels[i]->ResetImpulses();
        m_apWheels[i]->UpdateMeshPose();
    }
}

// GatherContacts calls this on the first step with a wheel on the ground after a step with none.
// The target speed may have drifted from the body's motion in the air, and the wheels would
// otherwise be driven at it on touchdown.
void RcEngineVehiclePhysic::OnLanding()
{
    SyncTargetSpeed(s_fSoftSyncWeight);
}

// At the fixed step of 1/60 s every weight from 0.98 up gives t = 0.5: the target becomes the forward speed.
void RcEngineVehiclePhysic::SyncTargetSpeed(float fWeight)
{
    // While waiting for the start, without a body or with a kinematic one, both the target and the
    // vehicle's speed stay as they are.
    const Physics::Actor* pBody = GetBody();
    if ((m_pVehicle && m_pVehicle->m_abStateFlags[E_VEHICLE_STATE_WAITING_START]) || !pBody ||
        pBody->IsKinematic())
    {
        return;
    }
    const float fForwardSpeed =
        pBody->GetLinearVelocity().Dot(pBody->GetGlobalOrientation().Rotate(-Math::V_VECTOR3_Y));
    if (std::fabs(fForwardSpeed) > 1.0f)
    {
        const float fStepMs = PhysicsStep() * 1000.0f;
        // At least half a step, so fT is never below 0.5 and the old target never counts
        // negatively in the next line.
        const float fT = std::max(fStepMs / 2.0f, 1.0f - fWeight) / fStepMs;
        // A weighted mean in which the forward speed counts 1 and the old target fT - 0.5. With a
        // forward speed of 20 and an old target of 30, fT = 0.5 gives 20 and fT = 1.5 gives 25.
        m_fTargetSpeed = (fForwardSpeed + (fT - 0.5f) * m_fTargetSpeed) / (fT + 0.5f);
    }
    else
    {
        const float fThrottle = m_pVehicle ? m_pVehicle->m_fThrottle : 0.0f;
        // Near standstill the throttle decides the direction instead of the small measured speed.
        // The resulting 1 is enough for CheckRollingBackwards but not for the anti-spin, which
        // needs more than 1.
        m_fTargetSpeed = fThrottle > 0.0f ? 1.0f : (fThrottle < 0.0f ? -1.0f : 0.0f);
    }
    if (m_pVehicle)
    {
        // The vehicle's speed is kept without the handicap: a target of 18 at a handicap of 0.1 is
        // stored as 20.
        m_pVehicle->m_fSpeed = m_fTargetSpeed / (1.0f - GetHandicap());
    }
}

bool RcEngineVehiclePhysic::BeginAfterStep(StepFrame& oFrame)
{
    oFrame.pBody = GetBody();
    if (!oFrame.pBody || !m_pSettings)
    {
        return false;
    }
    const Math::Quaternion qOrientation = oFrame.pBody->GetGlobalOrientation();
    oFrame.vForward = qOrientation.Rotate(-Math::V_VECTOR3_Y);
    oFrame.vUp = qOrientation.Rotate(Math::V_VECTOR3_Z);
    oFrame.vSide = qOrientation.Rotate(Math::V_VECTOR3_X);
    // The velocity is read once, before any force of this pass, so the frame's forward and side
    // speeds stay the same for all the calls that follow.
    const Math::Vector3 vVelocity = oFrame.pBody->GetLinearVelocity();
    oFrame.fForwardSpeed = vVelocity.Dot(oFrame.vForward);
    oFrame.fSideSpeed = vVelocity.Dot(oFrame.vSide);
    oFrame.fMass = oFrame.pBody->GetMass();
    oFrame.fStep = PhysicsStep();
    // May call OnLanding and so change the target speed before the anti-spin of the same pass
    // reads it.
    GatherContacts();
    return true;
}

// Without a wheel the means stay zero: there is nothing to average.
void RcEngineVehiclePhysic::GatherContacts()
{
    // Kept from the last pass, since landing and take-off are seen only as a change from or to
    // zero.
    const int iPreviousGrounded = m_nGroundedWheels;
    m_nGroundedWheels = 0;
    Math::Vector3 vPoint;
    Math::Vector3 vNormal;
    float fHitFraction = 0.0f;
    std::uint32_t uLargestFlags = 0;
    for (unsigned int i = 0; i < m_nWheelCount; ++i)
    {
        const RcPhysicWheel& oWheel = *m_apWheels[i];
        // Two sets of sums are built: grounded wheels go into the members, all wheels into the
        // locals, which count only if no wheel is on the ground.
        if (oWheel.m_bOnGround)
        {
            ++m_nGroundedWheels;
            m_vAvgContactPoint += oWheel.m_vContactPoint;
            m_vAvgContactNormal += oWheel.m_vContactNormal;
            m_fAvgHitFraction += oWheel.m_fHitFraction;
            m_uGroundSurfaceFlags = IsLargerFlags(oWheel.m_uSurfaceFlags, m_uGroundSurfaceFlags)
                                        ? oWheel.m_uSurfaceFlags
                                        : m_uGroundSurfaceFlags;
        }
        vPoint += oWheel.m_vContactPoint;
        vNormal += oWheel.m_vContactNormal;
        fHitFraction += oWheel.m_fHitFraction;
        uLargestFlags =
            IsLargerFlags(oWheel.m_uSurfaceFlags, uLargestFlags) ? oWheel.m_uSurfaceFlags : uLargestFlags;
    }
    if (m_nGroundedWheels > 0)
    {
        const float fCount = static_cast<float>(m_nGroundedWheels);
        m_vAvgContactPoint = m_vAvgContactPoint / fCount;
        // The mean is not made unit length again: where unit normals differ, it is shorter than
        // one.
        m_vAvgContactNormal = m_vAvgContactNormal / fCount;
        m_fAvgHitFraction /= fCount;
        if (iPreviousGrounded == 0)
        {
            OnLanding();
        }
        return;
    }
    // In the air the averages fall back to what all wheels last reported, together with the
    // largest flags among them.
    if (m_nWheelCount > 0)
    {
        const float fCount = static_cast<float>(m_nWheelCount);
        m_vAvgContactPoint = vPoint / fCount;
        m_vAvgContactNormal = vNormal / fCount;
        m_fAvgHitFraction = fHitFraction / fCount;
        m_uGroundSurfaceFlags = uLargestFlags;
    }
    // Reached only with no wheel on the ground, so it fires once, on the first such step.
    if (iPreviousGrounded != 0)
    {
        OnTakeOff();
    }
}

void RcEngineVehiclePhysic::GetAlignmentErrors(const StepFrame& oFrame, float& fRoll, float& fPitch) const
{
    Math::Vector3 vNormal;
    for (unsigned int i = 0; i < m_nWheelCount; ++i)
    {
        // All wheels count here, grounded or not, so this normal can differ from
        // m_vAvgContactNormal.
        vNormal += m_apWheels[i]->m_vContactNormal;
    }
    if (m_nWheelCount > 0)
    {
        vNormal = vNormal / static_cast<float>(m_nWheelCount);
    }
    Math::Vector3 vAxis;
    float fAngle = 0.0f;
    // The rotation that would bring the body's up onto the mean normal, split into its parts about
    // forward and side. An angle of 0.2 about an axis 0.6 along forward and 0.8 along side gives a
    // roll of 0.12 and a pitch of 0.16.
    Math::AngleAxis(Math::QuaternionRotationVectors(oFrame.vUp, vNormal, oFrame.vForward), vAxis, fAngle);
    fRoll = fAngle * vAxis.Dot(oFrame.vForward);
    fPitch = fAngle * vAxis.Dot(oFrame.vSide);
}

void RcEngineVehiclePhysic::ApplyPitchSpring(const StepFrame& oFrame, float fPitch)
{
    // The error is the turn still needed, so a torque of the same sign reduces it; with a positive
    // spring setting this pulls the body level with the ground.
    oFrame.pBody->AddTorque(oFrame.vSide * (oFrame.fMass * fPitch * m_pSettings->m_fAntiPitchSpring));
}

// A body with no velocity across its up axis has no direction of travel: it gets no torque.
void RcEngineVehiclePhysic::ApplyAntiSpin(const StepFrame& oFrame)
{
    // Reversing and slow driving get no anti-spin.
    if (!(m_fTargetSpeed > s_fMinDrivingSpeed))
    {
        return;
    }
    const Math::Vector3 vVelocity = oFrame.pBody->GetLinearVelocity();
    // The part along the up axis is removed, so climbing or falling does not count as sliding.
    Math::Vector3 vTravel = vVelocity - oFrame.vUp * oFrame.vUp.Dot(vVelocity);
    if (vTravel.LengthSquared() <= 0.0f)
    {
        return;
    }
    vTravel.Normalize();
    // Rounding can push the dot product of two unit vectors just past 1, where acos would give
    // NaN.
    const float fAngle = std::acos(std::clamp(vTravel.Dot(oFrame.vForward), -1.0f, 1.0f));
    // Zero up to the start angle (set in degrees), then rising to the full spring at 90 degrees
    // and staying there. With a start of 10 degrees and a spring of 5000, an angle of 50 degrees
    // gives 2500. Unlike the pitch and roll springs it is not multiplied by the mass.
    float fTorque = RemapClamped(m_pSettings->m_fAntiSpinStartAngle * Math::TWO_PI / 360.0f, 0.0f,
                                 Math::HALF_PI, m_pSettings->m_fAntiSpinSpring, fAngle, true);
    if (fTorque > 0.0f)
    {
        // A positive turn about up swings the nose toward +X, so the sign follows the side the
        // body is travelling to and the nose turns into the direction of travel.
        fTorque = vTravel.Dot(oFrame.vSide) < 0.0f ? -fTorque : fTorque;
        oFrame.pBody->AddTorque(oFrame.vUp * fTorque);
    }
}

void RcEngineVehiclePhysic::ApplyRollSpring(const StepFrame& oFrame, float fRoll, float fLean)
{
    // Subtracting the lean moves the spring's rest point: the torque vanishes when the roll error
    // equals the lean, which holds a bike tilted instead of upright.
    oFrame.pBody->AddTorque(oFrame.vForward *
                            ((fRoll - fLean) * oFrame.fMass * m_pSettings->m_fAntiRollSpring));
}

// Also replaces any swing now in force, until SwingCenterOfMass is called again with an angle.
void RcEngineVehiclePhysic::SetBaseCenterOfMass(const Math::Vector3& vOffset)
{
    m_vBaseCenterOfMass = vOffset;
    if (m_pRigidBody)
    {
        m_pRigidBody->SetCenterOfMassOffset(vOffset);
    }
}

void RcEngineVehiclePhysic::SwingCenterOfMass(float fAngle)
{
    if (!m_pRigidBody)
    {
        return;
    }
    // Turns the resting offset about the body's forward axis; an angle of zero puts it back
    // exactly.
    const Math::Quaternion qSwing(-Math::V_VECTOR3_Y, fAngle);
    m_pRigidBody->SetCenterOfMassOffset(fAngle != 0.0f ? qSwing.Rotate(m_vBaseCenterOfMass)
                                                       : m_vBaseCenterOfMass);
}

// Each wheel's axle and side are read once.
void RcEngineVehiclePhysic::FindSwayPartners(RcPhysicWheel* const* apWheels, unsigned int uCount,
                                             SwayPartners& oPairs)
{
    // Zero-filled beyond uCount, so that whole arrays can be compared below.
    std::array<int, s_iMaxWheels> aiAxles{};
    std::array<int, s_iMaxWheels> aiSides{};
    for (unsigned int i = 0; i < uCount; ++i)
    {
        aiAxles[i] = static_cast<int>(apWheels[i]->GetAxle());
        aiSides[i] = static_cast<int>(apWheels[i]->GetSide());
    }
    // The pairs are rebuilt only when the count, a wheel, its axle or its side has changed.
    if (oPairs.uCount == uCount && std::equal(apWheels, apWheels + uCount, oPairs.apWheels.begin()) &&
        aiAxles == oPairs.aiAxles && aiSides == oPairs.aiSides)
    {
        return;
    }
    oPairs.uCount = uCount;
    std::copy(apWheels, apWheels + uCount, oPairs.apWheels.begin());
    oPairs.aiAxles = aiAxles;
    oPairs.aiSides = aiSides;
    auto& apPartners = oPairs.apPartners;
    for (unsigned int i = 0; i < uCount; ++i)
    {
        apPartners[i] = nullptr;
        for (unsigned int j = 0; j < uCount; ++j)
        {
            // A partner is a wheel of the same axle on the other side; centre wheels have none,
            // and with several candidates the last one wins.
            if (aiAxles[j] == aiAxles[i] && aiSides[j] != aiSides[i] &&
                aiSides[i] != WheelSide::E_SIDE_CENTER && aiSides[j] != WheelSide::E_SIDE_CENTER)
            {
                apPartners[i] = apWheels[j];
            }
        }
    }
}

// Every wheel is looked at, on the ground or not.
void RcEngineVehiclePhysic::ApplyAntiSwayBars(const StepFrame& oFrame, const Math::Vector3& vDirection)
{
    if (!(m_pSettings->m_fAntiSwayBars > 0.0f))
    {
        return;
    }
    FindSwayPartners(m_apWheels, m_nWheelCount, m_xSwayPartners);
    const std::array<const RcPhysicWheel*, s_iMaxWheels>& apPartners = m_xSwayPartners.apPartners;
    for (unsigned int i = 0; i < m_nWheelCount; ++i)
    {
        const RcPhysicWheel& oWheel = *m_apWheels[i];
        // Only compression beyond the resting one counts, so a vehicle standing level at rest gets
        // no bar force.
        const float fCompression = oWheel.m_fCompression - oWheel.GetRestCompression();
        const RcPhysicWheel* pPartner = apPartners[i];
        if (fCompression > 0.0f && pPartner)
        {
            const Math::Vector3 vForce =
                vDirection * (fCompression * m_pSettings->m_fAntiSwayBars * oFrame.fMass);
            // Equal and opposite forces add no net push, only a roll moment from the more
            // compressed side. If both wheels of a pair are compressed, their forces partly
            // cancel: 0.05 on one side and 0.02 on the other act like 0.03 on the first alone.
            oFrame.pBody->AddForceAtPos(vForce, oWheel.m_vAnchor);
            oFrame.pBody->AddForceAtPos(-vForce, pPartner->m_vAnchor);
        }
    }
}

// On the ground the body is pressed along its own down axis, in the air along the world's.
void RcEngineVehiclePhysic::ApplyStickToGround(const StepFrame& oFrame)
{
    if (IsGrounded())
    {
        // The settings hold accelerations, so the mass turns them into forces: 5 at a mass of 1000
        // presses with 5000.
        oFrame.pBody->AddLocalForceAtLocalPos(
            Math::Vector3(0.0f, 0.0f, -m_pSettings->m_fStickAccel * oFrame.fMass), Math::Vector3());
    }
    else
    {
        oFrame.pBody->AddForceAtLocalPos(GetUpAxis() * (-m_pSettings->m_fAirStickAccel * oFrame.fMass),
                                         Math::Vector3());
    }
}

// The drift state advances once per wheel: the wheels later in the order see the state the earlier ones
// left, and the recovery delay is tuned with that rate.
void RcEngineVehiclePhysic::ApplyGrip(const StepFrame& oFrame, GripRule eRule)
{
    const RcVehiclePhysicSettings& oSettings = *m_pSettings;
    const bool bAIDriving = m_pVehicle && m_pVehicle->m_abStateFlags[E_VEHICLE_STATE_AI_DRIVING];
    const float fThrottle = m_pVehicle ? m_pVehicle->m_fThrottle : 0.0f;
    // Taken before the loop because DriftGrip can change the vehicle's drift request. Every wheel
    // is thus judged and braked by the same value, and an arcade drift that starts in this pass
    // brakes the wheels only from the next one.
    const float fDrift0 = m_pVehicle ? m_pVehicle->m_fDriftRequest : 0.0f;
    const float fScale =
        bAIDriving ? oSettings.m_fAiSideGripScaling * oSettings.m_fGripScaling : oSettings.m_fGripScaling;
    float fGroundGrip = 1.0f;
    for (unsigned int i = 0; i < m_nWheelCount; ++i)
    {
        RcPhysicWheel& oWheel = *m_apWheels[i];
        oWheel.m_fGroundNoise = 0.0f;
        // Under the truck rule a wheel that matches no surface entry keeps the factor of the wheel
        // before it; under the others it starts again at 1.
        fGroundGrip = eRule == E_GRIP_TRUCK ? fGroundGrip : 1.0f;
        const std::size_t uEntries = oSettings.m_auSurfaceFlags.size();
        for (std::size_t k = 0; k < uEntries; ++k)
        {
            if ((oSettings.m_auSurfaceFlags[k] & oWheel.m_uSurfaceFlags) == 0)
            {
                continue;
            }
            // The noise and grip tables may be shorter than the flag table. A matching entry
            // without a grip factor sets only the noise and the search goes on, so a later match
            // can still replace that noise.
            if (k < oSettings.m_vSurfaceNoise.size())
            {
                oWheel.m_fGroundNoise = oSettings.m_vSurfaceNoise[k];
            }
            if (k < oSettings.m_vSurfaceGripFactor.size())
            {
                fGroundGrip = oSettings.m_vSurfaceGripFactor[k];
                break;
            }
        }
        oWheel.m_fSideSlip = oSettings.m_fSideSlip;
        Math::Vector2 vGrip = DriftGrip(oFrame, oWheel, oWheel.m_vNormalGrip * fScale, fDrift0, eRule);
        // The collision grip overrides whatever the drift gave. DriftGrip has already run by then,
        // so the drift state keeps advancing during the delay.
        if (m_fTimeSinceCollision < oSettings.m_fCollisionGripDelay)
        {
            vGrip = RemapGrip(m_fTimeSinceCollision, oSettings.m_fCollisionGripDelay, oWheel.m_vCollisionGrip,
                              oWheel.m_vNormalGrip);
        }
        // Here y is the grip along the wheel and x the one across it. An undriven wheel gets grip
        // along its direction only while the throttle is negative.
        oWheel.m_fLongGrip = oWheel.m_bMotorized || fThrottle < 0.0f ? vGrip.y * fGroundGrip : 0.0f;
        oWheel.m_fLatGrip = vGrip.x * fGroundGrip;
        // A wheel that both steers and drives is never braked by the drift.
        oWheel.m_fBrake = oWheel.m_bSteeringEnabled && oWheel.m_bMotorized ? 0.0f : fDrift0;
    }
}

// The arcade style starts and ends its drift here, from the body's sliding and the brake; the other styles
// take the drift factor their controller set and recover the grip after it.
Math::Vector2 RcEngineVehiclePhysic::DriftGrip(const StepFrame& oFrame, const RcPhysicWheel& oWheel,
                                               const Math::Vector2& vGrip, float fDrift0, GripRule eRule)
{
    RcVehicle* pVehicle = m_pVehicle;
    if (!pVehicle)
    {
        return vGrip;
    }
    const float fDelay = m_pSettings->m_fDriftRecoveryDelay;
    // A reference, so changes made here and in UpdateArcadeDrift reach the vehicle and the wheels
    // after this one.
    float& fDrift = pVehicle->m_fDriftRequest;
    // Also guards the slide ratios, which divide by the forward speed.
    const bool bMoving = oFrame.fForwardSpeed != 0.0f && IsGrounded();
    if (static_cast<int>(pVehicle->GetDriftStyle()) == DriftStyle::E_DRIFT_ARCADE)
    {
        // An AI driver of the arcade style does not drift; any request is cleared.
        if (pVehicle->m_abStateFlags[E_VEHICLE_STATE_AI_DRIVING])
        {
            fDrift = 0.0f;
            return vGrip;
        }
        UpdateArcadeDrift(oFrame, bMoving);
        return fDrift > 0.0f ? DriftingGrip(eRule == E_GRIP_TRUCK, oWheel.m_vDriftGrip, vGrip, fDrift)
                             : vGrip;
    }
    if (fDrift0 > 0.0f)
    {
        // While the drift lasts the timer is held at zero, so recovery starts from the full drift
        // grip.
        m_fDriftTimer = 0.0f;
        return DriftingGrip(eRule == E_GRIP_TRUCK, oWheel.m_vDriftGrip, vGrip, fDrift);
    }
    if (bMoving && m_fDriftTimer < fDelay)
    {
        const float fRatio = std::fabs(oFrame.fSideSpeed / oFrame.fForwardSpeed);
        // The ratio is side speed over forward speed; sliding at or above the recovery ratio
        // starts the wait again. Since each wheel adds a step, four wheels at 1/60 s get through a
        // delay of 0.5 s in 8 steps, about 0.13 s.
        m_fDriftTimer = fRatio < m_pSettings->m_fDriftRecoveryRatio ? m_fDriftTimer + oFrame.fStep : 0.0f;
        if (pVehicle->GetSpeed() <= 0.0f)
        {
            // A full timer makes the line below return the normal grip at once, so a stopped or
            // reversing vehicle does not wait.
            m_fDriftTimer = fDelay;
        }
        return RemapGrip(m_fDriftTimer, fDelay, oWheel.m_vDriftGrip, vGrip);
    }
    return vGrip;
}

// A drift is a latch: the brake held while the body slides past the start ratio starts it; the timer ends it
// once the sliding stays below the recovery ratio with the brake released; the air, a stop or reversing end
// it at once.
void RcEngineVehiclePhysic::UpdateArcadeDrift(const StepFrame& oFrame, bool bMoving)
{
    const RcVehiclePhysicSettings& oSettings = *m_pSettings;
    float& fDrift = m_pVehicle->m_fDriftRequest;
    if (!bMoving)
    {
        fDrift = 0.0f;
        // A full timer also ends any grip recovery still running.
        m_fDriftTimer = oSettings.m_fDriftRecoveryDelay;
        return;
    }
    const float fRatio = std::fabs(oFrame.fSideSpeed / oFrame.fForwardSpeed);
    const float fThrottle = m_pVehicle->m_fThrottle;
    // With a start ratio of 0.5, a side speed of 6 at a forward speed of 10 gives 0.6 and starts
    // the drift if the brake is held.
    if (fRatio > oSettings.m_fDriftStartRatio && fThrottle < s_fBrakeThrottle)
    {
        fDrift = 1.0f;
    }
    // The timer runs only during a drift whose sliding is below the recovery ratio with the brake
    // released; anything else sends it back to zero, so the delay must pass without a break.
    if (fRatio >= oSettings.m_fDriftRecoveryRatio || fDrift <= 0.0f || fThrottle <= s_fBrakeThrottle)
    {
        m_fDriftTimer = 0.0f;
    }
    else
    {
        m_fDriftTimer += oFrame.fStep;
        if (m_fDriftTimer >= oSettings.m_fDriftRecoveryDelay)
        {
            fDrift = 0.0f;
            m_fDriftTimer = 0.0f;
        }
    }
    // Checked last, so that reversing overrides a drift started just above.
    if (m_pVehicle->GetSpeed() < 0.0f)
    {
        fDrift = 0.0f;
        m_fDriftTimer = oSettings.m_fDriftRecoveryDelay;
    }
}

// Angular damping uses the settings' body mass, like the linear one; the springs use the current mass.
void RcEngineVehiclePhysic::ApplyDamping(const StepFrame& oFrame, bool bSideBySpeed)
{
    const RcVehiclePhysicSettings& oSettings = *m_pSettings;
    const float fMass = oSettings.m_fBodyMass;
    const Math::Vector3 vAngular =
        IsGrounded() ? oSettings.m_vGroundAngularDamping : oSettings.m_vAirAngularDamping;
    Math::Vector3 vLinear = oSettings.m_vAirLinearDamping;
    if (IsGrounded())
    {
        // With the handicap divided out, a slowed vehicle meets the same damping at the same share
        // of its speed: 25 m/s is 90 km/h, and with a handicap of 0.1 it counts as 100.
        const float fSpeedKmh = GetLinearVelocity().Length() * 3.6f / (1.0f - GetHandicap());
        const float fMax = oSettings.m_fGroundLinearDampingSpeedMax;
        const Math::Vector3& vLow = oSettings.m_vGroundLinearDamping;
        const Math::Vector3& vHigh = oSettings.m_vGroundLinearDampingMax;
        // Goes from the low value at standstill to the high one at fMax and stays there beyond it.
        vLinear.x = RemapClamped(0.0f, vLow.x, fMax, vHigh.x, fSpeedKmh, true);
        vLinear.y = bSideBySpeed ? vLow.y : RemapClamped(0.0f, vLow.y, fMax, vHigh.y, fSpeedKmh, true);
        vLinear.z = bSideBySpeed ? vLow.z : RemapClamped(0.0f, vLow.z, fMax, vHigh.z, fSpeedKmh, true);
    }
    Physics::Actor& oBody = *oFrame.pBody;
    if (vAngular != Math::Vector3())
    {
        const Math::Vector3 vSpin = oBody.GetAngularVelocity();
        // The damping vectors are in the body's axes: x is for side, y for forward and z for up.
        // For spin that means pitch, roll and yaw, and each torque opposes its own part of the
        // spin.
        oBody.AddTorque(oFrame.vSide * (-vSpin.Dot(oFrame.vSide) * vAngular.x * fMass));
        oBody.AddTorque(oFrame.vForward * (-vSpin.Dot(oFrame.vForward) * vAngular.y * fMass));
        oBody.AddTorque(oFrame.vUp * (-vSpin.Dot(oFrame.vUp) * vAngular.z * fMass));
    }
    if (vLinear != Math::Vector3())
    {
        const Math::Vector3 vVelocity = GetLinearVelocity();
        // A side speed of 2 with a damping of 3 and a mass of 1000 gives a force of 6000 against
        // the slide.
        oBody.AddForceAtLocalPos(oFrame.vSide * (-vVelocity.Dot(oFrame.vSide) * vLinear.x * fMass),
                                 Math::Vector3());
        oBody.AddForceAtLocalPos(oFrame.vForward * (-vVelocity.Dot(oFrame.vForward) * vLinear.y * fMass),
                                 Math::Vector3());
        oBody.AddForceAtLocalPos(oFrame.vUp * (-vVelocity.Dot(oFrame.vUp) * vLinear.z * fMass),
                                 Math::Vector3());
    }
}

void RcEngineVehiclePhysic::CheckRollingBackwards(const StepFrame& oFrame)
{
    // The target must be forward, so wanted reversing is left alone. Without this the wheels would
    // go on being driven at a forward speed the body has lost, for example when it slides back
    // down a slope.
    if (m_fTargetSpeed >= s_fMinDrivingSpeed && IsGrounded() &&
        GetLinearVelocity().Dot(oFrame.vForward) < 0.0f)
    {
        SyncTargetSpeed(s_fSoftSyncWeight);
    }
}

// The lean a turn of the steering's radius asks for at this speed, scaled down when the steepest lean of
// the vehicle's own turning radius is past the settings' maximum; what cannot be leaned swings the centre
// of mass sideways.
float RcEngineVehiclePhysic::ComputeBikeLean(const StepFrame& oFrame)
{
    float fSteer = m_fSteerAngle;
    bool bOnObstacle = false;
    for (unsigned int i = 0; i < m_nWheelCount; ++i)
    {
        bOnObstacle = bOnObstacle || m_apWheels[i]->m_bOnObstacle;
    }
    if (bOnObstacle && fSteer != 0.0f)
    {
        // On an obstacle the steering is replaced by a full radian the other way, so the bike
        // leans away from its steering side.
        fSteer = fSteer > 0.0f ? -1.0f : 1.0f;
    }
    // A radius of 0 stands for driving straight and gives no lean below.
    const float fRadius = fSteer != 0.0f ? GetWheelBase() / std::tan(fSteer) : 0.0f;
    const float fForward = oFrame.pBody->GetLinearVelocity().Dot(oFrame.vForward);
    const float fGravity = GravityLength();
    const RcVehicleCarac* pCarac = m_pVehicle ? m_pVehicle->m_pCarac : nullptr;
    const float fMinRadius = pCarac ? pCarac->GetTurningRadius(std::fabs(fForward)) : 1.0f;
    // The angle at which gravity balances the turn: atan(v² / (r * g)). At 10 m/s with a radius of
    // 20 and a gravity of 9.81 it is about 27 degrees.
    const float fMaxLean = std::atan(fForward * fForward / (fMinRadius * fGravity));
    const float fLean =
        fRadius != 0.0f ? std::atan(fForward * fForward / (std::fabs(fRadius) * fGravity)) : 0.0f;
    const float fLimit = m_pSettings->m_fMaxIncline * Math::DEG_TO_RAD;
    // Scaling the whole range, instead of cutting it at the limit, keeps the lean growing with the
    // steering. With a limit of 30 degrees and a steepest lean of 60, a lean of 40 becomes 20.
    float fTarget = fLimit >= fMaxLean ? fLean : RemapClamped(0.0f, 0.0f, fMaxLean, fLimit, fLean, true);
    fTarget = fRadius < 0.0f ? -fTarget : fTarget;
    // Nothing was cut, so a swing left from an earlier step is undone.
    if (std::fabs(fTarget) >= fLean)
    {
        SwingCenterOfMass(0.0f);
    }
    else
    {
        const float fCut = fLean - std::fabs(fTarget);
        // The cut part goes to the centre of mass with the sign opposite to the target: a lean of
        // 40 degrees reduced to 20 swings it by -20.
        SwingCenterOfMass(-(fTarget < 0.0f ? -fCut : fCut));
    }
    return fTarget;
}

// The first physics actor of the rigid body, or null when there is no rigid body or it has no
// actor yet, so callers must check.
Physics::Actor* RcEngineVehiclePhysic::GetBody() const
{
    return m_pRigidBody && m_pRigidBody->GetPhysicActorCount() > 0 ? m_pRigidBody->GetPhysicActor(0)
                                                                   : nullptr;
}
