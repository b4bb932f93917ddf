#pragma once
// The game's fence path marker: the framework's RcActorPath, under the class name the game's levels use.
// Owned by its actor; runs in the frame slots of its base.

#include "Common/Racing/Path/RcActorPath.h"

class GwActorPath : public RcActorPath
{
    CV_COMPONENT_RECORD(GwActorPath, RcActorPath);

public:
    GwActorPath(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
};
