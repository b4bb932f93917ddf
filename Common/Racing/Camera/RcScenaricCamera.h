#pragma once
// A trackside camera with a trigger radius: the camera-mode manager shows it through a player's
// scenaric mode after the finish, after the intro animation or when forced. Its orientation comes from
// its actor, or, for an actor that is not rotated, from its "Pitch", "Yaw" and "Roll". On an actor under
// the manager's actor, owned by it; runs in Manage (the editor's display of its trigger sphere).

#include "Common/Racing/SettingMgr/RcSettingBinding.h"
#include "Common/Racing/SettingMgr/SettingListener.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/Math/Quaternion.h"
#include "Corvane/Math/Vector3.h"

#include <string>

class RcScenaricCamera : public Corvane::GameServices::Component, public SettingListener
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcScenaricCamera, Corvane::GameServices::Component);

public:
    RcScenaricCamera(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
    // Stops listening to its settings.
    ~RcScenaricCamera() override;

    // Asks for the frame slot and declares the six settings under "<parent actor>.ScenaricCam.<actor>",
    // each with its property's value.
    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    // Listens to the settings and takes their values. 0.
    int Start(Corvane::Game::GameContext& oContext) override;
    // In the editor, an enabled camera with "DebugDraw" draws its trigger sphere. 0.
    int Manage(Corvane::Game::GameContext& oContext) override;
    int Stop(Corvane::Game::GameContext& oContext) override;
    // Reads the settings back (without declared settings the properties' values stay) and rebuilds the
    // rotation.
    void OnSettingChanged(std::uint32_t uId) override;

    bool IsEnabled() const { return m_iEnabled != 0; }
    bool IsFollowingTarget() const { return m_iFollowTarget != 0; }
    // The manager sets it each time it picks the camera: 1 when the camera aims at the truck.
    void SetFollowTarget(int iFollow) { m_iFollowTarget = iFollow; }
    // Metres.
    float GetTriggerRadius() const { return m_fTriggerRadius; }
    // Built from "Pitch" about X, "Roll" (negated) about Y and "Yaw" about Z, all in degrees.
    const Corvane::Math::Quaternion& GetRotation() const { return m_qRotation; }

    // The manager's list of iCount scenaric cameras (null past the last found): the enabled camera nearest
    // to vTruck whose trigger radius holds it, of equal distances the first; null when none holds it.
    static RcScenaricCamera* FindTriggered(RcScenaricCamera* const* apCameras, int iCount,
                                           const Corvane::Math::Vector3& vTruck);
    // The camera the cycle shows after iCycle: the next one of the list, back to the first after the last
    // enabled one.
    static int GetNextInCycle(RcScenaricCamera* const* apCameras, int iCount, int iCycle);

    // Tunable setters mirror into the settings tree only once the settings are declared.
    bool AreSettingsDeclared() const { return m_xSettings.IsDeclared(); }
    // What replaces "%s" in the setting keys: the group "<parent actor>.ScenaricCam.<actor>".
    std::string GetSettingsOwner() const;

private:
    static const RcSettingRow<RcScenaricCamera> s_aSettings[6];

    void BuildRotation();

    Corvane::Math::Quaternion m_qRotation;
    int m_iEnabled = 0;            // 1: the camera can be chosen
    int m_iFollowTarget = 0;       // 1: the camera aims at the truck; the manager writes it when it picks it
    float m_fPitch = 0.0f;         // degrees
    float m_fYaw = 0.0f;           // degrees
    float m_fRoll = 0.0f;          // degrees
    float m_fTriggerRadius = 0.0f; // metres: the automatic camera picks it when the truck is this close
    RcSettingBinding m_xSettings;
    bool m_bDebugDraw = false; // editor display of the trigger sphere
};
