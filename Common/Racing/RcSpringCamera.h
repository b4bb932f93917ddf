#pragma once
// The chase camera's tuning: the pitch, yaw and distance springs and the normal and boosted fields
// of view, angles shown in degrees and kept in radians. On a child actor of the camera-mode
// manager's actor, owned by it; the chase modes read it, it has no frame slot.

#include "Common/Racing/CameraSpring.h"
#include "Corvane/GameServices/Component.h"

#include <string>

class RcSpringCamera : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(RcSpringCamera, Corvane::GameServices::Component);

public:
    RcSpringCamera(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    const CameraSpring& GetPitchSpring() const { return m_oPitchSpring; }
    const CameraSpring& GetYawSpring() const { return m_oYawSpring; }
    const CameraSpring& GetDistanceSpring() const { return m_oDistanceSpring; }
    float GetFocalNormal() const { return m_fFocalNormal; }
    float GetFocalBoosted() const { return m_fFocalBoosted; }
    // Radians per second at which the field of view moves between normal and boosted; the largest float
    // when the delay is not above 0 (an instant change).
    float GetChangeRate() const { return m_fChangeRate; }
    float GetRestoreRate() const { return m_fRestoreRate; }

    float GetChangeDelay() const { return m_fChangeDelay; }
    void SetChangeDelay(const float& fDelay);
    float GetRestoreDelay() const { return m_fRestoreDelay; }
    void SetRestoreDelay(const float& fDelay);

    // Tunable setters mirror into the settings tree only once the settings are declared.
    bool AreSettingsDeclared() const { return m_bSettingsDeclared; }
    // What replaces "%s" in the setting keys: the group "<parent actor>.SpringCam.<actor>".
    std::string GetSettingsOwner() const;

private:
    float GetFieldOfViewRate(float fDelay) const;

    CameraSpring m_oPitchSpring;    // radians
    CameraSpring m_oYawSpring;      // radians
    CameraSpring m_oDistanceSpring; // metres
    float m_fFocalBoosted = 0.0f;   // field of view while boosting, radians
    float m_fFocalNormal = 0.0f;    // field of view otherwise, radians
    float m_fChangeDelay = 0.0f;    // seconds from the normal to the boosted field of view
    float m_fRestoreDelay = 0.0f;   // seconds back
    float m_fChangeRate = 0.0f;     // radians per second, from the change delay
    float m_fRestoreRate = 0.0f;    // radians per second, from the restore delay
    bool m_bSettingsDeclared = false;
};
