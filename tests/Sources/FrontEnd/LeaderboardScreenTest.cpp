#include "Sources/FrontEnd/LeaderboardScreen.h"

#include "Common/Racing/Network/SteamOnlineServices.h"
#include "Corvane/Core/DataRefusal.h"
#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/TextEncoding.h"
#include "Corvane/Game/MessageBoxManager.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Graphics/FlashResourceManager.h"
#include "Corvane/Graphics/HudItemList.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGuiManager.h"
#include "Platform/Steam/SteamApi.h"
#include "Platform/Steam/SteamRegistry.h"
#include "Sources/FrontEnd/GwMain.h"
#include "Sources/FrontEnd/MenuText.h"
#include "Sources/Race/GwRaceManager.h"
#include "tests/Support/Game/ElevenRaceMenuFixture.h"
#include "tests/Support/Game/GameFixture.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace Corvane;

namespace
{

class LeaderboardScreenTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        UseSampleData();
    }
};

// The services as the screen sees them: each request is noted and left running, until the test ends it
// with rows or an error as the worker would.
class NotedServices : public OnlineServices
{
public:
    struct Request
    {
        std::string m_sKind;
        int m_iBoard;
        int m_iFirst; // the count for "around"
        int m_iLast;
        bool operator==(const Request& oOther) const
        {
            return m_sKind == oOther.m_sKind && m_iBoard == oOther.m_iBoard && m_iFirst == oOther.m_iFirst &&
                   m_iLast == oOther.m_iLast;
        }
    };
    struct Upload
    {
        int m_iBoard;
        int m_iScore;
    };

    int RetrieveByRange(int iBoard, int iFirst, int iLast) override
    {
        return Note("range", iBoard, iFirst, iLast);
    }
    int RetrieveAroundPlayer(int iBoard, int iCount) override { return Note("around", iBoard, iCount, 0); }
    int RetrieveFriendsByRange(int iBoard, int iFirst, int iLast) override
    {
        return Note("friends", iBoard, iFirst, iLast);
    }
    int UploadScore(int iBoard, int, const std::vector<LeaderboardValue>& vColumns) override
    {
        m_vUploads.push_back({iBoard, vColumns.size() == 1 ? vColumns[0].GetInt() : -1});
        return 0;
    }
    // Rows for ranks iFirst to iLast, the local player's at iOwn (0 for none), the count as given.
    void Finish(int iFirst, int iLast, int iCount, int iOwn = 0)
    {
        std::vector<LeaderboardEntry> vRows;
        for (int iRank = iFirst; iRank <= iLast; ++iRank)
        {
            LeaderboardEntry oRow;
            oRow.m_sName = "Racer" + std::to_string(iRank);
            oRow.m_iRank = iRank;
            oRow.m_bLocalPlayer = iRank == iOwn ? 1 : 0;
            oRow.m_vColumns.resize(1);
            oRow.m_vColumns[0].SetInt(60000 + iRank);
            vRows.push_back(oRow);
        }
        FinishWith(vRows, iFirst, iLast, iCount);
    }
    void FinishWith(const std::vector<LeaderboardEntry>& vRows, int iFirst, int iLast, int iCount)
    {
        PublishRows(vRows, iFirst, iLast, iCount);
        SetRetrieveOutcome(s_iStatusDone, 0);
    }
    void Fail(int iError) { SetRetrieveOutcome(s_iStatusFailed, iError); }

    std::vector<Request> m_vRequests;
    std::vector<Upload> m_vUploads;

private:
    int Note(const char* szKind, int iBoard, int iFirst, int iLast)
    {
        m_vRequests.push_back({szKind, iBoard, iFirst, iLast});
        SetRetrieveOutcome(s_iStatusRunning, 0);
        return 0;
    }
};

// Nine races between the sample's two, so that the table holds 11 in key order: CIRCUIT_A (0), R10 to R18
// (1 to 9), SPRINT_A (10). R11 has two paths, R12 none, R14 three, R18 six; the others one.
std::string ElevenRaces()
{
    const auto Paths = [](int iCount)
    {
        std::string sPaths;
        for (int i = 0; i < iCount; ++i)
        {
            sPaths += "{ Name = 'P" + std::to_string(i) + "' }, ";
        }
        return sPaths;
    };
    std::string sRaces;
    for (int i = 10; i < 19; ++i)
    {
        const int iPaths = i == 11 ? 2 : (i == 12 ? 0 : (i == 14 ? 3 : (i == 18 ? 6 : 1)));
        sRaces += "R" + std::to_string(i) + " = { CLM = 'X.CLM', Name = 'CIRCUIT_CROSS_01_NAME', Type = 2, " +
                  "Paths = { " + Paths(iPaths) + "} },\n";
    }
    return sRaces;
}

// The menu level with eleven races, the screen the engine built and its services replaced by noted ones.
class LeaderboardScreenMenuTest : public ElevenRaceMenuFixture
{
protected:
    LeaderboardScreenMenuTest() : ElevenRaceMenuFixture(ElevenRaces()) {}
    void SetUp() override
    {
        ElevenRaceMenuFixture::SetUp();
        if (HasFatalFailure())
        {
            return;
        }
        ASSERT_NE(g_pLeaderboardScreen, nullptr);
        ASSERT_EQ(g_pOnlineServices->Stop(), 0);
        delete g_pOnlineServices;
        m_pServices = new NotedServices(); // g_pOnlineServices; the engine's shut-down deletes it
    }

    static LeaderboardScreen& Screen() { return *g_pLeaderboardScreen; }
    // One step of the screen in a frame of 1/60 s, the pad's events pressed in it.
    static void Step(std::initializer_list<int> lPressed = {}, float fFrame = 1.0f / 60.0f)
    {
        Input::InputManager& oInput = Input::InputManager::GetInstance();
        oInput.BeginFrame();
        for (const int iEvent : lPressed)
        {
            oInput.PressEvent(iEvent, 0);
        }
        QelGameContext::GetInstance().BeginFrame(fFrame, false);
        Screen().Update();
        for (const int iEvent : lPressed)
        {
            oInput.ReleaseEvent(iEvent, 0);
        }
    }
    // Steps until the screen reads input again (the repeat delay ran out), then the press.
    static void Press(int iEvent)
    {
        for (int i = 0; i < 20; ++i)
        {
            Step();
        }
        Step({iEvent});
    }
    // Opens the board and answers its first request with the rows.
    void OpenWithRows(int iCircuit, int iTrack, int iFirst, int iLast, int iCount, int iOwn = 0)
    {
        Screen().Open(iCircuit, iTrack, false);
        Step();
        m_pServices->Finish(iFirst, iLast, iCount, iOwn);
        Step();
        ASSERT_EQ(Screen().GetState(), LeaderboardScreen::E_REQUEST_READY);
    }
    static std::u16string LabelText(const ShadowedLabel& oLabel)
    {
        return oLabel.GetLabel() != nullptr ? oLabel.GetLabel()->GetText() : u"(unbound)";
    }
    static std::u16string Text(const Graphics::HudNode* pParent, const char* szName)
    {
        const auto* pLabel =
            pParent != nullptr
                ? Graphics::HudNodeCast<Graphics::HudTextLabel>(pParent->GetChild(szName, true))
                : nullptr;
        return pLabel != nullptr ? pLabel->GetText() : u"(none)";
    }
    static Graphics::FlashRenderer* Line(int i)
    {
        return Graphics::HudNodeCast<Graphics::FlashRenderer>(
            Graphics::HudNodeCast<Graphics::FlashRenderer>(Screen().GetRoot()->GetChild("Race_Array", false))
                ->GetChild("Line" + std::to_string(i + 1), false));
    }
    static std::u16string RowText(int i, const char* szName) { return Text(Line(i), szName); }
    static std::string SelectClip(int i)
    {
        return Graphics::HudNodeCast<Graphics::FlashRenderer>(Line(i)->GetChild("Select", false))->GetClip();
    }
    static bool BoxShown(const char* szName)
    {
        const Game::ShownMessageBox* pBox = Game::MessageBoxManager::GetInstance().GetShownBox();
        return pBox != nullptr && pBox->m_sName == szName;
    }

    NotedServices* m_pServices = nullptr;
};

using Request = NotedServices::Request;

} // namespace

TEST_F(LeaderboardScreenTest, OneScreenWithItsOnlineServicesExistsBetweenCreationAndDestruction)
{
    EXPECT_EQ(LeaderboardScreen::DestroyInstance(), CV_E_FAILED);
    ASSERT_EQ(LeaderboardScreen::CreateInstance(), 0);
    LeaderboardScreen* pScreen = g_pLeaderboardScreen;
    ASSERT_NE(pScreen, nullptr);
    auto* pServices = dynamic_cast<SteamOnlineServices*>(g_pOnlineServices);
    ASSERT_NE(pServices, nullptr);
    EXPECT_TRUE(pServices->IsRunning());
    EXPECT_EQ(pServices->GetBoardCount(), 46);
    EXPECT_STREQ(pServices->GetBoardName(0), "STATS_VIEW_LEADERBOARD_SPRINT01_A");
    EXPECT_STREQ(pServices->GetBoardName(45), "STATS_VIEW_LEADERBOARD_CROSS06_E");
    EXPECT_EQ(pServices->GetBoardName(46), nullptr);
    EXPECT_FALSE(pScreen->IsOpen());

    EXPECT_EQ(LeaderboardScreen::CreateInstance(), CV_E_FAILED);
    EXPECT_EQ(pScreen->Build(), CV_E_FAILED); // the services exist
    EXPECT_EQ(g_pLeaderboardScreen, pScreen);

    EXPECT_EQ(LeaderboardScreen::DestroyInstance(), 0);
    EXPECT_EQ(g_pLeaderboardScreen, nullptr);
    EXPECT_EQ(g_pOnlineServices, nullptr);
}

// Built, the screen sits hidden and stopped in the HUD of all views with its no-score label, which takes the
// player count's font; shut down, both leave the HUD.
TEST_F(LeaderboardScreenTest, TheBuiltScreenWaitsStoppedInTheHudOfAllViews)
{
    ASSERT_EQ(LeaderboardScreen::CreateInstance(), 0);
    Graphics::FlashRenderer* pRoot = g_pLeaderboardScreen->GetRoot();
    ASSERT_NE(pRoot, nullptr);
    EXPECT_EQ(pRoot->GetName(), Core::StringId("Leaderboard root"));
    EXPECT_EQ(pRoot->GetParent(), QelGameContext::GetInstance().GetHudItemList(-1)->GetRoot());
    EXPECT_FALSE(pRoot->IsVisible());
    EXPECT_FALSE(pRoot->IsPlaying());
    EXPECT_EQ(pRoot->GetDepth(), -1);
    Graphics::HudTextLabel* pNoScore = g_pLeaderboardScreen->GetNoScoreLabel();
    ASSERT_NE(pNoScore, nullptr);
    EXPECT_EQ(pNoScore->GetParent(), pRoot);
    EXPECT_FALSE(pNoScore->IsVisible());
    EXPECT_EQ(pNoScore->GetText(), u" ");
    const auto* pCount =
        Graphics::HudNodeCast<Graphics::HudTextLabel>(pRoot->GetChild("TXT_PlayerCount", false));
    ASSERT_NE(pCount, nullptr);
    ASSERT_NE(pCount->GetFont(), nullptr);
    EXPECT_EQ(pNoScore->GetFont(), pCount->GetFont());
    EXPECT_FLOAT_EQ(pNoScore->GetTextScale(), 0.8f);

    const Core::StrongPtr<Graphics::FlashRenderer> pKept(pRoot);
    EXPECT_EQ(LeaderboardScreen::DestroyInstance(), 0);
    EXPECT_EQ(pKept->GetParent(), nullptr);
}

// Without its movie the build fails with the load's code; the services it made stay until the screen goes.
TEST_F(LeaderboardScreenTest, AScreenWithoutItsMovieFailsItsCreation)
{
    Graphics::FlashResourceManager::GetInstance().SetLoadFailure(
        Core::VirtualPath(LeaderboardScreen::s_szMovie), CV_E_MISSING);
    EXPECT_EQ(LeaderboardScreen::CreateInstance(), CV_E_MISSING);
    ASSERT_NE(g_pLeaderboardScreen, nullptr);
    EXPECT_NE(g_pOnlineServices, nullptr);
    EXPECT_EQ(g_pLeaderboardScreen->GetRoot(), nullptr);
    g_pLeaderboardScreen->Open(0, 0, false);
    EXPECT_FALSE(g_pLeaderboardScreen->IsOpen()) << "nothing to show";
    EXPECT_EQ(LeaderboardScreen::DestroyInstance(), 0);
    Graphics::FlashResourceManager::GetInstance().ClearLoadFailures();
}

// A movie that lacks the screen's symbols fails the build, and the file is named for the start-up's stop.
TEST_F(LeaderboardScreenTest, AMovieWithoutTheScreensSymbolsIsNamedWhenTheBuildFails)
{
    Core::FileSystemController::GetInstance().SetDataFolder(m_oData.GetPath());
    m_oData.WriteFile("GUI/FLASH/MENUS/LEADERBOARD.FLS", "Symbols = { { Name = 'Circuit' } }");
    Core::DataRefusal::Clear();
    EXPECT_EQ(LeaderboardScreen::CreateInstance(), CV_E_FAILED);
    EXPECT_NE(Core::DataRefusal::GetLast().find(LeaderboardScreen::s_szMovie), std::string::npos)
        << Core::DataRefusal::GetLast();
    EXPECT_EQ(LeaderboardScreen::DestroyInstance(), 0);
}

// A best lap goes to the board of its circuit and track on the online service: 95120 on circuit 2, track 1
// lands on board 13 for the signed-in user; a time of 0 sends nothing.
TEST_F(LeaderboardScreenTest, ABestLapReachesTheBoardOfItsCircuitAndTrack)
{
    Corvane::Core::Testing::TempFolder oUser;
    std::vector<std::string> vBoards;
    for (int i = 0; i < LeaderboardScreen::s_iBoardCount; ++i)
    {
        vBoards.emplace_back(LeaderboardScreen::GetBoardName(i));
    }
    ASSERT_TRUE(SteamAPI_Init(oUser.GetPath(), vBoards));
    ASSERT_EQ(LeaderboardScreen::CreateInstance(), 0);
    auto* pServices = dynamic_cast<SteamOnlineServices*>(g_pOnlineServices);
    ASSERT_NE(pServices, nullptr);
    const auto oEnd = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const auto fnPump = [&](const std::function<bool()>& fnDone)
    {
        while (!fnDone() && std::chrono::steady_clock::now() < oEnd)
        {
            SteamAPI_RunCallbacks();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return fnDone();
    };
    ASSERT_TRUE(fnPump([&] { return pServices->IsLookupComplete(); }));
    g_pLeaderboardScreen->UploadScore(0, 0, 2, 1);
    EXPECT_FALSE(pServices->IsBusy());
    g_pLeaderboardScreen->UploadScore(95120, 0, 2, 1);
    ASSERT_TRUE(fnPump([&] { return !pServices->IsBusy(); }));
    EXPECT_EQ(pServices->GetUploadStatus(), 2);
    EXPECT_EQ(LeaderboardScreen::GetBoardOfTrack(2, 1), 13);
    EXPECT_EQ(LeaderboardScreen::GetBoardOfTrack(11, 0), 0);
    SteamRegistryData oData;
    ASSERT_TRUE(SteamRegistry(oUser.GetPath() / "SteamRegistry").Read(oData));
    ASSERT_EQ(oData.m_vBoards.size(), 46u);
    EXPECT_EQ(oData.m_vBoards[13].m_sName, "STATS_VIEW_LEADERBOARD_SPRINT04_A");
    ASSERT_EQ(oData.m_vBoards[13].m_vScores.size(), 1u);
    EXPECT_EQ(oData.m_vBoards[13].m_vScores[0].m_iScore, 95120);
    EXPECT_EQ(LeaderboardScreen::DestroyInstance(), 0);
    SteamAPI_Shutdown();
}

// A circuit's boards run from its first up to the next circuit's first; a track past them, or past board
// 45, has none. Circuit 10 shares circuit 0's boards, and circuits past it use them too.
TEST(LeaderboardScreenBoardTest, EachCircuitAndTrackHasItsBoardOrNone)
{
    const struct
    {
        std::uint32_t uCircuit;
        std::uint32_t uTrack;
        int iBoard;
    } aCases[] = {
        {0, 0, 0},  {0, 2, 2},  {0, 3, -1},  {1, 0, 3},  {1, 4, 7},  {1, 5, -1}, {2, 1, 13}, {2, 4, 16},
        {5, 2, 10}, {5, 4, -1}, {4, 7, 40},  {4, 8, -1}, {9, 4, 45}, {9, 5, -1}, {10, 0, 0}, {10, 3, -1},
        {11, 0, 0}, {12, 2, 2}, {12, 3, -1}, {3, 3, 24}, {3, 4, -1}, {8, 3, 32},
    };
    for (const auto& oCase : aCases)
    {
        EXPECT_EQ(LeaderboardScreen::GetBoardOfTrack(oCase.uCircuit, oCase.uTrack), oCase.iBoard)
            << oCase.uCircuit << ", " << oCase.uTrack;
    }
}

TEST(LeaderboardScreenBoardTest, TimesShowMinutesPaddedSecondsAndHundredths)
{
    const struct
    {
        int iTime;
        const char16_t* szText;
    } aCases[] = {
        {83456, u" 1'23''45"}, {3599990, u"59'59''99"}, {0, u" 0'00''00"},
        {9, u" 0'00''00"},     {600000, u"10'00''00"},
    };
    for (const auto& oCase : aCases)
    {
        EXPECT_EQ(LeaderboardScreen::FormatTime(oCase.iTime), oCase.szText) << oCase.iTime;
    }
}

// Only a time of the signed-in user (player 0) on a board goes up, as one int32 column.
TEST_F(LeaderboardScreenMenuTest, OnlyPlayerZerosTimesOnABoardAreUploaded)
{
    const struct
    {
        std::uint32_t uTime;
        std::uint32_t uPlayer;
        std::uint32_t uCircuit;
        std::uint32_t uTrack;
        int iBoard; // -1: nothing sent
    } aCases[] = {
        {95120, 0, 2, 1, 13}, {0, 0, 2, 1, -1},    {95120, 1, 2, 1, -1},       {5000, 0, 9, 5, -1},
        {5000, 0, 10, 0, 0},  {5000, 0, 11, 1, 1}, {0x80000000u, 0, 0, 0, -1},
    };
    for (const auto& oCase : aCases)
    {
        m_pServices->m_vUploads.clear();
        Screen().UploadScore(oCase.uTime, oCase.uPlayer, oCase.uCircuit, oCase.uTrack);
        if (oCase.iBoard < 0)
        {
            EXPECT_TRUE(m_pServices->m_vUploads.empty()) << oCase.uTime << " " << oCase.uPlayer;
            continue;
        }
        ASSERT_EQ(m_pServices->m_vUploads.size(), 1u);
        EXPECT_EQ(m_pServices->m_vUploads[0].m_iBoard, oCase.iBoard);
        EXPECT_EQ(m_pServices->m_vUploads[0].m_iScore, static_cast<int>(oCase.uTime));
    }
}

// Opened from the main menu: circuit 0, track 0, the friends of board 0 asked for ranks 1 to 100 behind the
// loading box, which goes when the rows arrive; the rows show rank, name and time, the count below.
TEST_F(LeaderboardScreenMenuTest, TheMainMenusEntryShowsTheFriendsOfBoardZero)
{
    m_pEngine->m_bTitlePassed = true;
    g_pGwMain->OpenMainMenu();
    ASSERT_EQ(Core::LuaScript::GetInstance()->DoString("Menu.Pop( 'Main' );"), 0);
    for (int i = 0; i < 3; ++i)
    {
        PressOnPad({Input::E_INPUT_EVENT_DOWN});
    }
    PressOnPad({Input::E_INPUT_EVENT_VALIDATE});
    RunPadFrame({}, 0);
    EXPECT_EQ(g_pGwMain->GetState(), E_FRONT_END_LEADERBOARDS);
    ASSERT_TRUE(Screen().IsOpen());
    EXPECT_FALSE(QelGuiManager::GetInstance().HasCurrentMenu()) << "the pad is the screen's";
    EXPECT_EQ(Screen().GetView(), LeaderboardScreen::E_VIEW_FRIENDS);
    EXPECT_EQ(Screen().GetCircuit(), 0);
    EXPECT_EQ(Screen().GetTrack(), 0);
    EXPECT_EQ(LabelText(g_pGwMain->GetTitlePage().GetTitle()), MenuText("LEADERBOARD_PC"));
    EXPECT_EQ(m_pServices->m_vRequests, (std::vector<Request>{{"friends", 0, 1, 100}}));
    EXPECT_TRUE(BoxShown("LoadingInProgress"));
    RunPadFrame({}, 0);
    EXPECT_TRUE(BoxShown("LoadingInProgress")) << "still downloading";

    m_pServices->Finish(1, 3, 3, 2);
    RunPadFrame({}, 0);
    EXPECT_EQ(Screen().GetState(), LeaderboardScreen::E_REQUEST_READY);
    RunPadFrame({}, 0); // the box goes in the step after the rows came
    EXPECT_FALSE(Game::MessageBoxManager::GetInstance().IsAMessageBoxPoped());
    EXPECT_EQ(RowText(0, "TXT_Position"), u"1");
    EXPECT_EQ(RowText(1, "TXT_UserName"), u"Racer2");
    EXPECT_EQ(RowText(1, "TXT_Time"), u" 1'00''00");
    EXPECT_EQ(RowText(3, "TXT_Position"), u"-");
    EXPECT_EQ(SelectClip(0), "pos1") << "rank 1 is selected in the friends view";
    EXPECT_EQ(SelectClip(1), "idle");
    EXPECT_EQ(Text(Screen().GetRoot(), "TXT_PlayerCount"), MenuText("LEADERBOARD_PLAYER_COUNT_PC") + u" 3");
    EXPECT_EQ(Text(Screen().GetRoot(), "TXT_Circuit"),
              u"%%LB%% " + MenuText("CIRCUIT_STOCK_01_NAME") + u" %%RB%%");
    EXPECT_EQ(Text(Screen().GetRoot(), "TXT_Track"),
              u"%%Left%% " + MenuText("TRACKS_NAME_TYPE_1") + u" %%Right%%");
    EXPECT_EQ(LabelText(g_pGwMain->GetTitlePage().GetSubtitle()), MenuText("LEADERBOARD_TITLE_FRIENDS_PC"));
    EXPECT_FALSE(Screen().GetNoScoreLabel()->IsVisible());

    Press(Input::E_INPUT_EVENT_CANCEL);
    EXPECT_FALSE(Screen().IsOpen());
    RunPadFrame({}, 0);
    EXPECT_EQ(g_pGwMain->GetState(), E_FRONT_END_MAIN_MENU);
    EXPECT_EQ(QelGuiManager::GetInstance().GetCurrentMenu(), "Main");
}

// The board asked for follows the circuit and track it was opened with: circuit 5 and track 2 (from the
// race-mode screen) ask for board 10, circuit 10 reads board 0; a track past its circuit's boards, a race
// without paths or a circuit past the table asks for nothing and shows the view's no-score text at once.
TEST_F(LeaderboardScreenMenuTest, TheBoardAskedForFollowsTheCircuitAndTrack)
{
    const struct
    {
        int iCircuit;
        int iTrack;
        int iBoard; // -1: no request
    } aCases[] = {
        {5, 2, 10}, {10, 0, 0}, {2, 1, 13}, {9, 5, -1}, {3, 0, -1}, {0, 2, -1}, {11, 0, -1},
    };
    for (const auto& oCase : aCases)
    {
        SCOPED_TRACE(std::to_string(oCase.iCircuit) + ", " + std::to_string(oCase.iTrack));
        m_pServices->m_vRequests.clear();
        Screen().Open(oCase.iCircuit, oCase.iTrack, true);
        Step();
        if (oCase.iBoard >= 0)
        {
            EXPECT_EQ(m_pServices->m_vRequests, (std::vector<Request>{{"friends", oCase.iBoard, 1, 100}}));
            EXPECT_TRUE(BoxShown("LoadingInProgress"));
        }
        else
        {
            EXPECT_TRUE(m_pServices->m_vRequests.empty());
            EXPECT_FALSE(BoxShown("LoadingInProgress"));
            EXPECT_EQ(Screen().GetState(), LeaderboardScreen::E_REQUEST_READY);
            EXPECT_TRUE(Screen().GetNoScoreLabel()->IsVisible());
            EXPECT_EQ(Screen().GetNoScoreLabel()->GetText(), MenuText("LEADERBOARD_INFO_NO_FRIENDS_PC"));
            EXPECT_EQ(Text(Screen().GetRoot(), "TXT_PlayerCount"),
                      MenuText("LEADERBOARD_PLAYER_COUNT_PC") + u" 0");
        }
        Screen().Close();
        EXPECT_FALSE(Game::MessageBoxManager::GetInstance().IsAMessageBoxPoped()) << "Close hides the box";
    }
}

// Info cycles Friends, AroundPlayer, Top and back, each view asking for its own rows; from browsing it goes
// to the top.
TEST_F(LeaderboardScreenMenuTest, InfoCyclesTheViews)
{
    OpenWithRows(1, 0, 1, 5, 5);
    const struct
    {
        LeaderboardScreen::LeaderboardView eView;
        Request oRequest;
    } aCycle[] = {
        {LeaderboardScreen::E_VIEW_AROUND_PLAYER, {"around", 3, 100, 0}},
        {LeaderboardScreen::E_VIEW_TOP, {"range", 3, 1, 100}},
        {LeaderboardScreen::E_VIEW_FRIENDS, {"friends", 3, 1, 100}},
        {LeaderboardScreen::E_VIEW_AROUND_PLAYER, {"around", 3, 100, 0}},
    };
    for (const auto& oStep : aCycle)
    {
        m_pServices->m_vRequests.clear();
        Press(13);
        EXPECT_EQ(Screen().GetView(), oStep.eView);
        EXPECT_EQ(m_pServices->m_vRequests, std::vector<Request>{oStep.oRequest});
        m_pServices->Finish(1, 5, 5, 3);
        Step();
    }
    Press(23); // the selection moves off the own row: browsing
    ASSERT_EQ(Screen().GetView(), LeaderboardScreen::E_VIEW_BROWSE);
    Press(41);
    EXPECT_EQ(Screen().GetView(), LeaderboardScreen::E_VIEW_TOP);
}

// AroundPlayer with ranks 57 to 156 and the player at 57: the page starts at 53 and shows 57 to 66 with 57
// highlighted in row 0, both page prompts shown. Down selects 58, turns to browsing and, the page start lying
// before the rows held, asks for ranks 53 to 152 in the same step.
TEST_F(LeaderboardScreenMenuTest, AroundThePlayerTheSelectionMovesIntoBrowsing)
{
    OpenWithRows(0, 0, 1, 1, 1);
    Press(13);
    m_pServices->Finish(57, 156, 100, 57);
    Step();
    EXPECT_EQ(Screen().GetSelectedRank(), 57);
    EXPECT_EQ(Screen().GetPageFirst(), 53);
    EXPECT_EQ(RowText(0, "TXT_Position"), u"57");
    EXPECT_EQ(RowText(9, "TXT_Position"), u"66");
    EXPECT_EQ(SelectClip(0), "pos1");
    EXPECT_EQ(SelectClip(1), "idle");
    EXPECT_EQ(Text(Screen().GetRoot(), "TXT_Previous"), u"%%LT%% " + MenuText("LEADERBOARD_GUI_PREV_PC"));
    EXPECT_EQ(Text(Screen().GetRoot(), "TXT_Next"), MenuText("LEADERBOARD_GUI_NEXT_PC") + u" %%RT%%");
    EXPECT_EQ(LabelText(g_pGwMain->GetSelectionPage().GetPromptLine(0)),
              u"%%Cancel%% " + MenuText("GUI_BACK") + u" %%Y%% " + MenuText("GUI_FILTER"));

    m_pServices->m_vRequests.clear();
    Press(23);
    EXPECT_EQ(Screen().GetSelectedRank(), 58);
    EXPECT_EQ(Screen().GetView(), LeaderboardScreen::E_VIEW_BROWSE);
    EXPECT_EQ(m_pServices->m_vRequests, (std::vector<Request>{{"range", 0, 53, 152}}));
    EXPECT_EQ(Screen().GetState(), LeaderboardScreen::E_REQUEST_WAITING);
}

// The selection stays within 1 and the count: in a top result of 100 rows with the page at 91 and rank 95
// selected, the next page selects 100 and keeps the page, with no request; up from rank 1 stays at 1.
TEST_F(LeaderboardScreenMenuTest, TheSelectionStaysWithinTheCount)
{
    OpenWithRows(0, 0, 1, 100, 100);
    for (int i = 0; i < 2; ++i) // to the top view
    {
        Press(13);
        m_pServices->Finish(1, 100, 100);
        Step();
    }
    ASSERT_EQ(Screen().GetView(), LeaderboardScreen::E_VIEW_TOP);
    Press(22);
    EXPECT_EQ(Screen().GetSelectedRank(), 1);
    EXPECT_EQ(Screen().GetPageFirst(), 1);
    for (int i = 0; i < 9; ++i)
    {
        Press(18);
    }
    for (int i = 0; i < 4; ++i)
    {
        Press(23);
    }
    ASSERT_EQ(Screen().GetSelectedRank(), 95);
    ASSERT_EQ(Screen().GetPageFirst(), 91);
    m_pServices->m_vRequests.clear();
    Press(42);
    EXPECT_EQ(Screen().GetSelectedRank(), 100);
    EXPECT_EQ(Screen().GetPageFirst(), 91);
    EXPECT_TRUE(m_pServices->m_vRequests.empty());
    EXPECT_EQ(SelectClip(9), "pos1");
    EXPECT_EQ(Text(Screen().GetRoot(), "TXT_Next"), u"") << "no rank after 100";
    Press(23);
    EXPECT_EQ(Screen().GetSelectedRank(), 100);
}

// Circuits wrap over the race table and reset the track; tracks wrap over the record's paths; a record
// without paths ignores the track keys and shows no score.
TEST_F(LeaderboardScreenMenuTest, CircuitsAndTracksWrap)
{
    OpenWithRows(0, 1, 1, 1, 1);
    const struct
    {
        int iEvent;
        int iCircuit;
        int iTrack;
    } aSteps[] = {
        {16, 10, 0}, // previous circuit from 0: the last record
        {17, 0, 0},  // next from the last: 0
        {24, 0, 1},  // previous track from 0: the last path
        {25, 0, 0},  {44, 1, 0}, {44, 2, 0}, {28, 2, 1},
        {29, 2, 0},  {44, 3, 0}, {25, 3, 0}, // no paths: no track to step to
        {45, 2, 0},
    };
    for (const auto& oStep : aSteps)
    {
        Press(oStep.iEvent);
        EXPECT_EQ(Screen().GetCircuit(), oStep.iCircuit) << oStep.iEvent;
        EXPECT_EQ(Screen().GetTrack(), oStep.iTrack) << oStep.iEvent;
        if (Screen().GetState() == LeaderboardScreen::E_REQUEST_WAITING)
        {
            m_pServices->Finish(1, 1, 1);
            Step();
        }
        if (oStep.iCircuit == 3)
        {
            EXPECT_TRUE(Screen().GetNoScoreLabel()->IsVisible());
        }
    }
}

// A download still running after 55 s fails with code 3 ("UserAccess"); the error codes choose their box,
// popped once in place of the loading box; answering it closes the screen.
TEST_F(LeaderboardScreenMenuTest, AFailedDownloadShowsItsBoxAndItsAnswerCloses)
{
    const struct
    {
        int iError; // -1: the download times out
        const char* szBox;
    } aCases[] = {
        {-1, "UserAccess"},
        {2, "X360NoOnlinePrivilege"},
        {5, "NetworkServerMaintenance"},
        {6, "NetworkContentDeactivateParentalRestriction"},
        {0, "UserAccess"},
        {1, "UserAccess"},
        {3, "UserAccess"},
        {4, "UserAccess"},
        {7, "UserAccess"},
    };
    Game::MessageBoxManager& oBoxes = Game::MessageBoxManager::GetInstance();
    for (const auto& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szBox + std::string(" ") + std::to_string(oCase.iError));
        Screen().Open(0, 0, false);
        Step();
        ASSERT_TRUE(BoxShown("LoadingInProgress"));
        if (oCase.iError < 0)
        {
            Step({}, 54.9f);
            EXPECT_EQ(Screen().GetState(), LeaderboardScreen::E_REQUEST_WAITING) << "not past 55 s yet";
            Step({}, 0.2f);
            EXPECT_EQ(Screen().GetError(), 3);
        }
        else
        {
            m_pServices->Fail(oCase.iError);
            Step();
            EXPECT_EQ(Screen().GetError(), oCase.iError);
        }
        EXPECT_EQ(Screen().GetState(), LeaderboardScreen::E_REQUEST_FAILED);
        Step();
        EXPECT_TRUE(BoxShown(oCase.szBox));
        EXPECT_EQ(oBoxes.GetHistory().back().m_sName, oCase.szBox);
        const std::size_t uPopped = oBoxes.GetHistory().size();
        Step();
        EXPECT_EQ(oBoxes.GetHistory().size(), uPopped) << "one box per opening";
        oBoxes.QueueAnswer(Game::E_MESSAGEBOX_ANSWER_FIRST);
        oBoxes.Update();
        EXPECT_FALSE(Screen().IsOpen());
        oBoxes.Clear();
    }
}

// Rows that do not fit their range, or fewer rows than the count, show no rows; a result with no rows shows
// the view's no-score text and a count of 0.
TEST_F(LeaderboardScreenMenuTest, RowsThatDoNotFitTheirRangeShowNoRows)
{
    std::vector<LeaderboardEntry> vThree(3);
    for (int i = 0; i < 3; ++i)
    {
        vThree[static_cast<std::size_t>(i)].m_iRank = i + 1;
        vThree[static_cast<std::size_t>(i)].m_sName = "R";
    }
    const struct
    {
        const char* szCase;
        std::vector<LeaderboardEntry> vRows;
        int iFirst;
        int iLast;
        int iCount;
    } aCases[] = {
        {"count past the rows", vThree, 1, 3, 5},
        {"last past the rows", vThree, 1, 10, 3},
        {"first before rank 1", vThree, 0, 2, 3},
        {"no rows", {}, 0, 0, 0},
    };
    for (const auto& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szCase);
        Screen().Open(0, 0, false);
        Step();
        m_pServices->FinishWith(oCase.vRows, oCase.iFirst, oCase.iLast, oCase.iCount);
        Step();
        EXPECT_EQ(RowText(0, "TXT_Position"), u"-");
        EXPECT_TRUE(Screen().GetNoScoreLabel()->IsVisible());
        EXPECT_EQ(Screen().GetNoScoreLabel()->GetText(), MenuText("LEADERBOARD_INFO_NO_FRIENDS_PC"));
        EXPECT_EQ(Text(Screen().GetRoot(), "TXT_PlayerCount"),
                  MenuText("LEADERBOARD_PLAYER_COUNT_PC") + u" 0");
        Press(23);
        EXPECT_EQ(Screen().GetSelectedRank(), 1) << "nothing to move in";
        Screen().Close();
    }
}

// A name from the platform shows as it is, glyph marks included; a value that is no int32 shows a time of 0.
TEST_F(LeaderboardScreenMenuTest, ANameIsShownAsTextAndAnOddValueAsZero)
{
    Screen().Open(0, 0, false);
    Step();
    std::vector<LeaderboardEntry> vRows(1);
    vRows[0].m_iRank = 1;
    vRows[0].m_sName = "%%Validate%% %1";
    vRows[0].m_vColumns.resize(1);
    m_pServices->FinishWith(vRows, 1, 1, 1);
    Step();
    const auto* pName =
        Graphics::HudNodeCast<Graphics::HudTextLabel>(Line(0)->GetChild("TXT_UserName", false));
    ASSERT_NE(pName, nullptr);
    EXPECT_EQ(pName->GetShownText(), u"%%Validate%% %1");
    EXPECT_EQ(RowText(0, "TXT_Time"), u" 0'00''00");
}

// While the rows are there, a box another part of the game pops is hidden by the next step.
TEST_F(LeaderboardScreenMenuTest, WhileReadyAnyBoxShownIsHidden)
{
    OpenWithRows(0, 0, 1, 2, 2);
    ASSERT_EQ(Game::MessageBoxManager::GetInstance().PopMessageBox("RaceModeInfo", 0, nullptr, nullptr), 0);
    Step();
    EXPECT_FALSE(Game::MessageBoxManager::GetInstance().IsAMessageBoxPoped());
}

// The time-attack Secondary of the race-mode screen opens the board of its circuit and track (circuit 5,
// track 2: board 10); closing it brings back the mode screen in time attack with the saved race choice and
// slot 0's truck.
TEST_F(LeaderboardScreenMenuTest, TheTimeAttackSecondaryOpensItsBoardAndCancelComesBack)
{
    m_pEngine->m_bTitlePassed = true;
    g_pGwMain->OpenMainMenu();
    g_pGwRaceManager->PrepareQuickRace();
    g_pGwMain->m_uCircuitIndex = 5;
    g_pGwMain->m_uTrackIndex = 2;
    g_pGwMain->GetPlayerSlot(0).m_uTruckIndex = 4;
    g_pGwMain->OpenModeSelection();
    PressOnPad({25});
    ASSERT_EQ(g_pGwMain->m_iRaceMode, 2);
    PressOnPad({Input::E_INPUT_EVENT_SECONDARY});
    ASSERT_EQ(g_pGwMain->GetState(), E_FRONT_END_LEADERBOARDS);
    ASSERT_TRUE(Screen().IsOpen());
    EXPECT_TRUE(Screen().IsOpenedFromModeScreen());
    PressOnPad({}); // past the frames the front end skips after opening
    EXPECT_EQ(m_pServices->m_vRequests, (std::vector<Request>{{"friends", 10, 1, 100}}));
    m_pServices->Finish(1, 1, 1);
    RunPadFrame({}, 0);
    g_pGwMain->GetPlayerSlot(0).m_uTruckIndex = 0;
    for (int i = 0; i < 20 && Screen().IsOpen(); ++i)
    {
        RunPadFrame({Input::E_INPUT_EVENT_CANCEL}, 0);
    }
    ASSERT_FALSE(Screen().IsOpen());
    RunPadFrame({}, 0);
    EXPECT_EQ(g_pGwMain->GetState(), E_FRONT_END_MODE_SELECTION);
    EXPECT_EQ(g_pGwMain->m_iRaceMode, 2);
    EXPECT_EQ(g_pGwMain->m_uCircuitIndex, 5u);
    EXPECT_EQ(g_pGwMain->m_uTrackIndex, 2u);
    EXPECT_EQ(g_pGwMain->GetPlayerSlot(0).m_uTruckIndex, 4u);
}
