#pragma once
// The player statistics screen, opened from the menus and the pause menu. The race manager builds it and
// owns it. So far its screen, the player whose input drives it, and its opening and closing; its pages, its
// input and its closing animation come with the front-end screens.

#include "Sources/FrontEnd/OverlayScreen.h"

class StatsScreen : public OverlayScreen
{
public:
    // Prepares the screen when the race manager builds it: 0. Its Flash pages come with the front end.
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
