/*
 * Holds the tuning values of a vehicle's physics and exposes them as named members. A value that
 * comes in through a member goes to its setter, which stores it in the field and then, in all but
 * three setters, passes it to MirrorTunable with a key pattern. GetSettingsOwner supplies the
 * group that stands at the front of those keys, so vehicles with different actor names have
 * separate settings. The physics component reads the fields directly, so a new value counts from
 * its next read.
 */
#include "Common/Racing/RcVehiclePhysicSettings.h"

#include "Common/Racing/RcTunableMember.h"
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

// Binds each label to a getter and setter pair instead of to the field, because a direct write to
// the field would skip the mirroring. Labels and setting keys are separate strings and need not
// match: "Anti sway bars" is mirrored as "%s.AntiSwayBars". Renaming one does not rename the
// other.
void RcVehiclePhysicSettings::AddMembers(Core::MemberMap* pMap)
{
    using C = RcVehiclePhysicSettings;
    // The mass size and the damping values are vectors, so each axis has its own value.
    pMap->Add(Core::MakeGenericMember<Math::Vector3>("Mass size", &C::GetMassSize, &C::SetMassSize));
    pMap->Add(Core::MakeGenericMember<Math::Vector3>("Ground angular damping", &C::GetGroundAngularDamping,
                                                     &C::SetGroundAngularDamping));
    pMap->Add(Core::MakeGenericMember<Math::Vector3>("Air angular damping", &C::GetAirAngularDamping,
                                                     &C::SetAirAngularDamping));
    pMap->Add(Core::MakeGenericMember<Math::Vector3>("Ground linear damping", &C::GetGroundLinearDamping,
                                                     &C::SetGroundLinearDamping));
    // This vector and the "max speed" value below are separate members; setting one leaves the
    // other as it was.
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
    // The unit is part of the label text. The value is stored as it comes, with no conversion, and
    // the same holds for the air value.
    pMap->Add(Core::MakeGenericMember<float>("Stick to ground acceleration (m.s-2)", &C::GetStickAccel,
                                             &C::SetStickAccel));
    pMap->Add(Core::MakeGenericMember<float>("Air stick to ground acceleration (m.s-2)", &C::GetAirStickAccel,
                                             &C::SetAirStickAccel));
    pMap->Add(
        Core::MakeGenericMember<bool>("Auto incline (for bikes)", &C::GetAutoIncline, &C::SetAutoIncline));
    pMap->Add(
        Core::MakeGenericMember<float>("Max incline (for bikes)", &C::GetMaxIncline, &C::SetMaxIncline));
    // Unlike the two bike values before it, this one is not mirrored by its setter.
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
    // Despite the word ratio, RcVehiclePhysic::GetDriftAmount compares this pair with a sideways
    // speed in m/s: at or below the minimum there is no drift, and at the maximum the drift is
    // full.
    pMap->Add(Core::MakeGenericMember<float>("DriftRatioMin", &C::GetDriftRatioMin, &C::SetDriftRatioMin));
    pMap->Add(Core::MakeGenericMember<float>("DriftRatioMax", &C::GetDriftRatioMax, &C::SetDriftRatioMax));
    // The four surface lists belong together by index: entry 2 of each describes the same surface.
    // An entry inserted or removed in one list has to be inserted or removed in the others too, or
    // the later values shift to the wrong surface.
    pMap->Add(Core::MakeGenericMember<Corvane::vector<std::string>>("Surface Id", &C::GetSurfaceId,
                                                                    &C::SetSurfaceId));
    // In km/h, while the vehicle's target speed is in m/s; the conversion is done where the two
    // are compared, not here.
    pMap->Add(Core::MakeGenericMember<Corvane::vector<float>>(
        "Surface max speed (km/h)", &C::GetSurfaceMaxSpeed, &C::SetSurfaceMaxSpeed));
    pMap->Add(Core::MakeGenericMember<Corvane::vector<float>>("Surface grip factor", &C::GetSurfaceGripFactor,
                                                              &C::SetSurfaceGripFactor));
    pMap->Add(Core::MakeGenericMember<Corvane::vector<float>>("Surface noise", &C::GetSurfaceNoise,
                                                              &C::SetSurfaceNoise));
}

// Sets the pattern for the setters below: store first, then mirror. The field therefore has the
// new value whatever the mirroring does with it. The value is not checked or clamped, so its range
// is up to whoever supplies it.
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

// The damping and its maximum have separate setters and keys, and neither setter compares the two,
// so a maximum below the base value is stored as given.
void RcVehiclePhysicSettings::SetGroundLinearDamping(const Math::Vector3& vValue)
{
    m_vGroundLinearDamping = vValue;
    MirrorTunable(*this, "%s.GroundLinearDamping", vValue);
}

void RcVehiclePhysicSettings::SetGroundLinearDampingMax(const Math::Vector3& vValue)
{
    m_vGroundLinearDampingMax = vValue;
    MirrorTunable(*this, "%s.GroundLinearDampingMax", vValue);
}

void RcVehiclePhysicSettings::SetAirLinearDamping(const Math::Vector3& vValue)
{
    m_vAirLinearDamping = vValue;
    MirrorTunable(*this, "%s.AirLinearDamping", vValue);
}

// A single number beside the damping vectors: one speed serves all three axes.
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

// Stored without any conversion between degrees and radians, so data and readers must agree on the
// unit.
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

// Kept apart from the ground value above: changing one does not change the other, so both need
// setting if they are to be equal.
void RcVehiclePhysicSettings::SetAirStickAccel(const float& fValue)
{
    m_fAirStickAccel = fValue;
    MirrorTunable(*this, "%s.AirStickAccel", fValue);
}

// The same call serves bool, float, Vector3 and list values; the type of the argument selects how
// it is mirrored.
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

// Stores the value only. As there is no mirror call, a change made here is not passed on to the
// settings group.
void RcVehiclePhysicSettings::SetWheeling(const float& fValue)
{
    m_fWheeling = fValue;
}

// A display switch rather than a handling value, but it is mirrored like the others.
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

// Another value that is only stored, although the drift values around it are mirrored.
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

// The three drift recovery and start values are independent: each setter touches its own field and
// key, so the order in which they arrive does not matter.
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
    // The key puts this value in a "Drift" subgroup, so its full path has one level more than its
    // neighbours, such as "DriftStartRatio".
    MirrorTunable(*this, "%s.Drift.MinRatio", fValue);
}

// Not checked against the minimum. While the two are being changed one after the other, the
// maximum can briefly lie below the minimum.
void RcVehiclePhysicSettings::SetDriftRatioMax(const float& fValue)
{
    m_fDriftRatioMax = fValue;
    MirrorTunable(*this, "%s.Drift.MaxRatio", fValue);
}

// Replaces the names only. The surface search in RcVehiclePhysic uses m_auSurfaceFlags, which is
// not rebuilt here, so new names alone do not change which ground it matches.
void RcVehiclePhysicSettings::SetSurfaceId(const Corvane::vector<std::string>& vValues)
{
    m_vSurfaceId = vValues;
}

void RcVehiclePhysicSettings::SetSurfaceMaxSpeed(const Corvane::vector<float>& vValues)
{
    // The whole list is replaced, so its length can change. With five surface flags and three
    // speeds, RcVehiclePhysic looks at entries 0 to 2 only, and the last two surfaces have no
    // limit.
    m_vSurfaceMaxSpeed = vValues;
    // The pattern has a "%d" after the group because a list needs a key for each entry, where a
    // single value needs just one.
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

// For an actor named "Truck1" this gives "Truck1.PhysicSettings", so the mass size has the key
// "Truck1.PhysicSettings.MassSize". Two actors with the same name would get the same keys.
std::string RcVehiclePhysicSettings::GetSettingsOwner() const
{
    return RcSettingMirror::FormatKey("%s.PhysicSettings", GetOwner().GetName().GetString());
}
