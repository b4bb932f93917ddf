#pragma once
// The chase mode of the test drive: the framework's spring camera with the close-up, its springs held at
// rest before the start, and the car's look-back and alternative views. Owned by the camera-mode manager;
// updated by the player's camera.

#include "Common/Racing/Camera/RcSpringCameraMode.h"
#include "Sources/Showroom/HvCloseUpMode.h"

class HvChaseCameraMode : public HvCloseUpMode<RcSpringCameraMode>
{
public:
    // m: the alternative view's eye ahead of the car, and the extra with more than one local player.
    static constexpr float s_fAltViewAhead = 3.0f;
    static constexpr float s_fSplitAltViewExtra = 1.2f;

    HvChaseCameraMode(Corvane::Core::StringId oName, RcCameraModeMgr* pManager, std::uint8_t uPlayer,
                      RcSpringCamera* pSpringCamera);

    void Enter(Corvane::QelCamera& oCamera) override;
    int Update(Corvane::QelCamera& oCamera) override;

private:
    void SnapSprings();
    // The look-back or alternative view the player asked of the car, over the spring camera's matrix.
    void ApplyCarView(const RcVehicle& oTarget);
};
