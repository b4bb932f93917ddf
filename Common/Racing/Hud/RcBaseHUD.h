#pragma once
// The framework's HUD: the race rules reach the level's HUD through this class without knowing the game's
// own HUD. Owned by its actor; runs in no frame slot of its own; declares no properties. The newest HUD is
// the current HUD (g_pCurrentHUD); the destruction of any HUD leaves none.

#include "Corvane/GameServices/Component.h"

class RcBaseHUD : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD(RcBaseHUD, Corvane::GameServices::Component);

public:
    // Becomes the current HUD, replacing the one before.
    RcBaseHUD(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
    // Clears the current HUD, whichever HUD it is: a level holds one HUD, which goes with the level.
    ~RcBaseHUD() override;

    // A new race is prepared (also for a restart): the HUD starts afresh; nothing here.
    virtual void Reset() {}
};

extern RcBaseHUD* g_pCurrentHUD;
