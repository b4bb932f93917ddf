#pragma once
// The race's pad-controls popup, shown over a paused race from the pause menu: its Flash screen, which
// takes the GUI's input while it is up and closes on Validate. Owned by the race, which builds it when it
// starts; the engine's open-overlay counter counts it while it is up, so that driving input waits.

#include "Corvane/Qel/QelGuiInputHandler.h"
#include "Sources/FrontEnd/OverlayScreen.h"

class GwHowToPlayPopup : public OverlayScreen, public Corvane::QelGuiInputHandler
{
public:
    // The screen's file, and the clips it plays while shown and moves back to as it closes.
    static constexpr const char* s_szMovie = "DATA:/GUI/FLASH/MENUS/SubMenu_Options_Pad_XBox360.FLS";
    static constexpr const char* s_szShownClip = "idle";
    static constexpr const char* s_szClosingClip = "idle_start";

    GwHowToPlayPopup() = default;
    // The screen stops (a pending close is dropped) and leaves the HUD.
    ~GwHowToPlayPopup() override;

    // Loads the screen, stopped and hidden; 0, or the load's failure (the popup then has no screen).
    int Build();
    // Takes the GUI's input, counts as an open overlay and shows the screen over every view, playing its
    // shown clip; pOnClosed runs once, when it has closed. Nothing without a screen.
    void Show(const Callback& pOnClosed);
    // Moves the screen back to its closing clip; once there the popup hides, gives the GUI's input back,
    // no longer counts as an overlay and runs the callback of Show.
    void Hide();
    // Validate closes the popup, with the GUI's validate sound.
    void UpdateInput() override;

private:
    // The end of Hide's move.
    int OnClosed();
};
