#pragma once
// The front-end controller of the menu level: title screen, main menu and the menu screens.
// One per menu level, owned by its actor; runs in no frame slot; declares no properties. Reached through
// g_pGwMain while it exists. The engine class reads whether a second local player has joined and
// refreshes its prompt labels (one prompt and the second player's two) when the input device changes; the
// race manager opens the quick-race, championship and online screens. The screens are states: no page is
// shown for them.

#include "Corvane/GameServices/Component.h"
#include "Sources/FrontEnd/MenuPlayerSlot.h"
#include "Sources/FrontEnd/ShadowedLabel.h"
#include "Sources/FrontEnd/TitlePage.h"

#include <array>
#include <cstdint>

// The screen the front end shows.
enum FrontEndState
{
    E_FRONT_END_NONE = 0,
    E_FRONT_END_MAIN_MENU = 2,
    E_FRONT_END_CIRCUIT_SELECTION = 3,
    E_FRONT_END_ONLINE_LOBBY = 7,
    E_FRONT_END_ONLINE_TRACK = 9,
    E_FRONT_END_CHAMPIONSHIP = 10
};

class GwMain : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD(GwMain, Corvane::GameServices::Component);

public:
    // Becomes g_pGwMain.
    GwMain(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);
    // Clears g_pGwMain when it names this controller.
    ~GwMain() override;

    static constexpr int s_iPlayerSlotCount = 4;

    // Set while a second local player takes part in the menus.
    bool HasSecondPlayer() const { return m_bSecondPlayer; }
    void SetSecondPlayer(bool bSecondPlayer) { m_bSecondPlayer = bSecondPlayer; }
    ShadowedLabel& GetPromptLabel() { return m_xPromptLabel; }

    // The leaderboards screen, from the main menu: nothing, the menus have no leaderboards page.
    virtual void OpenLeaderboards() {}
    std::array<ShadowedLabel, 2>& GetSecondPlayerLabels() { return m_axSecondPlayerLabels; }

    FrontEndState GetState() const { return m_eState; }
    void SetState(FrontEndState eState) { m_eState = eState; }
    // Slot i serves pad i; slots 0 and 1 are the two local players.
    MenuPlayerSlot& GetPlayerSlot(int iSlot) { return m_aPlayerSlots[iSlot]; }
    TitlePage& GetTitlePage() { return m_oTitlePage; }

    // Leaves the main menu: the GUI menu closes and the front end's running child actors stop.
    virtual void CloseMainMenu();
    // The second local player joins: the race manager races two local players; 0.
    int EnableSecondPlayer();
    // The circuit screen: of the network session in one, else of the quick race.
    void OpenCircuitSelection();
    // Leaves the main menu for the championship screens.
    void OpenChampionship();
    // Leaves the main menu (when it shows) for the online lobby.
    void OpenOnlineLobby();

    std::uint32_t m_uSelectedTruckModel = 0; // a TruckType value: the truck the truck screens show

private:
    bool m_bSecondPlayer = false;
    FrontEndState m_eState = E_FRONT_END_NONE;
    std::array<MenuPlayerSlot, s_iPlayerSlotCount> m_aPlayerSlots;
    TitlePage m_oTitlePage;
    ShadowedLabel m_xPromptLabel;
    std::array<ShadowedLabel, 2> m_axSecondPlayerLabels;
};

extern GwMain* g_pGwMain;
