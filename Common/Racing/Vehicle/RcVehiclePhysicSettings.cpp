#include "Common/Racing/Vehicle/RcVehiclePhysicSettings.h"

#include "Common/Racing/Helpers/GenerateMaterialFlags.h"
#include "Common/Racing/Helpers/RcTunableMember.h"
#include "Common/Racing/SettingMgr/RcSettingBlock.h"
#include "Common/Racing/SettingMgr/RcSettingMgr.h"
#include "Common/Racing/SettingMgr/RcSettingMirror.h"
#include "Common/Racing/SettingMgr/RcSettingValue.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Vehicle/RcVehiclePhysic.h"
#include "Common/Racing/Wheel/RcPhysicWheel.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/RigidBody.h"

#include <cmath>
#include <string_view>

using namespace Corvane;

namespace
{

using C = RcVehiclePhysicSettings;

// The surface lists, one setting per entry, in the order they are declared.
struct SurfaceSetting
{
    const char* szKey;
    float fStep;
    float fMax;
    Corvane::vector<float> C::*pList;
};
const SurfaceSetting s_aSurfaceSettings[] = {
    {"%s.MaterialGripFactor.%d", 0.05f, 10.0f, &C::m_vSurfaceGripFactor},
    {"%s.MaterialMaxSpeed.%d", 1.0f, 1000.0f, &C::m_vSurfaceMaxSpeed},
    {"%s.MaterialNoise.%d", 1.0f, 3.0f, &C::m_vSurfaceNoise},
};

// Bit 0x8000 is never part of a surface entry.
constexpr std::uint32_t s_uNeverSurfaceFlag = 0x8000u;

// The ground damping follows the race set-up (the upgrades), which writes it outside the editor too: the
// settings are reloaded at Start and at every change of the group, and the set-up must survive them.
void WriteRaceSetUp(const C& oSettings, std::string_view sKey, const Math::Vector3& vValue)
{
    if (oSettings.AreSettingsDeclared() && g_pRcSettingMgr)
    {
        RcSettingMirror::Write(oSettings.GetSettingsOwner(), sKey, vValue);
    }
}

} // namespace

RcVehiclePhysicSettings::RcVehiclePhysicSettings(GameServices::Actor& oOwner,
                                                 const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc), m_xSettings(RcSettingBinding::E_FLAG_ONE)
{
}

void RcVehiclePhysicSettings::AddMembers(Core::MemberMap* pMap)
{
    using C = RcVehiclePhysicSettings;
    pMap->Add(Core::MakeGenericMember<Math::Vector3>("Mass size", &C::GetMassSize, &C::SetMassSize));
    pMap->Add(Core::MakeGenericMember<Math::Vector3>("Ground angular damping", &C::GetGroundAngularDamping,
                                                     &C::SetGroundAngularDamping));
    pMap->Add(Core::MakeGenericMember<Math::Vector3>("Air angular damping", &C::GetAirAngularDamping,
                                                     &C::SetAirAngularDamping));
    pMap->Add(Core::MakeGenericMember<Math::Vector3>("Ground linear damping", &C::GetGroundLinearDamping,
                                                     &C::SetGroundLinearDamping));
    pMap->Add(Core::MakeGenericMember<Math::Vector3>(
        "Ground linear damping max", &C::GetGroundLinearDampingMax, &C::SetGroundLinearDampingMax));
    pMap->Add(Core::MakeGenericMember<Math::Vector3>("Air linear damping", &C::GetAirLinearDamping,
                                                     &C::SetAirLinearDamping));
    pMap->Add(Core::MakeGenericMember<float>("Ground linear damping max speed",
                                             &C::GetGroundLinearDampingSpeedMax,
                                             &C::SetGroundLinearDampingSpeedMax));
    pMap->Add(
        Core::MakeGenericMember<float>("Anti pitch spring", &C::GetAntiPitchSpring, &C::SetAntiPitchSpring));
    pMap->Add(
        Core::MakeGenericMember<float>("Anti roll spring", &C::GetAntiRollSpring, &C::SetAntiRollSpring));
    pMap->Add(
        Core::MakeGenericMember<float>("Anti spin spring", &C::GetAntiSpinSpring, &C::SetAntiSpinSpring));
    pMap->Add(Core::MakeGenericMember<float>("Anti spin start angle", &C::GetAntiSpinStartAngle,
                                             &C::SetAntiSpinStartAngle));
    pMap->Add(Core::MakeGenericMember<float>("Anti sway bars", &C::GetAntiSwayBars, &C::SetAntiSwayBars));
    pMap->Add(Core::MakeGenericMember<float>("Stick to ground acceleration (m.s-2)", &C::GetStickAccel,
                                             &C::SetStickAccel));
    pMap->Add(Core::MakeGenericMember<float>("Air stick to ground acceleration (m.s-2)", &C::GetAirStickAccel,
                                             &C::SetAirStickAccel));
    pMap->Add(
        Core::MakeGenericMember<bool>("Auto incline (for bikes)", &C::GetAutoIncline, &C::SetAutoIncline));
    pMap->Add(
        Core::MakeGenericMember<float>("Max incline (for bikes)", &C::GetMaxIncline, &C::SetMaxIncline));
    pMap->Add(Core::MakeGenericMember<float>("Wheeling (for bikes)", &C::GetWheeling, &C::SetWheeling));
    pMap->Add(Core::MakeGenericMember<bool>("Display debug infos", &C::GetDebugInfo, &C::SetDebugInfo));
    pMap->Add(Core::MakeGenericMember<float>("Side slip", &C::GetSideSlip, &C::SetSideSlip));
    pMap->Add(Core::MakeGenericMember<float>("Grip scaling", &C::GetGripScaling, &C::SetGripScaling));
    pMap->Add(Core::MakeGenericMember<float>("Grip max normal force ration", &C::GetMaxNormalRatio,
                                             &C::SetMaxNormalRatio));
    pMap->Add(Core::MakeGenericMember<float>("Drift brake quantity", &C::GetDriftBrakeQuantity,
                                             &C::SetDriftBrakeQuantity));
    pMap->Add(Core::MakeGenericMember<float>("BrakeHandbrake drift ratio", &C::GetBrakeHandbrakeDriftRatio,
                                             &C::SetBrakeHandbrakeDriftRatio));
    pMap->Add(Core::MakeGenericMember<float>("Ai side grip scaling", &C::GetAiSideGripScaling,
                                             &C::SetAiSideGripScaling));
    pMap->Add(Core::MakeGenericMember<float>("Collision grip delay", &C::GetCollisionGripDelay,
                                             &C::SetCollisionGripDelay));
    pMap->Add(Core::MakeGenericMember<float>("Stability control", &C::GetStabilityControl,
                                             &C::SetStabilityControl));
    pMap->Add(Core::MakeGenericMember<float>("Drift recovery delay", &C::GetDriftRecoveryDelay,
                                             &C::SetDriftRecoveryDelay));
    pMap->Add(Core::MakeGenericMember<float>("Drift recovery ratio", &C::GetDriftRecoveryRatio,
                                             &C::SetDriftRecoveryRatio));
    pMap->Add(
        Core::MakeGenericMember<float>("Drift start ratio", &C::GetDriftStartRatio, &C::SetDriftStartRatio));
    pMap->Add(Core::MakeGenericMember<float>("DriftRatioMin", &C::GetDriftRatioMin, &C::SetDriftRatioMin));
    pMap->Add(Core::MakeGenericMember<float>("DriftRatioMax", &C::GetDriftRatioMax, &C::SetDriftRatioMax));
    pMap->Add(Core::MakeGenericMember<Corvane::vector<std::string>>("Surface Id", &C::GetSurfaceId,
                                                                    &C::SetSurfaceId));
    pMap->Add(Core::MakeGenericMember<Corvane::vector<float>>(
        "Surface max speed (km/h)", &C::GetSurfaceMaxSpeed, &C::SetSurfaceMaxSpeed));
    pMap->Add(Core::MakeGenericMember<Corvane::vector<float>>("Surface grip factor", &C::GetSurfaceGripFactor,
                                                              &C::SetSurfaceGripFactor));
    pMap->Add(Core::MakeGenericMember<Corvane::vector<float>>("Surface noise", &C::GetSurfaceNoise,
                                                              &C::SetSurfaceNoise));
}

int RcVehiclePhysicSettings::PostObjectInit(Game::GameContext& oContext)
{
    Component::PostObjectInit(oContext);
    m_pPhysic = GetOwner().GetComponent<RcVehiclePhysic>();
    if (IsTunable() && g_pRcSettingMgr && CV_TEST(GetSettingsOwner().size() <= SETTINGS_GROUP_LENGTH))
    {
        DeclareSettings();
    }
    RebuildSurfaceFlags();
    return 0;
}

int RcVehiclePhysicSettings::Start(Game::GameContext&)
{
    if (m_bSettingsDeclared && g_pRcSettingMgr)
    {
        ListenToSettings();
    }
    OnSettingChanged(GetRefreshId());
    return 0;
}

int RcVehiclePhysicSettings::Stop(Game::GameContext&)
{
    RcSettingBlock::StopListening(this);
    return 0;
}

// A vehicle whose settings were never declared keeps its level values: reading settings that do not exist
// would give every value 0.
void RcVehiclePhysicSettings::OnSettingChanged(std::uint32_t uId)
{
    if (IsTunable() && m_bSettingsDeclared && g_pRcSettingMgr)
    {
        m_xSettings.Reload(uId, GetOwner());
        ReloadSurfaceSettings();
    }
    ApplyToWheels();
}

// The suspension acts per unit of body mass (its force is the body's mass times spring times compression),
// so a wheel's share of the body's weight is the fraction 1 / wheel count: its rest compression is then
// g / (wheel count x spring), where the wheels carry the body, and the friction's normal-force cap is that
// share of the weight times the cap ratio.
void RcVehiclePhysicSettings::ApplyToWheels()
{
    GameServices::RigidBody* pBody = m_pPhysic ? m_pPhysic->m_pRigidBody : nullptr;
    m_fBodyMass = pBody ? pBody->GetMass() : 0.0f;
    const unsigned int uWheels = m_pPhysic ? m_pPhysic->m_nWheelCount : 0u;
    RcPhysicWheel* const* ppWheels = uWheels > 0 ? m_pPhysic->GetWheels() : nullptr;
    const RcPhysicWheel* pFront = nullptr;
    const RcPhysicWheel* pRear = nullptr;
    for (unsigned int i = 0; i < uWheels; ++i)
    {
        RcPhysicWheel& oWheel = *ppWheels[i];
        oWheel.m_fLoad = 1.0f / static_cast<float>(uWheels);
        oWheel.m_fMaxNormalRatio = m_fMaxNormalRatio;
        oWheel.m_fStabilityControl = m_fStabilityControl;
        const int iAxle = static_cast<int>(oWheel.GetAxle());
        if (iAxle == WheelAxle::E_AXLE_FRONT || (iAxle == WheelAxle::E_AXLE_CENTER && !pFront))
        {
            pFront = &oWheel;
        }
        if (iAxle == WheelAxle::E_AXLE_REAR || (iAxle == WheelAxle::E_AXLE_CENTER && !pRear))
        {
            pRear = &oWheel;
        }
    }
    m_fWheelBase = pFront && pRear ? std::fabs(pFront->m_vOffset.y - pRear->m_vOffset.y) : 1.0f;
}

void RcVehiclePhysicSettings::CopyFrom(const RcVehiclePhysicSettings* pSource)
{
    if (!pSource)
    {
        return;
    }
    const RcVehiclePhysicSettings& o = *pSource;
    SetSurfaceMaxSpeed(o.m_vSurfaceMaxSpeed);
    SetSurfaceGripFactor(o.m_vSurfaceGripFactor);
    SetSurfaceNoise(o.m_vSurfaceNoise);
    SetMassSize(o.m_vMassSize);
    SetGroundAngularDamping(o.m_vGroundAngularDamping);
    SetAirAngularDamping(o.m_vAirAngularDamping);
    SetGroundLinearDamping(o.m_vGroundLinearDamping);
    SetGroundLinearDampingMax(o.m_vGroundLinearDampingMax);
    SetAirLinearDamping(o.m_vAirLinearDamping);
    SetGroundLinearDampingSpeedMax(o.m_fGroundLinearDampingSpeedMax);
    SetAntiPitchSpring(o.m_fAntiPitchSpring);
    SetAntiRollSpring(o.m_fAntiRollSpring);
    SetAntiSpinSpring(o.m_fAntiSpinSpring);
    SetAntiSpinStartAngle(o.m_fAntiSpinStartAngle);
    SetAntiSwayBars(o.m_fAntiSwayBars);
    SetStickAccel(o.m_fStickAccel);
    SetAirStickAccel(o.m_fAirStickAccel);
    SetAutoIncline(o.m_bAutoIncline);
    SetMaxIncline(o.m_fMaxIncline);
    SetSideSlip(o.m_fSideSlip);
    SetGripScaling(o.m_fGripScaling);
    SetMaxNormalRatio(o.m_fMaxNormalRatio);
    SetDriftBrakeQuantity(o.m_fDriftBrakeQuantity);
    SetBrakeHandbrakeDriftRatio(o.m_fBrakeHandbrakeDriftRatio);
    SetAiSideGripScaling(o.m_fAiSideGripScaling);
    SetCollisionGripDelay(o.m_fCollisionGripDelay);
    SetStabilityControl(o.m_fStabilityControl);
    SetDriftRecoveryDelay(o.m_fDriftRecoveryDelay);
    SetDriftRecoveryRatio(o.m_fDriftRecoveryRatio);
    SetDriftStartRatio(o.m_fDriftStartRatio);
    SetDriftRatioMin(o.m_fDriftRatioMin);
    SetDriftRatioMax(o.m_fDriftRatioMax);
    ApplyToWheels();
}

void RcVehiclePhysicSettings::SetMassSize(const Math::Vector3& vValue)
{
    m_vMassSize = vValue;
    MirrorTunable(*this, "%s.MassSize", vValue);
}

void RcVehiclePhysicSettings::SetGroundAngularDamping(const Math::Vector3& vValue)
{
    m_vGroundAngularDamping = vValue;
    MirrorTunable(*this, "%s.GroundAngularDamping", vValue);
}

void RcVehiclePhysicSettings::SetAirAngularDamping(const Math::Vector3& vValue)
{
    m_vAirAngularDamping = vValue;
    MirrorTunable(*this, "%s.AirAngularDamping", vValue);
}

void RcVehiclePhysicSettings::SetGroundLinearDamping(const Math::Vector3& vValue)
{
    m_vGroundLinearDamping = vValue;
    WriteRaceSetUp(*this, "%s.GroundLinearDamping", vValue);
}

void RcVehiclePhysicSettings::SetGroundLinearDampingMax(const Math::Vector3& vValue)
{
    m_vGroundLinearDampingMax = vValue;
    WriteRaceSetUp(*this, "%s.GroundLinearDampingMax", vValue);
}

void RcVehiclePhysicSettings::SetAirLinearDamping(const Math::Vector3& vValue)
{
    m_vAirLinearDamping = vValue;
    MirrorTunable(*this, "%s.AirLinearDamping", vValue);
}

void RcVehiclePhysicSettings::SetGroundLinearDampingSpeedMax(const float& fValue)
{
    m_fGroundLinearDampingSpeedMax = fValue;
    MirrorTunable(*this, "%s.GroundLinearDampingSpeedMax", fValue);
}

void RcVehiclePhysicSettings::SetAntiPitchSpring(const float& fValue)
{
    m_fAntiPitchSpring = fValue;
    MirrorTunable(*this, "%s.AntiPitchSpring", fValue);
}

void RcVehiclePhysicSettings::SetAntiRollSpring(const float& fValue)
{
    m_fAntiRollSpring = fValue;
    MirrorTunable(*this, "%s.AntiRollSpring", fValue);
}

void RcVehiclePhysicSettings::SetAntiSpinSpring(const float& fValue)
{
    m_fAntiSpinSpring = fValue;
    MirrorTunable(*this, "%s.AntiSpinSpring", fValue);
}

void RcVehiclePhysicSettings::SetAntiSpinStartAngle(const float& fValue)
{
    m_fAntiSpinStartAngle = fValue;
    MirrorTunable(*this, "%s.AntiSpinStartAngle", fValue);
}

void RcVehiclePhysicSettings::SetAntiSwayBars(const float& fValue)
{
    m_fAntiSwayBars = fValue;
    MirrorTunable(*this, "%s.AntiSwayBars", fValue);
}

void RcVehiclePhysicSettings::SetStickAccel(const float& fValue)
{
    m_fStickAccel = fValue;
    MirrorTunable(*this, "%s.StickAccel", fValue);
}

void RcVehiclePhysicSettings::SetAirStickAccel(const float& fValue)
{
    m_fAirStickAccel = fValue;
    MirrorTunable(*this, "%s.AirStickAccel", fValue);
}

void RcVehiclePhysicSettings::SetAutoIncline(const bool& bValue)
{
    m_bAutoIncline = bValue;
    MirrorTunable(*this, "%s.AutoIncline", bValue);
}

void RcVehiclePhysicSettings::SetMaxIncline(const float& fValue)
{
    m_fMaxIncline = fValue;
    MirrorTunable(*this, "%s.MaxIncline", fValue);
}

void RcVehiclePhysicSettings::SetWheeling(const float& fValue)
{
    m_fWheeling = fValue;
}

void RcVehiclePhysicSettings::SetDebugInfo(const bool& bValue)
{
    m_bDebugInfo = bValue;
    MirrorTunable(*this, "%s.DebugInfo", bValue);
}

void RcVehiclePhysicSettings::SetSideSlip(const float& fValue)
{
    m_fSideSlip = fValue;
    MirrorTunable(*this, "%s.SideSlip", fValue);
}

void RcVehiclePhysicSettings::SetGripScaling(const float& fValue)
{
    m_fGripScaling = fValue;
    MirrorTunable(*this, "%s.GripScaling", fValue);
}

void RcVehiclePhysicSettings::SetMaxNormalRatio(const float& fValue)
{
    m_fMaxNormalRatio = fValue;
    MirrorTunable(*this, "%s.MaxNormalRatio", fValue);
}

void RcVehiclePhysicSettings::SetDriftBrakeQuantity(const float& fValue)
{
    m_fDriftBrakeQuantity = fValue;
    MirrorTunable(*this, "%s.DriftBrakeQuantity", fValue);
}

void RcVehiclePhysicSettings::SetBrakeHandbrakeDriftRatio(const float& fValue)
{
    m_fBrakeHandbrakeDriftRatio = fValue;
}

void RcVehiclePhysicSettings::SetAiSideGripScaling(const float& fValue)
{
    m_fAiSideGripScaling = fValue;
    MirrorTunable(*this, "%s.AiSideGripScaling", fValue);
}

void RcVehiclePhysicSettings::SetCollisionGripDelay(const float& fValue)
{
    m_fCollisionGripDelay = fValue;
    MirrorTunable(*this, "%s.CollisionGripDelay", fValue);
}

void RcVehiclePhysicSettings::SetStabilityControl(const float& fValue)
{
    m_fStabilityControl = fValue;
    MirrorTunable(*this, "%s.StabilityControl", fValue);
}

void RcVehiclePhysicSettings::SetDriftRecoveryDelay(const float& fValue)
{
    m_fDriftRecoveryDelay = fValue;
    MirrorTunable(*this, "%s.DriftRecoveryDelay", fValue);
}

void RcVehiclePhysicSettings::SetDriftRecoveryRatio(const float& fValue)
{
    m_fDriftRecoveryRatio = fValue;
    MirrorTunable(*this, "%s.DriftRecoveryRatio", fValue);
}

void RcVehiclePhysicSettings::SetDriftStartRatio(const float& fValue)
{
    m_fDriftStartRatio = fValue;
    MirrorTunable(*this, "%s.DriftStartRatio", fValue);
}

void RcVehiclePhysicSettings::SetDriftRatioMin(const float& fValue)
{
    m_fDriftRatioMin = fValue;
    MirrorTunable(*this, "%s.Drift.MinRatio", fValue);
}

void RcVehiclePhysicSettings::SetDriftRatioMax(const float& fValue)
{
    m_fDriftRatioMax = fValue;
    MirrorTunable(*this, "%s.Drift.MaxRatio", fValue);
}

void RcVehiclePhysicSettings::SetSurfaceId(const Corvane::vector<std::string>& vValues)
{
    m_vSurfaceId = vValues;
}

void RcVehiclePhysicSettings::SetSurfaceMaxSpeed(const Corvane::vector<float>& vValues)
{
    m_vSurfaceMaxSpeed = vValues;
    MirrorTunable(*this, "%s.MaterialMaxSpeed.%d", vValues);
}

void RcVehiclePhysicSettings::SetSurfaceGripFactor(const Corvane::vector<float>& vValues)
{
    m_vSurfaceGripFactor = vValues;
    MirrorTunable(*this, "%s.MaterialGripFactor.%d", vValues);
}

void RcVehiclePhysicSettings::SetSurfaceNoise(const Corvane::vector<float>& vValues)
{
    m_vSurfaceNoise = vValues;
    MirrorTunable(*this, "%s.MaterialNoise.%d", vValues);
}

std::string RcVehiclePhysicSettings::GetSettingsOwner() const
{
    return RcSettingMirror::FormatKey("%s.PhysicSettings", GetOwner().GetName().GetString());
}

bool RcVehiclePhysicSettings::IsTunable() const
{
    const RcVehicle* pVehicle = GetOwner().GetComponent<RcVehicle>();
    return pVehicle && static_cast<int>(pVehicle->GetControl()) == VehicleControl::E_CONTROL_HUMAN;
}

// The single settings in the order they are declared (the switches are on only at 1); the surface lists
// follow them.
void RcVehiclePhysicSettings::DeclareSettings()
{
    constexpr float fNoMin = RcSettingValue::s_fNoMinimum;
    constexpr float fNoMax = RcSettingValue::s_fNoMaximum;
    const std::string sOwner = GetSettingsOwner();
    m_xSettings.Declare(
        sOwner, {{"%s.MassSize.x", 0.1f, 0.0f, fNoMax, &m_vMassSize.x},
                 {"%s.MassSize.y", 0.1f, 0.0f, fNoMax, &m_vMassSize.y},
                 {"%s.MassSize.z", 0.1f, 0.0f, fNoMax, &m_vMassSize.z},
                 {"%s.GroundAngularDamping.x", 0.1f, fNoMin, fNoMax, &m_vGroundAngularDamping.x},
                 {"%s.GroundAngularDamping.y", 0.1f, fNoMin, fNoMax, &m_vGroundAngularDamping.y},
                 {"%s.GroundAngularDamping.z", 0.1f, fNoMin, fNoMax, &m_vGroundAngularDamping.z},
                 {"%s.AirAngularDamping.x", 0.1f, fNoMin, fNoMax, &m_vAirAngularDamping.x},
                 {"%s.AirAngularDamping.y", 0.1f, fNoMin, fNoMax, &m_vAirAngularDamping.y},
                 {"%s.AirAngularDamping.z", 0.1f, fNoMin, fNoMax, &m_vAirAngularDamping.z},
                 {"%s.GroundLinearDamping.x", 0.1f, fNoMin, fNoMax, &m_vGroundLinearDamping.x},
                 {"%s.GroundLinearDamping.y", 0.1f, fNoMin, fNoMax, &m_vGroundLinearDamping.y},
                 {"%s.GroundLinearDamping.z", 0.1f, fNoMin, fNoMax, &m_vGroundLinearDamping.z},
                 {"%s.GroundLinearDampingMax.x", 0.1f, fNoMin, fNoMax, &m_vGroundLinearDampingMax.x},
                 {"%s.GroundLinearDampingMax.y", 0.1f, fNoMin, fNoMax, &m_vGroundLinearDampingMax.y},
                 {"%s.GroundLinearDampingMax.z", 0.1f, fNoMin, fNoMax, &m_vGroundLinearDampingMax.z},
                 {"%s.AirLinearDamping.x", 0.1f, fNoMin, fNoMax, &m_vAirLinearDamping.x},
                 {"%s.AirLinearDamping.y", 0.1f, fNoMin, fNoMax, &m_vAirLinearDamping.y},
                 {"%s.AirLinearDamping.z", 0.1f, fNoMin, fNoMax, &m_vAirLinearDamping.z},
                 {"%s.GroundLinearDampingSpeedMax", 0.1f, 0.0f, fNoMax, &m_fGroundLinearDampingSpeedMax},
                 {"%s.AntiPitchSpring", 0.1f, 0.0f, fNoMax, &m_fAntiPitchSpring},
                 {"%s.AntiSpinSpring", 1.0f, 0.0f, fNoMax, &m_fAntiSpinSpring},
                 {"%s.AntiSpinStartAngle", 1.0f, 0.0f, 89.0f, &m_fAntiSpinStartAngle},
                 {"%s.AntiRollSpring", 0.1f, 0.0f, fNoMax, &m_fAntiRollSpring},
                 {"%s.AntiSwayBars", 0.1f, 0.0f, fNoMax, &m_fAntiSwayBars},
                 {"%s.StickAccel", 0.1f, 0.0f, fNoMax, &m_fStickAccel},
                 {"%s.AirStickAccel", 0.1f, 0.0f, fNoMax, &m_fAirStickAccel},
                 {"%s.SideSlip", 0.001f, 0.0f, fNoMax, &m_fSideSlip},
                 {"%s.GripScaling", 0.1f, 0.0f, fNoMax, &m_fGripScaling},
                 {"%s.MaxNormalRatio", 0.1f, 0.0f, fNoMax, &m_fMaxNormalRatio},
                 {"%s.DriftBrakeQuantity", 0.1f, 0.0f, fNoMax, &m_fDriftBrakeQuantity},
                 {"%s.AiSideGripScaling", 0.1f, 0.0f, fNoMax, &m_fAiSideGripScaling},
                 {"%s.CollisionGripDelay", 0.1f, 0.0f, fNoMax, &m_fCollisionGripDelay},
                 {"%s.AutoIncline", 1.0f, 0.0f, 1.0f, &m_bAutoIncline},
                 {"%s.DebugInfo", 1.0f, 0.0f, 1.0f, &m_bDebugInfo},
                 {"%s.MaxIncline", 0.1f, 0.0f, 55.0f, &m_fMaxIncline},
                 {"%s.StabilityControl", 0.1f, 0.0f, 1.0f, &m_fStabilityControl},
                 {"%s.DriftRecoveryDelay", 0.1f, 0.0f, 1.0f, &m_fDriftRecoveryDelay},
                 {"%s.DriftRecoveryRatio", 0.1f, 0.0f, 1.0f, &m_fDriftRecoveryRatio},
                 {"%s.DriftStartRatio", 0.1f, 0.0f, 1.0f, &m_fDriftStartRatio},
                 {"%s.Drift.MinRatio", 0.1f, 0.0f, 200.0f, &m_fDriftRatioMin},
                 {"%s.Drift.MaxRatio", 0.1f, 0.0f, 200.0f, &m_fDriftRatioMax}});
    for (const SurfaceSetting& oSurface : s_aSurfaceSettings)
    {
        const Corvane::vector<float>& vList = this->*oSurface.pList;
        for (std::size_t i = 0; i < vList.size(); ++i)
        {
            g_pRcSettingMgr->DeclareSetting(
                RcSettingMirror::FormatKey(oSurface.szKey, sOwner, static_cast<int>(i)),
                RcSettingValue::E_SETTING_TYPE_FLOAT, vList[i], oSurface.fStep, 0.0f, oSurface.fMax);
        }
    }
    m_bSettingsDeclared = true;
}

void RcVehiclePhysicSettings::ListenToSettings()
{
    m_xSettings.Listen(*this);
    const std::string sOwner = GetSettingsOwner();
    for (const SurfaceSetting& oSurface : s_aSurfaceSettings)
    {
        for (std::size_t i = 0; i < (this->*oSurface.pList).size(); ++i)
        {
            g_pRcSettingMgr->AddListener(
                RcSettingMirror::FormatKey(oSurface.szKey, sOwner, static_cast<int>(i)), this);
        }
    }
}

// Every value is independent of the others, so the order of the declaration serves the reload too; a list
// keeps its length.
void RcVehiclePhysicSettings::ReloadSurfaceSettings()
{
    const std::string sOwner = GetSettingsOwner();
    for (const SurfaceSetting& oSurface : s_aSurfaceSettings)
    {
        Corvane::vector<float>& vList = this->*oSurface.pList;
        for (std::size_t i = 0; i < vList.size(); ++i)
        {
            vList[i] = g_pRcSettingMgr->GetFloat(
                RcSettingMirror::FormatKey(oSurface.szKey, sOwner, static_cast<int>(i)));
        }
    }
}

void RcVehiclePhysicSettings::RebuildSurfaceFlags()
{
    m_auSurfaceFlags.clear();
    for (const std::string& sSurface : m_vSurfaceId)
    {
        m_auSurfaceFlags.push_back(GenerateMaterialFlags(sSurface.c_str()) & ~s_uNeverSurfaceFlag);
    }
}
