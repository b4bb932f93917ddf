#include "Common/Racing/Vehicle/RcVehicleCarac.h"

#include "Common/Racing/Helpers/RcTunableMember.h"
#include "Common/Racing/SettingMgr/RcSettingMgr.h"
#include "Common/Racing/SettingMgr/RcSettingMirror.h"
#include "Common/Racing/SettingMgr/RcSettingValue.h"
#include "Corvane/Core/GenericMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/EditorNotifier.h"
#include "Corvane/Qel/QelGameContext.h"

#include <algorithm>

using namespace Corvane;

namespace
{

constexpr float KMH_PER_MS = 3.6f;
constexpr float SPEED_REF_RAISE = 0.01f; // km/h a reference speed is raised above the one before it

const char* const BRAKING_TIME_KEY = "%s.BrakingTime";
const char* const DECELERATION_TIME_KEY = "%s.DecelerationTime";
const char* const TIME_TO_MAX_STEERING_KEY = "%s.TimeToMaxSteering";
const char* const TIME_TO_RESET_STEERING_KEY = "%s.TimeToResetSteering";
const char* const SPEED_REF_KEY = "%s.SpeedRef.%d";
const char* const TURNING_RADIUS_KEY = "%s.TurningRadius.%d";

// The four single settings: key, tuning step and range, and the field each one loads.
struct TimeSetting
{
    const char* szKey;
    float fStep;
    float fMin;
    float fMax;
    float RcVehicleCarac::*pField;
};
const TimeSetting s_aTimeSettings[] = {
    {BRAKING_TIME_KEY, 0.1f, 0.1f, 1000.0f, &RcVehicleCarac::m_fBrakingTime},
    {DECELERATION_TIME_KEY, 0.1f, 0.1f, 1000.0f, &RcVehicleCarac::m_fDecelerationTime},
    {TIME_TO_MAX_STEERING_KEY, 0.01f, 0.0f, 1.0f, &RcVehicleCarac::m_fTimeToMaxSteering},
    {TIME_TO_RESET_STEERING_KEY, 0.01f, 0.0f, 1.0f, &RcVehicleCarac::m_fTimeToResetSteering},
};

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
    if (!GetOwner().IsExcludedFromSettings() && g_pRcSettingMgr)
    {
        DeclareSettings();
    }
    return 0;
}

int RcVehicleCarac::Start(Game::GameContext&)
{
    if (m_bSettingsDeclared && g_pRcSettingMgr)
    {
        ListenToSettings();
    }
    OnSettingChanged(GetRefreshId());
    return 0;
}

int RcVehicleCarac::Stop(Game::GameContext&)
{
    if (g_pRcSettingMgr)
    {
        g_pRcSettingMgr->RemoveListener(this);
    }
    return 0;
}

void RcVehicleCarac::OnSettingChanged(std::uint32_t uId)
{
    if (uId != GetRefreshId() && !QelGameContext::GetInstance().IsEditorMode())
    {
        GameServices::EditorNotifier::OnActorModified(GetOwner(), false);
    }
    // Without settings (an actor excluded from them) the component keeps what its properties say.
    if (!m_bSettingsDeclared || !g_pRcSettingMgr)
    {
        DeriveDecelerations(GetTopSpeed());
        return;
    }
    // The steering times are read back too, so that tuning them in the menu takes effect.
    for (const TimeSetting& oSetting : s_aTimeSettings)
    {
        this->*oSetting.pField = g_pRcSettingMgr->GetFloat(SettingName(oSetting.szKey));
    }
    const int iLast = static_cast<int>(m_vSpeedRef.size()) - 1;
    DeriveDecelerations(
        iLast < 0 ? 0.0f : g_pRcSettingMgr->GetFloat(SettingName(SPEED_REF_KEY, iLast)) / KMH_PER_MS);
    if (ReloadSpeedRefs())
    {
        ReloadTurningRadii();
    }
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
    if (m_bSettingsDeclared && g_pRcSettingMgr)
    {
        RcSettingMirror::Write(GetSettingsOwner(), BRAKING_TIME_KEY, fTime);
    }
}

void RcVehicleCarac::SetDecelerationTime(const float& fTime)
{
    m_fDecelerationTime = fTime;
    MirrorTunable(*this, DECELERATION_TIME_KEY, fTime);
}

void RcVehicleCarac::SetTimeToMaxSteering(const float& fTime)
{
    m_fTimeToMaxSteering = fTime;
    MirrorTunable(*this, TIME_TO_MAX_STEERING_KEY, fTime);
}

void RcVehicleCarac::SetTimeToResetSteering(const float& fTime)
{
    m_fTimeToResetSteering = fTime;
    MirrorTunable(*this, TIME_TO_RESET_STEERING_KEY, fTime);
}

void RcVehicleCarac::SetSpeedRef(const Corvane::vector<float>& vSpeeds)
{
    m_vSpeedRef = vSpeeds;
    MirrorTunable(*this, SPEED_REF_KEY, vSpeeds);
}

void RcVehicleCarac::SetTurningRadius(const Corvane::vector<float>& vRadii)
{
    m_vTurningRadius = vRadii;
    MirrorTunable(*this, TURNING_RADIUS_KEY, vRadii);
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

std::string RcVehicleCarac::SettingName(std::string_view sKey, int iIndex) const
{
    return RcSettingMirror::FormatKey(sKey, GetSettingsOwner(), iIndex);
}

void RcVehicleCarac::DeclareSettings()
{
    for (const TimeSetting& oSetting : s_aTimeSettings)
    {
        g_pRcSettingMgr->DeclareSetting(SettingName(oSetting.szKey), RcSettingValue::E_SETTING_TYPE_FLOAT,
                                        this->*oSetting.pField, oSetting.fStep, oSetting.fMin, oSetting.fMax);
    }
    for (std::size_t i = 0; i < m_vSpeedRef.size(); ++i)
    {
        g_pRcSettingMgr->DeclareSetting(SettingName(SPEED_REF_KEY, static_cast<int>(i)),
                                        RcSettingValue::E_SETTING_TYPE_FLOAT, m_vSpeedRef[i], 1.0f, 0.0f,
                                        1000.0f);
    }
    for (std::size_t i = 0; i < m_vTurningRadius.size(); ++i)
    {
        g_pRcSettingMgr->DeclareSetting(SettingName(TURNING_RADIUS_KEY, static_cast<int>(i)),
                                        RcSettingValue::E_SETTING_TYPE_FLOAT, m_vTurningRadius[i], 0.5f, 0.1f,
                                        1000.0f);
    }
    m_bSettingsDeclared = true;
}

void RcVehicleCarac::ListenToSettings()
{
    for (const TimeSetting& oSetting : s_aTimeSettings)
    {
        g_pRcSettingMgr->AddListener(SettingName(oSetting.szKey), this);
    }
    for (std::size_t i = 0; i < m_vSpeedRef.size(); ++i)
    {
        g_pRcSettingMgr->AddListener(SettingName(SPEED_REF_KEY, static_cast<int>(i)), this);
    }
    for (std::size_t i = 0; i < m_vTurningRadius.size(); ++i)
    {
        g_pRcSettingMgr->AddListener(SettingName(TURNING_RADIUS_KEY, static_cast<int>(i)), this);
    }
}

bool RcVehicleCarac::ReloadSpeedRefs()
{
    for (std::size_t i = 0; i < m_vSpeedRef.size(); ++i)
    {
        const std::uint32_t uId = RcSettingMgr::GetSettingId(SettingName(SPEED_REF_KEY, static_cast<int>(i)));
        m_vSpeedRef[i] = g_pRcSettingMgr->GetFloatById(uId);
        if (i + 1 == m_vSpeedRef.size())
        {
            break;
        }
        const std::uint32_t uNextId =
            RcSettingMgr::GetSettingId(SettingName(SPEED_REF_KEY, static_cast<int>(i + 1)));
        if (g_pRcSettingMgr->GetFloatById(uNextId) < m_vSpeedRef[i])
        {
            g_pRcSettingMgr->SetFloatById(uNextId, m_vSpeedRef[i] + SPEED_REF_RAISE);
            return false;
        }
    }
    return true;
}

void RcVehicleCarac::ReloadTurningRadii()
{
    for (std::size_t i = 0; i < m_vTurningRadius.size(); ++i)
    {
        m_vTurningRadius[i] = g_pRcSettingMgr->GetFloat(SettingName(TURNING_RADIUS_KEY, static_cast<int>(i)));
    }
}

void RcVehicleCarac::DeriveDecelerations(float fTopSpeed)
{
    m_fBrakingDeceleration = fTopSpeed / m_fBrakingTime;
    m_fCoastingDeceleration = fTopSpeed / m_fDecelerationTime;
}
