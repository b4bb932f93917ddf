#include "Common/Racing/Vehicle/RcVehicleCarac.h"

#include "Common/Racing/Helpers/RcTunableMember.h"
#include "Common/Racing/SettingMgr/RcSettingMgr.h"
#include "Common/Racing/SettingMgr/RcSettingMirror.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Actor.h"

#include <algorithm>
#include <cmath>

using namespace Corvane;

namespace
{

constexpr float KMH_PER_MS = 3.6f;
constexpr float SPEED_REF_RAISE = 0.01f; // km/h a reference speed is raised above the one before it

using C = RcVehicleCarac;

enum CaracSetting
{
    E_SETTING_BRAKING_TIME,
    E_SETTING_DECELERATION_TIME,
    E_SETTING_TIME_TO_MAX_STEERING,
    E_SETTING_TIME_TO_RESET_STEERING,
    E_SETTING_SPEED_REF,
    E_SETTING_TURNING_RADIUS
};

// In declaration order: the four times, then one setting per reference speed, which the characteristics
// read themselves (a speed tuned below the one before it is raised), then one per turning radius.
const RcSettingRow<C> s_aSettings[] = {
    {nullptr, "%s.BrakingTime", 0.1f, 0.1f, 1000.0f, &C::m_fBrakingTime},
    {nullptr, "%s.DecelerationTime", 0.1f, 0.1f, 1000.0f, &C::m_fDecelerationTime},
    {nullptr, "%s.TimeToMaxSteering", 0.01f, 0.0f, 1.0f, &C::m_fTimeToMaxSteering},
    {nullptr, "%s.TimeToResetSteering", 0.01f, 0.0f, 1.0f, &C::m_fTimeToResetSteering},
    {nullptr, "%s.SpeedRef.%d", 1.0f, 0.0f, 1000.0f, &C::m_vSpeedRef, false},
    {nullptr, "%s.TurningRadius.%d", 0.5f, 0.1f, 1000.0f, &C::m_vTurningRadius},
};

bool IsUsableTable(const Corvane::vector<float>& vTable)
{
    return vTable.size() <= C::MAX_TABLE_POINTS &&
           std::all_of(vTable.begin(), vTable.end(), [](float f) { return std::isfinite(f); });
}

const char* Key(CaracSetting eSetting)
{
    return s_aSettings[eSetting].szKey;
}

// y on the line through (x0, y0) and (x1, y1); a segment of no width gives its far end.
float Interpolate(float fX0, float fY0, float fX1, float fY1, float fX)
{
    return fX1 == fX0 ? fY1 : fY0 + (fY1 - fY0) * (fX - fX0) / (fX1 - fX0);
}

// The lookup of both directions: k is the point before the first whose key is strictly above fKey (the
// last point when none is). Below the first point the first segment is extended when bExtendBelow, else
// the first value is kept; beyond the last point the last segment is extended.
float Lookup(const Corvane::vector<float>& vKeys, const Corvane::vector<float>& vValues, float fKeyScale,
             float fValueScale, float fKey, bool bExtendBelow)
{
    const int iCount = static_cast<int>(std::min(vKeys.size(), vValues.size()));
    if (iCount == 0)
    {
        return 0.0f;
    }
    auto Key = [&](int i) { return vKeys[i] / fKeyScale; };
    auto Value = [&](int i) { return vValues[i] / fValueScale; };
    int k = iCount - 1;
    for (int i = 0; i < iCount; ++i)
    {
        if (Key(i) > fKey)
        {
            k = i - 1;
            break;
        }
    }
    if (k < 0)
    {
        if (!bExtendBelow)
        {
            return Value(0);
        }
        k = 0;
    }
    if (k < iCount - 1)
    {
        return Interpolate(Key(k), Value(k), Key(k + 1), Value(k + 1), fKey);
    }
    if (k == 0)
    {
        return Value(0);
    }
    return Interpolate(Key(k - 1), Value(k - 1), Key(k), Value(k), fKey);
}

} // namespace

RcVehicleCarac::RcVehicleCarac(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}

void RcVehicleCarac::AddMembers(Core::MemberMap* pMap)
{
    using C = RcVehicleCarac;
    using ListGetter = Corvane::vector<float> (C::*)() const;
    pMap->Add(Core::MakeGenericMember<float>("Braking time from top speed", &C::GetBrakingTime,
                                             &C::SetBrakingTime));
    pMap->Add(Core::MakeGenericMember<float>("Deceleration time from top speed", &C::GetDecelerationTime,
                                             &C::SetDecelerationTime));
    pMap->Add(Core::MakeGenericMember<float>("TimeToMaxSteering", &C::GetTimeToMaxSteering,
                                             &C::SetTimeToMaxSteering));
    pMap->Add(Core::MakeGenericMember<float>("TimeToResetSteering", &C::GetTimeToResetSteering,
                                             &C::SetTimeToResetSteering));
    pMap->Add(Core::MakeGenericMember<Corvane::vector<float>>("SpeedRef", &C::GetSpeedRef, &C::SetSpeedRef));
    pMap->Add(Core::MakeGenericMember<Corvane::vector<float>>(
        "TurningRadius", static_cast<ListGetter>(&C::GetTurningRadius), &C::SetTurningRadius));
}

int RcVehicleCarac::PostObjectInit(Game::GameContext& oContext)
{
    Component::PostObjectInit(oContext);
    if (!GetOwner().IsExcludedFromSettings())
    {
        m_xSettings.Declare(*this, GetSettingsOwner(), s_aSettings);
    }
    return 0;
}

int RcVehicleCarac::Start(Game::GameContext&)
{
    m_xSettings.Listen(*this);
    OnSettingChanged(GetRefreshId());
    return 0;
}

int RcVehicleCarac::Stop(Game::GameContext&)
{
    RcSettingBinding::StopListening(*this);
    return 0;
}

// The steering times are read back too, so that tuning them in the menu takes effect.
void RcVehicleCarac::OnSettingChanged(std::uint32_t uId)
{
    m_xSettings.Reload(uId, GetOwner());
    // Without settings (an actor excluded from them) the component keeps what its properties say.
    if (!m_xSettings.IsDeclared() || !g_pRcSettingMgr)
    {
        DeriveDecelerations(GetTopSpeed());
        return;
    }
    const int iLast = static_cast<int>(m_vSpeedRef.size()) - 1;
    DeriveDecelerations(iLast < 0 ? 0.0f : m_xSettings.GetFloat(E_SETTING_SPEED_REF, iLast) / KMH_PER_MS);
    ReloadSpeedRefs();
}

float RcVehicleCarac::GetTurningRadius(float fSpeed) const
{
    return Lookup(m_vSpeedRef, m_vTurningRadius, KMH_PER_MS, 1.0f, fSpeed, true);
}

float RcVehicleCarac::GetSpeedForTurningRadius(float fRadius) const
{
    return Lookup(m_vTurningRadius, m_vSpeedRef, 1.0f, KMH_PER_MS, fRadius, false);
}

void RcVehicleCarac::GetCaracAtSpeed(float fSpeed, CaracAtSpeed& oCarac) const
{
    oCarac.m_fSpeed = std::max(fSpeed, 0.0f);
    oCarac.m_fTurningRadius = GetTurningRadius(oCarac.m_fSpeed);
    oCarac.m_fTimeToMaxSteering = m_fTimeToMaxSteering;
    oCarac.m_fBrakingDeceleration = m_fBrakingDeceleration;
    oCarac.m_fCoastingDeceleration = m_fCoastingDeceleration;
    oCarac.m_fTimeToResetSteering = m_fTimeToResetSteering;
}

void RcVehicleCarac::CopyFrom(const RcVehicleCarac& oOther)
{
    SetBrakingTime(oOther.m_fBrakingTime);
    SetDecelerationTime(oOther.m_fDecelerationTime);
    SetTimeToMaxSteering(oOther.m_fTimeToMaxSteering);
    SetTimeToResetSteering(oOther.m_fTimeToResetSteering);
    SetSpeedRef(oOther.m_vSpeedRef);
    SetTurningRadius(oOther.m_vTurningRadius);
    DeriveDecelerations(GetTopSpeed());
}

void RcVehicleCarac::SetBrakingTime(const float& fTime)
{
    // A time of zero or below has no deceleration to scale to: the deceleration is then left as it was.
    if (fTime > 0.0f)
    {
        m_fBrakingDeceleration = m_fBrakingDeceleration * m_fBrakingTime / fTime;
    }
    m_fBrakingTime = fTime;
    // Outside the editor too: the settings are reloaded at Start and at every change of the group, and a
    // braking time set by the race set-up (the upgrades) must survive them.
    if (m_xSettings.IsDeclared() && g_pRcSettingMgr)
    {
        RcSettingMirror::Write(GetSettingsOwner(), Key(E_SETTING_BRAKING_TIME), fTime);
    }
}

void RcVehicleCarac::SetDecelerationTime(const float& fTime)
{
    m_fDecelerationTime = fTime;
    MirrorTunable(*this, Key(E_SETTING_DECELERATION_TIME), fTime);
}

void RcVehicleCarac::SetTimeToMaxSteering(const float& fTime)
{
    m_fTimeToMaxSteering = fTime;
    MirrorTunable(*this, Key(E_SETTING_TIME_TO_MAX_STEERING), fTime);
}

void RcVehicleCarac::SetTimeToResetSteering(const float& fTime)
{
    m_fTimeToResetSteering = fTime;
    MirrorTunable(*this, Key(E_SETTING_TIME_TO_RESET_STEERING), fTime);
}

void RcVehicleCarac::SetSpeedRef(const Corvane::vector<float>& vSpeeds)
{
    if (!CV_TEST(IsUsableTable(vSpeeds)))
    {
        return;
    }
    m_vSpeedRef = vSpeeds;
    MirrorTunable(*this, Key(E_SETTING_SPEED_REF), vSpeeds);
}

void RcVehicleCarac::SetTurningRadius(const Corvane::vector<float>& vRadii)
{
    if (!CV_TEST(IsUsableTable(vRadii)))
    {
        return;
    }
    m_vTurningRadius = vRadii;
    MirrorTunable(*this, Key(E_SETTING_TURNING_RADIUS), vRadii);
}

float RcVehicleCarac::GetTopSpeed() const
{
    return m_vSpeedRef.empty() ? 0.0f : m_vSpeedRef.back() / KMH_PER_MS;
}

std::string RcVehicleCarac::GetSettingsOwner() const
{
    return RcSettingMirror::FormatKey("%s.RcVehicleCarac", GetOwner().GetName().GetString())
        .substr(0, SETTINGS_PREFIX_LENGTH);
}

void RcVehicleCarac::ReloadSpeedRefs()
{
    for (std::size_t i = 0; i < m_vSpeedRef.size(); ++i)
    {
        const int iIndex = static_cast<int>(i);
        m_vSpeedRef[i] = m_xSettings.GetFloat(E_SETTING_SPEED_REF, iIndex);
        if (i + 1 == m_vSpeedRef.size())
        {
            break;
        }
        if (m_xSettings.GetFloat(E_SETTING_SPEED_REF, iIndex + 1) < m_vSpeedRef[i])
        {
            m_xSettings.SetFloat(E_SETTING_SPEED_REF, iIndex + 1, m_vSpeedRef[i] + SPEED_REF_RAISE);
            return;
        }
    }
}

void RcVehicleCarac::DeriveDecelerations(float fTopSpeed)
{
    m_fBrakingDeceleration = fTopSpeed / m_fBrakingTime;
    m_fCoastingDeceleration = fTopSpeed / m_fDecelerationTime;
}
