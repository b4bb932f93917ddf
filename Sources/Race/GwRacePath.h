#pragma once
// The game's race path: the framework's RcRacePath, under the class name the game's levels use.
// Owned by its actor; runs in the frame slots of its base.

#include "Common/Racing/Race/RcRacePath.h"

class GwRacePath : public RcRacePath
{
    CV_COMPONENT_RECORD(GwRacePath, RcRacePath);

public:
    GwRacePath(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
};
