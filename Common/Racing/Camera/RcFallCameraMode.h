#pragma once
// The fall camera (mode 7, "Fall"), shown while the player's truck waits to respawn: entered like the chase
// camera, at the rest pose behind the truck, it then stays where it is and keeps looking at the truck.
// Owned by the camera-mode manager.

#include "Common/Racing/Camera/RcSpringCameraMode.h"

class RcFallCameraMode : public RcSpringCameraMode
{
public:
    using RcSpringCameraMode::RcSpringCameraMode;

    int Update(Corvane::QelCamera& oCamera) override;
    // No spring step: the eye stays where Enter put it.
    void BeforePhysicsStep(Corvane::Game::GameContext& oContext, float fStep) override;

    bool IsLookingAtTarget() const { return m_bLookAtTarget; }
    void SetLookAtTarget(bool bLookAtTarget) { m_bLookAtTarget = bLookAtTarget; }

private:
    bool m_bLookAtTarget = false; // the look-at point follows the truck's actor
};
