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

    // The camera views the player chose, read by the chase camera: the front view, flipped by each press of
    // the view toggle (event 105), and the look-back view, on while the view hold (event 106) is held.
    bool m_bViewToggle = false;
    bool m_bViewHold = false;
    bool m_bBoosting = false; // a boost is running
};
