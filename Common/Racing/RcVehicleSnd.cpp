/*
 * Takes in the sound setup of a vehicle: bank entries, volumes, pitches and hearing distances.
 * Values follow one of two paths: plain fields are bound directly and are just stored, while gains
 * and surface pitches go through setters that also hand them to MirrorTunable. The six single
 * gains share one array indexed by sound slot, and surface values are kept in lists.
 * GetSettingsOwner names the group under which the mirrored values appear.
 */
#include "Common/Racing/RcVehicleSnd.h"

#include "Common/Racing/RcTunableMember.h"
#include "Common/Racing/SettingMgr/RcSettingMirror.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Actor.h"

using namespace Corvane;

RcVehicleSnd::RcVehicleSnd(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}

// A value bound as a FieldMember has no setter and so is never mirrored from here. To make such a
// value tunable, give it a setter with a MirrorTunable call and bind it with MakeGenericMember.
void RcVehicleSnd::AddMembers(Core::MemberMap* pMap)
{
    using C = RcVehicleSnd;
    pMap->Add(new Core::FieldMember<int>("Engine bank index", &C::m_iEngineBankIndex));
    pMap->Add(Core::MakeGenericMember<float>("Engine gain", &C::GetEngineGain, &C::SetEngineGain));
    pMap->Add(new Core::FieldMember<float>("Engine original rpm", &C::m_fEngineOriginalRpm));
    pMap->Add(new Core::FieldMember<int>("Gear shift bank index", &C::m_iGearShiftBankIndex));
    pMap->Add(Core::MakeGenericMember<float>("Gear shift gain", &C::GetGearShiftGain, &C::SetGearShiftGain));
    pMap->Add(new Core::FieldMember<int>("Brake bank index", &C::m_iBrakeBankIndex));
    pMap->Add(Core::MakeGenericMember<float>("Brake gain", &C::GetBrakeGain, &C::SetBrakeGain));
    pMap->Add(new Core::FieldMember<int>("Skid bank index", &C::m_iSkidBankIndex));
    pMap->Add(Core::MakeGenericMember<float>("Skid gain", &C::GetSkidGain, &C::SetSkidGain));
    // The skid pitches are plain fields, unlike the surface pitches further down, which are
    // mirrored.
    pMap->Add(new Core::FieldMember<float>("Skid min pitch", &C::m_fSkidMinPitch));
    pMap->Add(new Core::FieldMember<float>("Skid max pitch", &C::m_fSkidMaxPitch));
    pMap->Add(new Core::FieldMember<int>("Collision1 bank index", &C::m_iCollision1BankIndex));
    pMap->Add(
        Core::MakeGenericMember<float>("Collision1 gain", &C::GetCollision1Gain, &C::SetCollision1Gain));
    pMap->Add(new Core::FieldMember<int>("Collision2 bank index", &C::m_iCollision2BankIndex));
    pMap->Add(
        Core::MakeGenericMember<float>("Collision2 gain", &C::GetCollision2Gain, &C::SetCollision2Gain));
    // Entry i of the five surface lists describes one ground material, so the lists need the same
    // order and length. Nothing here checks that.
    pMap->Add(new Core::FieldMember<Corvane::vector<std::string>>("Surface string", &C::m_vSurfaceString));
    pMap->Add(new Core::FieldMember<Corvane::vector<int>>("Surface bank index", &C::m_vSurfaceBankIndex));
    pMap->Add(Core::MakeGenericMember<Corvane::vector<float>>("Surface gain", &C::GetSurfaceGain,
                                                              &C::SetSurfaceGain));
    pMap->Add(Core::MakeGenericMember<Corvane::vector<float>>("Surface min pitch", &C::GetSurfaceMinPitch,
                                                              &C::SetSurfaceMinPitch));
    pMap->Add(Core::MakeGenericMember<Corvane::vector<float>>("Surface max pitch", &C::GetSurfaceMaxPitch,
                                                              &C::SetSurfaceMaxPitch));
    pMap->Add(new Core::FieldMember<float>("Sound min dist", &C::m_fSoundMinDist));
    pMap->Add(new Core::FieldMember<float>("Sound max dist", &C::m_fSoundMaxDist));
}

void RcVehicleSnd::SetEngineGain(const float& fGain)
{
    // The slot number is the index, so the order of the Slot enum decides where each gain is kept.
    // The getter reads the same element.
    m_afSlotGain[E_SLOT_ENGINE] = fGain;
    MirrorTunable(*this, "%s.EngineGain", fGain);
}

void RcVehicleSnd::SetGearShiftGain(const float& fGain)
{
    m_afSlotGain[E_SLOT_GEAR_SHIFT] = fGain;
    MirrorTunable(*this, "%s.GearShiftGain", fGain);
}

void RcVehicleSnd::SetBrakeGain(const float& fGain)
{
    m_afSlotGain[E_SLOT_BRAKE] = fGain;
    MirrorTunable(*this, "%s.BrakeGain", fGain);
}

void RcVehicleSnd::SetSkidGain(const float& fGain)
{
    m_afSlotGain[E_SLOT_SKID] = fGain;
    MirrorTunable(*this, "%s.SkidGain", fGain);
}

void RcVehicleSnd::SetCollision1Gain(const float& fGain)
{
    m_afSlotGain[E_SLOT_COLLISION1] = fGain;
    MirrorTunable(*this, "%s.Collision1Gain", fGain);
}

void RcVehicleSnd::SetCollision2Gain(const float& fGain)
{
    m_afSlotGain[E_SLOT_COLLISION2] = fGain;
    MirrorTunable(*this, "%s.Collision2Gain", fGain);
}

// Surface gains have their own list and do not go into m_afSlotGain, even though surfaces have
// slots from 6 on.
void RcVehicleSnd::SetSurfaceGain(const Corvane::vector<float>& vGains)
{
    m_vSurfaceGain = vGains;
    MirrorTunable(*this, "%s.SurfaceGain.%d", vGains);
}

void RcVehicleSnd::SetSurfaceMinPitch(const Corvane::vector<float>& vPitches)
{
    m_vSurfaceMinPitch = vPitches;
    MirrorTunable(*this, "%s.SurfaceMinPitch.%d", vPitches);
}

// Minimum and maximum pitch are set independently and not compared, so a maximum below the minimum
// is stored as it is.
void RcVehicleSnd::SetSurfaceMaxPitch(const Corvane::vector<float>& vPitches)
{
    m_vSurfaceMaxPitch = vPitches;
    MirrorTunable(*this, "%s.SurfaceMaxPitch.%d", vPitches);
}

// An actor named "Truck1" gives "Truck1.RcSound", and its engine gain then has the key
// "Truck1.RcSound.EngineGain".
std::string RcVehicleSnd::GetSettingsOwner() const
{
    return RcSettingMirror::FormatKey("%s.RcSound", GetOwner().GetName().GetString());
}
