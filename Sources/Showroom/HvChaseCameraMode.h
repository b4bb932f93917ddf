#pragma once
// The chase mode of the test drive: the framework's spring camera with the close-up, its springs held at
// rest before the start, levelled on the car's wheels while racing, and the car's look-back and
// alternative views. Owned by the camera-mode manager;
// updated by the player's camera.

#include "Common/Racing/Camera/RcSpringCameraMode.h"
#include "Sources/Showroom/HvCloseUpMode.h"

#include <cstdint>

class HvChaseCameraMode : public HvCloseUpMode<RcSpringCameraMode>
{
public:
    // m: the alternative view's eye ahead of the car, and the extra with more than one local player.
    static constexpr float s_fAltViewAhead = 3.0f;
    static constexpr float s_fSplitAltViewExtra = 1.2f;
    // The process-wide ray masks the capsule ray mode narrows to: all groups but 9 and 10 for the camera,
    // all but 2 to 6, 9 and 10 for the wheels.
    static constexpr std::uint32_t s_uCapsuleModeCameraMask = 0xFFFFF9FFu;
    static constexpr std::uint32_t s_uCapsuleModeWheelMask = 0xFFFFF983u;

    HvChaseCameraMode(Corvane::Core::StringId oName, RcCameraModeMgr* pManager, std::uint8_t uPlayer,
                      RcSpringCamera* pSpringCamera);

    void Enter(Corvane::QelCamera& oCamera) override;
    int Update(Corvane::QelCamera& oCamera) override;

    // The three countdown shots' eyes and look-at points (the car's frame, m) and their drift (none),
    // set at every Enter.
    static const CountdownShot s_aShots[3];

private:
    void SnapSprings();
    // While racing, the spring camera's view turned by how the car's body leans over its wheels, so that
    // the horizon follows the road the wheels stand on.
    void LevelOnWheels(const RcVehicle& oTarget);
    // The look-back or alternative view the player asked of the car, over the spring camera's matrix.
    void ApplyCarView(const RcVehicle& oTarget);
};
