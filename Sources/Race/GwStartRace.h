#pragma once
// The game's start grid marker: the framework's RcStartRace, under the class name the game's levels use.
// Owned by its actor; runs in the frame slots of its base.

#include "Common/Racing/Race/RcStartRace.h"

class GwStartRace : public RcStartRace
{
    CV_COMPONENT_RECORD(GwStartRace, RcStartRace);

public:
    GwStartRace(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
};
