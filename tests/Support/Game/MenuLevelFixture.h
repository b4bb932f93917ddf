#pragma once
// The menu level as the engine runs it: the game started hook by hook, its components registered and its Lua
// functions bound, then the menu level loaded by the test; unloaded again after the test.

#include "tests/Support/Game/GameStartFixture.h"

#include <initializer_list>

class MenuLevelFixture : public GameStartFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Unloads the level in place and loads the engine's menu level, which makes the front end's controller.
    void LoadMenuLevel();
    // Unloads the level in place and loads the level file at the virtual path szPath.
    void LoadLevelFile(const char* szPath);
    // One engine frame in which the pad presses the events (and lets them go after it), after the frames
    // the front end marked to skip input (a capped few), so that the press reaches its screen.
    void PressOnPad(std::initializer_list<int> lPressed, int iPad = 0);
    void RunPadFrame(std::initializer_list<int> lPressed, int iPad);
};
