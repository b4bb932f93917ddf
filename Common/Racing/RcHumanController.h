#pragma once
// The controller of a vehicle that a player on this machine drives: turns the player's input events
// into the vehicle's driving inputs (Manage slot). On the vehicle actor; it declares no properties. So far
// it ends the race's intro when its player presses Validate; the driving inputs come with the driving
// model's controllers.

#include "Common/Racing/RcController.h"

class RcHumanController : public RcController
{
    CV_COMPONENT_RECORD(RcHumanController, RcController);

public:
    // Input event 38: the player's Validate.
    static constexpr int s_iValidateEvent = 38;

    RcHumanController(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    // Asks for the Manage slot.
    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    // Outside the editor, for a Human vehicle: the player's Validate during the intro of a race outside a
    // network session starts the countdown. 0.
    int Manage(Corvane::Game::GameContext& oContext) override;
};
