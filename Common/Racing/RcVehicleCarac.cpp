/*
 * Publishes the vehicle's handling figures as properties whose setters store the value and then
 * pass it to MirrorTunable under a key of this component's group. SetBrakingTime is the exception
 * that also adjusts a second field, the braking deceleration, which depends on the time it
 * replaces.
 */
#include "Common/Racing/RcVehicleCarac.h"

#include "Common/Racing/RcTunableMember.h"
#include "Common/Racing/SettingMgr/RcSettingMirror.h"
#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Actor.h"

using namespace Corvane;

RcVehicleCarac::RcVehicleCarac(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}

void RcVehicleCarac::AddMembers(Core::MemberMap* pMap)
{
    using C = RcVehicleCarac;
    pMap->Add(Core::MakeGenericMember<float>("Braking time from top speed", &C::GetBrakingTime,
                                             &C::SetBrakingTime));
    pMap->Add(Core::MakeGenericMember<float>("Deceleration time from top speed", &C::GetDecelerationTime,
                                             &C::SetDecelerationTime));
    pMap->Add(Core::MakeGenericMember<float>("TimeToMaxSteering", &C::GetTimeToMaxSteering,
                                             &C::SetTimeToMaxSteering));
    pMap->Add(Core::MakeGenericMember<float>("TimeToResetSteering", &C::GetTimeToResetSteering,
                                             &C::SetTimeToResetSteering));
    pMap->Add(Core::MakeGenericMember<Corvane::vector<float>>("SpeedRef", &C::GetSpeedRef, &C::SetSpeedRef));
    pMap->Add(Core::MakeGenericMember<Corvane::vector<float>>("TurningRadius", &C::GetTurningRadius,
                                                              &C::SetTurningRadius));
}

void RcVehicleCarac::SetBrakingTime(const float& fTime)
{
    // A time of zero or below has no deceleration to scale to: the deceleration is then left as it was.
    if (fTime > 0.0f)
    {
        // Deceleration times braking time is the top speed, and this keeps that product. With 10
        // m/s² over 4 s it is 40 m/s, so a new time of 5 s gives 8 m/s². It must run before the
        // old time is overwritten below.
        m_fBrakingDeceleration = m_fBrakingDeceleration * m_fBrakingTime / fTime;
    }
    m_fBrakingTime = fTime;
    MirrorTunable(*this, "%s.BrakingTime", fTime);
}

void RcVehicleCarac::SetDecelerationTime(const float& fTime)
{
    m_fDecelerationTime = fTime;
    MirrorTunable(*this, "%s.DecelerationTime", fTime);
}

void RcVehicleCarac::SetTimeToMaxSteering(const float& fTime)
{
    m_fTimeToMaxSteering = fTime;
    MirrorTunable(*this, "%s.TimeToMaxSteering", fTime);
}

void RcVehicleCarac::SetTimeToResetSteering(const float& fTime)
{
    m_fTimeToResetSteering = fTime;
    MirrorTunable(*this, "%s.TimeToResetSteering", fTime);
}

void RcVehicleCarac::SetSpeedRef(const Corvane::vector<float>& vSpeeds)
{
    // The whole list is replaced. Speeds and radii are paired by index but set separately, so
    // after changing the number of entries in one, the other has to be set to match.
    m_vSpeedRef = vSpeeds;
    MirrorTunable(*this, "%s.SpeedRef.%d", vSpeeds);
}

void RcVehicleCarac::SetTurningRadius(const Corvane::vector<float>& vRadii)
{
    m_vTurningRadius = vRadii;
    MirrorTunable(*this, "%s.TurningRadius.%d", vRadii);
}

std::string RcVehicleCarac::GetSettingsOwner() const
{
    // For an actor "Kart" this gives "Kart.RcVehicleCarac", so the key "%s.BrakingTime" becomes
    // "Kart.RcVehicleCarac.BrakingTime".
    return RcSettingMirror::FormatKey("%s.RcVehicleCarac", GetOwner().GetName().GetString());
}
