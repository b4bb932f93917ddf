#pragma once
// The menu level as the engine runs it: the game started hook by hook, its components registered and its Lua
// functions bound, then the menu level loaded by the test; unloaded again after the test.

#include "tests/Support/Game/GameStartFixture.h"

class MenuLevelFixture : public GameStartFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Unloads the level in place and loads the engine's menu level, which makes the front end's controller.
    void LoadMenuLevel();
};
