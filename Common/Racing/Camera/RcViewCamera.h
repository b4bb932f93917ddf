#pragma once
// A view rigidly attached to the followed truck (rear, sides, front, above): the camera-mode manager
// builds one view mode per player from it and links player 0's mode, into which the camera pushes later
// changes of its properties and settings. On a child actor of the manager's actor, owned by it; no frame
// slot of its own.

#include "Common/Racing/SettingMgr/RcSettingBinding.h"
#include "Common/Racing/SettingMgr/SettingListener.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/Math/Vector3.h"

#include <cstdint>
#include <string>
#include <string_view>

class RcViewCameraMode;

class RcViewCamera : public Corvane::GameServices::Component, public SettingListener
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcViewCamera, Corvane::GameServices::Component);

public:
    RcViewCamera(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
    // Stops listening to its settings.
    ~RcViewCamera() override;

    // Declares the six settings under "<parent actor>.OtherCam.<actor>", each with its property's value.
    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    // Listens to the settings and takes their values. 0.
    int Start(Corvane::Game::GameContext& oContext) override;
    int Stop(Corvane::Game::GameContext& oContext) override;
    // Reads the settings back (without declared settings the properties' values stay) and pushes them into
    // the linked mode.
    void OnSettingChanged(std::uint32_t uId) override;

    const Corvane::Math::Vector3& GetOffset() const { return m_vOffset; }
    void SetOffset(const Corvane::Math::Vector3& vOffset);
    float GetDistance() const { return m_fDistance; }
    void SetDistance(const float& fDistance);
    float GetYaw() const { return m_fYaw; }
    void SetYaw(const float& fYaw);
    float GetPitch() const { return m_fPitch; }
    void SetPitch(const float& fPitch);

    // The anchor offset and the eye's distance, yaw and pitch into a mode.
    void ApplyTo(RcViewCameraMode& oMode) const;
    // The mode later changes go to; null for none.
    RcViewCameraMode* GetLinkedMode() const { return m_pLinkedMode; }
    void LinkMode(RcViewCameraMode* pMode) { m_pLinkedMode = pMode; }

    // The view mode of a view camera's actor, by its exact name: "Rear", "Left", "Right", "Front" and "Up"
    // are modes 2 to 6; another name gives -1.
    static int GetModeIndex(std::string_view sActorName);
    // The view camera of that script id, while it exists, no longer pushes into a mode.
    static void UnlinkByScriptId(std::uint32_t uScriptId);

    // Tunable setters mirror into the settings tree only once the settings are declared.
    bool AreSettingsDeclared() const { return m_xSettings.IsDeclared(); }
    // What replaces "%s" in the setting keys: the group "<parent actor>.OtherCam.<actor>".
    std::string GetSettingsOwner() const;

private:
    static const RcSettingRow<RcViewCamera> s_aSettings[4];

    void PushToLinkedMode() const;

    Corvane::Math::Vector3 m_vOffset; // anchor point in the truck's frame (forward is -Y, up is Z)
    float m_fDistance = 0.0f;         // metres from the anchor to the eye
    float m_fYaw = 0.0f;              // radians around the truck's up axis; 0 ahead of the truck, pi behind
    float m_fPitch = 0.0f;            // radians from the truck's up axis; pi/2 level with the anchor
    RcSettingBinding m_xSettings;
    RcViewCameraMode* m_pLinkedMode = nullptr; // player 0's mode built from this camera; not owned
};
