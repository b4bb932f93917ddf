#pragma once
// The race's pad-controls popup, shown over a paused race from the pause menu. Owned by the race. So far its
// screen and its showing and hiding; its input, the pause and its place on screen come with the race
// screens.

#include "Sources/OverlayScreen.h"

class GwHowToPlayPopup : public OverlayScreen
{
public:
    // Shows the popup; pOnClosed runs once, when it has been hidden.
    void Show(const Callback& pOnClosed) { Present(pOnClosed); }
    void Hide() { Dismiss(); }
};
