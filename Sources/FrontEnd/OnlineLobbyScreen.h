#pragma once
// The online lobby (front-end state 7): a line per network player slot with the player's name, session
// points, truck and ready state, the race the host chose, the start countdown, and the local player's ready
// toggle, truck change, race choice (host), leave, player card and friend invitation. A view over the
// front-end controller for one call, made by its operations; the controller's Manage runs the list in
// states 7 to 9 and the lobby's own step in state 7. Main thread.
//
// The session is the network manager's: the lobby only reads it and turns pad 0's events into its calls.
// Player names come from peers: they are shown as text and never make a glyph.

#include <cstdint>
#include <string>

class GwMain;
class GwNetworkManager;

class OnlineLobbyScreen
{
public:
    static constexpr std::uint8_t s_uNoLine = 4;
    static constexpr std::uint8_t s_uNoSlot = 0xFF;

    explicit OnlineLobbyScreen(GwMain& oMain) : m_oMain(oMain) {}

    // The lines from the session (states 7, 8 and 9); a lost session leaves for the main menu. 0.
    int UpdateLobbyList();
    // The race choice, the countdown, the prompts and pad 0's event (state 7). 0.
    int UpdateLobby();
    // The line under the cursor plays "over", the line last highlighted (or one with a hidden clip) "idle".
    void RefreshLobbyHighlight();
    // The leave box's answers: the main menu, the session left; or the next frame's input skipped. 0.
    int OnLeaveLobbyConfirmed();
    int OnLeaveLobbyDeclined();

    // The network slot shown on line k: line 0 the local slot, then the others in slot order.
    static std::uint8_t GetLineSlot(int iLine, std::uint8_t uLocalSlot);
    // The cursor after Up (or Down) from uCursor: the lines and "none" (4) form a ring, occupied lines (bit
    // k of uOccupiedLines) are stepped over and "none" ends every move.
    static std::uint8_t MoveCursor(std::uint8_t uCursor, bool bDown, std::uint8_t uOccupiedLines);
    // The truck model's name; "?" for a model the game does not have.
    static std::u16string GetTruckModelName(std::uint32_t uModel);
    // The countdown as shown: whole seconds, halves away from zero.
    static std::u16string GetCountdownText(float fSeconds);

private:
    // The lines with a peer, bit k for line k.
    std::uint8_t GetOccupiedLines(const GwNetworkManager& oNetwork) const;
    void BindLines(const GwNetworkManager& oNetwork);
    void ShowLine(int iLine, const GwNetworkManager& oNetwork);
    // The host's opponents bounded by the ten racers, then the race choice every peer shares.
    void FollowRaceChoice(const GwNetworkManager& oNetwork);
    // While the start counts down: the countdown, Cancel until its last second. True while the rest of the
    // lobby's step waits (the countdown runs or has just ended).
    bool ShowCountdown(const GwNetworkManager& oNetwork);
    void ShowRaceInfo();
    void ShowPrompts(const GwNetworkManager& oNetwork, bool bReady);
    void HandleEvent(GwNetworkManager& oNetwork, bool bReady);
    void ChooseRace(GwNetworkManager& oNetwork, bool bReady);
    void ChangeTruck(GwNetworkManager& oNetwork, bool bReady);
    void AskToLeave(GwNetworkManager& oNetwork, bool bReady);
    void ToggleReady(GwNetworkManager& oNetwork);
    void ShowCard(GwNetworkManager& oNetwork);

    GwMain& m_oMain;
};
