// The statistics screen on the sample data's popup: built hidden, opened on the game page over every view
// (counted as an open overlay, taking the GUI's input), its pages turned by Left and Right with their move
// out and in, its texts from the menu player's statistics, and closed by Cancel once its move out ends.

#include "Sources/FrontEnd/StatsScreen.h"

#include "Corvane/Core/TextEncoding.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Qel/QelGuiManager.h"
#include "Sources/Engine/GwGameEngine.h"
#include "Sources/Engine/MemberResultCallback.h"
#include "Sources/FrontEnd/MenuEvent.h"
#include "tests/Support/Game/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Corvane;

namespace
{

constexpr int FRAME_CAP = 120; // frames: every move of the screen ends within 2 s

// The fixture owns the engine and the screen. The tests write counts into the engine's player
// statistics, drive the screen by calls or input events, and read its texts back from the popup's
// line clips.
class StatsScreenTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        UseSampleGame();
        // The sample game is in place first, as the screen is built from its popup. A failed
        // Create is fatal here, so gtest skips the test body and goes straight to TearDown.
        ASSERT_EQ(m_oScreen.Create(), 0);
    }
    void TearDown() override
    {
        // The input manager is a singleton that outlives the fixture, and one test leaves player 1
        // current; without this the next test would start on that player's statistics.
        Input::InputManager::GetInstance().SetCurrentInputPlayer(0);
        GameFixture::TearDown();
    }
    // Flash frames until the screen's page is at rest (its texts then stand), within the cap.
    void Settle()
    {
        // Running into the cap is no failure by itself: the loop just ends, and a page that never
        // came to rest shows in the expectations after the call.
        for (int i = 0; i < FRAME_CAP && !AtRest(); ++i)
        {
            Graphics::FlashRenderer::UpdateAll(1.0f / 60.0f);
        }
    }
    bool AtRest() const
    {
        return (m_oScreen.GetRoot()->GetStateFlags() & Graphics::FlashRenderer::E_FLASH_STATE_AT_REST) != 0;
    }
    std::string LineText(const char* szLine, const char* szLabel) const
    {
        // Looks up the line's clip on the root first and then the label inside it, because every
        // line has labels of the same names. Both names must exist in the popup.
        Graphics::HudNode* pLine = m_oScreen.GetRoot()->GetSymbol(szLine);
        auto* pLabel = Graphics::HudNodeCast<Graphics::HudTextLabel>(pLine->GetChild(szLabel, false));
        return Core::Utf16ToUtf8(pLabel->GetText());
    }
    std::string Value(int iLine) const { return LineText(s_aszLines[iLine], "TXT_Results"); }
    std::string Title(int iLine) const { return LineText(s_aszLines[iLine], "TXT_Title"); }
    StatsScreen::Callback CloseCallback()
    {
        // Makes a new callback object for each Open, each counting into the same m_iClosed.
        return StatsScreen::Callback(
            new MemberResultCallback<StatsScreenTest>(this, &StatsScreenTest::OnClosed));
    }
    int OnClosed()
    {
        ++m_iClosed;
        return 0;
    }
    PlayerStatistics& Stats(int iPlayer) { return m_oEngine.m_aPlayerStats[iPlayer]; }

    static constexpr const char* s_aszLines[] = {
        "Global_TimeSpent",       "Global_RacesPlayed",   "Global_Distance",    "Global_Accidents",
        "Global_TrucksDestroyed", "Global_FavoriteTruck", "Global_FavoriteRace"};
    // Declared before the screen, so the engine is constructed first and destroyed last.
    GwGameEngine m_oEngine;
    StatsScreen m_oScreen;
    int m_iClosed = 0;
};

TEST_F(StatsScreenTest, OpenShowsTheGamePageAtOnceAndCountsAsAnOverlayUntilTheCloseEnds)
{
    EXPECT_FALSE(m_oScreen.IsVisible());
    // 3725.9 seconds in all: 1 hour, 2 minutes and 5.9 seconds. The expected 5 shows that the
    // fraction is cut off, as rounding would give 6.
    Stats(0).m_fTimeSpentRacing = 3600.0f + 120.0f + 5.9f;
    Stats(0).m_uRacesRun = 1;
    Stats(0).m_fDistanceDriven = 12345.0f;
    m_oScreen.Open(CloseCallback());
    EXPECT_TRUE(m_oScreen.IsVisible());
    EXPECT_EQ(QelGuiManager::GetInstance().GetInputHandler(), &m_oScreen);
    EXPECT_EQ(m_oEngine.m_iOpenOverlayCount, 1);
    // Read without a Settle in between, since the first page has its texts as soon as Open
    // returns.
    EXPECT_EQ(Title(0), "Time spent racing");
    EXPECT_EQ(Value(0), "1h 2' 5\"");
    EXPECT_EQ(Value(1), "1");
    EXPECT_EQ(Value(2), "12.3 km");
    // No truck or circuit count was set for this player, so both favourites show a dash.
    EXPECT_EQ(Value(5), "-");
    EXPECT_EQ(Value(6), "-");
    // A second open shows the page again; it does not count twice.
    Settle();
    m_oScreen.Open(CloseCallback());
    EXPECT_EQ(m_oEngine.m_iOpenOverlayCount, 1);
    Settle();
    m_oScreen.Close();
    // The second Close comes while the first one's move out still runs. The overlay count stays at
    // 1 until that move ends, and the callback must still run only once.
    m_oScreen.Close();
    EXPECT_EQ(m_oEngine.m_iOpenOverlayCount, 1);
    Settle();
    EXPECT_FALSE(m_oScreen.IsVisible());
    EXPECT_EQ(m_oEngine.m_iOpenOverlayCount, 0);
    EXPECT_EQ(QelGuiManager::GetInstance().GetInputHandler(), nullptr);
    EXPECT_EQ(m_iClosed, 1);
    // Closing a screen that is already hidden must neither take the count below 0 nor call back
    // again.
    m_oScreen.Close();
    Settle();
    EXPECT_EQ(m_oEngine.m_iOpenOverlayCount, 0);
    EXPECT_EQ(m_iClosed, 1);
}

TEST_F(StatsScreenTest, LeftAndRightTurnThePagesRoundThroughTheirMoveOutAndIn)
{
    Stats(0).m_uChampionshipProgress = 40;
    Stats(0).m_iCreditsEarned = 1200;
    Stats(0).m_uOnlineWins = 3;
    m_oScreen.Open(CloseCallback());
    Settle();
    // Right goes from the global page to the championship, the online page and round to the global
    // one; Left goes the other way. Each row follows from the page the row before it ended on, so
    // the order of rows matters.
    const struct
    {
        int iEvent;
        StatsScreen::StatsPage ePage;
        int iLine;
        const char* szValue;
    } aSteps[] = {
        {E_MENU_EVENT_RIGHT, StatsScreen::E_STATS_PAGE_CHAMPIONSHIP, 0, "40%"},
        {E_MENU_EVENT_RIGHT, StatsScreen::E_STATS_PAGE_ONLINE, 1, "3"},
        {E_MENU_EVENT_RIGHT, StatsScreen::E_STATS_PAGE_GLOBAL, 0, "0h 0' 0\""},
        {E_MENU_EVENT_LEFT, StatsScreen::E_STATS_PAGE_ONLINE, 0, "0"},
        {E_MENU_EVENT_LEFT, StatsScreen::E_STATS_PAGE_CHAMPIONSHIP, 4, "1200 Cr"},
    };
    Input::InputManager& oInput = Input::InputManager::GetInstance();
    for (const auto& oStep : aSteps)
    {
        SCOPED_TRACE(oStep.ePage);
        oInput.PressEvent(oStep.iEvent, 1);
        // The event is held for just this one input update, so each step turns a single page.
        m_oScreen.UpdateInput();
        oInput.ReleaseEvent(oStep.iEvent, 1);
        // The page number changes at once with the turn, while the texts follow only after the
        // move out.
        EXPECT_EQ(m_oScreen.GetPage(), oStep.ePage);
        // The page moves out at four times the speed before its texts change; a turn meanwhile is dropped.
        EXPECT_FALSE(AtRest());
        EXPECT_FLOAT_EQ(m_oScreen.GetRoot()->GetPlaySpeed(), 4.0f);
        // Sent during the move, this turn must be lost and not queued, or the next row would start
        // from the wrong page.
        m_oScreen.MoveRight();
        EXPECT_EQ(m_oScreen.GetPage(), oStep.ePage);
        Settle();
        EXPECT_EQ(Value(oStep.iLine), oStep.szValue);
    }
    // The championship page leaves its last line out, the online page all but two.
    auto* pLast =
        Graphics::HudNodeCast<Graphics::FlashRenderer>(m_oScreen.GetRoot()->GetSymbol(s_aszLines[6]));
    EXPECT_FALSE(pLast->IsPlaying());
}

TEST_F(StatsScreenTest, FavouritesAreTheLargestCountsTheEarlierOnATie)
{
    // No counts at all give -1. In the second row models 1 and 2 tie at 5 and the lower index
    // wins; the third finds a favourite in the last place.
    const struct
    {
        int aiTrucks[6];
        int iModel;
    } aTrucks[] = {{{0, 0, 0, 0, 0, 0}, -1}, {{2, 5, 5, 0, 0, 0}, 1}, {{0, 0, 0, 0, 0, 1}, 5}};
    for (const auto& oCase : aTrucks)
    {
        PlayerStatistics oStats;
        for (int i = 0; i < 6; ++i)
        {
            oStats.m_aRacesPerTruckModel[i] = static_cast<std::uint32_t>(oCase.aiTrucks[i]);
        }
        EXPECT_EQ(StatsScreen::GetMostUsedTruck(oStats), oCase.iModel);
    }
    // The row of the count table is not the circuit's name index: row 8 answers name 5, and rows
    // 11 and 12 both answer 12. The column comes back unchanged as the path.
    const struct
    {
        int iRow;
        int iColumn;
        int iCircuitName;
    } aRaces[] = {{8, 2, 5}, {11, 0, 12}, {12, 8, 12}, {0, 0, 0}, {1, 4, 7}};
    for (const auto& oCase : aRaces)
    {
        PlayerStatistics oStats;
        oStats.m_aRacesPerCircuitTrack[oCase.iRow][oCase.iColumn] = 3;
        // A lone rival count in the last row, which the 3 must beat although it is met later. In
        // the case of row 12, column 8 both fall on the same entry, which then holds 4.
        oStats.m_aRacesPerCircuitTrack[12][8] += 1;
        int iCircuitName = 0;
        int iPath = 0;
        StatsScreen::GetMostPlayedCircuitTrack(oStats, iCircuitName, iPath);
        EXPECT_EQ(iCircuitName, oCase.iCircuitName) << oCase.iRow;
        EXPECT_EQ(iPath, oCase.iColumn) << oCase.iRow;
    }
    PlayerStatistics oNone;
    // Started at 0, so the -1 expected below has to be written by the call.
    int iCircuitName = 0;
    int iPath = 0;
    StatsScreen::GetMostPlayedCircuitTrack(oNone, iCircuitName, iPath);
    EXPECT_EQ(iCircuitName, -1);
    EXPECT_EQ(iPath, -1);
}

// The texts are the menu player's: a pad past the two local players shows player 0's.
TEST_F(StatsScreenTest, ThePageShowsTheMenuPlayersStatistics)
{
    Stats(0).m_uRacesRun = 4;
    Stats(1).m_uRacesRun = 9;
    Stats(1).m_aRacesPerTruckModel[2] = 1;
    Stats(1).m_aRacesPerCircuitTrack[8][2] = 1;
    const struct
    {
        int iPad;
        const char* szRaces;
    } aCases[] = {{0, "4"}, {1, "9"}, {2, "4"}, {5, "4"}};
    for (const auto& oCase : aCases)
    {
        SCOPED_TRACE(oCase.iPad);
        Input::InputManager::GetInstance().SetCurrentInputPlayer(oCase.iPad);
        // Opened again without a Close in between: each Open must take up the player who is
        // current at that moment.
        m_oScreen.Open(CloseCallback());
        Settle();
        EXPECT_EQ(Value(1), oCase.szRaces);
    }
    Input::InputManager::GetInstance().SetCurrentInputPlayer(1);
    m_oScreen.Open(CloseCallback());
    Settle();
    // Model 2 and row 8, column 2 are the only counts set for player 1, so they are the favourites
    // shown as names here.
    EXPECT_EQ(Value(5), "Torvik T90");
    EXPECT_EQ(Value(6), "Salt Flats - Long route");
}

} // namespace
