#include "Common/Racing/Hud/HudResultsSequence.h"

#include "Common/Racing/Hud/HudPlayerPanel.h"
#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Core/TextEncoding.h"
#include "Corvane/Graphics/FlashRenderer.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Qel/QelScriptEventManager.h"
#include "tests/Support/Racing/HudTrack.h"

#include <gtest/gtest.h>

#include <string>

using namespace Corvane;

namespace
{

constexpr int s_iValidate = 38;

std::string Text(const Graphics::HudTextLabel* pLabel)
{
    return pLabel ? Core::Utf16ToUtf8(pLabel->GetText()) : "(none)";
}

class HudResultsSequenceTest : public HudTrack
{
protected:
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
