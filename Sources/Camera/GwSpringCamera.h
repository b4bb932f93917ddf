#pragma once
// The truck's chase camera tuning, with the fields of view of the player's front and look-back views.
// On a child actor of the camera-mode manager's actor, owned by it; no frame slot.

#include "Common/Racing/Camera/RcSpringCamera.h"

class GwSpringCamera : public RcSpringCamera
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(GwSpringCamera, RcSpringCamera);

public:
    GwSpringCamera(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    // Degrees.
    float GetFocaleFront() const { return m_fFocaleFront; }
    float GetFocaleBack() const { return m_fFocaleBack; }
    float GetFocaleFrontBoosted() const { return m_fFocaleFrontBoosted; }
    float GetFocaleBackBoosted() const { return m_fFocaleBackBoosted; }

private:
    float m_fFocaleFront = 60.0f;        // degrees, front view
    float m_fFocaleBack = 80.0f;         // degrees, look-back view
    float m_fFocaleFrontBoosted = 80.0f; // degrees, front view while boosting
    float m_fFocaleBackBoosted = 100.0f; // degrees, look-back view while boosting
};
