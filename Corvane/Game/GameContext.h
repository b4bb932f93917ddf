#pragma once
// What one frame knows of the game: the fixed frame step, the simulated clock, the unscaled step that
// runs on while the game is paused, the editor-mode flag most per-frame logic tests first, the HUD item
// lists that hold the screens of each view (and the lists each player's view shows in the world), and the
// renderer.

#include "Corvane/Game/Renderer.h"
#include "Corvane/Graphics/HudItemList.h"

#include <vector>

namespace Corvane::Game
{

class GameContext
{
public:
    // Local players with a view of their own.
    static constexpr int s_iHudPlayers = 4;

    GameContext();

    bool IsEditorMode() const { return m_bEditorMode; }
    void SetEditorMode(bool bEditorMode) { m_bEditorMode = bEditorMode; }
    // Set while the editor plays the level it edits (the game then started without its menus).
    bool IsPlayFromEditor() const { return m_bPlayFromEditor; }
    void SetPlayFromEditor(bool bPlayFromEditor) { m_bPlayFromEditor = bPlayFromEditor; }
    // Set while the loaded level asks for it (its file's "CapsuleRayMode"): its cars carry collision capsules
    // that the cameras' and the wheels' rays must look past.
    bool IsCapsuleRayMode() const { return m_bCapsuleRayMode; }
    void SetCapsuleRayMode(bool bOn) { m_bCapsuleRayMode = bOn; }

    // The time factor scales game time and the physics step; the one last pushed and not yet popped holds,
    // 1 when none is. A factor of 0 freezes the game while unscaled time runs on. The stack is emptied when
    // the engine's clock restarts; a pop of an empty stack is reported and does nothing.
    void PushTimeFactor(float fFactor) { m_vTimeFactors.push_back(fFactor); }
    void PopTimeFactor();
    float GetTimeFactor() const { return m_vTimeFactors.empty() ? 1.0f : m_vTimeFactors.back(); }
    int GetTimeFactorDepth() const { return static_cast<int>(m_vTimeFactors.size()); }

    // Set for a frame that runs paused: game time stands still.
    bool IsPaused() const { return m_bPaused; }
    // Seconds of game time this frame advances (0 while paused), scaled by the time factor.
    float GetFrameTime() const { return m_fFrameTime; }
    // Seconds this frame advances whatever the pause or time scale.
    float GetUnmodifiedTime() const { return m_fUnmodifiedTime; }
    // Simulated seconds since the engine started; never the wall clock.
    double GetTime() const { return m_dTime; }
    long long GetFrameIndex() const { return m_iFrameIndex; }

    // Advances the clocks by one frame of fStep seconds.
    void BeginFrame(float fStep, bool bPaused);
    // The clocks and the frame count back to 0: each run of the engine starts its simulated time anew.
    void RestartClock();

    // The screens of a local player's view (0 to 3), or with -1 those shown over all views. Any other index
    // is reported and gives null.
    Graphics::HudItemList* GetHudItemList(int iPlayer);
    // The lists placed in the world (Graphics::HudList3D) that a local player's view (0 to 3) shows; any
    // other index is reported and gives null.
    Graphics::HudItemList* GetHud3DItemList(int iPlayer);

    Renderer* GetRenderer() { return &m_oRenderer; }

private:
    bool m_bEditorMode = false;
    bool m_bPlayFromEditor = false;
    bool m_bCapsuleRayMode = false;
    bool m_bPaused = false;
    float m_fFrameTime = 0.0f;
    float m_fUnmodifiedTime = 0.0f;
    double m_dTime = 0.0;
    long long m_iFrameIndex = 0;
    std::vector<float> m_vTimeFactors;
    std::vector<Graphics::HudItemList> m_vHudItemLists;   // all views first, then player 0, 1, ...
    std::vector<Graphics::HudItemList> m_vHud3DItemLists; // player 0, 1, ...
    Renderer m_oRenderer;
};

} // namespace Corvane::Game
