#pragma once
// The game's loading screen: the engine class makes it at start-up and hands it to the engine object, which
// owns it for the whole run. So far it is the engine's screen alone; its tips and animation come with the
// front end.

#include "Corvane/Game/LoadingScreen.h"

class GwLoadingScreen : public Corvane::Game::LoadingScreen
{
};
