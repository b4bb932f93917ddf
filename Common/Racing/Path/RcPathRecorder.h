#pragma once
// Samples its vehicle actor's world position at a fixed period while recording is on, so that a
// driven line becomes a path: switched off through its setting, the points go to the recorded-path
// store. On a vehicle actor, owned by it; runs in Manage outside the editor.

#include "Common/Racing/SettingMgr/RcSettingBinding.h"
#include "Common/Racing/SettingMgr/SettingListener.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/Math/Vector3.h"

#include <string>
#include <vector>

class RcPathRecorder : public Corvane::GameServices::Component, public SettingListener
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcPathRecorder, Corvane::GameServices::Component);

public:
    RcPathRecorder(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
    // Stops listening to the settings; points not handed to the store are lost.
    ~RcPathRecorder() override;

    // Asks for Manage and, unless the actor is excluded from settings, declares "%s.Recording" and
    // "%s.Sampling" with the current values.
    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    // Listens to both settings and loads them. 0.
    int Start(Corvane::Game::GameContext& oContext) override;
    // Outside the editor, while recording: one point each time more than a period has gathered. 0.
    int Manage(Corvane::Game::GameContext& oContext) override;
    int Stop(Corvane::Game::GameContext& oContext) override;
    // Loads both settings (when declared): on starts recording, off after recording hands the points to the
    // store and starts a new list.
    void OnSettingChanged(std::uint32_t uId) override;

    bool IsRecording() const { return m_bRecording; }
    // Switches recording on or off; the recorded points stay with the recorder.
    void SetRecording(const bool& bRecording);
    // World positions recorded since the points were last handed on.
    const std::vector<Corvane::Math::Vector3>& GetPoints() const { return m_aPoints; }
    void ClearPoints() { m_aPoints.clear(); }

    // Tunable setters mirror into the settings tree only once the settings are declared.
    bool AreSettingsDeclared() const { return m_xSettings.IsDeclared(); }
    // What replaces "%s" in the setting keys: the group "<actor>.RcPathRecorder".
    std::string GetSettingsOwner() const;

private:
    static const RcSettingRow<RcPathRecorder> s_aSettings[2];

    std::vector<Corvane::Math::Vector3> m_aPoints;
    float m_fSampleClock = 0.0f; // s gathered since the last point
    bool m_bRecording = false;
    float m_fSampling = 0.2f; // seconds between recorded points
    RcSettingBinding m_xSettings;
};
