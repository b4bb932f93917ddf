#pragma once
// The framework's HUD: the race rules reach the level's HUD through this class without knowing
// the game's own HUD. Owned by its actor; runs in no frame slot; declares no properties. The newest HUD is
// the current HUD (g_pCurrentHUD) until it goes.

#include "Corvane/GameServices/Component.h"

class RcBaseHUD : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD(RcBaseHUD, Corvane::GameServices::Component);

public:
    // Becomes the current HUD.
    RcBaseHUD(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
    // Clears the current HUD when it is this one.
    ~RcBaseHUD() override;

    // A new race is prepared: the HUD starts afresh; nothing here.
    virtual void Reset() {}
};

extern RcBaseHUD* g_pCurrentHUD;
