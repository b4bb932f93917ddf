#pragma once
// The chase camera's tuning: the pitch, yaw and distance springs and the normal and boosted fields of view,
// angles shown in degrees and kept in radians, all published as tunable settings that it listens to. On a
// child actor of the camera-mode manager's actor, owned by it; the chase, fall and intro modes read it; it
// has no frame slot.

#include "Common/Racing/Camera/CameraSpring.h"
#include "Common/Racing/SettingMgr/RcSettingBinding.h"
#include "Common/Racing/SettingMgr/SettingListener.h"
#include "Corvane/GameServices/Component.h"

#include <string>

class RcSpringCamera : public Corvane::GameServices::Component, public SettingListener
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcSpringCamera, Corvane::GameServices::Component);

public:
    RcSpringCamera(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
    // Stops listening to its settings.
    ~RcSpringCamera() override;

    // Declares the sixteen settings under "<parent actor>.SpringCam.<actor>", each with its property's value.
    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    // Listens to the settings and takes their values. 0.
    int Start(Corvane::Game::GameContext& oContext) override;
    int Stop(Corvane::Game::GameContext& oContext) override;
    // Reads every setting back into the fields (angles from degrees); without declared settings the
    // properties' values stay.
    void OnSettingChanged(std::uint32_t uId) override;

    const CameraSpring& GetPitchSpring() const { return m_oPitchSpring; }
    const CameraSpring& GetYawSpring() const { return m_oYawSpring; }
    const CameraSpring& GetDistanceSpring() const { return m_oDistanceSpring; }
    // Radians.
    float GetFocalNormal() const { return m_fFocalNormal; }
    float GetFocalBoosted() const { return m_fFocalBoosted; }
    // Degrees per second at which the field of view widens toward the boosted value while boosting, and
    // narrows back to the normal value otherwise; 0 holds it where it is.
    float GetChangeDelay() const { return m_fChangeDelay; }
    float GetRestoreDelay() const { return m_fRestoreDelay; }

    // Tunable setters mirror into the settings tree only once the settings are declared.
    bool AreSettingsDeclared() const { return m_xSettings.IsDeclared(); }
    // What replaces "%s" in the setting keys: the group "<parent actor>.SpringCam.<actor>".
    std::string GetSettingsOwner() const;

private:
    struct Tunable;
    static const Tunable s_aTunables[];

    CameraSpring m_oPitchSpring;    // radians
    CameraSpring m_oYawSpring;      // radians
    CameraSpring m_oDistanceSpring; // metres
    float m_fFocalBoosted = 0.0f;   // field of view while boosting, radians
    float m_fFocalNormal = 0.0f;    // field of view otherwise, radians
    float m_fChangeDelay = 0.0f;    // degrees per second toward the boosted field of view, as entered
    float m_fRestoreDelay = 0.0f;   // degrees per second back to the normal one, as entered
    RcSettingBinding m_xSettings;   // the angles tuned in degrees
};
