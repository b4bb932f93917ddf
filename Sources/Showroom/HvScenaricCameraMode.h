#pragma once
// The scenaric mode of the test drive (the trackside cameras): the framework's scenaric mode with the
// close-up. Owned by the camera-mode manager; updated by the player's camera.

#include "Common/Racing/Camera/RcScenaricCameraMode.h"
#include "Sources/Showroom/HvCloseUpMode.h"

class HvScenaricCameraMode : public HvCloseUpMode<RcScenaricCameraMode>
{
public:
    HvScenaricCameraMode(Corvane::Core::StringId oName, RcCameraModeMgr* pManager, std::uint8_t uPlayer);

    // Starts from where the camera is, centres the view when this mode is the camera's, allows the close-up.
    void Enter(Corvane::QelCamera& oCamera) override;
    int Update(Corvane::QelCamera& oCamera) override;
};
