#include "Common/Racing/Hud/HudResultsSequence.h"

#include "Common/Racing/Hud/HudPlayerPanel.h"
#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Core/TextEncoding.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "Corvane/Input/InputEvent.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Qel/QelGuiManager.h"
#include "Corvane/Qel/QelScriptEventManager.h"
#include "tests/Support/Racing/HudTrack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Corvane;

namespace
{

constexpr int s_iValidate = Input::E_INPUT_EVENT_VALIDATE;
constexpr int s_iSecondary = Input::E_INPUT_EVENT_SECONDARY;

std::string Text(const Graphics::HudTextLabel* pLabel)
{
    return pLabel ? Core::Utf16ToUtf8(pLabel->GetText()) : "(none)";
}

class HudResultsSequenceTest : public HudTrack
{
protected:
    void SetUp() override
    {
        HudTrack::SetUp();
        m_pRaceManager->m_bRestartCountedOnly = true;
    }
    // The player's race over after iLaps laps of 61.5 s, 62 s, ..., the second the best.
    HudPlayerPanel& FinishRace(int iLaps)
    {
        RcVehicleRaceStats& oRacer = *AddRacer("Truck", -5.0f)->m_pRaceStats;
        m_pRace->SetLapCount(iLaps);
        BindPanels();
        m_pRace->SetState(E_RACE_STATE_COUNTDOWN); // which takes the start prompt away
        ManageHud();
        oRacer.m_iLastLapIndex = iLaps - 1;
        for (int i = 0; i < iLaps && i < RcVehicleRaceStats::s_iMaxLaps; ++i)
        {
            oRacer.m_aiLapTimes[static_cast<std::size_t>(i)] = 61500 + 500 * i - (i == 1 ? 1000 : 0);
        }
        oRacer.m_iBestLap = 61000;
        oRacer.m_iRaceTime = 185000;
        m_pRace->SetState(E_RACE_STATE_RACE_OVER);
        return Panel(0);
    }
    // The clips playing (the lap table's "Array" among them) play to their end.
    static void EndClips() { Graphics::FlashRenderer::UpdateAll(30.0f); }
    int MedalPlays() const { return Audio::AudioDriver::GetInstance()->CountPlays(m_pHud->m_uMedalSound); }
    // A frame of the HUD with a player's events pressed, as the engine's input frame has them.
    void Press(std::initializer_list<int> aiEvents, int iPlayer = 0)
    {
        Input::InputManager& rInput = Input::InputManager::GetInstance();
        rInput.BeginFrame();
        for (const int iEvent : aiEvents)
        {
            rInput.PressEvent(iEvent, iPlayer);
        }
        ManageHud();
        for (const int iEvent : aiEvents)
        {
            rInput.ReleaseEvent(iEvent, iPlayer);
        }
        rInput.BeginFrame();
    }
    // The results run by frames, timed steps and clip ends one at a time, Validate pressed whenever a
    // step waits for it, until the race manager is asked to restart or return (at most 40 rounds): every
    // step seen, in order.
    std::vector<int> RunResults(HudPlayerPanel& oPanel)
    {
        std::vector<int> vSteps;
        const auto fnSee = [&]
        {
            if (vSteps.empty() || vSteps.back() != oPanel.m_iResultsStep)
            {
                vSteps.push_back(oPanel.m_iResultsStep);
            }
            return m_pRaceManager->m_iReturns + m_pRaceManager->m_iRestarts > 0;
        };
        for (int i = 0; i < 40; ++i)
        {
            ManageHud();
            if (fnSee())
            {
                break;
            }
            const int iStep = oPanel.m_iResultsStep;
            if (iStep == 3 || iStep == 6 || iStep == 11)
            {
                Press({s_iValidate});
                if (fnSee())
                {
                    break;
                }
            }
            QelScriptEventManager::GetInstance().Update(3.1f);
            if (fnSee())
            {
                break;
            }
            EndClips();
            if (fnSee())
            {
                break;
            }
        }
        return vSteps;
    }
};

} // namespace

// A quick race: the place plays for 3 s, then the lap table shows a line per lap and the total, the best lap
// marked; once it is in, Validate (with the Continue prompt) sends it out.
TEST_F(HudResultsSequenceTest, TheLapTableFollowsThePlaceAndLeavesOnValidate)
{
    m_pRaceManager->m_iSessionType = 1;
    HudPlayerPanel& oPanel = FinishRace(3);
    const int iMedals = MedalPlays();
    ManageHud();
    ASSERT_TRUE(oPanel.m_bRaceEndHandled);
    EXPECT_EQ(oPanel.m_iResultsStep, 1);
    EXPECT_NE(oPanel.m_iResultsTimedEvent, 0);
    QelScriptEventManager::GetInstance().Update(2.9f);
    EXPECT_EQ(oPanel.m_iResultsStep, 1);
    QelScriptEventManager::GetInstance().Update(0.2f);
    ASSERT_EQ(oPanel.m_iResultsStep, 2);
    EXPECT_FALSE(oPanel.m_xPlaceDisplay.m_pRenderer->IsVisible());
    EXPECT_TRUE(oPanel.m_pResultsLap->IsVisible());
    EXPECT_EQ(MedalPlays() - iMedals, 1);
    EXPECT_EQ(m_pRaceManager->m_iResultsRecorded, 0) << "recorded with the results table";
    const auto& axLines = oPanel.m_axLapLines;
    EXPECT_EQ(Text(axLines[0].m_pLap), "Lap 1");
    EXPECT_EQ(Text(axLines[0].m_pTimer), "1'01''50");
    EXPECT_EQ(axLines[0].m_pLine->GetClip(), "idle");
    EXPECT_EQ(Text(axLines[1].m_pTimer), "1'01''00");
    EXPECT_EQ(axLines[1].m_pLine->GetClip(), "over") << "the best lap";
    EXPECT_EQ(Text(axLines[3].m_pTotalTimer), "3'05''00");
    EXPECT_EQ(axLines[3].m_pLine->GetClip(), "total");
    for (std::size_t i = 4; i < axLines.size(); ++i)
    {
        EXPECT_FALSE(axLines[i].m_pLine->IsVisible()) << i;
    }

    EndClips();
    ASSERT_EQ(oPanel.m_iResultsStep, 3);
    ManageHud();
    EXPECT_TRUE(oPanel.m_pValidatePrompt->IsVisible());
    EXPECT_EQ(oPanel.m_pValidatePrompt->GetPosition(), Math::Vector2(0.0f, -45.0f));
    EXPECT_EQ(Core::Utf16ToUtf8(oPanel.m_xValidatePromptLabels.m_pLabel->GetText()), "%%Validate%% Continue");
    Input::InputManager::GetInstance().PressEvent(s_iValidate, 0);
    ManageHud();
    Input::InputManager::GetInstance().ReleaseEvent(s_iValidate, 0);
    EXPECT_EQ(oPanel.m_iResultsStep, 4);
    EXPECT_FALSE(oPanel.m_pValidatePrompt->IsVisible());
    EXPECT_EQ(oPanel.m_pResultsLapArray->GetClip(), "out");
}

// A race of 14 laps shows its last ten laps, the total on the line after them.
TEST_F(HudResultsSequenceTest, ALongRaceShowsItsLastTenLaps)
{
    HudPlayerPanel& oPanel = FinishRace(14);
    ManageHud();
    oPanel.ResultsSequence(2);
    const auto& axLines = oPanel.m_axLapLines;
    EXPECT_EQ(Text(axLines[0].m_pLap), "Lap 5");
    EXPECT_EQ(Text(axLines[9].m_pLap), "Lap 14");
    EXPECT_EQ(Text(axLines[10].m_pTotal), "Total");
    EXPECT_TRUE(axLines[10].m_pLine->IsVisible());
}

// A quick time attack of a running truck shows its lap table at once, with the best lap and the best time,
// and records the results there; a destroyed truck's waits for the place, 3 s.
TEST_F(HudResultsSequenceTest, AQuickTimeAttackShowsItsBestTimesAtOnce)
{
    m_pRaceManager->m_iSessionType = 1;
    m_pRaceManager->m_iRaceMode = 2;
    m_pRaceManager->m_auBestTimes[0] = 60500;
    HudPlayerPanel& oPanel = FinishRace(3);
    ManageHud();
    EXPECT_EQ(oPanel.m_iResultsStep, 2);
    EXPECT_EQ(m_pRaceManager->m_iResultsRecorded, 1);
    const auto& axLines = oPanel.m_axLapLines;
    EXPECT_EQ(Text(axLines[0].m_pTimerBest), "1'01''00");
    EXPECT_EQ(Text(axLines[1].m_pTotalTimer), "1'00''50");
    EXPECT_FALSE(axLines[2].m_pLine->IsVisible());

    m_pHud->Reset();
    m_pRace->SetState(E_RACE_STATE_RACING);
    ManageHud();
    oPanel.m_pVehicle->m_fMotorLife = -1.0f;
    ManageHud();
    EXPECT_EQ(oPanel.m_iResultsStep, 1) << "the place first";
}

// A panel taken out of the HUD with its place still playing leaves no step behind to call it.
TEST_F(HudResultsSequenceTest, UnlinkingThePanelRemovesThePendingStep)
{
    HudPlayerPanel& oPanel = FinishRace(3);
    ManageHud();
    ASSERT_EQ(oPanel.m_iResultsStep, 1);
    oPanel.UnlinkNodes();
    EXPECT_EQ(oPanel.m_iResultsTimedEvent, 0);
    QelScriptEventManager::GetInstance().Update(3.5f);
    EXPECT_EQ(oPanel.m_iResultsStep, 1);
}

// A quick race ends on the results table: the racer's line with its time, the lines after it stopped; the
// final prompts, Restart left and Continue right; Secondary and Validate in one frame make one action, the
// restart, once the results table has left.
TEST_F(HudResultsSequenceTest, TheResultsTableEndsAQuickRaceWithOneActionAFrame)
{
    m_pRaceManager->m_iSessionType = 1;
    m_pRaceManager->m_uRacerCount = 1;
    HudPlayerPanel& oPanel = FinishRace(3);
    oPanel.m_pVehicle->m_sRacerName = L"Truck";
    m_pRace->UpdateRanking();
    oPanel.m_pRaceStats->m_bFinished = true;
    m_pRace->SetState(E_RACE_STATE_RACE_OVER);
    ManageHud();
    QelScriptEventManager::GetInstance().Update(3.1f);
    EndClips();
    Press({s_iValidate});
    EndClips();
    ASSERT_EQ(oPanel.m_iResultsStep, 5);
    EXPECT_EQ(m_pRaceManager->m_iResultsRecorded, 1);
    EXPECT_EQ(oPanel.m_pResultsArray->GetClip(), "in");
    const ResultLine& oFirst = oPanel.m_axResultLines[0];
    EXPECT_EQ(Text(oFirst.m_xUserName.m_pLabel), "Truck");
    EXPECT_EQ(Text(oFirst.m_xTime.m_pLabel), "3'05''00");
    EXPECT_EQ(oFirst.m_pStamp1->GetClip(), "idle") << "the player's own line";
    EXPECT_FALSE(oPanel.m_axResultLines[1].m_pLine->IsPlaying()) << "no racer";

    EndClips();
    ASSERT_EQ(oPanel.m_iResultsStep, 6);
    ManageHud();
    EXPECT_TRUE(oPanel.m_pSecondaryPrompt->IsVisible());
    EXPECT_EQ(oPanel.m_pSecondaryPrompt->GetPosition(), Math::Vector2(-250.0f, -45.0f));
    EXPECT_EQ(Text(oPanel.m_xSecondaryPromptLabels.m_pLabel), "%%Secondary%% Restart");
    EXPECT_EQ(oPanel.m_pValidatePrompt->GetPosition(), Math::Vector2(250.0f, -45.0f));
    EXPECT_EQ(Text(oPanel.m_xValidatePromptLabels.m_pLabel), " %%Validate%% Continue");

    Press({s_iSecondary, s_iValidate});
    EXPECT_EQ(oPanel.m_iResultsStep, 12);
    EXPECT_FALSE(oPanel.m_pSecondaryPrompt->IsVisible());
    EXPECT_FALSE(oPanel.m_pValidatePrompt->IsVisible());
    EXPECT_EQ(oPanel.m_pResultsArray->GetClip(), "out");
    EXPECT_EQ(m_pRaceManager->m_iRestarts, 0) << "once the table has left";
    EndClips();
    EXPECT_EQ(m_pRaceManager->m_iRestarts, 1);
    EXPECT_EQ(m_pRaceManager->m_iReturns, 0);
}

// A championship time attack lists the reference times with the player's best lap before the first it does
// not exceed; a destroyed truck is listed last, without a time.
TEST_F(HudResultsSequenceTest, AChampionshipTimeAttackRanksThePlayerAmongTheReferenceTimes)
{
    m_pRaceManager->m_iSessionType = 2;
    m_pRaceManager->m_iRaceMode = 2;
    m_pRaceManager->m_aStandings[0] = {0, u"Me", 0, 0, 0, -1};
    m_pRaceManager->m_iReferenceCount = 3;
    m_pRaceManager->m_aReferenceTimes[0] = {3, u"Ann", 0, 0, -1, 60000};
    m_pRaceManager->m_aReferenceTimes[1] = {4, u"Bob", 0, 0, -1, 61000};
    m_pRaceManager->m_aReferenceTimes[2] = {5, u"Cid", 0, 0, -1, 64000};
    HudPlayerPanel& oPanel = FinishRace(3);
    ManageHud();
    oPanel.ResultsSequence(5);
    const auto& axLines = oPanel.m_axResultLines;
    const char* const aszNames[] = {"Ann", "Me", "Bob", "Cid"};
    const char* const aszTimes[] = {"1'00''00", "1'01''00", "1'01''00", "1'04''00"};
    for (std::size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(Text(axLines[i].m_xUserName.m_pLabel), aszNames[i]) << i;
        EXPECT_EQ(Text(axLines[i].m_xTime.m_pLabel), aszTimes[i]) << i;
    }
    EXPECT_EQ(axLines[1].m_pStamp1->GetClip(), "idle");
    EXPECT_EQ(Text(axLines[4].m_xTime.m_pLabel), "--'--\"--") << "no contender, no time";

    oPanel.m_pVehicle->m_fMotorLife = -1.0f;
    oPanel.ResultsSequence(5);
    EXPECT_EQ(Text(axLines[1].m_xUserName.m_pLabel), "Bob");
    EXPECT_EQ(Text(axLines[3].m_xUserName.m_pLabel), "Me");
    EXPECT_EQ(Text(axLines[3].m_xTime.m_pLabel), "--'--\"--");
}

// Online, the standings follow the session's grid, a peer's data: an entry that names no racer slot of the
// race leaves its line empty.
TEST_F(HudResultsSequenceTest, AGridEntryOutsideTheRaceLeavesItsLineEmpty)
{
    m_pRaceManager->m_iSessionType = 3;
    m_pRaceManager->m_uRacerCount = 3;
    m_pRaceManager->m_aiNetworkGrid[0] = 0;
    m_pRaceManager->m_aiNetworkGrid[1] = 16;
    m_pRaceManager->m_aiNetworkGrid[2] = -5;
    m_pRaceManager->m_aiNetworkPoints[0] = 27;
    HudPlayerPanel& oPanel = FinishRace(3);
    oPanel.m_pVehicle->m_sRacerName = L"Truck";
    ManageHud();
    for (std::size_t i = 0; i < 3; ++i)
    {
        oPanel.m_axResultLines[i].m_xUserName.SetText(u"old");
    }
    oPanel.ResultsSequence(10);
    const auto& axLines = oPanel.m_axResultLines;
    EXPECT_EQ(Text(axLines[0].m_xUserName.m_pLabel), "Truck");
    EXPECT_EQ(Text(axLines[0].m_xScoreNew.m_pLabel), "27");
    EXPECT_EQ(Text(axLines[1].m_xUserName.m_pLabel), "");
    EXPECT_EQ(Text(axLines[2].m_xUserName.m_pLabel), "");
}

// Split screen: each panel its own lap table and Validate; the results table comes on player 0's panel once
// both have pressed, and only player 0's input acts on the final prompts.
TEST_F(HudResultsSequenceTest, TwoPlayersSeeTheResultsOncePlayerZerosPanelHasBoth)
{
    m_pRaceManager->m_iSessionType = 1;
    m_pRaceManager->SetLocalPlayerCount(2);
    m_pRaceManager->m_uRacerCount = 2;
    AddRacer("Second", -8.0f);
    HudPlayerPanel& oFirst = FinishRace(3);
    HudPlayerPanel& oSecond = Panel(1);
    ManageHud();
    QelScriptEventManager::GetInstance().Update(3.1f);
    EXPECT_EQ(oFirst.m_pResultsLap->GetClip(), "split_left");
    EXPECT_EQ(oSecond.m_pResultsLap->GetClip(), "split_right");
    EndClips();
    ASSERT_EQ(oFirst.m_iResultsStep, 3);
    ASSERT_EQ(oSecond.m_iResultsStep, 3);
    Press({s_iValidate});
    EndClips();
    EXPECT_EQ(oFirst.m_iResultsStep, 5);
    EXPECT_EQ(oSecond.m_iResultsStep, 3) << "player 1 has not pressed";
    EXPECT_EQ(m_pRaceManager->m_iResultsRecorded, 0) << "player 0 waits";
    Press({s_iValidate}, 1);
    EndClips();
    EXPECT_EQ(oSecond.m_iResultsStep, 5);
    EXPECT_EQ(m_pRaceManager->m_iResultsRecorded, 1);
    EXPECT_EQ(oFirst.m_pResultsArray->GetClip(), "in");
    EXPECT_NE(oSecond.m_pResultsArray->GetClip(), "in");
    EndClips();
    ASSERT_EQ(oFirst.m_iResultsStep, 6);
    Press({s_iValidate}, 1);
    EXPECT_EQ(oFirst.m_iResultsStep, 6) << "player 1's Validate does not act";
    Press({s_iValidate});
    EXPECT_EQ(oFirst.m_iResultsStep, 12);
}

namespace
{

struct RoadCase
{
    const char* szName;
    int iSession;
    int iMode;
    bool bAlive;
    int iPointsWon; // championship: the player's points won by the race
    std::vector<int> vSteps;
};

void PrintTo(const RoadCase& oCase, std::ostream* pOut)
{
    *pOut << oCase.szName;
}

class HudResultsRoadTest : public HudResultsSequenceTest, public testing::WithParamInterface<RoadCase>
{
};

const std::vector<int> s_vPointsRoad = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

// Every road through the results, by session and race mode: the steps, the results recorded once and the
// race manager asked to return once Validate is pressed at the end.
TEST_P(HudResultsRoadTest, EachSessionTakesItsRoadThroughTheResults)
{
    const RoadCase& oCase = GetParam();
    m_pRaceManager->m_iSessionType = oCase.iSession;
    m_pRaceManager->m_iRaceMode = oCase.iMode;
    m_pRaceManager->m_uRacerCount = 1;
    m_pRaceManager->m_aStandings[0] = {0, u"Me", 20 + oCase.iPointsWon, 20, 0, -1};
    m_pRaceManager->m_aStandingsBefore[0] = m_pRaceManager->m_aStandings[0];
    HudPlayerPanel& oPanel = FinishRace(3);
    m_pRace->UpdateRanking();
    m_pRace->SetState(E_RACE_STATE_RACE_OVER);
    if (!oCase.bAlive)
    {
        oPanel.m_pVehicle->m_fMotorLife = -1.0f;
    }
    EXPECT_EQ(RunResults(oPanel), oCase.vSteps);
    EXPECT_EQ(m_pRaceManager->m_iResultsRecorded, 1);
    EXPECT_EQ(m_pRaceManager->m_iReturns, 1);
    EXPECT_EQ(m_pRaceManager->m_iRestarts, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Roads, HudResultsRoadTest,
    testing::Values(RoadCase{"tutorial", 1, 6, true, 0, {2, 3, 12}},
                    RoadCase{"quick time attack", 1, 2, true, 0, {2, 3, 12}},
                    RoadCase{"quick time attack, destroyed", 1, 2, false, 0, {1, 2, 3, 12}},
                    RoadCase{"quick team race", 1, 3, true, 0, {1, 2, 3, 4, 5, 6, 7, 8, 11}},
                    RoadCase{"quick race", 1, 0, true, 0, {1, 2, 3, 4, 5, 6, 12}},
                    RoadCase{"championship with points", 2, 0, true, 10, s_vPointsRoad},
                    RoadCase{"championship without points", 2, 0, true, 0, {1, 2, 3, 4, 5, 11, 12}},
                    RoadCase{"championship, destroyed", 2, 0, false, 10, {1, 2, 3, 4, 5, 11, 12}},
                    RoadCase{"online", 3, 0, true, 0, s_vPointsRoad}));

} // namespace
