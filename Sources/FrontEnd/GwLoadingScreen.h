#pragma once
// The game's loading screen: the engine class makes it at start-up and hands it to the engine object, which
// owns it for the whole run. It is the engine's loading screen alone: no tips, no animation.

#include "Corvane/Game/LoadingScreen.h"

class GwLoadingScreen : public Corvane::Game::LoadingScreen
{
};
