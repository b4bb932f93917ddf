#pragma once
// The front-end controller of the menu level: title screen, main menu and the menu screens.
// One per menu level, owned by its actor; runs in no frame slot; declares no properties. Reached through
// g_pGwMain while it exists. The engine class reads whether a second local player has joined and
// refreshes its prompt labels (one prompt and the second player's two) when the input device changes.

#include "Corvane/GameServices/Component.h"
#include "Sources/ShadowedLabel.h"

#include <array>

class GwMain : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD(GwMain, Corvane::GameServices::Component);

public:
    // Becomes g_pGwMain.
    GwMain(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
    // Clears g_pGwMain when it names this controller.
    ~GwMain() override;

    // Set while a second local player takes part in the menus.
    bool HasSecondPlayer() const { return m_bSecondPlayer; }
    void SetSecondPlayer(bool bSecondPlayer) { m_bSecondPlayer = bSecondPlayer; }
    ShadowedLabel& GetPromptLabel() { return m_xPromptLabel; }

    // The leaderboards screen, from the main menu; it comes with the front-end screens.
    virtual void OpenLeaderboards() {}
    std::array<ShadowedLabel, 2>& GetSecondPlayerLabels() { return m_axSecondPlayerLabels; }

private:
    bool m_bSecondPlayer = false;
    ShadowedLabel m_xPromptLabel;
    std::array<ShadowedLabel, 2> m_axSecondPlayerLabels;
};

extern GwMain* g_pGwMain;
