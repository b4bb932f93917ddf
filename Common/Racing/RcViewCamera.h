#pragma once
// A view rigidly attached to the followed truck (rear, sides, front, above): the camera-mode
// manager builds one view mode per player from it. On a child actor of the manager's actor, owned
// by it; no frame slot of its own.

#include "Corvane/GameServices/Component.h"
#include "Corvane/Math/Vector3.h"

#include <string>

class RcViewCamera : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcViewCamera, Corvane::GameServices::Component);

public:
    RcViewCamera(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    // Tunable setters mirror into the settings tree only once the settings are declared.
    bool AreSettingsDeclared() const { return m_bSettingsDeclared; }
    // What replaces "%s" in the setting keys: the group "<parent actor>.OtherCam.<actor>".
    std::string GetSettingsOwner() const;

private:
    Corvane::Math::Vector3 m_vOffset; // anchor point in the truck's frame (forward is -Y, up is Z)
    float m_fDistance = 0.0f;         // metres from the anchor to the eye
    float m_fYaw = 0.0f;              // radians around the truck's up axis; 0 ahead of the truck, pi behind
    float m_fPitch = 0.0f;            // radians from the truck's up axis; pi/2 level with the anchor
    bool m_bSettingsDeclared = false;
};
