#pragma once
// A view mode of the test drive (rear, sides, front, above): the framework's view camera with the
// close-up. Owned by the camera-mode manager; updated by the player's camera.

#include "Common/Racing/Camera/RcViewCameraMode.h"
#include "Sources/Showroom/HvCloseUpMode.h"

class HvViewCameraMode : public HvCloseUpMode<RcViewCameraMode>
{
public:
    HvViewCameraMode(Corvane::Core::StringId oName, RcCameraModeMgr* pManager, std::uint8_t uPlayer);

    // Starts from where the camera is, centres the view when this mode is the camera's, allows the close-up.
    void Enter(Corvane::QelCamera& oCamera) override;
    int Update(Corvane::QelCamera& oCamera) override;
};
