#pragma once
// The game's start position: the framework's RcStartPos, under the class name the game's levels use.
// Owned by its actor; runs in the frame slots of its base.

#include "Common/Racing/Race/RcStartPos.h"

class GwStartPos : public RcStartPos
{
    CV_COMPONENT_RECORD(GwStartPos, RcStartPos);

public:
    GwStartPos(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
};
