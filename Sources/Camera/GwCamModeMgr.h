#pragma once
// The game's camera-mode manager: the chase mode of each camera is the truck chase camera. One per race
// level, on the camera actor, owned by it; runs as its base does.

#include "Common/Racing/Camera/RcCameraModeMgr.h"

class GwCamModeMgr : public RcCameraModeMgr
{
    CV_COMPONENT_RECORD(GwCamModeMgr, RcCameraModeMgr);

public:
    GwCamModeMgr(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    // For each player whose engine camera exists, a truck chase camera; nothing without a spring camera.
    void CreateChaseModes(Corvane::Core::StringId oName, RcSpringCamera* pSpringCamera) override;
};
