#pragma once
// The game's AI manager: the framework's RcAiMgr, under the class name the game's levels use. One per
// race level, owned by its actor; runs in Manage.

#include "Common/Racing/RcAiMgr.h"

class GwAiMgr : public RcAiMgr
{
    CV_COMPONENT_RECORD(GwAiMgr, RcAiMgr);

public:
    GwAiMgr(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
};
