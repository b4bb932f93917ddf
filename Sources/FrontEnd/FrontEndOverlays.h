#pragma once
// The front end's small duties beside its screens: the scrolling credits (state 11) and, while a network
// session runs, the upkeep that closes the menu overlays that would hide the lobby (the credits, how to
// play, a race's how-to-play popup, the statistics, the leaderboards). A view over the front-end controller
// for one call, made by its operations; the controller's Manage runs the credits in state 11 and the upkeep
// after the screen in every state of a session. Main thread.

class GwMain;

class FrontEndOverlays
{
public:
    // The scroll's pace and end: the label moves by 0.3 a second, and stops once the time times 360
    // passes 720 plus the label's height.
    static constexpr float s_fCreditsSpeed = 0.3f;
    static constexpr float s_fCreditsScale = 360.0f;
    static constexpr float s_fCreditsEnd = 720.0f;

    explicit FrontEndOverlays(GwMain& oMain) : m_oMain(oMain) {}

    // The GUI menu leaves, the credits show with Back alone on the prompt line (state 11).
    void StartCredits();
    // The Extras menu again, the credits hidden and their scroll back at its start.
    void StopCredits();
    // One frame of the scroll: Cancel stops it; the scroll goes on and stops by itself at its end. The state
    // stays 11 until the menus open another screen, so the end comes again each time the scroll passes it.
    // 0.
    int UpdateCredits();
    void UpdateNetworkSession();

private:
    GwMain& m_oMain;
};
