/*
 * Turns engine torque, gear ratios and resistances into a drive acceleration, and picks the gear.
 * Start links the vehicle and works out the top speeds; each frame Manage then refreshes the slope
 * angle, runs down the shift timer and may change gear, and GetAcceleration reads that slope,
 * timer and gear. Torque is piecewise linear in rpm and rpm is proportional to speed, so within
 * one gear and one piece of the curve the acceleration is a quadratic in speed. ComputeTopSpeeds
 * solves the same quadratic for zero, so a term changed in one must be changed in the other.
 */
#include "Common/Racing/Vehicle/RcSimuGearBox.h"

#include "Common/Racing/Sound/RcVehicleSnd.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Vehicle/RcVehiclePhysic.h"
#include "Common/Racing/Wheel/RcPhysicWheel.h"
#include "Corvane/Audio/IAudioDriver.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/RigidBody.h"
#include "Corvane/Math/Angles.h"
#include "Corvane/Physics/Actor.h"
#include "Corvane/Physics/PhysicsManager.h"

#include <algorithm>
#include <cmath>

using namespace Corvane;

namespace
{

constexpr float SECONDS_PER_MINUTE = 60.0f;
// The drive model takes the body's mass a thousand times over.
constexpr float DRIVE_MASS_SCALE = 1000.0f;
constexpr float SHIFT_DOWN_SHARE = 0.8f; // of the up-shift rpm that the next lower gear must reach

// The torque curve's line from the peak to the redline.
void GetLineAboveThePeak(const RcSimuGearBox& oBox, float& fA, float& fB)
{
    // With a peak of 400 at 5000 rpm and 300 at a redline of 7000, b = 100 / -2000 = -0.05 and a =
    // 400 + 250 = 650, which gives 300 again at 7000. When both rpm are equal, b is 0 and the line
    // stays flat at the peak torque.
    const float fSpan = oBox.m_fPeakTorqueRpm - oBox.m_fRedlineRpm;
    fB = fSpan == 0.0f ? 0.0f : (oBox.m_fPeakTorque - oBox.m_fRedlineTorque) / fSpan;
    fA = oBox.m_fPeakTorque - oBox.m_fPeakTorqueRpm * fB;
}

// The torque curve's line through the piece that holds rpm: torque = a + b x rpm.
void GetTorqueLine(const RcSimuGearBox& oBox, float fRpm, float& fA, float& fB)
{
    // Past the redline no branch applies and both stay 0: the engine gives no torque there.
    fA = 0.0f;
    fB = 0.0f;
    if (fRpm <= oBox.m_fIdleRpm)
    {
        fA = oBox.m_fIdleTorque;
    }
    else if (fRpm <= oBox.m_fPeakTorqueRpm)
    {
        // The divisor is positive here, as rpm lies above idle and not above the peak. With 200 at
        // 1000 rpm and 400 at 5000, b = 0.05 and a = 150, so 3000 rpm gives 300.
        fB = (oBox.m_fPeakTorque - oBox.m_fIdleTorque) / (oBox.m_fPeakTorqueRpm - oBox.m_fIdleRpm);
        fA = oBox.m_fPeakTorque - oBox.m_fPeakTorqueRpm * fB;
    }
    else if (fRpm <= oBox.m_fRedlineRpm)
    {
        GetLineAboveThePeak(oBox, fA, fB);
    }
}

// The larger root of fA v² + fB v + fK = 0; fFallback when there is none.
float LargerRoot(float fA, float fB, float fK, float fFallback)
{
    // Without a quadratic term, as when a drag factor is 0, the equation is linear and the
    // division by 2 fA below must not be reached.
    if (fA == 0.0f)
    {
        return fB == 0.0f ? fFallback : -fK / fB;
    }
    const float fDiscriminant = fB * fB - 4.0f * fA * fK;
    if (fDiscriminant < 0.0f)
    {
        return fFallback;
    }
    const float fRoot = std::sqrt(fDiscriminant);
    // With a negative fA the root taken with the plus sign is the smaller one, hence the max: -v²
    // + 100 = 0 gives -10 and then 10.
    return std::max((-fB + fRoot) / (2.0f * fA), (-fB - fRoot) / (2.0f * fA));
}

const Physics::Actor* GetBody(const RcVehicle& oVehicle)
{
    // Null without a rigid body; callers then fall back on the world's up axis or the actor's
    // orientation.
    return oVehicle.m_pRigidBody ? oVehicle.m_pRigidBody->GetPhysicActor(0) : nullptr;
}

Math::Vector3 GetGravity()
{
    // Without a physics manager gravity is the zero vector, so the rolling friction and slope
    // terms vanish.
    const Physics::PhysicsManager* pPhysics = Physics::PhysicsManager::GetInstance();
    return pPhysics ? pPhysics->GetGravity() : Math::Vector3();
}

} // namespace

RcSimuGearBox::RcSimuGearBox(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcGearBox(oOwner, oDesc)
{
}

// CopyFrom walks these registered members, so a tuning value left out of this map is not carried
// over from another gearbox.
void RcSimuGearBox::AddMembers(Core::MemberMap* pMap)
{
    using C = RcSimuGearBox;
    pMap->Add(new Core::FieldMember<bool>("Manual gear shift", &C::m_bManualGearShift));
    pMap->Add(new Core::FieldMember<bool>("Display debug infos", &C::m_bDebugInfo));
    pMap->Add(new Core::FieldMember<float>("Motorized wheel radius", &C::m_fWheelRadius));
    pMap->Add(new Core::FieldMember<float>("Idle RPM", &C::m_fIdleRpm));
    pMap->Add(new Core::FieldMember<float>("Peak torque RPM", &C::m_fPeakTorqueRpm));
    pMap->Add(new Core::FieldMember<float>("Redline RPM", &C::m_fRedlineRpm));
    pMap->Add(new Core::FieldMember<float>("Auto shift up RPM", &C::m_fAutoShiftUpRpm));
    pMap->Add(new Core::FieldMember<float>("Idle torque", &C::m_fIdleTorque));
    pMap->Add(new Core::FieldMember<float>("Peak torque", &C::m_fPeakTorque));
    pMap->Add(new Core::FieldMember<float>("Redline torque", &C::m_fRedlineTorque));
    pMap->Add(new Core::FieldMember<float>("Rear gear ratio", &C::m_fRearGearRatio));
    pMap->Add(new Core::FieldMember<Corvane::vector<float>>("Gear ratios (engine to transmission)",
                                                            &C::m_vGearRatios));
    pMap->Add(
        new Core::FieldMember<float>("Final drive ratio (transmission to wheel)", &C::m_fFinalDriveRatio));
    pMap->Add(new Core::FieldMember<float>("Frontal area width", &C::m_fFrontalAreaWidth));
    pMap->Add(new Core::FieldMember<float>("Frontal area height", &C::m_fFrontalAreaHeight));
    pMap->Add(new Core::FieldMember<float>("Frontal area factor", &C::m_fFrontalAreaFactor));
    pMap->Add(new Core::FieldMember<float>("Air density", &C::m_fAirDensity));
    pMap->Add(new Core::FieldMember<float>("Drag coefficient", &C::m_fDragCoefficient));
    pMap->Add(new Core::FieldMember<float>("Rolling friction", &C::m_fRollingFriction));
    pMap->Add(new Core::FieldMember<float>("Gear shift delay (sec)", &C::m_fGearShiftDelay));
}

int RcSimuGearBox::PostObjectInit(Game::GameContext& oContext)
{
    RcGearBox::PostObjectInit(oContext);
    RegisterCallback(GameServices::E_CALLBACK_MANAGE);
    return 0;
}

int RcSimuGearBox::Start(Game::GameContext& oContext)
{
    if (oContext.IsEditorMode())
    {
        return 0;
    }
    m_pVehicle = GetOwner().GetComponent<RcVehicle>();
    m_pSound = GetOwner().GetComponent<RcVehicleSnd>();
    // Must follow the vehicle lookup, because the drive mass is read through m_pVehicle.
    ComputeTopSpeeds();
    return 0;
}

int RcSimuGearBox::Manage(Game::GameContext& oContext)
{
    if (oContext.IsEditorMode() || !m_pVehicle)
    {
        return 0;
    }
    m_fSlopeAngle = ComputeSlopeAngle();
    // The timer runs down before the gear is chosen, so a shift made in this frame keeps its full
    // delay until the next. It can end slightly below 0, which its readers treat as finished.
    if (m_fShiftTimer > 0.0f)
    {
        m_fShiftTimer -= oContext.GetFrameTime();
    }
    ShiftAutomatically();
    return 0;
}

float RcSimuGearBox::GetAcceleration(float fSpeed)
{
    const float fMass = GetDriveMass();
    // GetDriveMass gives 0 without a vehicle, so this test also guards the uses of m_pVehicle
    // below.
    if (m_vGearRatios.empty() || m_fWheelRadius == 0.0f || m_fFinalDriveRatio == 0.0f || fMass <= 0.0f)
    {
        return 0.0f;
    }
    float fA = 0.0f;
    float fB = 0.0f;
    GetTorqueLine(*this, GetRpm(fSpeed), fA, fB);
    const float fRatio = GetRatio(fSpeed);
    const float fRadius = m_fWheelRadius;
    const float fDrive = m_fFinalDriveRatio;
    const Physics::Actor* pBody = GetBody(*m_pVehicle);
    const Math::Vector3 vUp = pBody ? pBody->GetGlobalPose().GetAxisZ() : Math::V_VECTOR3_Z;
    // Gravity along the body's own down axis: full when upright, 0 when lying on its side, and
    // with it the friction and slope terms.
    const float fGravity = GetGravity().Dot(-vUp);
    const float fDrag = -0.5f * m_fDragCoefficient * m_fAirDensity * m_fFrontalAreaWidth *
                        m_fFrontalAreaHeight * m_fFrontalAreaFactor / fMass;
    // The force at the wheel is torque x ratio x final drive / radius. Putting GetRpm's formula
    // into torque = a + b x rpm brings the ratio, final drive and radius in a second time, hence
    // the squares; this is the part that grows with speed.
    const float fTorqueSlope = fRatio * fRatio * fDrive * fDrive * SECONDS_PER_MINUTE * fB /
                               (fMass * Math::TWO_PI * fRadius * fRadius);
    // The part that does not depend on speed: the drive from a, less rolling friction and the pull
    // of the slope. At 9.81 m/s² a climb of 0.1 rad costs about 0.98 m/s².
    const float fConstant = fDrive * fRatio * fA / (fRadius * fMass) -
                            m_fRollingFriction * fGravity * std::cos(m_fSlopeAngle) -
                            std::sin(m_fSlopeAngle) * fGravity;
    float fAcceleration = fSpeed * fSpeed * fDrag + fSpeed * fTorqueSlope + fConstant;
    if (m_fShiftTimer > 0.0f && m_fGearShiftDelay > 0.0f)
    {
        // The acceleration fades back in after a shift: with a delay of 0.5 s it is 0 right at the
        // shift, half after 0.25 s and full at the end. The factor scales the whole sum,
        // resistances included.
        fAcceleration *= 1.0f - m_fShiftTimer / m_fGearShiftDelay;
    }
    if (m_pVehicle->IsBoosting())
    {
        fAcceleration *= m_pVehicle->GetBoostAcceleration();
    }
    return fAcceleration;
}

bool RcSimuGearBox::IsOverMaxRpm() const
{
    // Compared with the redline, past which GetTorqueLine gives no torque, and not with the
    // up-shift rpm.
    return m_pVehicle && GetRpm(m_pVehicle->GetSpeed()) > m_fRedlineRpm;
}

float RcSimuGearBox::GetRpm(float fSpeed) const
{
    if (m_fWheelRadius == 0.0f || m_fFinalDriveRatio == 0.0f)
    {
        return 0.0f;
    }
    // Wheel turns per minute times both ratios: 20 m/s on a 0.3 m radius is about 637 rpm at the
    // wheel, and ratios of 2 and 4 make it about 5093 at the engine.
    return std::fabs(fSpeed) * SECONDS_PER_MINUTE * GetRatio(fSpeed) * m_fFinalDriveRatio /
           (Math::TWO_PI * m_fWheelRadius);
}

void RcSimuGearBox::GetRpmRange(float& fMinimum, float& fMaximum) const
{
    // Rpm is proportional to speed, so standing still gives 0 and not the idle rpm; the upper end
    // is the up-shift rpm, not the redline.
    fMinimum = GetRpm(0.0f);
    fMaximum = m_fAutoShiftUpRpm;
}

void RcSimuGearBox::ShiftUp()
{
    const float fSpeed = m_pVehicle ? m_pVehicle->GetSpeed() : 0.0f;
    // The last gear and a vehicle rolling backwards leave both gear and timer untouched. Without a
    // vehicle the speed counts as 0 and the shift goes through.
    if (m_iCurrentGear + 1 < static_cast<int>(m_vGearRatios.size()) && fSpeed >= 0.0f)
    {
        m_fShiftTimer = m_fGearShiftDelay;
        ++m_iCurrentGear;
        SoundShift(RcVehicleSnd::E_CUE_SHIFT_UP);
    }
}

void RcSimuGearBox::ShiftDown()
{
    if (m_iCurrentGear > 0)
    {
        m_fShiftTimer = m_fGearShiftDelay;
        --m_iCurrentGear;
        // In reverse the gear still drops, but silently, since the rear ratio is in use and the
        // forward gear is not heard.
        if (!m_pVehicle || m_pVehicle->GetSpeed() >= 0.0f)
        {
            SoundShift(RcVehicleSnd::E_CUE_SHIFT_DOWN);
        }
    }
}

void RcSimuGearBox::CopyFrom(const RcSimuGearBox& oOther)
{
    // Both flags are registered members that the copy loop overwrites, so they are saved here and
    // put back after it.
    const bool bManual = m_bManualGearShift;
    const bool bDebug = m_bDebugInfo;
    // The member copy only reads its source.
    auto* pSource = const_cast<RcSimuGearBox*>(&oOther);
    for (Core::MemberTraitsInterface* pMember : Core::MemberMap::CollectHierarchy(GetStaticTypeInfo()))
    {
        pMember->Copy(this, pSource, pMember);
    }
    m_bManualGearShift = bManual;
    m_bDebugInfo = bDebug;
    // The top speeds are derived from the copied values and are not members of the map, so they
    // have to be worked out again.
    ComputeTopSpeeds();
}

float RcSimuGearBox::GetRatio(float fSpeed) const
{
    // A speed of exactly 0 uses the forward gear, so a standing vehicle starts with the current
    // gear's ratio. A gear outside the list gives 0, which means no rpm and no drive.
    if (fSpeed < 0.0f)
    {
        return m_fRearGearRatio;
    }
    const bool bInRange = m_iCurrentGear >= 0 && m_iCurrentGear < static_cast<int>(m_vGearRatios.size());
    return bInRange ? m_vGearRatios[m_iCurrentGear] : 0.0f;
}

float RcSimuGearBox::GetDriveMass() const
{
    const RcVehiclePhysic* pPhysic = m_pVehicle ? m_pVehicle->m_pVehiclePhysic : nullptr;
    // 0 stands for a missing vehicle, physics or body; GetAcceleration and ComputeTopSpeeds both
    // stop on it.
    return pPhysic && pPhysic->m_pRigidBody ? pPhysic->m_pRigidBody->GetMass() * DRIVE_MASS_SCALE : 0.0f;
}

// In the last gear above the torque peak, the speed at which the drive meets the resistances, but never
// past the redline. Values that give no drive at all (no gears, radius, final drive or mass) are reported
// and give no top speed.
void RcSimuGearBox::ComputeTopSpeeds()
{
    m_fTopSpeed = 0.0f;
    m_fMaxReverseSpeed = 0.0f;
    const float fMass = GetDriveMass();
    if (!CV_TEST(!m_vGearRatios.empty() && m_fWheelRadius != 0.0f && m_fFinalDriveRatio != 0.0f) ||
        !CV_TEST(fMass > 0.0f))
    {
        return;
    }
    const float fRatio = m_vGearRatios.back();
    const float fRadius = m_fWheelRadius;
    const float fDrive = m_fFinalDriveRatio;
    float fA = 0.0f;
    float fB = 0.0f;
    GetLineAboveThePeak(*this, fA, fB);
    // GetRpm solved for speed at the redline: 7000 rpm, a 0.3 m radius, a gear ratio of 1 and a
    // final drive of 4 give about 55 m/s.
    const float fRedlineSpeed =
        fRatio == 0.0f ? 0.0f
                       : m_fRedlineRpm * Math::TWO_PI * fRadius / (fDrive * fRatio * SECONDS_PER_MINUTE);
    const float fQuadratic = -0.5f * m_fDragCoefficient * m_fAirDensity * m_fFrontalAreaWidth *
                             m_fFrontalAreaHeight * m_fFrontalAreaFactor / fMass;
    const float fLinear = fRatio * fRatio * fDrive * fDrive * SECONDS_PER_MINUTE * fB /
                          (fMass * Math::TWO_PI * fRadius * fRadius);
    // Level ground is assumed: gravity counts at full length and there is no slope term, unlike in
    // GetAcceleration.
    const float fConstant =
        fDrive * fRatio * fA / (fRadius * fMass) - GetGravity().Length() * m_fRollingFriction;
    // The redline speed serves twice: as the result when the curve has no root, and as the cap on
    // any root found.
    m_fTopSpeed = std::min(LargerRoot(fQuadratic, fLinear, fConstant, fRedlineSpeed), fRedlineSpeed);
    if (m_fRearGearRatio != 0.0f)
    {
        // Reverse is limited by the up-shift rpm. The result takes the sign of the rear ratio:
        // 6000 rpm, a 0.3 m radius, a ratio of -3 and a final drive of 4 give about -15.7 m/s.
        m_fMaxReverseSpeed =
            m_fAutoShiftUpRpm * Math::TWO_PI * fRadius / (m_fRearGearRatio * SECONDS_PER_MINUTE * fDrive);
    }
}

// The angle the ground under the wheels climbs along the heading: the rotation taking the world's up onto
// the mean wheel normal, seen about the body's side axis.
float RcSimuGearBox::ComputeSlopeAngle() const
{
    const int iWheels = m_pVehicle->GetWheelCount();
    if (!m_pVehicle->IsOnGround() || iWheels == 0)
    {
        return 0.0f;
    }
    const Physics::Actor* pBody = GetBody(*m_pVehicle);
    const Math::Quaternion qBody =
        pBody ? pBody->GetGlobalOrientation() : m_pVehicle->GetOwner().GetWorldQuaternion();
    // The body's forward axis is its -Y.
    const Math::Vector3 vHeading = qBody.Rotate(-Math::V_VECTOR3_Y);
    const Math::Vector3 vSide = qBody.Rotate(Math::V_VECTOR3_X);
    Math::Vector3 vNormal;
    RcPhysicWheel* const* apWheels = m_pVehicle->m_pVehiclePhysic->GetWheels();
    for (int i = 0; i < iWheels; ++i)
    {
        vNormal += apWheels[i] ? apWheels[i]->m_vContactNormal : Math::Vector3();
    }
    // An empty wheel slot adds nothing yet still counts in the divisor; that shortens the mean but
    // does not turn it.
    vNormal = vNormal / static_cast<float>(iWheels);
    Math::Vector3 vAxis;
    float fAngle = 0.0f;
    Math::AngleAxis(Math::QuaternionRotationVectors(Math::V_VECTOR3_Z, vNormal, vHeading), vAxis, fAngle);
    // Facing uphill, the normal leans back toward +Y, so the rotation from world up runs about -X;
    // the minus sign makes a climb positive.
    const float fSlope = -vAxis.Dot(vSide) * fAngle;
    return m_pVehicle->GetSpeed() < 0.0f ? -fSlope : fSlope;
}

void RcSimuGearBox::SoundShift(int iCue)
{
    if (!m_pSound)
    {
        return;
    }
    const Audio::IAudioDriver* pDriver = Audio::GetAudioDriver();
    // In event mode up and down shifts have cues of their own; otherwise, or without a driver, one
    // gear-shift sound serves both and iCue is ignored.
    if (pDriver && pDriver->IsEventMode())
    {
        m_pSound->PlayCue(iCue);
    }
    else
    {
        m_pSound->PlaySound(RcVehicleSnd::E_SLOT_GEAR_SHIFT, 1.0f);
    }
}

// Computer drivers shift by themselves even in a car set to manual shifting; nothing shifts in reverse.
void RcSimuGearBox::ShiftAutomatically()
{
    const float fSpeed = m_pVehicle->GetSpeed();
    const bool bAutomatic = !m_bManualGearShift || m_pVehicle->m_abStateFlags[E_VEHICLE_STATE_AI_DRIVING];
    if (!bAutomatic || fSpeed < 0.0f)
    {
        return;
    }
    const float fRpm = GetRpm(fSpeed);
    // One gear at most changes per call. The shift timer is not consulted, so the next frame may
    // shift again and restart the delay.
    if (fRpm > m_fAutoShiftUpRpm)
    {
        ShiftUp();
        return;
    }
    if (m_iCurrentGear > 0 && m_iCurrentGear < static_cast<int>(m_vGearRatios.size()))
    {
        const float fCurrent = m_vGearRatios[m_iCurrentGear];
        // The rpm the engine would have in the next lower gear at this speed. With ratios 3 then 2
        // and an up-shift rpm of 6000, the limit is 4800: 3000 rpm would become 4500 and shifts
        // down, 3300 would become 4950 and stays. Just after an up-shift this value is still near
        // 6000, so the gear does not bounce straight back.
        const float fLowerRpm = fCurrent == 0.0f ? 0.0f : fRpm * m_vGearRatios[m_iCurrentGear - 1] / fCurrent;
        if (fLowerRpm < SHIFT_DOWN_SHARE * m_fAutoShiftUpRpm)
        {
            ShiftDown();
        }
    }
}
