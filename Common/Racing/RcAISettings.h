#pragma once
// The tunable numbers of the computer drivers: jam and reverse handling, forecast, steering PID and
// speed control. One on the AI manager's actor as the level's default, optionally one on a truck
// actor; owned by its actor; the pilots read it, it has no frame slot.

#include "Corvane/GameServices/Component.h"

#include <string>

class RcAISettings : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcAISettings, Corvane::GameServices::Component);

public:
    RcAISettings(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    // Tunable setters mirror into the settings tree only once the settings are declared.
    bool AreSettingsDeclared() const { return m_bRegistered; }
    // What replaces "%s" in the setting keys: the group "<actor>.AISettings".
    std::string GetSettingsOwner() const;

private:
    float m_fJamSpeed = 3.0f;            // m/s: below it a colliding pilot counts as jammed
    float m_fCollCheck = 0.5f;           // s: window of the last collisions
    float m_fBigJamSpeed = 10.0f;        // m/s
    float m_fBigJamCheck = 3.0f;         // s: big-jam check period
    float m_fAntiJamStart = 0.5f;        // s of jam before the anti-jam manoeuvre
    float m_fAntiBigJamStart = 15.0f;    // s of big jam before the respawn
    float m_fAntiReverseStart = 0.5f;    // s of reverse before the anti-reverse manoeuvre
    float m_fAntiReverseDelay = 1.5f;    // s
    float m_fAntiReverseReload = 2.2f;   // s
    float m_fAntiJamDelay = 1.5f;        // s
    float m_fAntiBigJamDelay = 3.0f;     // s
    float m_fAntiJamReload = 2.2f;       // s
    float m_fAntiBigJamReload = 0.0f;    // s
    float m_fStartModeDelay = 1.0f;      // s of start mode
    float m_fReverseDot = 85.0f;         // degrees
    float m_fStopAntiReverseDot = 75.0f; // degrees
    float m_fForecastTime = 0.55f;       // s of look-ahead
    float m_fMinForecastDist = 20.0f;    // m
    float m_fPIDProportionnal = 0.04f;   // steering PID gains
    float m_fPIDIntegral = 0.09f;
    float m_fPIDDerivate = 0.003f;
    float m_fPIDIntegralDuration = 0.3f; // s
    bool m_bDebugInfoOn = false;
    bool m_bDrawPath = false;
    bool m_bDrawPID = false;
    bool m_bDrawSpeedControl = false;
    bool m_bForceMode = false; // drive in ForcedMode
    int m_iForcedMode = 0;     // driving mode 0 to 4
    int m_iRailModeDist = 0;
    float m_fSpeedCtrlMinError = 1.0f;
    float m_fSpeedCtrlMaxError = 20.0f;
    float m_fSpeedCtrlMaxReduction = 0.0f; // ratio
    float m_fSpeedCtrlMinSpeed = 20.0f;    // km/h
    bool m_bRegistered = false;            // the settings are declared
};
