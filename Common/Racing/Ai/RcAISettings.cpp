/*
 * Ties each tunable field to an editor property and a named setting through one table.
 * PostObjectInit builds the group name and declares the settings, Start listens and loads them,
 * and each later change comes in through OnSettingChanged. Stop and the destructor both end the
 * listening. The order matters: the keys need the group name, and listening needs the declared
 * settings.
 */
#include "Common/Racing/Ai/RcAISettings.h"

#include "Common/Racing/Helpers/RcTunableMember.h"
#include "Common/Racing/SettingMgr/RcSettingBinding.h"
#include "Common/Racing/SettingMgr/RcSettingMgr.h"
#include "Common/Racing/SettingMgr/RcSettingMirror.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Actor.h"

#include <iterator>

using namespace Corvane;

namespace
{

using C = RcAISettings;

// In declaration order, which is also the order of the editor properties; flags are integer settings of 0
// or 1.
const RcSettingRow<C> s_aSettings[] = {
    {"Jammed speed", "%s.JamSpeed", 0.1f, 0.0f, NO_MAX, &C::m_fJamSpeed},
    {"Collision check", "%s.CollCheck", 0.1f, 0.0f, NO_MAX, &C::m_fCollCheck},
    {"Big Jam speed", "%s.BigJamSpeed", 0.1f, 0.0f, NO_MAX, &C::m_fBigJamSpeed},
    {"Big Jam check", "%s.BigJamCheck", 0.1f, 0.0f, NO_MAX, &C::m_fBigJamCheck},
    {"Anti jammed start", "%s.AntiJamStart", 0.1f, 0.0f, NO_MAX, &C::m_fAntiJamStart},
    {"Anti big jam start", "%s.AntiBigJamStart", 0.1f, 0.0f, NO_MAX, &C::m_fAntiBigJamStart},
    {"Anti reverse start", "%s.AntiReverseStart", 0.1f, 0.0f, NO_MAX, &C::m_fAntiReverseStart},
    {"Anti reverse duration", "%s.AntiReverseDelay", 0.1f, 0.0f, NO_MAX, &C::m_fAntiReverseDelay},
    {"Anti reverse reload", "%s.AntiReverseReload", 0.1f, 0.0f, NO_MAX, &C::m_fAntiReverseReload},
    {"Anti jammed duration", "%s.AntiJamDelay", 0.1f, 0.0f, NO_MAX, &C::m_fAntiJamDelay},
    {"Anti big jam duration", "%s.AntiBigJamDelay", 0.1f, 0.0f, NO_MAX, &C::m_fAntiBigJamDelay},
    {"Anti jammed reload", "%s.AntiJamReload", 0.1f, 0.0f, NO_MAX, &C::m_fAntiJamReload},
    {"Anti big jam reload", "%s.AntiBigJamReload", 0.1f, 0.0f, NO_MAX, &C::m_fAntiBigJamReload},
    {"Start mode delay", "%s.StartModeDelay", 0.1f, 0.0f, NO_MAX, &C::m_fStartModeDelay},
    {"Start reverse mode angle", "%s.ReverseDot", 0.1f, 0.0f, NO_MAX, &C::m_fReverseDot},
    {"Stop reverse mode angle", "%s.StopAntiReverseDot", 0.1f, 0.0f, NO_MAX, &C::m_fStopAntiReverseDot},
    {"Forecast time", "%s.ForecastTime", 0.1f, 0.0f, NO_MAX, &C::m_fForecastTime},
    {"Min forecast dist", "%s.MinForecastDist", 0.1f, 0.0f, NO_MAX, &C::m_fMinForecastDist},
    {"Display debug infos", "%s.DebugInfoOn", 1.0f, 0.0f, 1.0f, &C::m_bDebugInfoOn},
    {"PID Proportionnal", "%s.PIDProportionnal", 0.01f, -1.0f, 1.0f, &C::m_fPIDProportionnal},
    {"PID Integral", "%s.PIDIntegral", 0.01f, -1.0f, 1.0f, &C::m_fPIDIntegral},
    {"PID Derivate", "%s.PIDDerivate", 0.01f, 0.0f, 1.0f, &C::m_fPIDDerivate},
    {"PID Integral duration", "%s.PIDIntegralDuration", 0.01f, 0.01f, 10.0f, &C::m_fPIDIntegralDuration},
    {"Display path", "%s.DrawPath", 1.0f, 0.0f, 1.0f, &C::m_bDrawPath},
    {"Display PID graph", "%s.DrawPID", 1.0f, 0.0f, 1.0f, &C::m_bDrawPID},
    {"Display speed control graph", "%s.DrawSpeedControl", 1.0f, 0.0f, 1.0f, &C::m_bDrawSpeedControl},
    {"Force a mode", "%s.ForceMode", 1.0f, 0.0f, 1.0f, &C::m_bForceMode},
    {"Forced mode", "%s.ForcedMode", 1.0f, 0.0f, 4.0f, &C::m_iForcedMode},
    {"Rail mode distance", "%s.RailModeDist", 1.0f, 0.0f, NO_MAX, &C::m_iRailModeDist},
    {"Speed control min error", "%s.SpeedCtrlMinError", 0.01f, 0.0f, 1000.0f, &C::m_fSpeedCtrlMinError},
    {"Speed control max error", "%s.SpeedCtrlMaxError", 0.01f, 0.0f, 1000.0f, &C::m_fSpeedCtrlMaxError},
    {"Speed control max reduction", "%s.SpeedCtrlMaxReduction", 0.01f, 0.0f, 1.0f,
     &C::m_fSpeedCtrlMaxReduction},
    {"Speed control min speed", "%s.SpeedCtrlMinSpeed", 1.0f, 0.0f, 1000.0f, &C::m_fSpeedCtrlMinSpeed},
};
// A row added or removed without changing SETTING_COUNT stops the build. Only the number is
// checked, not that a row's name, key and field belong together.
static_assert(std::size(s_aSettings) == RcAISettings::SETTING_COUNT);

} // namespace

RcAISettings::RcAISettings(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

RcAISettings::~RcAISettings()
{
    // Covers a component destroyed without a Stop, whose listener entries would otherwise outlive
    // it. After a Stop this is a second call for the same listener.
    RcSettingBinding::StopListening(*this);
}

void RcAISettings::AddMembers(Core::MemberMap* pMap)
{
    // The properties come from the same rows as the settings, so a range or step edited in the
    // table changes for both.
    AddTunableMembers(pMap, s_aSettings);
}

int RcAISettings::PostObjectInit(Game::GameContext& oContext)
{
    GameServices::Component::PostObjectInit(oContext);
    // When this fails the group name stays empty and AreSettingsDeclared stays false, which tells
    // the property setters not to mirror.
    if (!GetOwner().IsExcludedFromSettings() && g_pRcSettingMgr)
    {
        // An actor named "Truck" gives "Truck.AISettings", which then fills the "%s" of each row:
        // "%s.JamSpeed" becomes "Truck.AISettings.JamSpeed". Actors that share a name would form
        // the same keys.
        m_sGroupName = RcSettingMirror::FormatKey("%s.AISettings", GetOwner().GetName().GetString());
        m_xSettings.Declare(*this, m_sGroupName, s_aSettings);
    }
    return 0;
}

int RcAISettings::Start(Game::GameContext&)
{
    m_xSettings.Listen(*this);
    // Loads by a direct call, because a setting may already have held another value when it was
    // declared, or have changed before anything listened.
    OnSettingChanged(GetRefreshId());
    return 0;
}

int RcAISettings::Stop(Game::GameContext&)
{
    // The declaration and the group name are kept, so a later Start can listen again without
    // PostObjectInit. Changes made in between reach the fields through the load in that Start.
    RcSettingBinding::StopListening(*this);
    return 0;
}

void RcAISettings::OnSettingChanged(std::uint32_t uId)
{
    // The first load from Start and later changes share this path, so anything added here also
    // runs once at each start.
    m_xSettings.Reload(uId, GetOwner());
}
