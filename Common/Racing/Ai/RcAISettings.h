#pragma once
// The tunable numbers of the computer drivers: jam and reverse handling, forecast, steering PID and
// speed control. One on the AI manager's actor as the level's default, optionally one on a truck actor;
// owned by its actor, no frame slot. It publishes its values as settings under "<actor>.AISettings" when
// the level is initialised and takes every change of them back into its fields from Start on, so that the
// tuning menu, the settings file and the self-tuner act on the running drivers.

#include "Common/Racing/SettingMgr/RcSettingBinding.h"
#include "Common/Racing/SettingMgr/SettingListener.h"
#include "Corvane/GameServices/Component.h"

#include <array>
#include <cstdint>
#include <string>

class RcAISettings : public Corvane::GameServices::Component, public SettingListener
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcAISettings, Corvane::GameServices::Component);

public:
    static constexpr int SETTING_COUNT = 33;

    RcAISettings(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
    ~RcAISettings() override;

    // Declares every setting with the current value as its default (a setting of that name keeps the
    // value it has), unless the actor is excluded from settings or there is no settings manager.
    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    // Listens to the declared settings and loads them; without declared settings the fields keep the
    // property values.
    int Start(Corvane::Game::GameContext& oContext) override;
    // Stops listening, so that a restarted actor holds one listener slot per setting, not one per start.
    int Stop(Corvane::Game::GameContext& oContext) override;
    // Reloads all fields, whichever setting changed; a real change outside the editor marks the actor as
    // modified for the editor.
    void OnSettingChanged(std::uint32_t uId) override;

    // Tunable setters mirror into the settings tree only once the settings are declared.
    bool AreSettingsDeclared() const { return m_xSettings.IsDeclared(); }
    // What replaces "%s" in the setting keys: the group "<actor>.AISettings", empty until declared.
    const std::string& GetSettingsOwner() const { return m_sGroupName; }

    // Read directly by the pilots, the AI manager and the steering PID; written by the property setters
    // and by the settings.
    float m_fJamSpeed = 3.0f;            // m/s: below it a colliding pilot counts as jammed
    float m_fCollCheck = 0.5f;           // s: window of the last five collisions
    float m_fBigJamSpeed = 10.0f;        // m/s: below it over a check period the pilot is in a big jam
    float m_fBigJamCheck = 3.0f;         // s: big-jam check period
    float m_fAntiJamStart = 0.5f;        // s of jam before the anti-jam manoeuvre
    float m_fAntiBigJamStart = 15.0f;    // s of big jam before the respawn
    float m_fAntiReverseStart = 0.5f;    // s of reverse before the anti-reverse manoeuvre
    float m_fAntiReverseDelay = 1.5f;    // s: length of the anti-reverse manoeuvre
    float m_fAntiReverseReload = 2.2f;   // s before the reverse check counts again
    float m_fAntiJamDelay = 1.5f;        // s: length of the anti-jam manoeuvre
    float m_fAntiBigJamDelay = 3.0f;     // s: stored and tunable only
    float m_fAntiJamReload = 2.2f;       // s before the jam check counts again
    float m_fAntiBigJamReload = 0.0f;    // s before the big-jam check counts again
    float m_fStartModeDelay = 1.0f;      // s of start mode and of its steering fade
    float m_fReverseDot = 85.0f;         // degrees off the path direction that count as reverse
    float m_fStopAntiReverseDot = 75.0f; // degrees off the path direction that end the anti-reverse
    float m_fForecastTime = 0.55f;       // s of look-ahead
    float m_fMinForecastDist = 20.0f;    // m: shortest forecast distance
    float m_fPIDProportionnal = 0.04f;   // steering PID gains
    float m_fPIDIntegral = 0.09f;
    float m_fPIDDerivate = 0.003f;
    float m_fPIDIntegralDuration = 0.3f; // s: window of the integral
    bool m_bDebugInfoOn = false;         // the four display switches are stored and tunable only
    bool m_bDrawPath = false;
    bool m_bDrawPID = false;
    bool m_bDrawSpeedControl = false;
    bool m_bForceMode = false;         // drive in m_iForcedMode
    int m_iForcedMode = 0;             // driving mode 0 to 4 (the settings range stops before 5)
    int m_iRailModeDist = 0;           // stored and tunable only
    float m_fSpeedCtrlMinError = 1.0f; // speed control error band
    float m_fSpeedCtrlMaxError = 20.0f;
    float m_fSpeedCtrlMaxReduction = 0.0f; // ratio
    float m_fSpeedCtrlMinSpeed = 20.0f;    // km/h

private:
    std::string m_sGroupName; // "<actor>.AISettings" once declared
    RcSettingBinding m_xSettings;
};
