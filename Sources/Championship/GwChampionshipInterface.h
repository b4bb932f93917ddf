#pragma once
// The championship screens of the menu level. One per menu level, owned by its actor; runs in no
// frame slot; declares no properties. While it runs, the game script of the championship screens is the
// global Lua table "ChampionshipUtils", which the truck screens call too.

#include "Corvane/GameServices/Component.h"

class GwChampionshipInterface : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD(GwChampionshipInterface, Corvane::GameServices::Component);

public:
    GwChampionshipInterface(Corvane::GameServices::Actor& oOwner,
                            const Corvane::GameServices::CreationDesc& oDesc);

    // Runs "DATA:/LEVELS/MAIN/CHAMPIONSHIPINTERFACE/CHAMPIONSHIPUTILS.LUA" as the table "ChampionshipUtils";
    // a script that fails is reported and the screens run without it. 0.
    int Start(Corvane::Game::GameContext& oContext) override;
    // The table goes with the screens. 0.
    int Stop(Corvane::Game::GameContext& oContext) override;
};
