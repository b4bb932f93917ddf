#pragma once
// Samples its vehicle actor's world position at a fixed period while recording is on, so that a
// driven line becomes a path. On a vehicle actor, owned by it; runs in Manage.

#include "Corvane/GameServices/Component.h"

#include <string>

class RcPathRecorder : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcPathRecorder, Corvane::GameServices::Component);

public:
    RcPathRecorder(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    bool IsRecording() const { return m_bRecording; }
    // Switches recording on or off; the recorded points stay with the recorder.
    void SetRecording(const bool& bRecording);

    // Tunable setters mirror into the settings tree only once the settings are declared.
    bool AreSettingsDeclared() const { return m_bSettingsDeclared; }
    // What replaces "%s" in the setting keys: the group "<actor>.RcPathRecorder".
    std::string GetSettingsOwner() const;

private:
    bool m_bRecording = false;
    float m_fSampling = 0.2f; // seconds between recorded points
    bool m_bSettingsDeclared = false;
};
