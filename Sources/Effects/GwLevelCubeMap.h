#pragma once
// The game's level cube map: the framework's RcLevelCubeMap, under the class name the game's levels use.
// Owned by its actor; runs in the frame slots of its base.

#include "Common/Racing/Effects/RcLevelCubeMap.h"

class GwLevelCubeMap : public RcLevelCubeMap
{
    CV_COMPONENT_RECORD(GwLevelCubeMap, RcLevelCubeMap);

public:
    GwLevelCubeMap(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
};
