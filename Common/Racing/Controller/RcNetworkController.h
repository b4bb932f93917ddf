#pragma once
// The controller of a vehicle that a remote peer drives: feeds the received throttle and steering to
// the vehicle (Manage slot). On the vehicle actor; it declares no properties.

#include "Common/Racing/Controller/RcController.h"

class RcNetworkController : public RcController
{
    CV_COMPONENT_RECORD(RcNetworkController, RcController);

public:
    RcNetworkController(Corvane::GameServices::Actor& oOwner,
                        const Corvane::GameServices::CreationDesc& oDesc);

    // Outside the editor, for a Network vehicle: the throttle and steering last received. 0.
    int Manage(Corvane::Game::GameContext& oContext) override;
};
