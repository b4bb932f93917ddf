#include "Common/Racing/RcVehiclePhysicSettings.h"

#include "Common/Racing/SettingMgr/RcSettingMirror.h"
#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Actor.h"

using namespace Corvane;

RcVehiclePhysicSettings::RcVehiclePhysicSettings(GameServices::Actor& oOwner,
                                                 const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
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

void RcVehiclePhysicSettings::SetMassSize(const Math::Vector3& vValue)
{
    m_vMassSize = vValue;
    RcSettingMirror::MirrorVector3(m_bSettingsDeclared, GetSettingsGroup(), "%s.MassSize", vValue);
}

void RcVehiclePhysicSettings::SetGroundAngularDamping(const Math::Vector3& vValue)
{
    m_vGroundAngularDamping = vValue;
    RcSettingMirror::MirrorVector3(m_bSettingsDeclared, GetSettingsGroup(), "%s.GroundAngularDamping",
                                   vValue);
}

void RcVehiclePhysicSettings::SetAirAngularDamping(const Math::Vector3& vValue)
{
    m_vAirAngularDamping = vValue;
    RcSettingMirror::MirrorVector3(m_bSettingsDeclared, GetSettingsGroup(), "%s.AirAngularDamping", vValue);
}

void RcVehiclePhysicSettings::SetGroundLinearDamping(const Math::Vector3& vValue)
{
    m_vGroundLinearDamping = vValue;
    RcSettingMirror::MirrorVector3(m_bSettingsDeclared, GetSettingsGroup(), "%s.GroundLinearDamping", vValue);
}

void RcVehiclePhysicSettings::SetGroundLinearDampingMax(const Math::Vector3& vValue)
{
    m_vGroundLinearDampingMax = vValue;
    RcSettingMirror::MirrorVector3(m_bSettingsDeclared, GetSettingsGroup(), "%s.GroundLinearDampingMax",
                                   vValue);
}

void RcVehiclePhysicSettings::SetAirLinearDamping(const Math::Vector3& vValue)
{
    m_vAirLinearDamping = vValue;
    RcSettingMirror::MirrorVector3(m_bSettingsDeclared, GetSettingsGroup(), "%s.AirLinearDamping", vValue);
}

void RcVehiclePhysicSettings::SetGroundLinearDampingSpeedMax(const float& fValue)
{
    m_fGroundLinearDampingSpeedMax = fValue;
    RcSettingMirror::MirrorFloat(m_bSettingsDeclared, GetSettingsGroup(), "%s.GroundLinearDampingSpeedMax",
                                 fValue);
}

void RcVehiclePhysicSettings::SetAntiPitchSpring(const float& fValue)
{
    m_fAntiPitchSpring = fValue;
    RcSettingMirror::MirrorFloat(m_bSettingsDeclared, GetSettingsGroup(), "%s.AntiPitchSpring", fValue);
}

void RcVehiclePhysicSettings::SetAntiRollSpring(const float& fValue)
{
    m_fAntiRollSpring = fValue;
    RcSettingMirror::MirrorFloat(m_bSettingsDeclared, GetSettingsGroup(), "%s.AntiRollSpring", fValue);
}

void RcVehiclePhysicSettings::SetAntiSpinSpring(const float& fValue)
{
    m_fAntiSpinSpring = fValue;
    RcSettingMirror::MirrorFloat(m_bSettingsDeclared, GetSettingsGroup(), "%s.AntiSpinSpring", fValue);
}

void RcVehiclePhysicSettings::SetAntiSpinStartAngle(const float& fValue)
{
    m_fAntiSpinStartAngle = fValue;
    RcSettingMirror::MirrorFloat(m_bSettingsDeclared, GetSettingsGroup(), "%s.AntiSpinStartAngle", fValue);
}

void RcVehiclePhysicSettings::SetAntiSwayBars(const float& fValue)
{
    m_fAntiSwayBars = fValue;
    RcSettingMirror::MirrorFloat(m_bSettingsDeclared, GetSettingsGroup(), "%s.AntiSwayBars", fValue);
}

void RcVehiclePhysicSettings::SetStickAccel(const float& fValue)
{
    m_fStickAccel = fValue;
    RcSettingMirror::MirrorFloat(m_bSettingsDeclared, GetSettingsGroup(), "%s.StickAccel", fValue);
}

void RcVehiclePhysicSettings::SetAirStickAccel(const float& fValue)
{
    m_fAirStickAccel = fValue;
    RcSettingMirror::MirrorFloat(m_bSettingsDeclared, GetSettingsGroup(), "%s.AirStickAccel", fValue);
}

void RcVehiclePhysicSettings::SetAutoIncline(const bool& bValue)
{
    m_bAutoIncline = bValue;
    RcSettingMirror::MirrorInt(m_bSettingsDeclared, GetSettingsGroup(), "%s.AutoIncline", bValue ? 1 : 0);
}

void RcVehiclePhysicSettings::SetMaxIncline(const float& fValue)
{
    m_fMaxIncline = fValue;
    RcSettingMirror::MirrorFloat(m_bSettingsDeclared, GetSettingsGroup(), "%s.MaxIncline", fValue);
}

void RcVehiclePhysicSettings::SetWheeling(const float& fValue)
{
    m_fWheeling = fValue;
}

void RcVehiclePhysicSettings::SetDebugInfo(const bool& bValue)
{
    m_bDebugInfo = bValue;
    RcSettingMirror::MirrorInt(m_bSettingsDeclared, GetSettingsGroup(), "%s.DebugInfo", bValue ? 1 : 0);
}

void RcVehiclePhysicSettings::SetSideSlip(const float& fValue)
{
    m_fSideSlip = fValue;
    RcSettingMirror::MirrorFloat(m_bSettingsDeclared, GetSettingsGroup(), "%s.SideSlip", fValue);
}

void RcVehiclePhysicSettings::SetGripScaling(const float& fValue)
{
    m_fGripScaling = fValue;
    RcSettingMirror::MirrorFloat(m_bSettingsDeclared, GetSettingsGroup(), "%s.GripScaling", fValue);
}

void RcVehiclePhysicSettings::SetMaxNormalRatio(const float& fValue)
{
    m_fMaxNormalRatio = fValue;
    RcSettingMirror::MirrorFloat(m_bSettingsDeclared, GetSettingsGroup(), "%s.MaxNormalRatio", fValue);
}

void RcVehiclePhysicSettings::SetDriftBrakeQuantity(const float& fValue)
{
    m_fDriftBrakeQuantity = fValue;
    RcSettingMirror::MirrorFloat(m_bSettingsDeclared, GetSettingsGroup(), "%s.DriftBrakeQuantity", fValue);
}

void RcVehiclePhysicSettings::SetBrakeHandbrakeDriftRatio(const float& fValue)
{
    m_fBrakeHandbrakeDriftRatio = fValue;
}

void RcVehiclePhysicSettings::SetAiSideGripScaling(const float& fValue)
{
    m_fAiSideGripScaling = fValue;
    RcSettingMirror::MirrorFloat(m_bSettingsDeclared, GetSettingsGroup(), "%s.AiSideGripScaling", fValue);
}

void RcVehiclePhysicSettings::SetCollisionGripDelay(const float& fValue)
{
    m_fCollisionGripDelay = fValue;
    RcSettingMirror::MirrorFloat(m_bSettingsDeclared, GetSettingsGroup(), "%s.CollisionGripDelay", fValue);
}

void RcVehiclePhysicSettings::SetStabilityControl(const float& fValue)
{
    m_fStabilityControl = fValue;
    RcSettingMirror::MirrorFloat(m_bSettingsDeclared, GetSettingsGroup(), "%s.StabilityControl", fValue);
}

void RcVehiclePhysicSettings::SetDriftRecoveryDelay(const float& fValue)
{
    m_fDriftRecoveryDelay = fValue;
    RcSettingMirror::MirrorFloat(m_bSettingsDeclared, GetSettingsGroup(), "%s.DriftRecoveryDelay", fValue);
}

void RcVehiclePhysicSettings::SetDriftRecoveryRatio(const float& fValue)
{
    m_fDriftRecoveryRatio = fValue;
    RcSettingMirror::MirrorFloat(m_bSettingsDeclared, GetSettingsGroup(), "%s.DriftRecoveryRatio", fValue);
}

void RcVehiclePhysicSettings::SetDriftStartRatio(const float& fValue)
{
    m_fDriftStartRatio = fValue;
    RcSettingMirror::MirrorFloat(m_bSettingsDeclared, GetSettingsGroup(), "%s.DriftStartRatio", fValue);
}

void RcVehiclePhysicSettings::SetDriftRatioMin(const float& fValue)
{
    m_fDriftRatioMin = fValue;
    RcSettingMirror::MirrorFloat(m_bSettingsDeclared, GetSettingsGroup(), "%s.Drift.MinRatio", fValue);
}

void RcVehiclePhysicSettings::SetDriftRatioMax(const float& fValue)
{
    m_fDriftRatioMax = fValue;
    RcSettingMirror::MirrorFloat(m_bSettingsDeclared, GetSettingsGroup(), "%s.Drift.MaxRatio", fValue);
}

void RcVehiclePhysicSettings::SetSurfaceId(const Corvane::vector<std::string>& vValues)
{
    m_vSurfaceId = vValues;
}

void RcVehiclePhysicSettings::SetSurfaceMaxSpeed(const Corvane::vector<float>& vValues)
{
    m_vSurfaceMaxSpeed = vValues;
    RcSettingMirror::MirrorList(m_bSettingsDeclared, GetSettingsGroup(), "%s.MaterialMaxSpeed.%d", vValues);
}

void RcVehiclePhysicSettings::SetSurfaceGripFactor(const Corvane::vector<float>& vValues)
{
    m_vSurfaceGripFactor = vValues;
    RcSettingMirror::MirrorList(m_bSettingsDeclared, GetSettingsGroup(), "%s.MaterialGripFactor.%d", vValues);
}

void RcVehiclePhysicSettings::SetSurfaceNoise(const Corvane::vector<float>& vValues)
{
    m_vSurfaceNoise = vValues;
    RcSettingMirror::MirrorList(m_bSettingsDeclared, GetSettingsGroup(), "%s.MaterialNoise.%d", vValues);
}

std::string RcVehiclePhysicSettings::GetSettingsGroup() const
{
    return RcSettingMirror::FormatKey("%s.PhysicSettings", GetOwner().GetName().GetString());
}
