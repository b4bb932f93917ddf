// The sample circuit raced as the tutorial: the race's test run hands the player's truck to the computer
// driver, which laps the circuit three times while the HUD gives the tutorial's key lines and hints. What
// the player sees is read from the GUI log.

#include "Common/Racing/Hud/RcHUD.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Core/GuiLog.h"
#include "Corvane/Core/VirtualPath.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Sources/Race/GwRaceManager.h"
#include "tests/Support/Game/RaceLevelRun.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using namespace Corvane;

namespace
{

constexpr int s_iTutorialMode = 6;
constexpr int s_iRaceCap = 4 * 60 * 60; // frames: four simulated minutes

class SampleCircuitTutorialTest : public RaceLevelRun
{
protected:
    std::filesystem::path GetDataFolder() const override { return CopyCircuitForTestRun(m_oData); }
    void SetUp() override
    {
        RaceLevelRun::SetUp();
        QelGameContext::GetInstance().SetPlayFromEditor(true);
        Core::GuiLog::GetInstance().StartCapture();
    }
    void TearDown() override
    {
        Core::GuiLog::GetInstance().StopCapture();
        RaceLevelRun::TearDown();
    }

    // The texts the tutorial's labels took, in order, each as "<label> <text>".
    static std::vector<std::string> TutorialTexts()
    {
        std::vector<std::string> vTexts;
        for (const std::string& sLine : Core::GuiLog::GetInstance().GetLines())
        {
            for (const char* szLabel : {"TutorialButtons", "TutorialTip"})
            {
                const std::string sMark = std::string(" text \"HUD_PLAYER_0/") + szLabel + "\" ";
                const std::size_t uAt = sLine.find(sMark);
                if (uAt != std::string::npos)
                {
                    vTexts.push_back(std::string(szLabel) + " " + sLine.substr(uAt + sMark.size()));
                }
            }
        }
        return vTexts;
    }

    mutable Core::Testing::TempFolder m_oData;
};

} // namespace

// Three laps of the tutorial: the pad's driving keys from the start, the boost line with a full gauge and
// the three hints at the second lap's first checkpoints, the last hint in the third lap, each hint with the
// time-info sound once; the key line hides in the third lap.
TEST_F(SampleCircuitTutorialTest, TheTutorialsTipsFollowThePlayersLaps)
{
    g_pGwRaceManager->m_iRaceMode = s_iTutorialMode;
    ASSERT_EQ(m_pEngine->LoadLevel(Core::VirtualPath("DATA:/LEVELS/CIRCUIT_A/CIRCUIT_A.CLM")), 0);
    TakeRacers();
    ASSERT_EQ(m_vRacers.size(), 1u);
    RcHUD* pHud = RcHUD::GetCurrent();
    ASSERT_NE(pHud, nullptr);
    ASSERT_TRUE(pHud->m_pTutorialButtonsLabel && pHud->m_pTutorialTipLabel);
    const int iSounds = Audio::AudioDriver::GetInstance()->CountPlays(pHud->m_uTimeInfoSound);
    g_pRcRace->StartCountdown();
    RcVehicle& oTruck = *m_vRacers[0];
    const RcVehicleRaceStats& oRacer = *oTruck.m_pRaceStats;
    float fBoostAtLapTwo = -1.0f;
    bool bKeysInLapThree = false;
    for (int iFrame = 0; iFrame < s_iRaceCap && g_pRcRace->GetState() < E_RACE_STATE_RACE_OVER; ++iFrame)
    {
        const int iLaps = oRacer.m_iLaps;
        RunRaceFrame();
        if (iLaps < 2 && oRacer.m_iLaps == 2)
        {
            RunRaceFrame(); // the HUD sees the new lap in the next frame's slot
            fBoostAtLapTwo = oTruck.GetBoostRemaining();
        }
        bKeysInLapThree |= pHud->m_iTutorialStep == 3 && pHud->m_pTutorialButtonsLabel->IsVisible();
    }
    ASSERT_EQ(g_pRcRace->GetState(), E_RACE_STATE_RACE_OVER);
    EXPECT_NEAR(fBoostAtLapTwo, oTruck.GetBoostCapacity(), 2.0f / 60.0f) << "a full gauge as lap 2 begins";
    EXPECT_FALSE(bKeysInLapThree);
    const std::vector<std::string> vExpected = {
        "TutorialButtons \"%%RT%% Accelerate  %%LT%% Brake / Reverse  %%Cancel%% Handbrake\"",
        "TutorialButtons \"%%Validate%% Boost\"",
        "TutorialTip \"Your boost gauge is full: hold the boost to pull away on the straights.\"",
        "TutorialTip \"The minimap shows every truck of the race.\"",
        "TutorialTip \"A second player can join the quick race with Start on another pad.\"",
        "TutorialTip \"\"",
        "TutorialTip \"Last lap: use all you have learned and bring the truck home first.\"",
    };
    // In the second lap the engine's refresh and the HUD take turns on the key line: each text counts from
    // its first showing.
    std::vector<std::string> vTexts;
    for (const std::string& sText : TutorialTexts())
    {
        if (std::find(vTexts.begin(), vTexts.end(), sText) == vTexts.end())
        {
            vTexts.push_back(sText);
        }
    }
    EXPECT_EQ(vTexts, vExpected);
    EXPECT_EQ(Audio::AudioDriver::GetInstance()->CountPlays(pHud->m_uTimeInfoSound) - iSounds, 4);
}
