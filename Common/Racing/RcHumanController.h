#pragma once
// The controller of a vehicle that a player on this machine drives: turns the player's input events
// into the vehicle's driving inputs (Manage slot). On the vehicle actor; it declares no properties.

#include "Common/Racing/RcController.h"

class RcHumanController : public RcController
{
    CV_COMPONENT_RECORD(RcHumanController, RcController);

public:
    RcHumanController(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
};
