#pragma once
// A trackside camera with a trigger radius: the camera-mode manager shows it through a player's
// scenaric mode after the finish, after the intro animation or when forced. On an actor under the
// manager's actor, owned by it; runs in Manage (the editor's display of its trigger sphere).

#include "Corvane/GameServices/Component.h"

#include <string>

class RcScenaricCamera : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcScenaricCamera, Corvane::GameServices::Component);

public:
    RcScenaricCamera(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    // Tunable setters mirror into the settings tree only once the settings are declared.
    bool AreSettingsDeclared() const { return m_bSettingsDeclared; }
    // What replaces "%s" in the setting keys: the group "<parent actor>.ScenaricCam.<actor>".
    std::string GetSettingsOwner() const;

private:
    int m_iEnabled = 0;            // 1: the camera can be chosen
    int m_iFollowTarget = 0;       // 1: the camera aims at the truck; the manager writes it when it picks it
    float m_fPitch = 0.0f;         // degrees
    float m_fYaw = 0.0f;           // degrees
    float m_fRoll = 0.0f;          // degrees
    float m_fTriggerRadius = 0.0f; // metres: the automatic camera picks it when the truck is this close
    bool m_bSettingsDeclared = false;
    bool m_bDebugDraw = false; // editor display of the trigger sphere
};
