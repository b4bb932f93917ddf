#pragma once
// The controller of a truck that a player on this machine drives: the human controller with the truck's
// boost, view toggles, screen effects and automatic respawns (Manage slot). On the truck actor; it
// declares no properties of its own.

#include "Common/Racing/RcHumanController.h"

class GwPlayerController : public RcHumanController
{
    CV_COMPONENT_RECORD(GwPlayerController, RcHumanController);

public:
    GwPlayerController(Corvane::GameServices::Actor& oOwner,
                       const Corvane::GameServices::CreationDesc& oDesc);
};
