#pragma once
// The game's loading screen: a background picture, an animation whose caption says that loading is in
// progress, and one loading tip at a time, the next every 8 s. The tips are the eleven LOADINGTIP texts,
// shuffled anew at each load (by the engine's process generator, so that a run repeats). The engine class
// makes it at start-up and hands it to the engine object, which owns it for the whole run and drives it
// around every level change. Its nodes hang under the engine's loading-screen root.
//
// A Create that failed keeps what it built; Start and Update then show what there is. Update before the
// first Start does nothing.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Game/LoadingScreen.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Graphics/HudPanel.h"
#include "Corvane/Graphics/HudTextLabel.h"

#include <cstdint>
#include <vector>

class GwLoadingScreen : public Corvane::Game::LoadingScreen
{
public:
    static constexpr int s_iTipCount = 11;
    static constexpr float s_fTipPeriod = 8.0f; // s a tip stays

    GwLoadingScreen() = default;
    ~GwLoadingScreen() override;

    // The engine's part, then the background, the animation with its caption label, the font and the tip
    // label: 0, or the first failing step's code (0x10000 without the caption label); what was built stays.
    int Create(Corvane::Game::GameEngine* pEngine) override;
    // A new order of the tips, the first of them shown, the caption, the background and the animation.
    void Start(int iArgument) override;
    // The engine's part, then the next tip once the current one has stayed its time (counted on the game
    // context's frame time without its time factor).
    void Update(float fFrameTime) override;

    Corvane::Graphics::HudPanel* GetPanel() const { return m_pPanel.Get(); }
    Corvane::Graphics::HudTextLabel* GetTipLabel() const { return m_pTipLabel.Get(); }
    Corvane::Graphics::FlashRenderer* GetFlash() const { return m_pFlash.Get(); }
    Corvane::Graphics::HudTextLabel* GetLoadingLabel() const { return m_pLoadingLabel; }
    // The tips' text ids in their shown order; empty before the first Start.
    const std::vector<std::int32_t>& GetTips() const { return m_viTips; }
    std::uint32_t GetTipIndex() const { return m_uTipIndex; }

private:
    int CreatePanel();
    int CreateFlash();
    int CreateTipLabel();
    void ShowTip();

    Corvane::Core::StrongPtr<Corvane::Graphics::HudPanel> m_pPanel;
    Corvane::Core::StrongPtr<Corvane::Graphics::HudTextLabel> m_pTipLabel;
    Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer> m_pFlash;
    Corvane::Graphics::HudTextLabel* m_pLoadingLabel = nullptr; // the animation's, not owned
    float m_fTipTime = 0.0f;                                    // s since the tip on screen was shown
    std::vector<std::int32_t> m_viTips;                         // text ids, in their shown order
    std::uint32_t m_uTipIndex = 0;                              // in m_viTips: the tip on screen
};
