#pragma once
// The in-race HUD of a race level, for one or two local players. Owned by the race level's HUD
// actor; runs in no frame slot; its editor properties are its ancestors'. Reached as the current HUD. The
// second local player's prompt labels (two prompts, each a label and its shadow twin) belong to that player
// for the button glyphs; the panels, prompts and labels belong to the HUD's Flash screens, the HUD only
// points at them.

#include "Common/Racing/Hud/RcBaseHUD.h"

#include <array>

#include <string>

namespace Corvane::Graphics
{
class FlashRenderer;
class HudNode;
class HudTextLabel;
} // namespace Corvane::Graphics

class RcHUD : public RcBaseHUD
{
    CV_COMPONENT_RECORD(RcHUD, RcBaseHUD);

public:
    static constexpr int s_iSecondPlayerPromptLabels = 4;
    static constexpr int s_iLocalPlayers = 2;
    using PromptLabels = std::array<Corvane::Graphics::HudTextLabel*, s_iSecondPlayerPromptLabels>;

    // A local player's panel and the Cancel prompt on it, with the prompt's label and its shadow twin; the
    // screens opened from the pause menu borrow the prompt while they are shown.
    struct PlayerPanel
    {
        Corvane::Graphics::HudNode* m_pRoot = nullptr;
        Corvane::Graphics::FlashRenderer* m_pCancelPrompt = nullptr;
        Corvane::Graphics::HudTextLabel* m_pCancelLabel = nullptr;
        Corvane::Graphics::HudTextLabel* m_pCancelShadow = nullptr;
    };

    RcHUD(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    // The current HUD when it is a racing HUD; null otherwise.
    static RcHUD* GetCurrent();
    // For the current HUD, when it is a racing HUD: marks its players' prompt labels for a new layout, so
    // that their glyphs follow the device in use.
    static void UpdateTutorialTips();

    // Label, shadow, label, shadow of the second player's two prompts; null until bound.
    const PromptLabels& GetSecondPlayerPromptLabels() const { return m_aSecondPlayerPromptLabels; }
    // An index outside 0..3 is ignored.
    void SetSecondPlayerPromptLabel(int iIndex, Corvane::Graphics::HudTextLabel* pLabel);

    // The panel of local player 0 or 1, null for any other player; all null until the panel is bound.
    const PlayerPanel* GetPlayerPanel(int iPlayer) const;
    void SetPlayerPanel(int iPlayer, const PlayerPanel& oPanel);
    // The same text on the player's Cancel prompt label and its shadow; nothing for a player without them.
    void SetCancelPromptText(int iPlayer, const std::u16string& sText);

private:
    PromptLabels m_aSecondPlayerPromptLabels{};
    std::array<PlayerPanel, s_iLocalPlayers> m_aPlayerPanels{};
};
