#include "Sources/FrontEnd/GwMain.h"

#include "Corvane/Core/GuiLog.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Game/ProfileBase.h"
#include "Corvane/GameServices/ObjectFactory.h"
#include "Corvane/Graphics/FlashResourceManager.h"
#include "Corvane/Graphics/HudItemList.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "Corvane/Input/InputEvent.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Qel/QelCameraFixed.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGuiManager.h"
#include "Corvane/Qel/QelGuiMenu.h"
#include "Corvane/Qel/QelInputManager.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "Sources/Championship/GwChampionshipManager.h"
#include "Sources/Engine/MemberResultCallback.h"
#include "Sources/FrontEnd/LeaderboardScreen.h"
#include "Sources/FrontEnd/MenuText.h"
#include "Sources/FrontEnd/StatsScreen.h"
#include "Sources/Garage/GwGarage.h"
#include "Sources/Garage/GwTruckGarage.h"
#include "Sources/Online/GwNetworkManager.h"
#include "Sources/Online/GwNetworkPlayerData.h"
#include "Sources/Race/GwRaceManager.h"
#include "Sources/TruckBody/TruckBodyConfig.h"
#include "tests/Support/FreeUdpPorts.h"
#include "tests/Support/Game/GoldenFile.h"
#include "tests/Support/Game/MenuLevelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace Corvane;

namespace
{

constexpr int s_iStart = 20;
constexpr int s_iValidate = Corvane::Input::E_INPUT_EVENT_VALIDATE;
constexpr int s_iCancel = Corvane::Input::E_INPUT_EVENT_CANCEL;
constexpr int s_iLeft = 24;
constexpr int s_iRight = 25;
constexpr int s_iRightHeld = 29;
constexpr int s_iPlayerCard = 37;
// The menus' Cancel prompt: Back and two blanks.
const std::u16string s_sCancelPrompt = u"%%Cancel%% Back  ";

// The menu level as the engine runs it: loaded with its components, then frame by frame.
class GwMainTest : public MenuLevelFixture
{
protected:
    void TearDown() override
    {
        m_pEngine->UnloadLevel();
        if (m_pEngine->m_pNetworkManager != nullptr)
        {
            m_pEngine->m_pNetworkManager->Destroy();
        }
        ::unsetenv("GW_NET_PORT_BASE");
        ::unsetenv("GW_NET_BROADCAST");
        MenuLevelFixture::TearDown();
    }

    // The engine's session manager starts its peer on ports of the test's own, its pings kept on this
    // machine; TearDown shuts the peer down.
    static void UseOwnNetworkPorts()
    {
        const std::uint16_t uPortBase = Core::Testing::FindFreeUdpPorts(5);
        ASSERT_NE(uPortBase, 0);
        ::setenv("GW_NET_PORT_BASE", std::to_string(uPortBase).c_str(), 1);
        ::setenv("GW_NET_BROADCAST", "127.0.0.1", 1);
    }

    // One engine frame in which player 0 presses the events (and lets them go after it).
    void RunFrame(std::initializer_list<int> lPressed = {})
    {
        Input::InputManager& oInput = Input::InputManager::GetInstance();
        oInput.BeginFrame();
        for (const int iEvent : lPressed)
        {
            oInput.PressEvent(iEvent, 0);
        }
        m_pEngine->RunFrame(s_fFrame);
        for (const int iEvent : lPressed)
        {
            oInput.ReleaseEvent(iEvent, 0);
        }
    }

    // The GUI log's Lua statements, in order, without the engine's reset of the level table that comes
    // before each level's script.
    static std::vector<std::string> LuaRun()
    {
        std::vector<std::string> vLua;
        for (const std::string& sLine : Core::GuiLog::GetInstance().GetLines())
        {
            const std::size_t uAt = sLine.find(" lua \"");
            if (uAt != std::string::npos && sLine.compare(uAt + 6, std::string::npos, "Level = nil\"") != 0)
            {
                vLua.push_back(sLine.substr(uAt + 6, sLine.size() - uAt - 7));
            }
        }
        return vLua;
    }

    static const QelCameraFixed* TitlesCamera()
    {
        const GameServices::Actor* pActor = GameServices::ObjectFactory::GetActorByName("Camera_Titles");
        return pActor ? pActor->GetComponent<QelCameraFixed>() : nullptr;
    }

    static std::u16string ValidateAndCancelPrompts()
    {
        return s_sCancelPrompt + u"%%Validate%% " + MenuText("GUI_VALIDATE") + u"  ";
    }

    static std::u16string Text(const ShadowedLabel& oLabel)
    {
        return oLabel.GetLabel() ? oLabel.GetLabel()->GetText() : u"(unbound)";
    }
};

} // namespace

// The menus' tree as the menu level builds it and Start completes it: the how-to-play page, the root with
// the menu node, the popup over its background, the title page with its logo and the selection page, the
// credits label under the root; the autosave notice without a parent until a save shows it.
TEST_F(GwMainTest, TheMenusTreeMatchesItsGolden)
{
    LoadMenuLevel();
    const std::string sTree = QelGameContext::GetInstance().GetHudItemList(-1)->GetRoot()->DumpTree() +
                              g_pGwMain->GetAutosaveNotice()->DumpTree();
    ExpectGolden(sTree, "FrontEnd/GwMainMenus.golden");
    for (const char* szLine :
         {"\n  \"HowToPlay\" FlashRenderer visible=1 depth=0 "
          "movie=\"DATA:/GUI/FLASH/MENUS/SubMenu_Options_Pad_XBox360.FLS\" "
          "clip=\"\" state=stopped",
          "\n  \"GwMain dummy\" HudNode visible=1 depth=-10 size=(2,2) pivots=0/0\n"
          "    \"GwMain dummy\" HudNode visible=1 depth=-10 size=(2,2) pivots=0/0\n"
          "      \"BACKGROUNDPOPUP\" FlashRenderer visible=0 depth=1 pos_space=1 size=(2,2) pivots=0/0",
          "\n      \"FRONT\" FlashRenderer visible=0 depth=0 pos_space=1 pivots=0/0 "
          "movie=\"DATA:/GUI/FLASH/MENUS/SIMPLEPOPUP.FLS\"",
          "\n      \"FRONT\" FlashRenderer visible=1 depth=2 pos_space=1 size=(2,2) pivots=0/0 "
          "movie=\"DATA:/GUI/FLASH/MENUS/MENU_FRONT.FLS\" clip=\"splashscreen\"",
          "\n      \"FRONT\" FlashRenderer visible=1 depth=3 pos_space=1 size=(2,2) pivots=0/0 "
          "movie=\"DATA:/GUI/FLASH/MENUS/SUBMENUS.FLS\"",
          "\n    \"CreditsMetaLabel\" HudMetaLabel visible=1 depth=4 size=(1,1) pivots=8/4 lines=9 "
          "height=360 flag=1",
          "\n\"Save Disclaimer\" FlashRenderer visible=1 depth=-1000 pivots=0/0"})
    {
        EXPECT_NE(sTree.find(szLine), std::string::npos) << szLine;
    }
    EXPECT_EQ(g_pGwMain->GetAutosaveNotice()->GetParent(), nullptr);
    EXPECT_NE(sTree.find("\"TXT_Message\" HudTextLabel visible=1 depth=0 text=\"This game saves"),
              std::string::npos);
    EXPECT_NE(sTree.find("\"TXT_Validate_S\" HudTextLabel visible=1 depth=0 text=\"%%Validate%% Continue\""),
              std::string::npos);
    EXPECT_NE(sTree.find("\"TXT_Loading_S\" HudTextLabel visible=1 depth=0 text=\"Saving..."),
              std::string::npos);
}

// A title page that cannot be loaded stops the menus there: no selection page, logo, notice or credits
// label, a line on stderr, and the front end runs on (the start button still passes the title).
TEST_F(GwMainTest, WithoutTheTitlePageTheFrontEndRunsOnWhatWasBuilt)
{
    Graphics::FlashResourceManager::GetInstance().SetLoadFailure("DATA:/GUI/FLASH/MENUS/MENU_FRONT.FLS",
                                                                 CV_E_MISSING);
    testing::internal::CaptureStderr();
    LoadMenuLevel();
    const std::string sErrors = testing::internal::GetCapturedStderr();
    EXPECT_NE(sErrors.find("front end: the menus stopped at DATA:/GUI/FLASH/MENUS/MENU_FRONT.FLS (0x10003)"),
              std::string::npos)
        << sErrors;
    EXPECT_EQ(g_pGwMain->GetSelectionPage().GetRoot(), nullptr);
    EXPECT_EQ(g_pGwMain->GetLogo(), nullptr);
    EXPECT_EQ(g_pGwMain->GetAutosaveNotice(), nullptr);
    EXPECT_EQ(g_pGwMain->GetCreditsLabel(), nullptr);
    EXPECT_NE(g_pGwMain->GetPopupPage().GetRoot(), nullptr);
    m_pEngine->GetProfile()->InitGame();
    RunFrame({s_iStart});
    RunFrame();
    EXPECT_EQ(g_pGwMain->GetState(), E_FRONT_END_MAIN_MENU);
    g_pGwMain->CloseMainMenu();
    g_pGwMain->OpenLeaderboards();
    EXPECT_EQ(g_pGwMain->GetState(), E_FRONT_END_LEADERBOARDS);
}

// The first load of the menu level shows the title: its splash, the press-start prompt, the titles' camera,
// the music, and the start button waiting; in the editor the splash and the camera are left out.
TEST_F(GwMainTest, TheFirstLoadShowsTheTitleAndWaitsForStart)
{
    for (const bool bEditor : {false, true})
    {
        SCOPED_TRACE(bEditor);
        QelGameContext::GetInstance().SetEditorMode(bEditor);
        LoadMenuLevel();
        EXPECT_EQ(g_pGwMain->GetState(), E_FRONT_END_TITLE);
        EXPECT_EQ(g_pGwMain->GetTitlePage().GetRoot()->GetClip(), bEditor ? "" : "splashscreen");
        EXPECT_EQ(g_pGwMain->GetTitlePage().GetPressStart().GetLabel()->IsVisible(), !bEditor);
        ASSERT_NE(TitlesCamera(), nullptr);
        EXPECT_EQ(TitlesCamera()->IsActive(), !bEditor);
        EXPECT_TRUE(QelInputManager::GetInstance().IsCallbackRegistered(0));
        const Audio::AudioDriver::Stream* pMusic =
            Audio::AudioDriver::GetInstance()->GetStream(g_pGwMain->GetMenuMusic());
        ASSERT_NE(pMusic, nullptr);
        EXPECT_EQ(pMusic->m_sPath, "DATA:/SOUNDS/MBC_25_TRAINING7.CAF");
        EXPECT_FLOAT_EQ(pMusic->m_fGain, 0.8f);
        EXPECT_FLOAT_EQ(pMusic->m_fMinDistance, 50.0f);
        EXPECT_FLOAT_EQ(pMusic->m_fMaxDistance, 500.0f);
        EXPECT_TRUE(Audio::AudioDriver::GetInstance()->IsStreamPlaying(g_pGwMain->GetMenuMusic()));
        EXPECT_EQ(g_pGwMain->GetCreditsLabel()->GetParent(), g_pGwMain->GetRootNode());
    }
    QelGameContext::GetInstance().SetEditorMode(false);
}

// On a new profile the first Start makes and loads player 0's profile and the title stays; the second passes
// the title into the main menu: the Lua side of the menu opens, then the menu "Main".
TEST_F(GwMainTest, StartTwiceOnANewProfileOpensTheMainMenu)
{
    LoadMenuLevel();
    Game::ProfileBase& oProfile = *m_pEngine->GetProfile();
    ASSERT_FALSE(oProfile.IsPlayerBound(0));
    RunFrame({s_iStart});
    EXPECT_TRUE(oProfile.IsPlayerBound(0));
    EXPECT_EQ(oProfile.GetLoadCount(), 1);
    EXPECT_EQ(g_pGwMain->GetState(), E_FRONT_END_TITLE);
    EXPECT_FALSE(m_pEngine->m_bTitlePassed);
    EXPECT_TRUE(QelInputManager::GetInstance().IsCallbackRegistered(0))
        << "the title waits for another press";

    Core::GuiLog::GetInstance().StartCapture();
    RunFrame({s_iStart, s_iValidate});
    EXPECT_EQ(LuaRun(), (std::vector<std::string>{"FlashLibs.MAINMENU.Open();", "Menu.Pop( 'Main' );"}));
    EXPECT_EQ(g_pGwMain->GetState(), E_FRONT_END_MAIN_MENU);
    EXPECT_TRUE(m_pEngine->m_bTitlePassed);
    EXPECT_EQ(m_pEngine->GetMode(), -1);
    EXPECT_EQ(QelGuiManager::GetInstance().GetCurrentMenu(), "Main");
    EXPECT_FALSE(QelInputManager::GetInstance().IsCallbackRegistered(0));
    EXPECT_EQ(Text(g_pGwMain->GetTitlePage().GetTitle()), u"Main menu");
    EXPECT_EQ(Text(g_pGwMain->GetTitlePage().GetSubtitle()), u"");
    EXPECT_EQ(g_pGwMain->GetTitlePage().GetRoot()->GetClip(), "idle_loop");
    EXPECT_EQ(g_pGwMain->GetLogo()->GetClip(), "idle_start");
    EXPECT_TRUE(g_pGwMain->GetLogo()->IsVisible());
    for (int iStep = 0; iStep < TitlePage::s_iStepCount; ++iStep)
    {
        EXPECT_EQ(g_pGwMain->GetTitlePage().GetStep(iStep).m_oMain.m_eState, E_SUBSTEP_STOPPED) << iStep;
    }
    EXPECT_TRUE(TitlesCamera()->IsActive());
    // The start buttons come before the components in a frame: the skipped frame is the press's own.
    EXPECT_FALSE(g_pGwMain->IsInputSkipped());
    EXPECT_NE(g_pGwMain->GetPlayerSlot(0).m_uMenuEvent, E_MENU_EVENT_VALIDATE)
        << "the press that opened the menu is no menu input";
    const GameServices::Actor* pScene = GameServices::ObjectFactory::GetActorByName("MenuCamera");
    EXPECT_TRUE(pScene->IsRunning()) << "the menu scene comes alive";

    g_pGwMain->CloseMainMenu();
    EXPECT_FALSE(pScene->IsRunning());
    EXPECT_FALSE(TitlesCamera()->IsActive());
    EXPECT_FALSE(g_pGwMain->GetLogo()->IsVisible());
    EXPECT_FALSE(QelGuiManager::GetInstance().HasCurrentMenu());
    EXPECT_EQ(LuaRun().back(), "FlashLibs.MAINMENU.Close();");
}

// The main menu always empties the lobby's name labels.
TEST_F(GwMainTest, OpeningTheMainMenuEmptiesTheLobbyNames)
{
    LoadMenuLevel();
    Graphics::HudTextLabel* pName = g_pGwMain->GetPlayerSlot(2).m_pLobbyNameLabel;
    ASSERT_NE(pName, nullptr);
    EXPECT_EQ(pName->GetName().GetString(), "Lobby_Name_3");
    pName->SetText(u"Ada");
    g_pGwMain->OpenMainMenu();
    EXPECT_EQ(pName->GetText(), u"");
}

// The pads' menu events as a case table: each case runs its frames on pad 0 and lists the event of each
// frame.
TEST_F(GwMainTest, PadInputGivesOneMenuEventAFrame)
{
    LoadMenuLevel();
    m_pEngine->m_bTitlePassed = true;
    struct Case
    {
        const char* szName;
        std::vector<std::vector<int>> vFramesHeld; // events down in each frame (pressed on their first frame)
        int iState;
        bool bTitlePassed;
        std::uint8_t uInputLock;
        int iOverlays;
        std::vector<std::uint32_t> vExpected;
    };
    const std::vector<std::uint32_t> vRight(1, E_MENU_EVENT_RIGHT);
    const Case aCases[] = {
        {"Validate with Left", {{s_iValidate, s_iLeft}}, 2, true, 0, 0, {E_MENU_EVENT_VALIDATE}},
        {"PlayerCard outside the lobby", {{s_iPlayerCard}}, 2, true, 0, 0, {E_MENU_EVENT_NONE}},
        {"PlayerCard in the lobby", {{s_iPlayerCard}}, 7, true, 0, 0, {E_MENU_EVENT_PLAYER_CARD}},
        {"Start before the title", {{s_iStart, s_iValidate}}, 1, false, 0, 0, {E_MENU_EVENT_TITLE_START}},
        {"Start after the title", {{s_iStart}}, 2, true, 0, 0, {E_MENU_EVENT_NONE}},
        {"Validate before the title", {{s_iValidate}}, 1, false, 0, 0, {E_MENU_EVENT_NONE}},
        {"an overlay open", {{s_iValidate}}, 2, true, 0, 1, {E_MENU_EVENT_NONE}},
        {"the input lock", {{s_iValidate}}, 2, true, 1, 0, {E_MENU_EVENT_NONE}},
        {"the fourth prompt's second event", {{41}}, 2, true, 0, 0, {E_MENU_EVENT_INFO}},
    };
    Input::InputManager& oInput = Input::InputManager::GetInstance();
    MenuPlayerSlot& oSlot = g_pGwMain->GetPlayerSlot(0);
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szName);
        g_pGwMain->SetState(static_cast<FrontEndState>(oCase.iState));
        m_pEngine->m_bTitlePassed = oCase.bTitlePassed;
        m_pEngine->SetInputLock(oCase.uInputLock);
        m_pEngine->m_iOpenOverlayCount = oCase.iOverlays;
        oSlot.m_uMenuEvent = E_MENU_EVENT_CANCEL; // the last frame's, cleared even under the lock
        std::vector<std::uint32_t> vSeen;
        std::vector<int> vDown;
        for (const std::vector<int>& vHeld : oCase.vFramesHeld)
        {
            oInput.BeginFrame();
            for (const int iEvent : vHeld)
            {
                oInput.PressEvent(iEvent, 0);
            }
            QelGameContext::GetInstance().BeginFrame(s_fFrame, false);
            g_pGwMain->ReadPadInput(oSlot);
            vSeen.push_back(oSlot.m_uMenuEvent);
            vDown = vHeld;
        }
        for (const int iEvent : vDown)
        {
            oInput.ReleaseEvent(iEvent, 0);
        }
        EXPECT_EQ(vSeen, oCase.vExpected);
    }
    m_pEngine->SetInputLock(0);
    m_pEngine->m_iOpenOverlayCount = 0;
}

// A held direction gives its event on the first frame, nothing for 0.2 s, then every frame it stays held;
// a new press starts over.
TEST_F(GwMainTest, AHeldDirectionRepeatsAfterTheDelay)
{
    LoadMenuLevel();
    m_pEngine->m_bTitlePassed = true;
    Input::InputManager& oInput = Input::InputManager::GetInstance();
    MenuPlayerSlot& oSlot = g_pGwMain->GetPlayerSlot(0);
    std::vector<int> vFramesWithRight;
    for (int iFrame = 0; iFrame < 30; ++iFrame)
    {
        oInput.BeginFrame();
        if (iFrame == 0 || iFrame == 20)
        {
            oInput.PressEvent(s_iRight, 0);
            oInput.PressEvent(s_iRightHeld, 0);
        }
        QelGameContext::GetInstance().BeginFrame(s_fFrame, false);
        g_pGwMain->ReadPadInput(oSlot);
        if (oSlot.m_uMenuEvent == E_MENU_EVENT_RIGHT)
        {
            vFramesWithRight.push_back(iFrame);
        }
        if (iFrame == 17)
        {
            oInput.ReleaseEvent(s_iRight, 0);
            oInput.ReleaseEvent(s_iRightHeld, 0);
        }
    }
    // 0.2 s is 12 frames of 1/60 s: frame 12 may or may not count, as the timer meets zero there.
    vFramesWithRight.erase(std::remove(vFramesWithRight.begin(), vFramesWithRight.end(), 12),
                           vFramesWithRight.end());
    EXPECT_EQ(vFramesWithRight, (std::vector<int>{0, 13, 14, 15, 16, 17, 20}));
}

// The quick-race modes' counts for one local player, then for two; the join opens the second panel with its
// prompts; from the race-mode screen it sends both players back to the truck screen.
TEST_F(GwMainTest, TheSecondPlayerBoundsTheOpponentsAndReturnsTheModeScreenToTheTrucks)
{
    LoadMenuLevel();
    const auto Counts = [](int (GwMain::*pfnCount)(int) const)
    {
        std::vector<int> vCounts;
        for (int iMode = 0; iMode < QuickRaceModes::s_iModeCount; ++iMode)
        {
            vCounts.push_back((g_pGwMain->*pfnCount)(iMode));
        }
        return vCounts;
    };
    EXPECT_EQ(Counts(&GwMain::GetOpponentCount), (std::vector<int>{9, 0, 0, 9, 4, 4}));
    EXPECT_EQ(Counts(&GwMain::GetLapCount), (std::vector<int>{3, 3, 0, 3, 4, 0}));
    EXPECT_EQ(g_pGwMain->GetOpponentCount(6), 0);
    EXPECT_EQ(g_pGwMain->m_uLobbyCursor, GwMain::s_uNoLobbyLine);
    EXPECT_EQ(g_pGwMain->GetPlayerSlot(3).m_uPad, 3);
    EXPECT_EQ(g_pGwMain->GetPlayerSlot(3).GetBoundPlayer(), MenuPlayerSlot::s_uUnbound);
    EXPECT_EQ(g_pGwMain->GetPlayerSlot(0).m_uPaintIndex,
              static_cast<std::uint32_t>(g_pGwRaceManager->GetColorPresetCount(0) - 1));

    g_pGwMain->SetState(E_FRONT_END_MODE_SELECTION);
    g_pGwMain->GetPopupPage().PlayIdle(0, 0);
    QelInputManager::GetInstance().SetStartButtonCallback(
        Core::StrongPtr<Core::CallbackBase>(
            new MemberResultCallback<GwMain>(g_pGwMain, &GwMain::EnableSecondPlayer)),
        1);
    EXPECT_EQ(g_pGwMain->EnableSecondPlayer(), 0);
    EXPECT_EQ(Counts(&GwMain::GetOpponentCount), (std::vector<int>{8, 0, 0, 8, 4, 4}));
    EXPECT_EQ(g_pGwMain->GetLapCount(4), 5);
    EXPECT_EQ(g_pGwRaceManager->GetLocalPlayerCount(), 2);
    EXPECT_TRUE(g_pGwMain->HasSecondPlayer());
    EXPECT_EQ(g_pGwMain->GetPlayerSlot(0).m_uStep, MenuPlayerSlot::E_STEP_TRUCK);
    EXPECT_EQ(g_pGwMain->GetPlayerSlot(1).m_uStep, MenuPlayerSlot::E_STEP_TRUCK);
    EXPECT_EQ(g_pGwMain->GetState(), E_FRONT_END_TRUCK_SELECTION);
    EXPECT_FALSE(QelInputManager::GetInstance().IsCallbackRegistered(1));
    EXPECT_FALSE(g_pGwMain->GetPopupPage().GetRoot()->IsVisible());
    SelectionPage& oPage = g_pGwMain->GetSelectionPage();
    EXPECT_EQ(oPage.GetPanel(1)->GetClip(), "open_start");
    EXPECT_EQ(oPage.GetJoinBox(1)->GetClip(), "idle_start");
    EXPECT_EQ(Text(oPage.GetPromptLine(1)), ValidateAndCancelPrompts());
    EXPECT_TRUE(oPage.GetPromptLine(1).GetLabel()->IsVisible());
    EXPECT_FALSE(oPage.GetCircuitLabel().GetLabel()->IsVisible());
}

// The stamps show only on the truck screen with two local players: any other frame hides them.
TEST_F(GwMainTest, TheStampsHideOutsideTheTwoPlayerTruckScreen)
{
    LoadMenuLevel();
    m_pEngine->m_bTitlePassed = true;
    struct Case
    {
        FrontEndState eState;
        int iLocalPlayers;
        bool bShown;
    };
    for (const Case& oCase :
         {Case{E_FRONT_END_TRUCK_SELECTION, 2, true}, Case{E_FRONT_END_TRUCK_SELECTION, 1, false},
          Case{E_FRONT_END_CIRCUIT_SELECTION, 2, false}, Case{E_FRONT_END_MAIN_MENU, 2, false}})
    {
        g_pGwMain->SetState(oCase.eState);
        g_pGwRaceManager->SetLocalPlayerCount(oCase.iLocalPlayers);
        for (int iStamp = 0; iStamp < 2; ++iStamp)
        {
            g_pGwMain->GetSelectionPage().GetStamp(iStamp)->SetVisible(true);
        }
        RunFrame();
        for (int iStamp = 0; iStamp < 2; ++iStamp)
        {
            EXPECT_EQ(g_pGwMain->GetSelectionPage().GetStamp(iStamp)->IsVisible(), oCase.bShown)
                << oCase.eState << " with " << oCase.iLocalPlayers << ", stamp " << iStamp;
        }
    }
}

// The host entering the lobby from the main menu chooses a race and gives a computer driver to every race
// slot without a peer, and to those alone; its own truck goes to the session once. Back from the lobby's own
// screens the choice and the drivers stay.
TEST_F(GwMainTest, TheHostsLobbyGivesComputerDriversToTheSlotsWithoutAPeer)
{
    LoadMenuLevel();
    m_pEngine->m_bTitlePassed = true;
    g_pGwMain->OpenMainMenu();
    UseOwnNetworkPorts();
    GwNetworkManager& oSession = *m_pEngine->m_pNetworkManager;
    ASSERT_TRUE(oSession.StartNetwork());
    oSession.SetHostSlot(0, oSession.GetPeer()->GetMyGUID());
    oSession.AddPeerToSlot(RakNet::RakNetGUID(7), 2);
    m_pEngine->m_bNetworkSession = true;
    GwRaceManager& oManager = *g_pGwRaceManager;
    constexpr int s_iUntouched = -7;
    for (std::uint32_t uRacer = 0; uRacer < GwRaceManager::s_uMaxRacers; ++uRacer)
    {
        oManager.EditRacerPaint(uRacer).m_iPresetIndex = s_iUntouched;
    }

    // Entering the lobby begins the race manager's network session, which opens the lobby screen.
    oSession.SetLocalPlayerSlot(0);
    g_pGwMain->OpenOnlineLobby();
    EXPECT_EQ(g_pGwMain->GetState(), E_FRONT_END_ONLINE_LOBBY);
    EXPECT_FALSE(QelGuiManager::GetInstance().HasCurrentMenu()) << "the main menu closed";
    std::vector<std::uint32_t> vComputerDrivers;
    for (std::uint32_t uRacer = 1; uRacer < GwRaceManager::s_uMaxRacers; ++uRacer)
    {
        if (oManager.GetRacerPaint(uRacer).m_iPresetIndex != s_iUntouched)
        {
            vComputerDrivers.push_back(uRacer);
        }
    }
    EXPECT_EQ(vComputerDrivers, (std::vector<std::uint32_t>{1, 3, 4, 5, 6, 7, 8, 9}));
    std::uint32_t uRace = 99;
    std::uint32_t uPath = 99;
    std::uint32_t uLaps = 99;
    std::uint32_t uOpponents = 99;
    ASSERT_TRUE(oManager.GetSelectedRace(uRace, uPath, uLaps, uOpponents));
    EXPECT_EQ(uRace, g_pGwMain->m_uCircuitIndex);
    EXPECT_EQ(uPath, g_pGwMain->m_uTrackIndex);
    EXPECT_EQ(static_cast<int>(uLaps), g_pGwMain->GetLapCount(1));
    EXPECT_EQ(static_cast<int>(uOpponents), g_pGwMain->GetOpponentCount(1));
    EXPECT_EQ(uOpponents, oManager.GetOpponentCount());
    EXPECT_EQ(oSession.GetRaceLevelName(), oManager.GetSelectedLevelFile());
    EXPECT_FALSE(oSession.GetRaceLevelName().empty());
    EXPECT_EQ(g_pGwMain->m_iRaceMode, 1);
    EXPECT_EQ(g_pGwMain->GetPlayerSlot(0).GetBoundPlayer(), 0);
    EXPECT_EQ(g_pGwMain->GetPlayerSlot(1).GetBoundPlayer(), MenuPlayerSlot::s_uUnbound);
    ASSERT_NE(oSession.GetPlayerTruck(0), nullptr);
    EXPECT_GT(oSession.GetPlayerTruck(0)->m_uByteCount, 0u) << "the host's truck went to the session";
    EXPECT_EQ(g_pGwMain->m_iOccupiedSlotMask, 0b101);
    EXPECT_TRUE(oSession.IsLobbyChanged());
    EXPECT_TRUE(g_pGwMain->IsInputSkipped());
    EXPECT_EQ(Text(g_pGwMain->GetTitlePage().GetTitle()), u"Online");
    EXPECT_EQ(Text(g_pGwMain->GetTitlePage().GetSubtitle()), u"Lobby");

    const std::uint32_t uCircuit = g_pGwMain->m_uCircuitIndex;
    oManager.EditRacerPaint(1).m_iPresetIndex = s_iUntouched;
    g_pGwMain->SetState(E_FRONT_END_ONLINE_TRUCK);
    g_pGwMain->OpenOnlineLobby();
    EXPECT_EQ(g_pGwMain->GetState(), E_FRONT_END_ONLINE_LOBBY);
    EXPECT_EQ(g_pGwMain->m_uCircuitIndex, uCircuit);
    EXPECT_EQ(oManager.GetRacerPaint(1).m_iPresetIndex, s_iUntouched);
    m_pEngine->m_bNetworkSession = false;
}

// How to play from the menus: the page replaces the GUI menus with Cancel alone on the prompt line; B plays
// its exit clip and shows Validate and Cancel at once, and the commands menu comes back only once the clip
// has ended.
TEST_F(GwMainTest, HowToPlayLeavesWithBAndTheCommandsMenuComesBackAfterItsClip)
{
    LoadMenuLevel();
    m_pEngine->m_bTitlePassed = true;
    g_pGwMain->OpenMainMenu();
    QelGuiMenu::Pop("Commands", false);
    Core::GuiLog::GetInstance().StartCapture();
    ASSERT_EQ(Core::LuaScript::GetInstance()->DoString("Menu.ShowHowToPlay()"), 0);
    Graphics::FlashRenderer* pPage = g_pGwMain->GetHowToPlay();
    EXPECT_TRUE(pPage->IsVisible());
    EXPECT_EQ(pPage->GetClip(), "idle");
    EXPECT_FALSE(g_pGwMain->GetLogo()->IsVisible());
    EXPECT_FALSE(QelGuiManager::GetInstance().HasCurrentMenu());
    ShadowedLabel& oPrompts = g_pGwMain->GetSelectionPage().GetPromptLine(0);
    EXPECT_EQ(Text(oPrompts), s_sCancelPrompt);
    EXPECT_TRUE(oPrompts.GetLabel()->IsVisible());

    RunFrame({s_iCancel});
    EXPECT_EQ(pPage->GetClip(), "exit_start");
    EXPECT_EQ(Text(oPrompts), ValidateAndCancelPrompts()) << "at once, before the clip ends";
    EXPECT_TRUE(g_pGwMain->GetLogo()->IsVisible());
    EXPECT_EQ(Text(g_pGwMain->GetTitlePage().GetTitle()), MenuText("MENU_MAIN_OPTIONS_EXTRA"));
    EXPECT_EQ(QelInputManager::GetInstance().GetButtonScriptCount(), 0u);
    const auto HasPopped = []
    {
        const std::vector<std::string> vLua = LuaRun();
        return std::find(vLua.begin(), vLua.end(), "Menu.Pop('Commands')") != vLua.end();
    };
    EXPECT_FALSE(HasPopped()) << "not before the clip ends";
    for (int iFrame = 0; iFrame < 120 && !HasPopped(); ++iFrame)
    {
        EXPECT_FALSE(QelGuiManager::GetInstance().HasCurrentMenu());
        RunFrame();
    }
    EXPECT_TRUE(HasPopped());
    EXPECT_EQ(QelGuiManager::GetInstance().GetCurrentMenu(), "Commands");
}

// The statistics screen from the menus hides the GUI menu and the logo and leaves Cancel alone on the prompt
// line; its close brings them back under the extras' title, with Validate and Cancel.
TEST_F(GwMainTest, TheStatisticsScreenHidesTheMenuUntilItCloses)
{
    LoadMenuLevel();
    m_pEngine->m_bTitlePassed = true;
    g_pGwMain->OpenMainMenu();
    ASSERT_EQ(Core::LuaScript::GetInstance()->DoString("Menu.ShowStatistics()"), 0);
    StatsScreen* pScreen = g_pGwRaceManager->GetStatsScreen();
    ASSERT_NE(pScreen, nullptr);
    EXPECT_TRUE(QelGuiManager::GetInstance().IsMenuHidden());
    EXPECT_FALSE(g_pGwMain->GetLogo()->IsVisible());
    ShadowedLabel& oPrompts = g_pGwMain->GetSelectionPage().GetPromptLine(0);
    EXPECT_EQ(Text(oPrompts), s_sCancelPrompt);
    pScreen->Close();
    for (int iFrame = 0; iFrame < 120 && pScreen->IsOpen(); ++iFrame)
    {
        RunFrame();
    }
    EXPECT_EQ(Text(oPrompts), ValidateAndCancelPrompts());
    EXPECT_TRUE(oPrompts.GetLabel()->IsVisible());
    EXPECT_FALSE(QelGuiManager::GetInstance().IsMenuHidden());
    EXPECT_TRUE(g_pGwMain->GetLogo()->IsVisible());
    EXPECT_EQ(Text(g_pGwMain->GetTitlePage().GetTitle()), MenuText("MENU_MAIN_OPTIONS_EXTRA"));
    EXPECT_EQ(Text(g_pGwMain->GetTitlePage().GetSubtitle()), u"");
}

// After a race the menu level reopens the screen the engine mode names.
TEST_F(GwMainTest, TheReturnAfterARaceFollowsTheEngineMode)
{
    struct Case
    {
        const char* szName;
        int iMode;
        bool bSoloQuickRace;
        bool bNetworkSession;
        FrontEndState eState;
        const char* szLua;  // the last Lua statement run, "" for none
        const char* szMenu; // the GUI menu on top, "" for none
    };
    const Case aCases[] = {
        {"main menu", -1, false, false, E_FRONT_END_MAIN_MENU, "Menu.Pop( 'Main' );", "Main"},
        {"solo quick race", 0, true, false, E_FRONT_END_CIRCUIT_SELECTION, "FlashLibs.MAINMENU.Close();", ""},
        // A new player's championship opens on the first truck choice.
        {"championship", 0, false, false, E_FRONT_END_CHAMPIONSHIP,
         "ScreenManager.SetCurrentLib(SelectFirstTruck)", "ChampionshipFirstTruck"},
        {"quick race", 1, false, false, E_FRONT_END_CIRCUIT_SELECTION, "FlashLibs.MAINMENU.Close();", ""},
        {"online session", 2, false, true, E_FRONT_END_MAIN_MENU, "", "Network"},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szName);
        m_pEngine->m_bTitlePassed = true;
        m_pEngine->SetMode(oCase.iMode);
        m_pEngine->m_bSinglePlayerQuickRace = oCase.bSoloQuickRace ? 1 : 0;
        m_pEngine->m_bNetworkSession = oCase.bNetworkSession;
        QelGuiManager::GetInstance().OpenMenu("PauseMenu");
        Core::GuiLog::GetInstance().StartCapture();
        LoadMenuLevel();
        const std::vector<std::string> vLua = LuaRun();
        EXPECT_EQ(vLua.empty() ? "" : vLua.back(), oCase.szLua);
        EXPECT_EQ(g_pGwMain->GetState(), oCase.eState);
        EXPECT_EQ(m_pEngine->m_bSinglePlayerQuickRace, 0);
        EXPECT_EQ(QelGuiManager::GetInstance().GetCurrentMenu(), oCase.szMenu);
        EXPECT_EQ(QelInputManager::GetInstance().IsCallbackRegistered(0), false) << "no title after a race";
        QelGuiManager::GetInstance().CloseMenu();
    }
    m_pEngine->m_bNetworkSession = false;

    // Online without a session: the network starts, and once it runs it opens the online menus.
    UseOwnNetworkPorts();
    ASSERT_FALSE(m_pEngine->m_pNetworkManager->IsNetworkStarted());
    m_pEngine->SetMode(2);
    LoadMenuLevel();
    EXPECT_TRUE(m_pEngine->m_pNetworkManager->IsNetworkStarted());
    EXPECT_EQ(QelGuiManager::GetInstance().GetCurrentMenu(), "Network");
}

// The leaderboards opened from the main menu lead back to it; opened from the time-attack screen, back to it
// with the saved race choice and slot 0's saved truck.
TEST_F(GwMainTest, TheLeaderboardsLeadBackWhereTheyWereOpenedFrom)
{
    LoadMenuLevel();
    m_pEngine->m_bTitlePassed = true;
    g_pGwMain->OpenMainMenu();
    g_pGwMain->OpenLeaderboards();
    EXPECT_EQ(g_pGwMain->GetState(), E_FRONT_END_LEADERBOARDS);
    EXPECT_FALSE(g_pGwMain->GetLogo()->IsVisible());
    ASSERT_TRUE(g_pLeaderboardScreen->IsOpen());
    RunFrame();
    RunFrame();
    EXPECT_EQ(g_pGwMain->GetState(), E_FRONT_END_LEADERBOARDS) << "open: the screen runs";
    g_pLeaderboardScreen->Close();
    RunFrame();
    EXPECT_EQ(g_pGwMain->GetState(), E_FRONT_END_MAIN_MENU);
    EXPECT_EQ(QelGuiManager::GetInstance().GetCurrentMenu(), "Main");

    g_pGwMain->m_uCircuitIndex = 1;
    g_pGwMain->m_uTrackIndex = 0;
    g_pGwMain->m_iRaceMode = 2;
    g_pGwMain->SaveRaceChoice();
    g_pGwMain->m_iSavedTruckIndex = 3;
    g_pGwMain->m_iSavedPaintIndex = 2;
    g_pGwMain->m_uCircuitIndex = 0;
    g_pGwMain->m_iRaceMode = 0;
    g_pGwMain->SetState(E_FRONT_END_LEADERBOARDS);
    g_pLeaderboardScreen->Open(1, 0, true);
    g_pLeaderboardScreen->Close();
    RunFrame();
    RunFrame();
    EXPECT_EQ(g_pGwMain->GetState(), E_FRONT_END_MODE_SELECTION);
    EXPECT_EQ(g_pGwMain->m_iRaceMode, 2);
    EXPECT_EQ(g_pGwMain->m_uCircuitIndex, 1u);
    EXPECT_EQ(g_pGwMain->m_iSavedOpponents, 0);
    EXPECT_EQ(g_pGwMain->GetPlayerSlot(0).m_uTruckIndex, 3u);
    EXPECT_EQ(g_pGwMain->GetPlayerSlot(0).m_uPaintIndex, 2u);
    EXPECT_FALSE(QelGuiManager::GetInstance().HasCurrentMenu());
    SelectionPage& oPage = g_pGwMain->GetSelectionPage();
    EXPECT_EQ(Text(oPage.GetModeLabel()), u"<" + MenuText("RACES_TYPE_2") + u">");
    EXPECT_EQ(Text(oPage.GetPromptLine(0)), s_sCancelPrompt + u"%%Validate%% " + MenuText("GUI_VALIDATE") +
                                                u"  %%Secondary%% " + MenuText("MENU_MAIN_LEADERBOARDS_PC") +
                                                u"  %%Y%% " + MenuText("GUI_INFORMATIONS") + u"  ");
}

// An information box of the race-mode screen holds the pads and the screens until it is answered.
TEST_F(GwMainTest, AnOpenInformationBoxSkipsEveryFrame)
{
    LoadMenuLevel();
    m_pEngine->m_bTitlePassed = true;
    g_pGwMain->SetState(E_FRONT_END_MODE_SELECTION);
    g_pGwMain->SetSubState(GwMain::s_iSubStateInformationBox);
    RunFrame();
    RunFrame({s_iValidate});
    RunFrame({s_iValidate});
    EXPECT_TRUE(g_pGwMain->IsInputSkipped());
    EXPECT_EQ(g_pGwMain->GetPlayerSlot(0).m_uMenuEvent, E_MENU_EVENT_NONE) << "no pad is read";
    g_pGwMain->SetSubState(2);
    RunFrame({s_iValidate}); // the frame marked before the answer
    RunFrame({s_iValidate});
    EXPECT_EQ(g_pGwMain->GetPlayerSlot(0).m_uMenuEvent, E_MENU_EVENT_VALIDATE);
}

// The menu level's front end goes with its level: its nodes leave the HUD, the music stops, the start
// buttons no longer name it.
TEST_F(GwMainTest, TheFrontEndLeavesNothingBehind)
{
    LoadMenuLevel();
    const Audio::AudioDriver::StreamHandle hMusic = g_pGwMain->GetMenuMusic();
    m_pEngine->UnloadLevel();
    EXPECT_EQ(g_pGwMain, nullptr);
    EXPECT_FALSE(Audio::AudioDriver::GetInstance()->IsStreamPlaying(hMusic));
    EXPECT_FALSE(QelInputManager::GetInstance().IsCallbackRegistered(0));
    const std::string sTree = QelGameContext::GetInstance().GetHudItemList(-1)->GetRoot()->DumpTree();
    EXPECT_EQ(sTree.find("GwMain dummy"), std::string::npos) << sTree;
    EXPECT_EQ(sTree.find("HowToPlay"), std::string::npos) << sTree;
    EXPECT_EQ(sTree.find("Lobby_Name"), std::string::npos) << sTree;
    RunFrame({s_iStart}); // a Start after the front end went reaches nothing
}

// The championship from the main menu: state 10, the garage's championship camera, model 0 when no truck
// was chosen, the profile's name as the player's; a truck beyond the six shows the last. Leaving gives the
// main menu in engine mode -1, the screens' activity 0 and the Lua menu "Main".
TEST_F(GwMainTest, TheChampionshipIsEnteredFromTheMainMenuAndLeftForIt)
{
    LoadMenuLevel();
    m_pEngine->m_bTitlePassed = true;
    g_pGwMain->OpenMainMenu();
    ASSERT_NE(g_pGwChampionshipManager, nullptr);
    g_pGwChampionshipManager->m_xPlayerContender.m_iTruck = -1;
    g_pGwChampionshipManager->m_iScreenMarker = 1;
    g_pGwMain->OpenChampionship();
    EXPECT_EQ(g_pGwMain->GetState(), E_FRONT_END_CHAMPIONSHIP);
    const GameServices::Actor* pActor = GameServices::ObjectFactory::GetActorByName("Camera_Championship");
    ASSERT_NE(pActor, nullptr);
    const QelCameraFixed* pCamera = pActor->GetComponent<QelCameraFixed>();
    ASSERT_NE(pCamera, nullptr);
    EXPECT_TRUE(pCamera->IsActive());
    EXPECT_EQ(g_pGwMain->m_uSelectedTruckModel, 0u);
    const std::u16string sName = m_pEngine->GetProfile()->GetPlayerName(0);
    EXPECT_EQ(g_pGwChampionshipManager->m_xPlayerContender.m_sName, sName);
    EXPECT_EQ(g_pGwChampionshipManager->m_xPlayerContender.m_sShortName, sName);
    g_pGwMain->SelectChampionshipTruck(7, 0);
    EXPECT_EQ(g_pGwMain->m_uSelectedTruckModel, 5u);

    Core::GuiLog::GetInstance().StartCapture();
    g_pGwMain->ReturnFromChampionship();
    EXPECT_EQ(g_pGwMain->GetState(), E_FRONT_END_MAIN_MENU);
    EXPECT_EQ(g_pGwChampionshipManager->m_iScreenMarker, 0);
    EXPECT_EQ(m_pEngine->GetMode(), -1);
    EXPECT_FALSE(pCamera->IsActive());
    const std::vector<std::string> vLua = LuaRun();
    EXPECT_NE(std::find(vLua.begin(), vLua.end(), "Menu.Pop( 'Main' );"), vLua.end());
}

// The championship truck: the model held to player 0's six garage trucks and shown alone, the preset copied
// into the player's paint and onto that truck (the own livery, the last preset, for one the model lacks), the
// body reset to the stored set-up's parts, which the shown truck wears since the player's set-up is valid,
// and the stored set-up fitted to the player.
TEST_F(GwMainTest, TheChampionshipTruckIsHeldToTheGarageAndWearsItsPresetAndStoredParts)
{
    LoadMenuLevel();
    ASSERT_NE(g_pGwGarage, nullptr);
    ASSERT_EQ(g_pGwGarage->GetTruckCount(0), 6);
    GwRaceManager& oManager = *g_pGwRaceManager;
    ASSERT_TRUE(oManager.GetStoredUpgrades(0, 0).IsValid());
    oManager.EditRacerUpgrades(0) = oManager.GetStoredUpgrades(0, 0);
    const struct
    {
        int iTruck;
        int iPreset;
        int iModel;
        int iPaint; // -1: the model's own livery
    } aCases[] = {{7, 0, 5, 0}, {2, 1, 2, 1}, {-3, -1, 0, -1}, {3, 99, 3, -1}, {1, 0, 1, 0}};
    for (const auto& oCase : aCases)
    {
        SCOPED_TRACE("truck " + std::to_string(oCase.iTruck) + ", preset " + std::to_string(oCase.iPreset));
        GwTruckGarage& oShown = *g_pGwGarage->GetTruck(0, oCase.iModel);
        oShown.SetCabCode(TruckBodyConfig::s_iCodeB);
        g_pGwMain->SelectChampionshipTruck(oCase.iTruck, oCase.iPreset);
        EXPECT_EQ(g_pGwMain->m_uSelectedTruckModel, static_cast<std::uint32_t>(oCase.iModel));
        for (int iModel = 0; iModel < 6; ++iModel)
        {
            EXPECT_EQ(g_pGwGarage->GetTruck(0, iModel)->IsVisible(), iModel == oCase.iModel) << iModel;
        }
        const int iPaint = oCase.iPaint >= 0 ? oCase.iPaint : oManager.GetColorPresetCount(oCase.iModel) - 1;
        EXPECT_EQ(oManager.GetRacerPaint(0).m_iPresetIndex, iPaint);
        EXPECT_EQ(oShown.GetPaint().m_iPresetIndex, iPaint);
        const TruckUpgradeConfig& oStored =
            oManager.GetStoredUpgrades(0, static_cast<std::uint32_t>(oCase.iModel));
        TruckBodyConfig oExpected;
        oExpected.Init(TruckTypeEnum(oCase.iModel), TruckBodyConfig::s_iCodeA);
        oExpected.ApplyUpgrades(oStored);
        const TruckBodyConfig& oBody = oManager.GetRacerBody(0);
        EXPECT_EQ(oBody.m_iModel, oCase.iModel);
        EXPECT_EQ(std::vector<int>(oBody.m_aiCodes, oBody.m_aiCodes + TruckBodyConfig::s_iCodeCount),
                  std::vector<int>(oExpected.m_aiCodes, oExpected.m_aiCodes + TruckBodyConfig::s_iCodeCount));
        for (int iPart = 0; iPart < oShown.GetPartCount(); ++iPart)
        {
            EXPECT_EQ(oShown.GetPart(iPart).m_iBodyCode, oExpected.m_aiCodes[iPart]) << "part " << iPart;
        }
        EXPECT_EQ(oManager.GetRacerUpgrades(0).GetModel(), static_cast<std::uint32_t>(oCase.iModel));
    }
}
