/*
 * Registers the computer drivers' tuning values as editable properties and names the settings
 * group they belong to. AddMembers binds each field to a display label and a key pattern starting
 * with "%s"; GetSettingsOwner supplies the text for that "%s", built from the owning actor's name.
 * The values thus stay separate per actor, whether the settings sit on the AI manager's actor or
 * on a truck. Nothing here interprets the numbers: defaults and units are set at the field
 * declarations.
 */
#include "Common/Racing/RcAISettings.h"

#include "Common/Racing/RcTunableMember.h"
#include "Common/Racing/SettingMgr/RcSettingMirror.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/GameServices/Actor.h"

using namespace Corvane;

RcAISettings::RcAISettings(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

void RcAISettings::AddMembers(Core::MemberMap* pMap)
{
    // Each entry ties three things together: the label shown, the field, and the key. Labels and
    // keys are independent strings and often differ, so look a setting up by its key: "Jammed
    // speed" is JamSpeed in the settings.
    pMap->Add(MakeTunableMember("Jammed speed", &RcAISettings::m_fJamSpeed, "%s.JamSpeed"));
    pMap->Add(MakeTunableMember("Collision check", &RcAISettings::m_fCollCheck, "%s.CollCheck"));
    pMap->Add(MakeTunableMember("Big Jam speed", &RcAISettings::m_fBigJamSpeed, "%s.BigJamSpeed"));
    pMap->Add(MakeTunableMember("Big Jam check", &RcAISettings::m_fBigJamCheck, "%s.BigJamCheck"));
    pMap->Add(MakeTunableMember("Anti jammed start", &RcAISettings::m_fAntiJamStart, "%s.AntiJamStart"));
    pMap->Add(
        MakeTunableMember("Anti big jam start", &RcAISettings::m_fAntiBigJamStart, "%s.AntiBigJamStart"));
    pMap->Add(
        MakeTunableMember("Anti reverse start", &RcAISettings::m_fAntiReverseStart, "%s.AntiReverseStart"));
    // The label says duration while the field and key say Delay; both mean the same 1.5 s default,
    // as with the two anti-jam durations below.
    pMap->Add(MakeTunableMember("Anti reverse duration", &RcAISettings::m_fAntiReverseDelay,
                                "%s.AntiReverseDelay"));
    pMap->Add(MakeTunableMember("Anti reverse reload", &RcAISettings::m_fAntiReverseReload,
                                "%s.AntiReverseReload"));
    pMap->Add(MakeTunableMember("Anti jammed duration", &RcAISettings::m_fAntiJamDelay, "%s.AntiJamDelay"));
    pMap->Add(
        MakeTunableMember("Anti big jam duration", &RcAISettings::m_fAntiBigJamDelay, "%s.AntiBigJamDelay"));
    pMap->Add(MakeTunableMember("Anti jammed reload", &RcAISettings::m_fAntiJamReload, "%s.AntiJamReload"));
    pMap->Add(
        MakeTunableMember("Anti big jam reload", &RcAISettings::m_fAntiBigJamReload, "%s.AntiBigJamReload"));
    pMap->Add(MakeTunableMember("Start mode delay", &RcAISettings::m_fStartModeDelay, "%s.StartModeDelay"));
    // Despite the Dot in the field names, this pair holds angles in degrees, not cosines. The
    // defaults are 85 to start and 75 to stop, so the two thresholds stand 10 degrees apart.
    pMap->Add(MakeTunableMember("Start reverse mode angle", &RcAISettings::m_fReverseDot, "%s.ReverseDot"));
    pMap->Add(MakeTunableMember("Stop reverse mode angle", &RcAISettings::m_fStopAntiReverseDot,
                                "%s.StopAntiReverseDot"));
    pMap->Add(MakeTunableMember("Forecast time", &RcAISettings::m_fForecastTime, "%s.ForecastTime"));
    pMap->Add(
        MakeTunableMember("Min forecast dist", &RcAISettings::m_fMinForecastDist, "%s.MinForecastDist"));
    pMap->Add(MakeTunableMember("Display debug infos", &RcAISettings::m_bDebugInfoOn, "%s.DebugInfoOn"));
    // The spelling "Proportionnal" is part of the key, so correcting it would point the property
    // at a different setting.
    pMap->Add(
        MakeTunableMember("PID Proportionnal", &RcAISettings::m_fPIDProportionnal, "%s.PIDProportionnal"));
    pMap->Add(MakeTunableMember("PID Integral", &RcAISettings::m_fPIDIntegral, "%s.PIDIntegral"));
    pMap->Add(MakeTunableMember("PID Derivate", &RcAISettings::m_fPIDDerivate, "%s.PIDDerivate"));
    pMap->Add(MakeTunableMember("PID Integral duration", &RcAISettings::m_fPIDIntegralDuration,
                                "%s.PIDIntegralDuration"));
    pMap->Add(MakeTunableMember("Display path", &RcAISettings::m_bDrawPath, "%s.DrawPath"));
    pMap->Add(MakeTunableMember("Display PID graph", &RcAISettings::m_bDrawPID, "%s.DrawPID"));
    pMap->Add(MakeTunableMember("Display speed control graph", &RcAISettings::m_bDrawSpeedControl,
                                "%s.DrawSpeedControl"));
    // These two work as a pair: the mode number matters while the flag is on, and its valid values
    // are 0 to 4.
    pMap->Add(MakeTunableMember("Force a mode", &RcAISettings::m_bForceMode, "%s.ForceMode"));
    pMap->Add(MakeTunableMember("Forced mode", &RcAISettings::m_iForcedMode, "%s.ForcedMode"));
    pMap->Add(MakeTunableMember("Rail mode distance", &RcAISettings::m_iRailModeDist, "%s.RailModeDist"));
    pMap->Add(MakeTunableMember("Speed control min error", &RcAISettings::m_fSpeedCtrlMinError,
                                "%s.SpeedCtrlMinError"));
    pMap->Add(MakeTunableMember("Speed control max error", &RcAISettings::m_fSpeedCtrlMaxError,
                                "%s.SpeedCtrlMaxError"));
    pMap->Add(MakeTunableMember("Speed control max reduction", &RcAISettings::m_fSpeedCtrlMaxReduction,
                                "%s.SpeedCtrlMaxReduction"));
    // This one is in km/h, whereas the jam speeds above are in m/s: the default 20 is about 5.6
    // m/s, and the big-jam default of 10 m/s is 36 km/h.
    pMap->Add(MakeTunableMember("Speed control min speed", &RcAISettings::m_fSpeedCtrlMinSpeed,
                                "%s.SpeedCtrlMinSpeed"));
}

// The name is read from the actor on every call and nothing is cached. For an actor called
// "Truck1" the group is "Truck1.AISettings", which turns "%s.JamSpeed" into
// "Truck1.AISettings.JamSpeed". Two actors with the same name would share one group.
std::string RcAISettings::GetSettingsOwner() const
{
    return RcSettingMirror::FormatKey("%s.AISettings", GetOwner().GetName().GetString());
}
