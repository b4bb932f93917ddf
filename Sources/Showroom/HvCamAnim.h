#pragma once
// A camera animation of the showroom's camera tour. Owned by its actor; runs in the camera
// animation's frame slots; its editor properties are the camera animation's.

#include "Corvane/Qel/QelCamAnim.h"

class HvCamAnim : public Corvane::QelCamAnim
{
    CV_COMPONENT_RECORD(HvCamAnim, Corvane::QelCamAnim);

public:
    HvCamAnim(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
};
