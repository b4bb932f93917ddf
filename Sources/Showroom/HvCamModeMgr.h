#pragma once
// The camera-mode manager of the showroom's test drive. Owned by its actor; runs in the camera
// manager's frame slots; its editor properties are its ancestors'.

#include "Common/Racing/Camera/RcCameraModeMgr.h"

class HvCamModeMgr : public RcCameraModeMgr
{
    CV_COMPONENT_RECORD(HvCamModeMgr, RcCameraModeMgr);

public:
    HvCamModeMgr(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
};
