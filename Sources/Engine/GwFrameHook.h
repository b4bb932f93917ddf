#pragma once
// The engine class's per-frame services after the engine's own step, the tuning menu and the path store:
// the pause colour ramp, the time-spent statistic, the player stamps, the race's menu background, the
// controller slot, the glyph refresh after an input change, the HUD's tutorial tips and prompt refresh, the
// list of the second player's nodes and the race menus' Validate and Cancel prompts, in that order. Owned by
// the engine object, which runs it from its frame hook; it remembers the input state between frames for the
// whole run.

namespace Corvane::Game
{
class GameContext;
}

namespace Corvane::Graphics
{
class FlashRenderer;
}

class GwGameEngine;

class GwFrameHook
{
public:
    explicit GwFrameHook(GwGameEngine& oEngine) : m_oEngine(oEngine) {}
    GwFrameHook(const GwFrameHook&) = delete;
    GwFrameHook& operator=(const GwFrameHook&) = delete;

    void Run(Corvane::Game::GameContext& oContext);

    // Fades the "ColorRamp" post process in while a menu or a message box is open and out when they close,
    // on unscaled time (so also while the game is paused); off in the main menu.
    void UpdatePauseColorRamp();
    // The race's how-to-play popup is up; the race manager's statistics screen is up.
    static bool IsHowToPlayShown();
    static bool IsStatisticsShown();

    // Showing a renderer makes it visible and plays its "idle" clip from the start; hiding one makes it
    // invisible and stops it.
    static void ShowRenderer(Corvane::Graphics::FlashRenderer* pRenderer);
    static void HideRenderer(Corvane::Graphics::FlashRenderer* pRenderer);
    // The engine GUI manager has a current menu; a message box is shown.
    static bool IsMenuOpen();
    static bool IsMessageBoxShown();

private:
    // What the glyph refresh compares from one frame to the next.
    struct InputState
    {
        int m_iFamilyP1 = 0;
        int m_iFamilyP2 = 0;
        int m_iInputPlayer = 0;
        bool operator==(const InputState&) const = default;
    };

    void UpdateTimeSpent(const Corvane::Game::GameContext& oContext);
    void UpdateMenuBackground();
    void UpdateGlyphs();
    void FillSecondPlayerNodes();
    void UpdatePrompts();

    GwGameEngine& m_oEngine;
    InputState m_oLastInput;
    bool m_bInputStateTaken = false; // false until the first frame took the input state
};
