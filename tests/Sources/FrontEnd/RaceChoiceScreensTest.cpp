#include "Sources/FrontEnd/RaceChoiceScreens.h"

#include "Corvane/Core/ResultCode.h"
#include "Corvane/Game/MessageBoxManager.h"
#include "Corvane/Input/InputEvent.h"
#include "Corvane/Qel/QelInputManager.h"
#include "Sources/Engine/GwGameEngine.h"
#include "Sources/FrontEnd/GwMain.h"
#include "Sources/FrontEnd/MenuText.h"
#include "Sources/FrontEnd/QuickRaceModes.h"
#include "Sources/Online/GwNetworkManager.h"
#include "Sources/Race/GwRaceManager.h"
#include "Sources/Race/RaceData.h"
#include "tests/Support/Game/MenuLevelFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Corvane;

namespace
{

constexpr int s_iValidate = Input::E_INPUT_EVENT_VALIDATE;
constexpr int s_iCancel = Input::E_INPUT_EVENT_CANCEL;
constexpr int s_iSecondary = Input::E_INPUT_EVENT_SECONDARY;
constexpr int s_iInfo = 13;
constexpr int s_iUp = 22;
constexpr int s_iDown = 23;
constexpr int s_iLeft = 24;
constexpr int s_iRight = 25;

// The menu level with the title passed and the quick race prepared from the main menu: the circuit screen.
class RaceChoiceScreensTest : public MenuLevelFixture
{
protected:
    void OpenQuickRace()
    {
        LoadMenuLevel();
        m_pEngine->m_bTitlePassed = true;
        g_pGwMain->OpenMainMenu();
        g_pGwRaceManager->PrepareQuickRace();
        ASSERT_EQ(g_pGwMain->GetState(), E_FRONT_END_CIRCUIT_SELECTION);
    }

    // The mode screen reached directly, for the players given, on the race of the circuit index.
    void OpenModeScreen(std::uint32_t uCircuit, bool bTwoPlayers)
    {
        OpenQuickRace();
        g_pGwMain->m_uCircuitIndex = uCircuit;
        if (bTwoPlayers)
        {
            g_pGwMain->EnableSecondPlayer();
        }
        g_pGwMain->OpenModeSelection();
    }
};

} // namespace

// Circuits and tracks stop at both ends; confirming a circuit always starts its track step at track 0;
// Cancel walks back from the track to the circuit and from the circuit to the main menu.
TEST_F(RaceChoiceScreensTest, CircuitsAndTracksStopAtTheirEndsAndCancelWalksBack)
{
    OpenQuickRace();
    EXPECT_EQ(g_pGwRaceManager->m_uQuickRaceMarker, 3u);
    EXPECT_EQ(g_pGwMain->GetSubState(), 0);
    EXPECT_EQ(g_pGwRaceManager->m_pSelectedRace, g_pGwRaceManager->GetRace(0));
    EXPECT_EQ(g_pGwMain->GetTitlePage().GetSubtitle().GetLabel()->GetText(),
              MenuText("MENU_QCKR_SELECT_TRACK_TITLE"));
    struct Step
    {
        int iEvent;
        std::uint32_t uCircuit;
        std::uint32_t uTrack;
        int iSubState;
    };
    const Step aSteps[] = {
        {s_iLeft, 0, 0, 0},     {s_iRight, 1, 0, 0}, {s_iRight, 1, 0, 0},  {s_iLeft, 0, 0, 0},
        {s_iValidate, 0, 0, 1}, {s_iRight, 0, 1, 1}, {s_iRight, 0, 1, 1},  {s_iCancel, 0, 1, 0},
        {s_iValidate, 0, 0, 1}, {s_iLeft, 0, 0, 1},  {s_iCancel, 0, 0, 0}, {s_iRight, 1, 0, 0},
        {s_iValidate, 1, 0, 1}, {s_iRight, 1, 0, 1},
    };
    for (const Step& oStep : aSteps)
    {
        SCOPED_TRACE(std::to_string(oStep.iEvent) + " to circuit " + std::to_string(oStep.uCircuit));
        PressOnPad({oStep.iEvent});
        EXPECT_EQ(g_pGwMain->m_uCircuitIndex, oStep.uCircuit);
        EXPECT_EQ(g_pGwMain->m_uTrackIndex, oStep.uTrack);
        EXPECT_EQ(g_pGwMain->GetSubState(), oStep.iSubState);
        EXPECT_EQ(g_pGwMain->GetState(), E_FRONT_END_CIRCUIT_SELECTION);
    }
    EXPECT_EQ(g_pGwRaceManager->m_pSelectedRace, g_pGwRaceManager->GetRace(1));
    PressOnPad({s_iCancel});
    PressOnPad({s_iCancel});
    EXPECT_EQ(g_pGwMain->GetState(), E_FRONT_END_MAIN_MENU);
    EXPECT_FALSE(QelInputManager::GetInstance().IsCallbackRegistered(1)) << "no join outside the screens";
}

// With one player the modes run race, time attack, elimination (and last truck running on a race of Type 3);
// with two, team race takes time attack's place; mode 1 never shows.
TEST_F(RaceChoiceScreensTest, TheModesCycleByPlayersAndRaceType)
{
    struct Case
    {
        const char* szName;
        bool bTwoPlayers;
        int iType;
        std::vector<int> vRight; // modes after each Right from race
        std::vector<int> vLeft;  // then after each Left
    };
    const Case aCases[] = {
        {"one player", false, 1, {2, 4, 4}, {2, 0, 0}},
        {"two players", true, 1, {3, 4, 4}, {3, 0, 0}},
        {"one player, Type 3", false, 3, {2, 4, 5, 5}, {4, 2, 0, 0}},
        {"two players, Type 3", true, 3, {3, 4, 5, 5}, {4, 3, 0, 0}},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szName);
        OpenModeScreen(1, oCase.bTwoPlayers);
        const_cast<RaceData*>(g_pGwRaceManager->GetRace(1))->m_iType = oCase.iType;
        ASSERT_EQ(g_pGwMain->GetState(), E_FRONT_END_MODE_SELECTION);
        EXPECT_EQ(g_pGwMain->m_iRaceMode, 0);
        for (const int iMode : oCase.vRight)
        {
            PressOnPad({s_iRight});
            EXPECT_EQ(g_pGwMain->m_iRaceMode, iMode);
        }
        for (const int iMode : oCase.vLeft)
        {
            PressOnPad({s_iLeft});
            EXPECT_EQ(g_pGwMain->m_iRaceMode, iMode);
        }
        const_cast<RaceData*>(g_pGwRaceManager->GetRace(1))->m_iType = 1;
    }
}

// The options box: laps wrap within the mode's bounds, a team race's opponents move by two and wrap, an
// elimination's laps follow its field; Validate closes the box.
TEST_F(RaceChoiceScreensTest, TheOptionsWrapAndTeamRacesMoveByTwo)
{
    OpenModeScreen(0, false);
    PressOnPad({s_iSecondary});
    EXPECT_EQ(g_pGwMain->GetSubState(), 3);
    const std::vector<std::pair<int, int>> vLaps = {{s_iLeft, 2}, {s_iLeft, 1}, {s_iLeft, 10}, {s_iRight, 1}};
    for (const auto& [iEvent, iLaps] : vLaps)
    {
        PressOnPad({iEvent});
        EXPECT_EQ(g_pGwMain->GetLapCount(0), iLaps);
    }
    PressOnPad({s_iDown});
    EXPECT_EQ(g_pGwMain->GetSubState(), 4);
    PressOnPad({s_iRight});
    EXPECT_EQ(g_pGwMain->GetOpponentCount(0), 1) << "9 wraps to 1";
    PressOnPad({s_iLeft});
    EXPECT_EQ(g_pGwMain->GetOpponentCount(0), 9);
    PressOnPad({s_iUp});
    EXPECT_EQ(g_pGwMain->GetSubState(), 3);
    PressOnPad({s_iValidate});
    EXPECT_EQ(g_pGwMain->GetSubState(), 2);
    EXPECT_FALSE(g_pGwMain->GetPopupPage().GetRoot()->IsVisible());

    OpenModeScreen(0, true);
    PressOnPad({s_iRight});
    ASSERT_EQ(g_pGwMain->m_iRaceMode, 3);
    g_pGwMain->SetOpponentCount(3, 2);
    PressOnPad({s_iSecondary});
    PressOnPad({s_iDown});
    for (const int iOpponents : {4, 6, 8, 2})
    {
        PressOnPad({s_iRight});
        EXPECT_EQ(g_pGwMain->GetOpponentCount(3), iOpponents);
    }
    PressOnPad({s_iLeft});
    EXPECT_EQ(g_pGwMain->GetOpponentCount(3), 8);
    PressOnPad({s_iValidate});

    PressOnPad({s_iRight});
    ASSERT_EQ(g_pGwMain->m_iRaceMode, 4);
    PressOnPad({s_iSecondary});
    EXPECT_EQ(g_pGwMain->GetSubState(), 4) << "an elimination's laps are not chosen";
    for (const int iOpponents : {3, 2})
    {
        PressOnPad({s_iLeft});
        EXPECT_EQ(g_pGwMain->GetOpponentCount(4), iOpponents);
        EXPECT_EQ(g_pGwMain->GetLapCount(4), iOpponents + 2 - 1);
    }
    PressOnPad({s_iUp});
    EXPECT_EQ(g_pGwMain->GetSubState(), 4);
}

// Info shows the mode's box, whose answer gives the mode choice back; last truck running has none.
TEST_F(RaceChoiceScreensTest, InfoOpensTheModesBoxAndItsCloseReturnsToTheModes)
{
    const std::vector<std::pair<int, const char*>> vBoxes = {
        {0, "RaceModeInfo"}, {2, "TimeAttackModeInfo"}, {3, "TeamRaceModeInfo"}, {4, "PlayOffModeInfo"}};
    Game::MessageBoxManager& oBoxes = Game::MessageBoxManager::GetInstance();
    for (const auto& [iMode, szBox] : vBoxes)
    {
        SCOPED_TRACE(szBox);
        OpenModeScreen(0, iMode == 3);
        g_pGwMain->m_iRaceMode = iMode;
        PressOnPad({s_iInfo});
        EXPECT_EQ(g_pGwMain->GetSubState(), GwMain::s_iSubStateInformationBox);
        ASSERT_NE(oBoxes.GetShownBox(), nullptr);
        EXPECT_EQ(oBoxes.GetShownBox()->m_sName, szBox);
        PressOnPad({s_iRight});
        EXPECT_EQ(g_pGwMain->m_iRaceMode, iMode) << "the box holds the screen";
        oBoxes.QueueAnswer(Game::E_MESSAGEBOX_ANSWER_FIRST);
        PressOnPad({});
        EXPECT_EQ(g_pGwMain->GetSubState(), 2);
        EXPECT_EQ(oBoxes.GetShownBox(), nullptr);
    }
    OpenModeScreen(0, false);
    g_pGwMain->m_iRaceMode = 5;
    PressOnPad({s_iInfo});
    EXPECT_EQ(g_pGwMain->GetSubState(), 2);
    EXPECT_EQ(oBoxes.GetShownBox(), nullptr);
}

// The launch writes the choice into the race manager, which checks it: accepted, the race level is asked
// for and a race for one comes back through the solo flag and engine mode 0; refused, the code is returned
// and the screen stays as it was.
TEST_F(RaceChoiceScreensTest, TheLaunchAsksForTheRaceLevelOnlyWhenTheChoiceIsAccepted)
{
    OpenModeScreen(1, false);
    g_pGwMain->SetOpponentCount(0, 12);
    g_pGwMain->SetSubState(2);
    g_pGwMain->GetPlayerSlot(0).m_uMenuEvent = E_MENU_EVENT_VALIDATE;
    EXPECT_EQ(g_pGwMain->UpdateModeSelection(), CV_E_FAILED);
    EXPECT_EQ(g_pGwMain->GetState(), E_FRONT_END_MODE_SELECTION);
    EXPECT_EQ(g_pGwMain->GetSubState(), 2);
    EXPECT_FALSE(m_pEngine->HasNextLevel());
    EXPECT_EQ(m_pEngine->m_bSinglePlayerQuickRace, 0);
    EXPECT_EQ(m_pEngine->GetMode(), 1);
    EXPECT_TRUE(QelInputManager::GetInstance().IsCallbackRegistered(1));

    g_pGwMain->SetOpponentCount(0, 3);
    g_pGwMain->SetLapCount(0, 1);
    EXPECT_EQ(g_pGwMain->UpdateModeSelection(), 0);
    EXPECT_EQ(g_pGwRaceManager->m_iRaceMode, 0);
    EXPECT_TRUE(g_pGwRaceManager->m_bRaceSelected);
    EXPECT_EQ(g_pGwRaceManager->m_uLapCount, 1u);
    EXPECT_EQ(g_pGwRaceManager->m_uOpponentCount, 3u);
    EXPECT_EQ(g_pGwRaceManager->m_uRacerCount, 4u);
    EXPECT_EQ(g_pGwRaceManager->m_uPathIndex, 0u);
    EXPECT_EQ(m_pEngine->m_bSinglePlayerQuickRace, 1);
    EXPECT_EQ(m_pEngine->GetMode(), 0);
    EXPECT_EQ(m_pEngine->GetNextLevel().GetString(), g_pGwRaceManager->GetRace(1)->m_sCLM);
    EXPECT_FALSE(QelInputManager::GetInstance().IsCallbackRegistered(1));
}

// The second player's Cancel on the circuit screen leaves: one player and every mode's full field again.
TEST_F(RaceChoiceScreensTest, TheSecondPlayerLeavesFromTheJoinBox)
{
    OpenQuickRace();
    SelectionPage& oPage = g_pGwMain->GetSelectionPage();
    PressOnPad({});
    EXPECT_EQ(oPage.GetJoinMiniLabel().GetLabel()->GetText(), MenuText("MENU_QCKR_JOIN"));
    EXPECT_TRUE(QelInputManager::GetInstance().IsCallbackRegistered(1));
    g_pGwMain->EnableSecondPlayer();
    PressOnPad({});
    EXPECT_EQ(oPage.GetJoinMiniLabel().GetLabel()->GetText(), MenuText("MENU_QCKR_QUIT"));
    PressOnPad({s_iCancel}, 1);
    EXPECT_FALSE(g_pGwMain->HasSecondPlayer());
    EXPECT_EQ(g_pGwRaceManager->GetLocalPlayerCount(), 1);
    EXPECT_EQ(g_pGwMain->GetState(), E_FRONT_END_CIRCUIT_SELECTION);
    std::vector<int> vOpponents;
    for (int iMode = 0; iMode < QuickRaceModes::s_iModeCount; ++iMode)
    {
        vOpponents.push_back(g_pGwMain->GetOpponentCount(iMode));
    }
    EXPECT_EQ(vOpponents, (std::vector<int>{9, 9, 0, 9, 9, 9}));
    EXPECT_EQ(g_pGwMain->GetLapCount(4), 9);
    EXPECT_EQ(oPage.GetPanel(1)->GetClip(), "close_start");
    EXPECT_TRUE(QelInputManager::GetInstance().IsCallbackRegistered(1)) << "the join is offered again";
}

// The host's track choice in a network session: Validate on the track sends the choice and reopens the
// lobby; Cancel on the circuit step gives back and sends again the choice saved when the host came; the
// options box lets the host choose 0 to 10 opponents less the connected players, for the rest of the run.
TEST_F(RaceChoiceScreensTest, TheHostsTrackChoiceIsSentToTheSessionOrGivenBack)
{
    LoadMenuLevel();
    m_pEngine->m_bTitlePassed = true;
    m_pEngine->m_bNetworkSession = true;
    GwNetworkManager& oNetwork = *m_pEngine->m_pNetworkManager;
    const QuickRaceMode oSavedRow = *QuickRaceModes::Find(1);
    g_pGwMain->m_iRaceMode = 1;
    g_pGwMain->m_uCircuitIndex = 0;
    g_pGwMain->SaveRaceChoice();
    g_pGwMain->SetState(E_FRONT_END_ONLINE_LOBBY);
    g_pGwMain->OpenCircuitSelection();
    ASSERT_EQ(g_pGwMain->GetState(), E_FRONT_END_ONLINE_TRACK);
    PressOnPad({s_iRight});
    PressOnPad({s_iValidate});
    EXPECT_EQ(g_pGwMain->GetSubState(), 1);
    PressOnPad({s_iSecondary});
    EXPECT_EQ(g_pGwMain->GetSubState(), 3);
    EXPECT_EQ(QuickRaceModes::Find(1)->m_iRacersMax, 11) << "no peer connected";
    PressOnPad({s_iDown});
    g_pGwMain->SetOpponentCount(1, 0);
    PressOnPad({s_iLeft});
    EXPECT_EQ(g_pGwMain->GetOpponentCount(1), 10) << "0 wraps to 10 less the connected players";
    PressOnPad({s_iUp});
    EXPECT_EQ(g_pGwMain->GetSubState(), 3);
    PressOnPad({s_iValidate});
    EXPECT_EQ(g_pGwMain->GetSubState(), 1);
    PressOnPad({s_iValidate});
    EXPECT_EQ(g_pGwMain->GetState(), E_FRONT_END_ONLINE_LOBBY);
    EXPECT_EQ(oNetwork.GetRaceLevelName(), g_pGwRaceManager->GetRace(1)->m_sCLM);
    std::uint32_t uRace = 9, uPath = 9, uLaps = 0, uOpponents = 0;
    ASSERT_TRUE(g_pGwRaceManager->GetSelectedRace(uRace, uPath, uLaps, uOpponents));
    EXPECT_EQ(uRace, 1u);
    EXPECT_EQ(uOpponents, 10u);

    g_pGwMain->OpenCircuitSelection();
    PressOnPad({s_iCancel});
    EXPECT_EQ(g_pGwMain->GetState(), E_FRONT_END_ONLINE_LOBBY);
    EXPECT_EQ(g_pGwMain->m_uCircuitIndex, 0u) << "the saved choice";
    EXPECT_EQ(oNetwork.GetRaceLevelName(), g_pGwRaceManager->GetRace(0)->m_sCLM) << "sent again";
    EXPECT_EQ(QuickRaceModes::Find(1)->m_iRacersMax, 11) << "the bounds stay";
    *QuickRaceModes::Find(1) = oSavedRow;
    m_pEngine->m_bNetworkSession = false;
}
