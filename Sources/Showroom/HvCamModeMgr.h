#pragma once
// The camera-mode manager of the showroom's test drive: its chase, view and scenaric modes carry the
// close-up. Owned by its actor; runs in the camera manager's frame slots; its editor properties are its
// ancestors'.

#include "Common/Racing/Camera/RcCameraModeMgr.h"

class HvCloseUpState;

class HvCamModeMgr : public RcCameraModeMgr
{
    CV_COMPONENT_RECORD(HvCamModeMgr, RcCameraModeMgr);

public:
    HvCamModeMgr(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    void CreateChaseModes(Corvane::Core::StringId oName, RcSpringCamera* pSpringCamera) override;
    std::unique_ptr<RcCameraMode> CreateViewCameraMode(Corvane::Core::StringId oName,
                                                       std::uint8_t uPlayer) override;
    std::unique_ptr<RcCameraMode> CreateScenaricMode(Corvane::Core::StringId oName,
                                                     std::uint8_t uPlayer) override;

    // The close-up of a test-drive mode; null for any other mode and for none.
    static HvCloseUpState* GetCloseUp(RcCameraMode* pMode);
};
