#include "Common/Racing/Hud/HudPlayerPanel.h"

#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/TextEncoding.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/Racing/HudData.h"
#include "tests/Support/Racing/HudTrack.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Corvane;

namespace
{

std::string Text(const Graphics::HudTextLabel* pLabel)
{
    return pLabel ? Core::Utf16ToUtf8(pLabel->GetText()) : "(none)";
}

class HudPlayerPanelTest : public HudTrack
{
protected:
    // The race's one racer, its panel bound and reset.
    RcVehicleRaceStats& StartWithARacer()
    {
        RcVehicleRaceStats& oRacer = *AddRacer("Truck", -5.0f)->m_pRaceStats;
        BindPanels();
        return oRacer;
    }
};

} // namespace

// What a reset shows of the player's race: the "ten" clip from the ninth start position on, the best time
// of a time attack in the record labels, the record clip for a player with a best time, the count of the
// trucks in last truck running.
TEST_F(HudPlayerPanelTest, AResetShowsTheStartOfThePlayersRace)
{
    RcVehicleRaceStats& oRacer = StartWithARacer();
    const int iSprint = HudData::TextId("CIRCUIT_SPRINT_01_NAME");
    struct Case
    {
        const char* szCase;
        int iRank;
        int iRaceMode;
        std::uint32_t uBestTime;
        int iRaceName; // -1: no race chosen
        const char* szPositionClip;
        const char* szRecord;
        const char* szTimerClip;
        const char* szPosTitle;
    };
    const Case aCases[] = {
        {"start position 9", 8, 0, 0, iSprint, "ten", "0'00''00", "idle_start", ""},
        {"start position 8", 7, 0, 0, iSprint, "idle", "0'00''00", "idle_start", ""},
        {"a time attack's best time", 0, 2, 123456, iSprint, "idle", " 2'03''45", "firstRecord_start", ""},
        {"a race's best time", 0, 0, 123456, iSprint, "idle", "0'00''00", "firstRecord_start", ""},
        {"a time attack of no race chosen", 0, 2, 123456, -1, "idle", "0'00''00", "firstRecord_start", ""},
        {"a time attack without a best time", 0, 2, 0, iSprint, "idle", "0'00''00", "idle_start", ""},
        {"last truck running", 0, 5, 0, iSprint, "idle", "0'00''00", "idle_start", "Trucks"},
    };
    HudPlayerPanel& oPanel = Panel(0);
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szCase);
        m_pRaceManager->m_iRaceMode = oCase.iRaceMode;
        m_pRaceManager->m_auBestTimes[0] = oCase.uBestTime;
        m_pRaceManager->m_iRaceNameText = oCase.iRaceName;
        m_pRaceManager->m_uRacerCount = 7;
        oPanel.m_xPosTitleLabels.SetText(u"");
        oRacer.m_iRank = oCase.iRank;
        m_pHud->Reset();
        EXPECT_EQ(oPanel.m_pPositionSymbol->GetClip(), oCase.szPositionClip);
        EXPECT_EQ(Text(oPanel.m_xRecordLabels.m_pLabel), oCase.szRecord);
        EXPECT_EQ(Text(oPanel.m_xRecordLabels.m_pShadow), oCase.szRecord);
        EXPECT_EQ(oPanel.m_pTimerSymbol->GetClip(), oCase.szTimerClip);
        EXPECT_EQ(Text(oPanel.m_xPosTitleLabels.m_pShadow), oCase.szPosTitle);
        EXPECT_EQ(Text(oPanel.m_pPosCurrentLabel),
                  std::to_string(oCase.iRaceMode == 5 ? 7 : oCase.iRank + 1));
        EXPECT_EQ(Text(oPanel.m_xTimeLabels.m_pLabel), "0'00''00");
        EXPECT_EQ(Text(oPanel.m_xLapCountLabels.m_pShadow), "/3");
        EXPECT_EQ(Text(oPanel.m_xPosCountLabels.m_pLabel), "/1");
        EXPECT_EQ(Text(oPanel.m_xSpeedUnitLabels.m_pLabel), "km/h");
        EXPECT_EQ(oPanel.m_iBestTime,
                  oCase.iRaceMode == 2 && oCase.iRaceName >= 0 ? static_cast<int>(oCase.uBestTime) : 0);
    }
    m_pRaceManager->m_iRaceMode = 0;
    // A restart of the race resets the HUD too: the racer is back at its start.
    m_pRaceManager->RestartRace();
    EXPECT_EQ(oPanel.m_iPosition, 1);
    EXPECT_EQ(oPanel.m_iLastRaceState, E_RACE_STATE_INTRO);
    EXPECT_EQ(oPanel.m_pHudFlash->GetClip(), "idle");
}

// Offline, the first player's panel shows the Validate prompt that starts the race and the race's
// information; the second player's shows neither; the countdown takes both away, racing shows the HUD
// movie.
TEST_F(HudPlayerPanelTest, TheIntroShowsTheStartPromptAndTheRaceOnTheFirstPanelOnly)
{
    m_pRaceManager->m_iRaceNameText = HudData::TextId("CIRCUIT_SPRINT_01_NAME");
    m_pRaceManager->m_uTrack = 1;
    m_pRaceManager->SetLocalPlayerCount(2);
    AddRacer("First", -5.0f);
    AddRacer("Second", -20.0f);
    m_pRace->SetState(E_RACE_STATE_INTRO);
    BindPanels();
    const HudPlayerPanel& oFirst = Panel(0);
    EXPECT_TRUE(oFirst.m_pValidatePrompt->IsVisible());
    EXPECT_EQ(oFirst.m_pValidatePrompt->GetPosition(), Math::Vector2(0.0f, -45.0f));
    EXPECT_EQ(oFirst.m_pValidatePrompt->GetDepth(), -5);
    EXPECT_EQ(oFirst.m_pValidatePrompt->GetClip(), "idle");
    EXPECT_EQ(Text(oFirst.m_xValidatePromptLabels.m_pShadow), "%%Validate%% Start the race");
    EXPECT_EQ(Text(oFirst.m_xIntroInfo.m_xCircuitName.m_pLabel), "Quarry Run");
    EXPECT_EQ(Text(oFirst.m_xIntroInfo.m_xTrackName.m_pShadow), "Reverse route");
    EXPECT_EQ(oFirst.m_xIntroInfo.m_pMode->GetClip(), "race");
    EXPECT_FALSE(oFirst.m_pRaceRoot->IsVisible());
    const HudPlayerPanel& oSecond = Panel(1);
    EXPECT_FALSE(oSecond.m_pValidatePrompt->IsVisible());
    EXPECT_EQ(Text(oSecond.m_xIntroInfo.m_xCircuitName.m_pLabel), "");
    EXPECT_EQ(oSecond.m_xIntroInfo.m_pRenderer->GetClip(), "");

    m_pRace->SetState(E_RACE_STATE_COUNTDOWN);
    ManageHud();
    EXPECT_FALSE(oFirst.m_pValidatePrompt->IsVisible());
    EXPECT_FALSE(oFirst.m_xIntroInfo.m_pRenderer->IsVisible());
    EXPECT_FALSE(oFirst.m_pRaceRoot->IsVisible());
    m_pRace->SetState(E_RACE_STATE_RACING);
    ManageHud();
    EXPECT_TRUE(oFirst.m_pRaceRoot->IsVisible());
    EXPECT_TRUE(oSecond.m_pRaceRoot->IsVisible());
    m_pRace->SetState(E_RACE_STATE_RACE_OVER);
    ManageHud();
    EXPECT_FALSE(oFirst.m_pRaceRoot->IsVisible());
}

// The panel follows the other trucks of the race session's list, in its order, at most ten and never more
// than the racer count.
TEST_F(HudPlayerPanelTest, StartTracksTheOtherTrucksUpToTenAndTheRacerCount)
{
    RcVehicleRaceStats& oRacer = StartWithARacer();
    RcVehicle* pOwn = oRacer.GetVehicle();
    std::vector<std::unique_ptr<GameServices::Actor>> vActors;
    std::vector<RcVehicle*> vOthers;
    for (int i = 0; i < 11; ++i)
    {
        vActors.push_back(
            std::make_unique<GameServices::Actor>(("Other" + std::to_string(i)).c_str(), 500 + i, nullptr));
        vOthers.push_back(static_cast<RcVehicle*>(vActors.back()->AddComponent(
            std::make_unique<RcVehicle>(*vActors.back(), GameServices::CreationDesc()))));
    }
    struct Case
    {
        int iOthers;
        std::uint32_t uRacerCount;
        std::uint32_t uTracked;
    };
    for (const Case& oCase : {Case{3, 4, 3}, Case{9, 10, 9}, Case{11, 12, 10}, Case{5, 3, 3}, Case{0, 1, 0}})
    {
        m_pRaceManager->m_lRaceVehicles.assign(vOthers.begin(), vOthers.begin() + oCase.iOthers);
        m_pRaceManager->m_lRaceVehicles.insert(
            std::next(m_pRaceManager->m_lRaceVehicles.begin(), oCase.iOthers / 2), pOwn);
        m_pRaceManager->m_uRacerCount = oCase.uRacerCount;
        HudPlayerPanel& oPanel = Panel(0);
        EXPECT_EQ(oPanel.Start(&oRacer), 0);
        EXPECT_EQ(oPanel.m_pVehicle, pOwn);
        ASSERT_EQ(oPanel.m_uOpponentCount, oCase.uTracked) << oCase.iOthers << " others";
        for (std::uint32_t i = 0; i < HudPlayerPanel::s_iMaxOpponents; ++i)
        {
            EXPECT_EQ(oPanel.m_apOpponents[i], i < oCase.uTracked ? vOthers[i] : nullptr) << i;
        }
    }
    m_pRaceManager->m_lRaceVehicles.clear();
    EXPECT_EQ(Panel(0).Start(nullptr), 0);
    EXPECT_EQ(Panel(0).m_pVehicle, nullptr);
}

// The panel's nodes leave the HUD tree with the HUD, the name tags its player's 3D list.
TEST_F(HudPlayerPanelTest, UnlinkingTakesEveryNodeOutOfTheHudTree)
{
    HudPlayerPanel& oPanel = Panel(0);
    Graphics::HudItemList& o3DList = *QelGameContext::GetInstance().GetHud3DItemList(0);
    o3DList.AddNode(oPanel.m_axNameTags[0].m_pList);
    oPanel.m_bNameTagsShown = true;
    oPanel.UnlinkNodes();
    EXPECT_EQ(oPanel.m_pRoot->GetParent(), nullptr);
    EXPECT_TRUE(oPanel.m_pRoot->GetChildren().empty());
    EXPECT_EQ(oPanel.m_pHudFlash->GetParent(), nullptr);
    EXPECT_EQ(oPanel.m_pResultsLapArray, nullptr);
    EXPECT_TRUE(o3DList.GetRoot()->GetChildren().empty());
    EXPECT_FALSE(oPanel.m_axNameTags[0].m_pList);
    EXPECT_FALSE(oPanel.m_bNameTagsShown);
}

namespace
{

// The HUD movie lacks "TXT_LapCurrent".
class BrokenHudMovieTest : public HudPlayerPanelTest
{
protected:
    void ChangeData() override
    {
        std::string sMovie =
            Core::Testing::TempFolder::ReadFile(m_oData.GetPath() / "GUI" / "FLASH" / "HUD" / "HUD.FLS");
        const std::string sLabel = ", Text(\"TXT_LapCurrent\")";
        ASSERT_NE(sMovie.find(sLabel), std::string::npos);
        sMovie.erase(sMovie.find(sLabel), sLabel.size());
        m_oData.WriteFile("GUI/FLASH/HUD/HUD.FLS", sMovie);
    }
};

} // namespace

// A movie without a required label stops the build there: what came before is built, what comes after is
// not, and the panel's operations leave what is missing alone in every later frame.
TEST_F(BrokenHudMovieTest, AMissingLabelStopsTheBuildAndLaterFramesLeaveTheRestAlone)
{
    HudPlayerPanel& oPanel = Panel(0);
    EXPECT_TRUE(oPanel.m_pCountdownFlash);
    EXPECT_NE(oPanel.m_pLapSymbol, nullptr);
    EXPECT_TRUE(oPanel.m_xLapCountLabels.IsBound());
    EXPECT_EQ(oPanel.m_pLapCurrentLabel, nullptr);
    EXPECT_FALSE(oPanel.m_xPosCountLabels.IsBound());
    EXPECT_FALSE(oPanel.m_pTeamPosFlash);
    EXPECT_FALSE(oPanel.m_pResultsLap);
    EXPECT_FALSE(oPanel.m_pValidatePrompt);
    EXPECT_FALSE(oPanel.m_xIntroInfo.m_pRenderer);

    HudPlayerPanel oFresh;
    oFresh.m_pOwner = m_pHud;
    Core::StrongPtr<Graphics::HudNode> pParent(new Graphics::HudNode(Core::StringId("Parent")));
    EXPECT_EQ(oFresh.Create(pParent.Get()), CV_E_FAILED);
    EXPECT_EQ(pParent->GetChildren().size(), 1u);
    oFresh.UnlinkNodes();

    StartWithARacer();
    for (RaceState eState : {E_RACE_STATE_INTRO, E_RACE_STATE_COUNTDOWN, E_RACE_STATE_RACING,
                             E_RACE_STATE_RACE_OVER, E_RACE_STATE_RESULTS})
    {
        m_pRace->SetState(eState);
        ManageHud();
        RcHUD::UpdateTutorialTips();
    }
    m_pHud->Reset();
    EXPECT_TRUE(oPanel.m_pRoot->IsVisible());
    EXPECT_EQ(Text(oPanel.m_xLapCountLabels.m_pLabel), "/3");
}

// A panel without its owner, or of a player past the second, builds nothing.
TEST_F(HudPlayerPanelTest, APanelWithoutOwnerOrOfAThirdPlayerBuildsNothing)
{
    Core::StrongPtr<Graphics::HudNode> pParent(new Graphics::HudNode(Core::StringId("Parent")));
    HudPlayerPanel oOrphan;
    EXPECT_EQ(oOrphan.Create(pParent.Get()), CV_E_FAILED);
    HudPlayerPanel oThird;
    oThird.m_pOwner = m_pHud;
    oThird.m_uPlayerIndex = 2;
    EXPECT_EQ(oThird.Create(pParent.Get()), CV_E_FAILED);
    EXPECT_TRUE(pParent->GetChildren().empty());
}
