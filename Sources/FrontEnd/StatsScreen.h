#pragma once
// The player statistics screen, opened from the menus and the pause menu. The race manager builds it and
// owns it. It holds its screen, the player whose input drives it, and its opening and closing; it shows no
// pages, takes no input of its own and closes without an animation.

#include "Sources/FrontEnd/OverlayScreen.h"

class StatsScreen : public OverlayScreen
{
public:
    // Prepares the screen when the race manager builds it: 0. It loads no Flash pages.
    int Create() { return 0; }
    // The local player (pad index) whose input drives the screen.
    int GetPlayer() const { return m_iPlayer; }
    void SetPlayer(int iPlayer) { m_iPlayer = iPlayer; }
    // Shows the screen; pOnClosed runs once, when it has closed.
    void Open(const Callback& pOnClosed) { Present(pOnClosed); }
    void Close() { Dismiss(); }

private:
    int m_iPlayer = 0;
};
