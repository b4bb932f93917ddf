#pragma once
// Samples its vehicle actor's world position at a fixed period while recording is on, so that a
// driven line becomes a path. On a vehicle actor, owned by it; runs in Manage.

#include "Corvane/GameServices/Component.h"

#include <string>

class RcPathRecorder : public Corvane::GameServices::Component
{
public:
    RcPathRecorder(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    const Corvane::Core::TYPE_INFO* GetTypeInfo() const override { return GetStaticTypeInfo(); }
    std::size_t SizeOf() const override { return sizeof(RcPathRecorder); }
    void RegisterMyStaticMember() override;

    static const Corvane::Core::TYPE_INFO* GetStaticTypeInfo();
    static void BuildMemberMap();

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
