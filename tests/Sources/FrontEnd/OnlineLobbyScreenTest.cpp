#include "Sources/FrontEnd/OnlineLobbyScreen.h"

#include "Corvane/Game/MessageBoxManager.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "Corvane/Input/InputManager.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "Sources/FrontEnd/GwMain.h"
#include "Sources/FrontEnd/MenuText.h"
#include "Sources/Online/GwNetworkManager.h"
#include "Sources/Race/GwRaceManager.h"
#include "tests/Support/FreeUdpPorts.h"
#include "tests/Support/Game/MenuLevelFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace Corvane;

namespace
{

constexpr int s_iUp = 22;
constexpr int s_iDown = 23;
constexpr int s_iInfo = 13;
constexpr int s_iPlayerCard = 37;
constexpr int s_iValidate = Input::E_INPUT_EVENT_VALIDATE;
constexpr int s_iCancel = Input::E_INPUT_EVENT_CANCEL;
constexpr int s_iSecondary = Input::E_INPUT_EVENT_SECONDARY;

// A session whose slots and state the test sets: its peer runs (the ready events are its) but it never
// connects, and its frame leaves the made-up peers in their slots. It records what the lobby asks of the
// room.
class LobbySession : public GwNetworkManager
{
public:
    using RakNetNetworkManager::SetPlayerName;
    int Update() override { return 0; }
    void EnterLobby() override {}
    void ShowInviteOverlay() override { ++m_iInvites; }
    void ShowPlayerCard(std::uint8_t uSlot) override { m_vCards.push_back(uSlot); }
    void Disconnect() override
    {
        ++m_iDisconnects;
        SetState(NetworkState::E_NETWORK_STATE_NONE);
    }

    int m_iInvites = 0;
    std::vector<std::uint8_t> m_vCards;
    int m_iDisconnects = 0;
};

class OnlineLobbyScreenTest : public MenuLevelFixture
{
protected:
    void TearDown() override
    {
        Game::MessageBoxManager::GetInstance().Clear();
        m_pEngine->UnloadLevel();
        if (m_pEngine->m_pNetworkManager != nullptr)
        {
            m_pEngine->m_pNetworkManager->Destroy();
        }
        m_pEngine->m_bNetworkSession = false;
        ::unsetenv("GW_NET_PORT_BASE");
        ::unsetenv("GW_NET_BROADCAST");
        MenuLevelFixture::TearDown();
    }

    // The menu level in the lobby of a session started on the test's own ports: the local player in
    // uLocal, the host in uHost, the peers of uPeerMask named by aNames; the lobby entered as the race
    // manager enters it, its first frame run.
    LobbySession& EnterLobby(std::uint8_t uLocal, std::uint8_t uHost, unsigned uPeerMask,
                             const std::vector<std::u16string>& vNames = {u"Ann", u"Bob", u"Cid", u"Dee"})
    {
        LoadMenuLevel();
        m_pEngine->m_bTitlePassed = true;
        g_pGwMain->OpenMainMenu();
        const std::uint16_t uPortBase = Core::Testing::FindFreeUdpPorts(5);
        EXPECT_NE(uPortBase, 0);
        ::setenv("GW_NET_PORT_BASE", std::to_string(uPortBase).c_str(), 1);
        ::setenv("GW_NET_BROADCAST", "127.0.0.1", 1);
        if (m_pEngine->m_pNetworkManager != nullptr)
        {
            m_pEngine->m_pNetworkManager->Destroy();
        }
        auto pSession = std::make_unique<LobbySession>();
        LobbySession& oSession = *pSession;
        m_pEngine->m_pNetworkManager = pSession.get();
        m_pEngine->SetNetworkManager(std::move(pSession));
        EXPECT_TRUE(oSession.StartNetwork());
        m_pEngine->m_bNetworkSession = true;
        oSession.SetState(NetworkState::E_NETWORK_STATE_IN_LOBBY);
        oSession.SetLocalPlayerSlot(uLocal);
        for (std::uint8_t uSlot = 0; uSlot < 4; ++uSlot)
        {
            if ((uPeerMask & (1u << uSlot)) != 0 || uSlot == uLocal)
            {
                const RakNet::RakNetGUID oPeer =
                    uSlot == uLocal ? oSession.GetPeer()->GetMyGUID() : RakNet::RakNetGUID(uSlot + 1u);
                if (uSlot == uHost)
                {
                    oSession.SetHostSlot(uSlot, oPeer);
                }
                oSession.AddPeerToSlot(oPeer, uSlot);
                oSession.SetPlayerName(uSlot, vNames[uSlot]);
            }
        }
        g_pGwMain->OpenOnlineLobby();
        Frame();
        return oSession;
    }

    void Frame(std::initializer_list<int> lPressed = {}) { PressOnPad(lPressed); }

    static LobbyLine& Line(int iLine) { return g_pGwMain->GetSelectionPage().GetLobbyLine(iLine); }
    static std::u16string Text(const ShadowedLabel& oLabel)
    {
        return oLabel.GetLabel() ? oLabel.GetLabel()->GetText() : u"(unbound)";
    }
    static std::u16string Drawn(const ShadowedLabel& oLabel)
    {
        return oLabel.GetLabel() ? oLabel.GetLabel()->GetShownText() : u"(unbound)";
    }
    static std::u16string Prompt() { return Text(g_pGwMain->GetSelectionPage().GetPromptLine(0)); }
    static std::string Clip(Graphics::HudNode* pNode)
    {
        auto* pClip = Graphics::HudNodeCast<Graphics::FlashRenderer>(pNode);
        return pClip ? pClip->GetClip() : "(none)";
    }
};

} // namespace

// Line 0 is the local slot; the others follow in slot order around it.
TEST(OnlineLobbyScreenLinesTest, LinesShowTheLocalSlotFirstThenTheOthersInOrder)
{
    struct Case
    {
        std::uint8_t uLocal;
        std::array<std::uint8_t, 4> auSlots;
    };
    const Case aCases[] = {
        {0, {0, 1, 2, 3}}, {1, {1, 0, 2, 3}}, {2, {2, 0, 1, 3}}, {3, {3, 0, 1, 2}}, {0xFF, {0xFF, 0, 1, 2}}};
    for (const Case& oCase : aCases)
    {
        for (int iLine = 0; iLine < 4; ++iLine)
        {
            EXPECT_EQ(OnlineLobbyScreen::GetLineSlot(iLine, oCase.uLocal), oCase.auSlots[iLine])
                << "local " << int(oCase.uLocal) << ", line " << iLine;
        }
    }
}

// The cursor runs through the free lines and "none" (4) in a ring; "none" ends every move.
TEST(OnlineLobbyScreenLinesTest, TheCursorStopsOnlyOnFreeLinesOrNone)
{
    struct Case
    {
        std::uint8_t uFrom;
        bool bDown;
        std::uint8_t uOccupied;
        std::uint8_t uTo;
    };
    const Case aCases[] = {
        {4, true, 0b0011, 2},  {2, true, 0b0011, 3}, {3, true, 0b0011, 4},  {4, false, 0b0011, 3},
        {2, false, 0b0011, 4}, {4, true, 0b1111, 4}, {4, false, 0b1111, 4}, {0, false, 0b0000, 4},
        {4, true, 0b0000, 0},  {4, true, 0b0101, 1}, {1, true, 0b0101, 3},  {9, true, 0b0000, 0},
    };
    for (const Case& oCase : aCases)
    {
        EXPECT_EQ(OnlineLobbyScreen::MoveCursor(oCase.uFrom, oCase.bDown, oCase.uOccupied), oCase.uTo)
            << int(oCase.uFrom) << (oCase.bDown ? " down" : " up") << " over " << int(oCase.uOccupied);
    }
}

// Whole seconds, halves away from zero; a model the game lacks is named "?".
TEST(OnlineLobbyScreenLinesTest, CountdownAndTruckTexts)
{
    const std::pair<float, std::u16string> aCountdowns[] = {{2.5f, u"3"}, {1.4f, u"1"}, {1.0f, u"1"},
                                                            {0.4f, u"0"}, {0.5f, u"1"}, {0.0f, u"0"}};
    for (const auto& [fSeconds, sText] : aCountdowns)
    {
        EXPECT_EQ(OnlineLobbyScreen::GetCountdownText(fSeconds), sText) << fSeconds;
    }
    EXPECT_EQ(OnlineLobbyScreen::GetTruckModelName(6), u"?");
    EXPECT_EQ(OnlineLobbyScreen::GetTruckModelName(9), u"?");
}

// A guest in slot 2 with the host in 0 and slot 1 free: its own line first, the host's name after the host
// glyph, the free lines inviting a friend; Down visits the free lines 2 and 3, then none. A name that
// looks like glyphs or a format shows as written.
TEST_F(OnlineLobbyScreenTest, AGuestSeesItselfFirstAndTheHostMarked)
{
    LobbySession& oSession = EnterLobby(2, 0, 0b0001, {u"%%Validate%% %1", u"-", u"Gus", u"-"});
    EXPECT_EQ(g_pGwMain->GetState(), E_FRONT_END_ONLINE_LOBBY);
    EXPECT_EQ(Text(Line(0).m_xName), u"Gus");
    EXPECT_EQ(Text(Line(1).m_xName),
              u"%%Loby_Select%% " + Graphics::HudTextLabel::EscapeText(u"%%Validate%% %1"));
    EXPECT_EQ(Drawn(Line(1).m_xName), u"[Loby_Select] %%Validate%% %1");
    EXPECT_EQ(Text(Line(0).m_xScore), u"0");
    EXPECT_EQ(Text(Line(0).m_xTruck), OnlineLobbyScreen::GetTruckModelName(0));
    EXPECT_EQ(Text(Line(0).m_xControls), MenuText("USER_SHOW_GAMERCARD_PC") + u" %%Right%%");
    for (int iLine : {2, 3})
    {
        EXPECT_EQ(Text(Line(iLine).m_xName), MenuText("ONLINE_INVITE_FRIEND_PC")) << iLine;
        EXPECT_EQ(Text(Line(iLine).m_xControls), MenuText("ONLINE_INVITE_FRIEND_PC") + u" %%Right%%");
        EXPECT_EQ(Text(Line(iLine).m_xScore), MenuText("EMPTY"));
        EXPECT_EQ(Text(Line(iLine).m_xTruck), MenuText("EMPTY"));
        EXPECT_EQ(Clip(Line(iLine).m_pReady), "off");
    }
    EXPECT_EQ(g_pGwMain->GetPlayerSlot(1).GetBoundPlayer(), 0);
    EXPECT_EQ(g_pGwMain->GetPlayerSlot(2).GetBoundPlayer(), MenuPlayerSlot::s_uUnbound);
    EXPECT_EQ(Prompt(), u"%%Secondary%% " + MenuText("GUI_CHANGE_TRUCK") + u"  %%Cancel%% " +
                            MenuText("GUI_LEAVE") + u"  %%Validate%% " + MenuText("GUI_READY"));

    std::vector<int> vCursor;
    for (int iMove = 0; iMove < 3; ++iMove)
    {
        Frame({s_iDown});
        vCursor.push_back(g_pGwMain->m_uLobbyCursor);
    }
    EXPECT_EQ(vCursor, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(Clip(Line(3).m_pLineClip), "idle") << "the line left";

    // The player card of a free line invites a friend; of a player's line, shows that player's card.
    Frame({s_iDown});
    EXPECT_EQ(Clip(Line(2).m_pLineClip), "over");
    Frame({s_iPlayerCard});
    EXPECT_EQ(oSession.m_iInvites, 1);
    g_pGwMain->m_uLobbyCursor = 1;
    Frame({s_iPlayerCard});
    EXPECT_EQ(oSession.m_vCards, (std::vector<std::uint8_t>{0}));

    // Info is the host's alone.
    Frame({s_iInfo});
    EXPECT_EQ(g_pGwMain->GetState(), E_FRONT_END_ONLINE_LOBBY);
}

// Four players: no line is free, so the cursor stays on none and the player card does nothing.
TEST_F(OnlineLobbyScreenTest, WithFourPlayersTheCursorStaysOnNone)
{
    LobbySession& oSession = EnterLobby(0, 0, 0b1111);
    for (int iEvent : {s_iUp, s_iDown, s_iPlayerCard})
    {
        Frame({iEvent});
        EXPECT_EQ(g_pGwMain->m_uLobbyCursor, OnlineLobbyScreen::s_uNoLine) << iEvent;
    }
    EXPECT_EQ(oSession.m_iInvites, 0);
    EXPECT_TRUE(oSession.m_vCards.empty());
    EXPECT_EQ(Text(Line(0).m_xName), u"%%Loby_Select%% Ann") << "the host's own line is marked too";
}

// The host's opponents leave room for the players: 9 becomes 7 with three players, 0 stays 0; the race
// manager follows.
TEST_F(OnlineLobbyScreenTest, TheHostsOpponentsLeaveRoomForThePlayers)
{
    EnterLobby(0, 0, 0b0111);
    for (const auto& [iOpponents, iExpected] : {std::pair{9, 7}, {0, 0}, {5, 5}})
    {
        g_pGwRaceManager->m_uOpponentCount = static_cast<std::uint32_t>(iOpponents);
        Frame();
        EXPECT_EQ(g_pGwMain->GetOpponentCount(g_pGwMain->m_iRaceMode), iExpected) << iOpponents;
        EXPECT_EQ(g_pGwRaceManager->GetOpponentCount(), static_cast<std::uint32_t>(iExpected));
    }
    EXPECT_NE(Text(Line(0).m_xName), u"(unbound)");
}

// The host's Validate toggles ready and draws the computer drivers again for every slot of no peer; a
// guest's only toggles. Info on the ready host makes it not ready and opens the track choice with the race
// choice saved.
TEST_F(OnlineLobbyScreenTest, TheHostsValidateRedrawsTheComputerDriversAndInfoChoosesTheRace)
{
    LobbySession& oSession = EnterLobby(0, 0, 0b0100);
    GwRaceManager& oManager = *g_pGwRaceManager;
    constexpr int s_iUntouched = -7;
    for (std::uint32_t uRacer = 0; uRacer < GwRaceManager::s_uMaxRacers; ++uRacer)
    {
        oManager.EditRacerPaint(uRacer).m_iPresetIndex = s_iUntouched;
    }
    Frame({s_iValidate});
    EXPECT_TRUE(oSession.IsPlayerReady(0));
    Frame();
    EXPECT_EQ(Prompt().substr(0, 6), u"%%Y%% ");
    EXPECT_NE(Prompt().find(MenuText("GUI_UNREADY")), std::u16string::npos) << "Validate now unreadies";
    std::vector<std::uint32_t> vRedrawn;
    for (std::uint32_t uRacer = 0; uRacer < GwRaceManager::s_uMaxRacers; ++uRacer)
    {
        if (oManager.GetRacerPaint(uRacer).m_iPresetIndex != s_iUntouched)
        {
            vRedrawn.push_back(uRacer);
        }
    }
    EXPECT_EQ(vRedrawn, (std::vector<std::uint32_t>{1, 3, 4, 5, 6, 7, 8, 9}));

    const int iOpponents = g_pGwMain->GetOpponentCount(g_pGwMain->m_iRaceMode);
    Frame({s_iInfo});
    EXPECT_FALSE(oSession.IsPlayerReady(0));
    EXPECT_EQ(g_pGwMain->GetState(), E_FRONT_END_ONLINE_TRACK);
    EXPECT_EQ(g_pGwMain->m_iSavedCircuit, static_cast<int>(g_pGwMain->m_uCircuitIndex));
    EXPECT_EQ(g_pGwMain->m_iSavedOpponents, iOpponents);
}

// Cancel while ready: not ready before the box; declining keeps the lobby and skips the next frame's
// input; confirming leaves for the main menu and ends the session.
TEST_F(OnlineLobbyScreenTest, CancelWhileReadyUnreadiesThenTheBoxDecides)
{
    LobbySession& oSession = EnterLobby(1, 0, 0b0001);
    Game::MessageBoxManager& oBoxes = Game::MessageBoxManager::GetInstance();
    Frame({s_iValidate});
    ASSERT_TRUE(oSession.IsPlayerReady(1));
    Frame({s_iCancel});
    EXPECT_FALSE(oSession.IsPlayerReady(1));
    ASSERT_NE(oBoxes.GetShownBox(), nullptr);
    EXPECT_EQ(oBoxes.GetShownBox()->m_sName, "GuiMsgExitLobbyPrompt");
    oBoxes.QueueAnswer(Game::E_MESSAGEBOX_ANSWER_SECOND);
    Frame();
    EXPECT_EQ(oBoxes.GetShownBox(), nullptr);
    EXPECT_EQ(g_pGwMain->GetState(), E_FRONT_END_ONLINE_LOBBY);
    EXPECT_FALSE(oSession.IsPlayerReady(1));
    EXPECT_EQ(oSession.m_iDisconnects, 0);
    g_pGwMain->OnLeaveLobbyDeclined();
    EXPECT_TRUE(g_pGwMain->IsInputSkipped()) << "the answering press does not reach the lobby";

    Frame({s_iCancel});
    oBoxes.QueueAnswer(Game::E_MESSAGEBOX_ANSWER_FIRST);
    Frame();
    EXPECT_EQ(g_pGwMain->GetState(), E_FRONT_END_MAIN_MENU);
    EXPECT_EQ(oSession.m_iDisconnects, 1);
}

// A lost session takes the lobby and its truck screen back to the main menu at once; the paint step of
// the truck screen hides the lobby's lines.
TEST_F(OnlineLobbyScreenTest, ALostSessionLeavesForTheMainMenuAndThePaintStepHidesTheLines)
{
    LobbySession& oSession = EnterLobby(1, 0, 0b0001);
    Frame({s_iSecondary});
    ASSERT_EQ(g_pGwMain->GetState(), E_FRONT_END_ONLINE_TRUCK);
    EXPECT_TRUE(g_pGwMain->GetSelectionPage().GetLobbyArray()->IsVisible());
    g_pGwMain->GetPlayerSlot(0).m_uStep = MenuPlayerSlot::E_STEP_PAINT;
    Frame();
    EXPECT_FALSE(g_pGwMain->GetSelectionPage().GetLobbyArray()->IsVisible());

    oSession.SetState(NetworkState::E_NETWORK_STATE_DISCONNECTED);
    Frame();
    EXPECT_EQ(g_pGwMain->GetState(), E_FRONT_END_MAIN_MENU);
    EXPECT_EQ(oSession.m_iDisconnects, 1);
}

// A race choice naming a circuit picture or a track the page does not hold draws no picture: the circuit
// box is emptied and stays so; the counts still show.
TEST_F(OnlineLobbyScreenTest, ARaceChoicePastThePicturesDrawsNoPicture)
{
    EnterLobby(0, 0, 0b0000);
    SelectionPage& oPage = g_pGwMain->GetSelectionPage();
    ASSERT_NE(oPage.GetRaceInfoCircuit(), nullptr);
    EXPECT_EQ(oPage.GetRaceInfoCircuit()->GetChildren().size(), 1u) << "the chosen race's picture";
    oPage.ShowLobbyRaceInfo(40, 0, u"", 3, 2);
    EXPECT_TRUE(oPage.GetRaceInfoCircuit()->GetChildren().empty());
    oPage.ShowLobbyRaceInfo(0, 40, u"", 3, 2);
    EXPECT_EQ(oPage.GetRaceInfoCircuit()->GetChildren().size(), 1u) << "a track past the layers: no layer";
    EXPECT_EQ(oPage.GetRaceInfoLapsLabel()->GetText(), u"3  " + MenuText("INFO_RACE_LAP"));
    EXPECT_EQ(oPage.GetRaceInfoOpponentsLabel()->GetText(), u"2  " + MenuText("INFO_RACE_OPPONENTS"));
}
