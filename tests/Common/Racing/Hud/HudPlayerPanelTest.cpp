#include "Common/Racing/Hud/HudPlayerPanel.h"

#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Core/GuiLog.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/TextEncoding.h"
#include "Corvane/Game/Renderer.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Graphics/Camera.h"
#include "Corvane/Graphics/HudItemList.h"
#include "Corvane/Graphics/HudList3D.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGuiManager.h"
#include "Corvane/Qel/QelUtils.h"
#include "Platform/RakNet/RakNetGUID.h"
#include "tests/Support/Racing/HudData.h"
#include "tests/Support/Racing/HudTrack.h"
#include "tests/Support/Racing/SessionDouble.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <initializer_list>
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

namespace
{

// The GUI log's plays of a clip from that label on the node whose path ends in sNode, since the capture.
int Plays(const std::string& sNode, const std::string& sLabel)
{
    int iPlays = 0;
    for (const std::string& sLine : Core::GuiLog::GetInstance().GetLines())
    {
        iPlays += sLine.find(" play \"") != std::string::npos &&
                          sLine.find(sNode + "\" \"" + sLabel + "\"") != std::string::npos
                      ? 1
                      : 0;
    }
    return iPlays;
}

// A truck of the race session that is none of the race's racers, with a boost gauge the test fills.
class OtherTruck : public RcVehicle
{
public:
    using RcVehicle::RcVehicle;
    float GetBoostRemaining() const override { return m_fBoost; }
    float GetBoostCapacity() const override { return m_fCapacity; }
    bool IsHumanDriven() const override { return m_bHuman; }

    float m_fBoost = 0.0f;
    float m_fCapacity = 0.0f;
    bool m_bHuman = false;
};

class RacingPanelTest : public HudPlayerPanelTest
{
protected:
    // The race's one racer, its panel bound and past the racing entry; the GUI log captured from here.
    RcVehicleRaceStats& StartRacing()
    {
        RcVehicleRaceStats& oRacer = StartWithARacer();
        m_pRace->SetState(E_RACE_STATE_RACING);
        ManageHud();
        Core::GuiLog::GetInstance().StartCapture();
        return oRacer;
    }
    // iCount trucks after the racer's in the session's list, the racer count following; the panel bound
    // again.
    std::vector<OtherTruck*> AddOthers(RcVehicleRaceStats& oRacer, int iCount)
    {
        std::vector<OtherTruck*> vTrucks;
        m_pRaceManager->m_lRaceVehicles.assign({oRacer.GetVehicle()});
        for (int i = 0; i < iCount; ++i)
        {
            m_vActors.push_back(std::make_unique<GameServices::Actor>(("Other" + std::to_string(i)).c_str(),
                                                                      600 + i, nullptr));
            vTrucks.push_back(static_cast<OtherTruck*>(m_vActors.back()->AddComponent(
                std::make_unique<OtherTruck>(*m_vActors.back(), GameServices::CreationDesc()))));
            m_pRaceManager->m_lRaceVehicles.push_back(vTrucks.back());
        }
        m_pRaceManager->m_uRacerCount = static_cast<std::uint32_t>(iCount + 1);
        Panel(0).Start(&oRacer);
        return vTrucks;
    }

    std::vector<std::unique_ptr<GameServices::Actor>> m_vActors;
};

} // namespace

// The countdown movie's clock runs from the countdown's three seconds into the first second of racing.
TEST_F(RacingPanelTest, TheCountdownMovieRunsOnTheStateTimerIntoTheRace)
{
    StartWithARacer();
    const Core::StrongPtr<Graphics::FlashRenderer> pReference =
        HudData::LoadRenderer("DATA:/GUI/FLASH/INGAME/COUNT.FLS");
    ASSERT_TRUE(pReference);
    struct Case
    {
        RaceState eState;
        float fTimer;
        float fClock;
    };
    const Case aCases[] = {{E_RACE_STATE_COUNTDOWN, 3.0f, 0.0f},  {E_RACE_STATE_COUNTDOWN, 1.0f, 0.5f},
                           {E_RACE_STATE_COUNTDOWN, 0.0f, 0.75f}, {E_RACE_STATE_RACING, 1.0f, 0.75f},
                           {E_RACE_STATE_RACING, 0.5f, 0.875f},   {E_RACE_STATE_RACING, 0.0f, 1.0f}};
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.fClock);
        m_pRace->SetState(oCase.eState);
        m_pRace->SetStateTimer(oCase.fTimer);
        ManageHud();
        pReference->SetClock(oCase.fClock);
        EXPECT_DOUBLE_EQ(Panel(0).m_pCountdownFlash->GetFrame(), pReference->GetFrame());
    }
}

// A panel that first sees the race racing runs the racing entry only: the intro's prompt stays hidden.
TEST_F(RacingPanelTest, ARaceAlreadyRacingRunsOnlyTheRacingEntry)
{
    StartWithARacer();
    HudPlayerPanel& oPanel = Panel(0);
    oPanel.m_pValidatePrompt->SetVisible(false);
    oPanel.m_pRaceRoot->SetVisible(false);
    oPanel.m_iLastRaceState = 0;
    m_pRace->SetState(E_RACE_STATE_RACING);
    ManageHud();
    EXPECT_TRUE(oPanel.m_pRaceRoot->IsVisible());
    EXPECT_FALSE(oPanel.m_pValidatePrompt->IsVisible());
    EXPECT_EQ(oPanel.m_iLastRaceState, E_RACE_STATE_RACING);
}

// The warning comes once the truck has driven the wrong way for two seconds, plays once, and goes in the
// frame its timer drops below.
TEST_F(RacingPanelTest, TheWrongWayWarningComesAfterTwoSecondsAndGoesWhenTheTruckTurns)
{
    RcVehicle& oTruck = *StartRacing().GetVehicle();
    HudPlayerPanel& oPanel = Panel(0);
    struct Case
    {
        float fWrongWay;
        bool bShown;
        int iPlays;
    };
    const Case aCases[] = {{1.9f, false, 0},  {2.0f, true, 1},  {10.0f, true, 1},
                           {1.99f, false, 1}, {0.0f, false, 1}, {2.5f, true, 2}};
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.fWrongWay);
        oTruck.m_fWrongWayTime = oCase.fWrongWay;
        ManageHud();
        EXPECT_EQ(oPanel.m_pReverseSymbol->IsVisible(), oCase.bShown);
        EXPECT_EQ(Plays("FLASH/Reverse", "idle_start"), oCase.iPlays);
    }
    EXPECT_EQ(Text(oPanel.m_xReverseLabels.m_pShadow), "Wrong way");
}

// Before any lap has been counted (a sprint's grid stands past its start line) the lap shown is the first.
TEST_F(RacingPanelTest, TheLapShownCountsFromOne)
{
    RcVehicleRaceStats& oRacer = StartRacing();
    HudPlayerPanel& oPanel = Panel(0);
    for (const int iCounted : {0, 1, 2})
    {
        SCOPED_TRACE(iCounted);
        oRacer.m_iLapsCounted = iCounted;
        ManageHud();
        EXPECT_EQ(Text(oPanel.m_pLapCurrentLabel), std::to_string(std::max(iCounted, 1)));
    }
}

// The lap and the position show their numbers, playing "ten" from the tenth on and "idle" below, each
// only when its number changes.
TEST_F(RacingPanelTest, TheLapAndThePositionPlayTenFromTheTenthOn)
{
    RcVehicleRaceStats& oRacer = StartRacing();
    HudPlayerPanel& oPanel = Panel(0);
    struct Case
    {
        int iValue;
        const char* szClip;
        int iTenPlays;
    };
    for (const Case& oCase :
         {Case{9, "idle", 0}, Case{10, "ten", 1}, Case{10, "ten", 1}, Case{9, "idle", 1}, Case{12, "ten", 2}})
    {
        SCOPED_TRACE(oCase.iValue);
        oRacer.m_iRank = oCase.iValue - 1;
        oRacer.m_iLapsCounted = oCase.iValue;
        ManageHud();
        EXPECT_EQ(Text(oPanel.m_pPosCurrentLabel), std::to_string(oCase.iValue));
        EXPECT_EQ(Text(oPanel.m_pLapCurrentLabel), std::to_string(oCase.iValue));
        EXPECT_EQ(oPanel.m_pPositionSymbol->GetClip(), oCase.szClip);
        EXPECT_EQ(oPanel.m_pLapSymbol->GetClip(), oCase.szClip);
        EXPECT_EQ(Plays("FLASH/Position", "ten"), oCase.iTenPlays);
        EXPECT_EQ(Plays("FLASH/Lap", "ten"), oCase.iTenPlays);
    }
}

// What the clock, lap and position boxes show in each race mode, the racer among six other trucks, two of
// them ghosts (eliminated) and one with a dead engine.
TEST_F(RacingPanelTest, EachRaceModeShowsItsOwnBoxes)
{
    RcVehicleRaceStats& oRacer = StartRacing();
    const std::vector<OtherTruck*> vOthers = AddOthers(oRacer, 6);
    vOthers[0]->m_bGhost = true;
    vOthers[3]->m_bGhost = true;
    vOthers[5]->m_fMotorLife = -1.0f;
    HudPlayerPanel& oPanel = Panel(0);
    struct Case
    {
        const char* szCase;
        int iRaceMode;
        int iSessionType;
        bool bTimer;
        bool bLap;
        bool bPosition;
        bool bPosCurrent;
        const char* szPosCount; // null: as the reset wrote it
    };
    const Case aCases[] = {
        {"race", 0, 1, true, true, true, true, nullptr},
        {"time attack", 2, 1, true, false, false, true, nullptr},
        {"a championship's time attack", 2, 2, true, true, false, true, nullptr},
        {"elimination: five trucks in the race", 4, 1, true, true, true, true, "/5"},
        {"last truck running: six trucks running", 5, 1, false, false, true, false, "6"},
        {"tutorial", 6, 1, true, true, false, true, nullptr},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szCase);
        m_pRaceManager->m_iRaceMode = oCase.iRaceMode;
        m_pRaceManager->m_iSessionType = oCase.iSessionType;
        for (Graphics::HudNode* pNode :
             std::initializer_list<Graphics::HudNode*>{oPanel.m_pTimerSymbol, oPanel.m_pLapSymbol,
                                                       oPanel.m_pPositionSymbol, oPanel.m_pPosCurrentLabel})
        {
            pNode->SetVisible(true);
        }
        oPanel.m_xPosCountLabels.SetText(u"/7");
        ManageHud();
        EXPECT_EQ(oPanel.m_pTimerSymbol->IsVisible(), oCase.bTimer);
        EXPECT_EQ(oPanel.m_pLapSymbol->IsVisible(), oCase.bLap);
        EXPECT_EQ(oPanel.m_pPositionSymbol->IsVisible(), oCase.bPosition);
        EXPECT_EQ(oPanel.m_pPosCurrentLabel->IsVisible(), oCase.bPosCurrent);
        const std::string sCount = oCase.szPosCount ? oCase.szPosCount : "/7";
        EXPECT_EQ(Text(oPanel.m_xPosCountLabels.m_pLabel), sCount);
        EXPECT_EQ(Text(oPanel.m_xPosCountLabels.m_pShadow), sCount);
    }
}

// The race clock shows the race time (0 before the start); the checkpoint shake and the record clips follow
// the player's best time, which the chosen race's record takes.
TEST_F(RacingPanelTest, TheRaceClockShakesAtCheckpointsAndPlaysTheRecords)
{
    RcVehicleRaceStats& oRacer = StartRacing();
    HudPlayerPanel& oPanel = Panel(0);
    struct Case
    {
        const char* szCase;
        int iRaceTime;
        int iCheckpoint;
        std::uint32_t uBest;
        const char* szClip; // of the Timer box; null: none played
    };
    const Case aCases[] = {
        {"before the start", -300, 0, 0, nullptr},
        {"a first checkpoint", 65430, 1, 0, "firstShake_start"},
        {"the same checkpoint", 66000, 1, 0, nullptr},
        {"back at the line", 70000, 0, 0, nullptr},
        {"a first best time", 80000, 1, 70000, "firstRecord_start"},
        {"a checkpoint with a best time", 90000, 2, 70000, "shake_start"},
        {"a better time", 140000, 0, 60000, "newRecord_start"},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szCase);
        oRacer.m_iRaceTime = oCase.iRaceTime;
        oRacer.m_iCurrentCheckpoint = oCase.iCheckpoint;
        m_pRaceManager->m_auBestTimes[0] = oCase.uBest;
        const std::size_t uLines = Core::GuiLog::GetInstance().GetLines().size();
        ManageHud();
        std::string sPlayed;
        for (std::size_t i = uLines; i < Core::GuiLog::GetInstance().GetLines().size(); ++i)
        {
            const std::string& sLine = Core::GuiLog::GetInstance().GetLines()[i];
            if (sLine.find(" play \"HUD_PLAYER_0/RC_ROOT_DUMMY/RACE_DUMMY/FLASH/Timer\"") !=
                std::string::npos)
            {
                sPlayed = sLine.substr(sLine.find("Timer\" \"") + 8);
                sPlayed = sPlayed.substr(0, sPlayed.find('"'));
            }
        }
        EXPECT_EQ(sPlayed, oCase.szClip ? oCase.szClip : "");
        EXPECT_EQ(Core::Utf16ToUtf8(oPanel.m_xTimeLabels.m_pLabel->GetText()),
                  Core::Utf16ToUtf8(QelUtils::FormatTime(oCase.iRaceTime)));
        EXPECT_EQ(Core::Utf16ToUtf8(oPanel.m_xRecordLabels.m_pShadow->GetText()),
                  Core::Utf16ToUtf8(QelUtils::FormatTime(static_cast<int>(oCase.uBest))));
    }
}

// The speed shows 65 % of the km/h in single precision; the gauges fill with the engine's life and the
// boost; the nitro effect plays once as the gauge fills past a tenth, never as it falls.
TEST_F(RacingPanelTest, TheDashboardShowsTheSpeedTheConditionAndTheNitro)
{
    StartRacing();
    HudPlayerPanel& oPanel = Panel(0);
    OtherTruck& oTruck = *AddOthers(*m_vRacers[0], 1)[0];
    oPanel.m_pVehicle = &oTruck;
    oTruck.m_fCapacity = 4.0f;
    struct Case
    {
        float fSpeed; // m/s
        float fMotorLife;
        float fNitro;
        const char* szSpeed;
        float fCondition;
        int iFxPlays;
    };
    const Case aCases[] = {
        {static_cast<float>(100.0 / 3.6), 100.0f, 0.05f, "65", 1.0f, 0},
        {static_cast<float>(120.0 / 3.6), 50.0f, 0.31f, "77", 0.5f, 1},
        {static_cast<float>(-100.0 / 3.6), 25.0f, 0.35f, "65", 0.25f, 1},
        {0.0f, -1.0f, 0.25f, "0", 0.0f, 1},
        {10.0f, 150.0f, 1.0f, "23", 1.0f, 2},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szSpeed);
        oTruck.m_fSpeed = oCase.fSpeed;
        oTruck.m_fMotorLife = oCase.fMotorLife;
        oTruck.m_fBoost = oCase.fNitro * oTruck.m_fCapacity;
        oPanel.UpdateDashboard();
        EXPECT_EQ(Text(oPanel.m_pSpeedLabel), oCase.szSpeed);
        EXPECT_FLOAT_EQ(oPanel.m_pConditionGauge->GetFillRatio(), oCase.fCondition);
        EXPECT_FLOAT_EQ(oPanel.m_pNitroGauge->GetFillRatio(), oCase.fNitro);
        EXPECT_EQ(Plays("Nitro_Graduations/FX", "fx_start"), oCase.iFxPlays);
    }
}

// The player's race ends at once with a dead engine, with a confirmed finish, or in an elimination with
// the truck's finish alone; the end is handled once however it comes, and again in the next race. The place
// display shows the player's place with the reward sound, or "loose" with the game-over sound.
TEST_F(RacingPanelTest, ThePlayersRaceEndsOnceWithADeadEngineOrAConfirmedFinish)
{
    RcVehicleRaceStats& oRacer = StartRacing();
    RcVehicle& oTruck = *oRacer.GetVehicle();
    HudPlayerPanel& oPanel = Panel(0);
    struct Case
    {
        const char* szCase;
        float fMotorLife;
        bool bFinished;
        bool bConfirmed;
        int iRaceMode;
        bool bEnded;
        const char* szPlaceClip;
    };
    const Case aCases[] = {
        {"racing", 100.0f, false, false, 0, false, "FirstPlace"},
        {"a dead engine in the lead", -1.0f, false, false, 0, true, "loose"},
        {"a confirmed finish", 100.0f, true, true, 0, true, "FirstPlace"},
        {"a finish the host has not confirmed", 100.0f, true, false, 0, false, "FirstPlace"},
        {"eliminated", 100.0f, true, false, 4, true, "FirstPlace"},
    };
    const Audio::AudioDriver& oDriver = *Audio::AudioDriver::GetInstance();
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szCase);
        m_pHud->Reset();
        m_pRace->SetState(E_RACE_STATE_RACING);
        oTruck.m_fMotorLife = oCase.fMotorLife;
        oTruck.m_bFinished = oCase.bFinished;
        oRacer.m_uFlags = oCase.bConfirmed ? RcVehicleRaceStats::s_uFlagDone : 0;
        oRacer.m_iRank = 0;
        m_pRaceManager->m_iRaceMode = oCase.iRaceMode;
        const int iEnds = oPanel.m_iRaceEnds;
        const int iRewards = oDriver.CountPlays(m_pHud->m_uRewardSound);
        const int iGameOvers = oDriver.CountPlays(m_pHud->m_uGameOverSound);
        ManageHud();
        ManageHud();
        EXPECT_EQ(oPanel.m_bRaceEndHandled, oCase.bEnded);
        EXPECT_EQ(oPanel.m_pRaceRoot->IsVisible(), !oCase.bEnded);
        m_pRace->SetState(E_RACE_STATE_RACE_OVER);
        ManageHud();
        EXPECT_EQ(oPanel.m_iRaceEnds, iEnds + 1);
        EXPECT_TRUE(oPanel.m_xPlaceDisplay.m_pRenderer->IsVisible());
        EXPECT_EQ(oPanel.m_xPlaceDisplay.m_pRenderer->GetClip(), oCase.szPlaceClip);
        const bool bAlive = oCase.fMotorLife >= 0.0f;
        EXPECT_EQ(oDriver.CountPlays(m_pHud->m_uRewardSound) - iRewards, bAlive ? 1 : 0);
        EXPECT_EQ(oDriver.CountPlays(m_pHud->m_uGameOverSound) - iGameOvers, bAlive ? 0 : 1);
    }
}

// Over the other trucks of a split-screen race: a tag over the other player's truck only, with its name as
// it is written, while racing and not a ghost; the tags' 3D lists join the player's list once. A race of
// one local player shows no tag.
TEST_F(RacingPanelTest, NameTagsShowOverTheOtherPlayersTruckOnly)
{
    m_pRaceManager->SetLocalPlayerCount(2);
    AddRacer("First", -5.0f);
    RcVehicle* pSecond = AddRacer("Second", -20.0f);
    pSecond->m_sRacerShortName = L"%%Validate%% %1";
    BindPanels();
    const std::vector<OtherTruck*> vComputer = AddOthers(*m_vRacers[0], 1);
    m_pRaceManager->m_lRaceVehicles.push_back(pSecond);
    m_pRaceManager->m_uRacerCount = 3;
    HudPlayerPanel& oPanel = Panel(0);
    oPanel.Start(m_vRacers[0]);
    ASSERT_EQ(oPanel.m_uOpponentCount, 2u);
    const Graphics::HudItemList& oList = *QelGameContext::GetInstance().GetHud3DItemList(0);
    Graphics::Camera oCamera;
    oCamera.SetFov(0.5f); // radians
    QelGameContext::GetInstance().GetRenderer()->SetView(0, oCamera);
    const Graphics::HudTextLabel& oComputerTag = *oPanel.m_axNameTags[0].m_pLabel;
    const Graphics::HudTextLabel& oPlayerTag = *oPanel.m_axNameTags[1].m_pLabel;
    struct Case
    {
        const char* szCase;
        std::uint32_t uLocalPlayers;
        RaceState eState;
        bool bGhost;
        bool bPlayerTag;
    };
    const Case aCases[] = {
        {"racing", 2, E_RACE_STATE_RACING, false, true},
        {"the other player a ghost", 2, E_RACE_STATE_RACING, true, false},
        {"racing again", 2, E_RACE_STATE_RACING, false, true},
        {"the race over", 2, E_RACE_STATE_RACE_OVER, false, false},
    };
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szCase);
        m_pRaceManager->SetLocalPlayerCount(oCase.uLocalPlayers);
        m_pRace->SetState(oCase.eState);
        pSecond->m_bGhost = oCase.bGhost;
        ManageHud();
        EXPECT_EQ(oPlayerTag.IsVisible(), oCase.bPlayerTag);
        EXPECT_FALSE(oComputerTag.IsVisible());
        EXPECT_EQ(oList.GetRoot()->GetChildren().size(), 2u);
    }
    EXPECT_EQ(Core::Utf16ToUtf8(oPlayerTag.GetShownText()), "%%Validate%% %1");
    EXPECT_FLOAT_EQ(oPanel.m_axNameTags[1].m_pList->GetFieldOfView(), 28.647888f); // degrees
}

// With one local player offline no tag shows, even over a truck a player drives.
TEST_F(RacingPanelTest, NoNameTagShowsInARaceOfOneLocalPlayer)
{
    RcVehicleRaceStats& oRacer = StartRacing();
    AddOthers(oRacer, 2)[1]->m_bHuman = true;
    m_pHud->Reset();
    m_pRace->SetState(E_RACE_STATE_RACING);
    ManageHud();
    ManageHud();
    const HudPlayerPanel& oPanel = Panel(0);
    EXPECT_TRUE(oPanel.m_bNameTagsShown);
    for (std::uint32_t i = 0; i < oPanel.m_uOpponentCount; ++i)
    {
        EXPECT_FALSE(oPanel.m_axNameTags[i].m_pLabel->IsVisible()) << i;
    }
}

// Editor mode or an open GUI menu hides the panel, and nothing of its frame runs: the countdown's clock,
// the racing displays and the online results countdown stay.
TEST_F(RacingPanelTest, EditorModeOrAnOpenMenuHidesThePanelAndRunsNothing)
{
    RcVehicleRaceStats& oRacer = StartRacing();
    m_oData.WriteFile("Tuning/Menus.cfg", "Pause = { { Text = 'GUI_RESUME' } }\n");
    ASSERT_EQ(QelGuiManager::GetInstance().LoadMenus("Tuning:/Menus.cfg"), 0);
    HudPlayerPanel& oPanel = Panel(0);
    const std::string sShown = Text(oPanel.m_xTimeLabels.m_pLabel);
    for (const bool bEditor : {true, false})
    {
        SCOPED_TRACE(bEditor ? "editor mode" : "a menu open");
        QelGameContext::GetInstance().SetEditorMode(bEditor);
        if (!bEditor)
        {
            ASSERT_EQ(QelGuiManager::GetInstance().OpenMenu("Pause"), 0);
        }
        oRacer.m_iRaceTime = bEditor ? 61000 : 62000;
        ManageHud();
        EXPECT_FALSE(oPanel.m_pRoot->IsVisible());
        EXPECT_EQ(Text(oPanel.m_xTimeLabels.m_pLabel), sShown);
    }
    QelGuiManager::GetInstance().CloseMenu();
    ManageHud();
    EXPECT_TRUE(oPanel.m_pRoot->IsVisible());
    EXPECT_EQ(Text(oPanel.m_xTimeLabels.m_pLabel), "1'02''00");
}

namespace
{

// A network race of the race track's one racer, the session's slots as the test fills them; the GUI log
// captured.
class OnlinePanelTest : public HudPlayerPanelTest
{
protected:
    void SetUp() override
    {
        HudPlayerPanelTest::SetUp();
        m_pEngine = std::make_unique<SessionEngine>();
        StartWithARacer();
        Core::GuiLog::GetInstance().StartCapture();
    }
    void TearDown() override
    {
        m_pEngine.reset();
        HudPlayerPanelTest::TearDown();
    }

    void AddPlayer(int iSlot, const std::u16string& sName, bool bLoaded)
    {
        RecordingSession& oSession = m_pEngine->GetSession();
        oSession.AddPeerToSlot(RakNet::RakNetGUID(static_cast<std::uint64_t>(10 + iSlot)),
                               static_cast<std::uint8_t>(iSlot));
        oSession.SetPlayerName(iSlot, sName);
        oSession.SetPlayerLoaded(iSlot, bLoaded);
    }
    // The race back at its intro, seen anew by the panel. The fixture's first intro ran offline and showed
    // the start prompt; a panel of an online race never had it shown.
    void EnterTheIntro()
    {
        Panel(0).m_pValidatePrompt->SetVisible(false);
        m_pRace->SetState(E_RACE_STATE_INTRO);
        Panel(0).m_iLastRaceState = 0;
        ManageHud();
    }
    static std::string Status(const WaitLine& oLine) { return Text(oLine.m_pInfo); }

    std::unique_ptr<SessionEngine> m_pEngine;
};

} // namespace

// Three players, the third still loading: "wait3", two ready lines and a connecting one, the local
// player's line stamped; the third turns ready once it has loaded, and disconnected once it has left.
TEST_F(OnlinePanelTest, TheWaitScreenFollowsThePlayersUntilTheyHaveLoaded)
{
    m_pEngine->GetSession().SetLocalPlayerSlot(1);
    AddPlayer(0, u"Host", true);
    AddPlayer(1, u"%%Validate%% %1", true);
    AddPlayer(3, u"Late", false);
    EnterTheIntro();
    const HudPlayerPanel& oPanel = Panel(0);
    ASSERT_EQ(oPanel.m_uWaitLineCount, 3);
    EXPECT_TRUE(oPanel.m_pIntroWait->IsVisible());
    EXPECT_EQ(oPanel.m_pIntroWait->GetClip(), "wait3");
    EXPECT_FALSE(oPanel.m_xIntroInfo.m_pRenderer->IsVisible());
    EXPECT_FALSE(oPanel.m_pValidatePrompt->IsVisible()) << "no start prompt online";
    const std::array<WaitLine, HudPlayerPanel::s_iWaitLines>& axLines = oPanel.m_axWaitLines;
    EXPECT_EQ(Status(axLines[0]), "Ready");
    EXPECT_EQ(Status(axLines[1]), "Ready");
    EXPECT_EQ(Status(axLines[2]), "Connecting");
    EXPECT_EQ(axLines[2].m_uSlot, 3);
    EXPECT_FALSE(axLines[0].m_pStamp->IsVisible());
    EXPECT_TRUE(axLines[1].m_pStamp->IsVisible());
    // A peer's name is text: its marks make no glyph and no format.
    EXPECT_EQ(Core::Utf16ToUtf8(axLines[1].m_xName.m_pLabel->GetShownText()), "%%Validate%% %1");
    EXPECT_EQ(Core::Utf16ToUtf8(axLines[1].m_xName.m_pShadow->GetShownText()), "%%Validate%% %1");

    ManageHud();
    EXPECT_EQ(Plays("/Player3", "ready"), 0);
    m_pEngine->GetSession().SetPlayerLoaded(3, true);
    ManageHud();
    ManageHud();
    EXPECT_EQ(Status(axLines[2]), "Ready");
    EXPECT_EQ(Plays("/Player3", "ready"), 1);
    m_pEngine->GetSession().AddPeerToSlot(RakNet::UNASSIGNED_RAKNET_GUID, 3);
    ManageHud();
    ManageHud();
    EXPECT_EQ(Status(axLines[2]), "Disconnected");
    EXPECT_EQ(Plays("/Player3", "ready"), 2);
    EXPECT_EQ(Status(axLines[0]), "Ready");
    EXPECT_EQ(Plays("/Player1", "ready"), 1);
}

// The session reaching Playing makes a line still connecting ready; players and departed names beyond four
// are left out, and the screen plays "wait4" at most. The countdown empties the departed list.
TEST_F(OnlinePanelTest, TheWaitScreenTakesFourEntriesAtMost)
{
    AddPlayer(0, u"A", true);
    AddPlayer(2, u"B", false);
    RecordingSession& oSession = m_pEngine->GetSession();
    oSession.m_vDepartedPlayerNames = {u"Gone"};
    EnterTheIntro();
    const HudPlayerPanel& oPanel = Panel(0);
    ASSERT_EQ(oPanel.m_uWaitLineCount, 3);
    EXPECT_EQ(oPanel.m_pIntroWait->GetClip(), "wait3");
    EXPECT_EQ(Status(oPanel.m_axWaitLines[2]), "Disconnected");
    EXPECT_EQ(oPanel.m_axWaitLines[2].m_uSlot, 4);
    EXPECT_EQ(Text(oPanel.m_axWaitLines[2].m_xName.m_pLabel), "Gone");
    oSession.SetState(11);
    ManageHud();
    EXPECT_EQ(Status(oPanel.m_axWaitLines[1]), "Ready");

    AddPlayer(1, u"C", true);
    AddPlayer(3, u"D", true);
    oSession.m_vDepartedPlayerNames = {u"Gone", u"Left"};
    EnterTheIntro();
    EXPECT_EQ(oPanel.m_uWaitLineCount, 4);
    EXPECT_EQ(oPanel.m_pIntroWait->GetClip(), "wait4");
    EXPECT_EQ(Text(oPanel.m_axWaitLines[3].m_xName.m_pShadow), "D");

    m_pRace->SetState(E_RACE_STATE_COUNTDOWN);
    ManageHud();
    EXPECT_TRUE(oSession.m_vDepartedPlayerNames.empty());
    EXPECT_FALSE(oPanel.m_pIntroWait->IsVisible());
}

// Once the results are shown online, the secondary prompt counts the seconds back to the lobby, the
// Validate prompt beside it; a stopped timer, or the results not shown, leaves the prompts alone, and so
// does an open menu.
TEST_F(OnlinePanelTest, TheResultsCountDownToTheLobby)
{
    RecordingSession& oSession = m_pEngine->GetSession();
    const HudPlayerPanel& oPanel = Panel(0);
    struct Case
    {
        const char* szCase;
        int iState;
        float fTimer;
        bool bMenuOpen;
        const char* szText;
    };
    const Case aCases[] = {
        {"the timer stopped", 12, -1.0f, false, ""},  {"the race still on", 11, 7.9f, false, ""},
        {"7.9 s left", 12, 7.9f, false, "Lobby : 7"}, {"a menu open", 12, 3.5f, true, "Lobby : 7"},
        {"0.4 s left", 12, 0.4f, false, "Lobby : 0"},
    };
    m_oData.WriteFile("Tuning/Menus.cfg", "Pause = { { Text = 'GUI_RESUME' } }\n");
    ASSERT_EQ(QelGuiManager::GetInstance().LoadMenus("Tuning:/Menus.cfg"), 0);
    m_pRace->SetState(E_RACE_STATE_RESULTS);
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.szCase);
        oSession.SetState(oCase.iState);
        oSession.m_fResultsTimer = oCase.fTimer;
        if (oCase.bMenuOpen)
        {
            QelGuiManager::GetInstance().OpenMenu("Pause");
        }
        ManageHud();
        QelGuiManager::GetInstance().CloseMenu();
        EXPECT_EQ(Text(oPanel.m_xSecondaryPromptLabels.m_pLabel), oCase.szText);
        EXPECT_EQ(Text(oPanel.m_xSecondaryPromptLabels.m_pShadow), oCase.szText);
        EXPECT_EQ(oPanel.m_pSecondaryPrompt->IsVisible(), *oCase.szText != '\0');
    }
    EXPECT_EQ(oPanel.m_pSecondaryPrompt->GetPosition(), Math::Vector2(250.0f, -100.0f));
    EXPECT_EQ(oPanel.m_pValidatePrompt->GetPosition(), Math::Vector2(-250.0f, -100.0f));
    // Without a race the countdown still runs.
    m_pRaceManager->SetCurrentRace(nullptr);
    oSession.m_fResultsTimer = 5.2f;
    Panel(0).Update();
    EXPECT_EQ(Text(oPanel.m_xSecondaryPromptLabels.m_pLabel), "Lobby : 5");
    m_pRaceManager->SetCurrentRace(m_pRace);
}
