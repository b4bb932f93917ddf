#pragma once
// The in-race HUD of a race level, for one or two local players: one actor of the level carries it beside
// the race rules (RcRace) and a sound bank. It builds a panel per possible local player from the HUD's Flash
// files once the level's objects exist (PostObjectInit), binds them to their racers when the level starts,
// shows and drives the local players' panels every frame (Manage slot) and resets them at every race
// set-up. Owned by its actor; it owns its panels. While it exists it is the current HUD, reached through
// GetCurrent by the game's engine class and its screens.

#include "Common/Racing/Hud/HudPlayerPanel.h"
#include "Common/Racing/Hud/RcBaseHUD.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/HudTextLabel.h"

#include <array>
#include <cstdint>
#include <string>

class RcRace;

namespace Corvane::Audio
{
class AudioDriver;
}

class RcHUD : public RcBaseHUD
{
    CV_COMPONENT_RECORD(RcHUD, RcBaseHUD);

public:
    static constexpr int s_iPanelCount = 2;
    static constexpr std::uint32_t s_uNoSound = 0xFFFFFFFFu;

    RcHUD(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
    // Takes the panels' nodes out of the HUD tree, panel 0 first.
    ~RcHUD() override;

    // Asks for the Manage slot; with an RcRace on its actor: the audio driver, the five sounds of the
    // actor's sound bank, and both panels built under the HUD item lists of players 0 and 1 (a panel that
    // fails to build stays as far as it came, which its Create reports). Without an RcRace nothing is built
    // and the HUD stays inactive. 0.
    int PostObjectInit(Corvane::Game::GameContext& oContext) override;
    // Outside the editor, with a race: the race's start gate (the first gate of its race path's
    // "CheckPoints", else the first "StartLine" gate of this race in the level's actor order), then each
    // local player's panel bound to the racer of that player (in a network session, the local network
    // slot's). 0.
    int Start(Corvane::Game::GameContext& oContext) override;
    // With a race: in the tutorial race mode the tutorial's tips (below); then each panel below the local
    // player count is shown and updated while "Draw Hud" (g_bDrawHud) is on, and every other panel's root
    // hidden. 0.
    int Manage(Corvane::Game::GameContext& oContext) override;
    // Each local player's panel back to a new race; the next racing frame writes the driving keys again.
    void Reset() override;

    // The current HUD when it is an in-race HUD; null otherwise.
    static RcHUD* GetCurrent();
    // Every frame, from the game's engine class, before the components' Manage: in the tutorial race mode,
    // while racing outside the editor and the menus, the driving keys rebuilt for the last input device; in
    // every race with a state, the Validate and secondary prompt labels of each local player's panel laid
    // out again, so that their glyphs follow the input device.
    static void UpdateTutorialTips();
    // The tutorial's key line and hint for racer 0's lap and checkpoint counters (the next checkpoint of the
    // lap). With bForce, or entering lap 0: the driving keys, and nothing else. Else in lap 2: the boost
    // refilled on its first frame, the boost key, and a hint (with the time-info sound) for checkpoints 0-2
    // as each is reached, an empty hint after them; entering lap 3: the last hint with its sound.
    void ShowTutorialTip(int iLap, int iCheckpoint, bool bForce);

    // How a message names the key of a scan code ("[Q]", or a glyph between "%%"): the game's key names.
    // Null: keys have no name.
    using ButtonNameCallback = std::u16string (*)(int iScanCode);
    static ButtonNameCallback g_pButtonNameCallback;

    // The panel of local player 0 or 1; null for another index.
    HudPlayerPanel* GetPanel(int iPlayer);

    RcRace* m_pRace = nullptr;                                // the race rules of the HUD's actor
    Corvane::GameServices::Component* m_pStartGate = nullptr; // the race's start and finish gate
    std::array<HudPlayerPanel, s_iPanelCount> m_axPanels;     // by local player
    // The tutorial race's two labels; null outside the tutorial race mode.
    Corvane::Core::StrongPtr<Corvane::Graphics::HudTextLabel> m_pTutorialTipLabel;
    Corvane::Core::StrongPtr<Corvane::Graphics::HudTextLabel> m_pTutorialButtonsLabel;
    int m_iTutorialStep = -1;    // racer 0's lap counter at the last racing frame; -1 after a reset
    int m_iTutorialSubStep = -1; // its checkpoint counter then; a reset keeps it
    std::uint32_t m_uRewardSound = s_uNoSound; // the bank's sounds (the driver's event ids)
    std::uint32_t m_uMedalSound = s_uNoSound;
    std::uint32_t m_uGameOverSound = s_uNoSound;
    std::uint32_t m_uTimeInfoSound = s_uNoSound;
    std::uint32_t m_uWhooshSound = s_uNoSound;
    Corvane::Audio::AudioDriver* m_pAudioDriver = nullptr; // null: the panels play no sound

private:
    void LoadSounds();
    void CreateTutorialLabels();
    void FindStartGate();
    // The tutorial labels follow racer 0's laps and checkpoints while the race runs; hidden otherwise.
    void UpdateTutorialLabels(const Corvane::Game::GameContext& oContext);
    void ShowDrivingKeys();
    void ShowSecondLap(int iCheckpoint);
};

// The developer toggle "Draw Hud": while false no panel is shown or updated. On by default.
extern bool g_bDrawHud;
