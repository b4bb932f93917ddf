#include "Common/Racing/Hud/RcHUD.h"

#include "Common/Racing/Race/RcPortalAction.h"
#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/Race/RcVehicleRaceStats.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/GenericStringEnum.h"
#include "Corvane/Core/TextEncoding.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Qel/QelGameContext.h"
#include "tests/Support/ComponentProbe.h"
#include "tests/Support/Racing/HudTrack.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Corvane;
using Core::Testing::SetProperty;

namespace
{

class RcHUDTest : public HudTrack
{
protected:
    // A gate of a race, the last actor of the level.
    RcPortalAction* AddGateOf(const RcRace& oRace, PortalType::Type eType)
    {
        GameServices::Actor* pActor = m_pLevel->CreateActor("Gate", nullptr);
        auto* pGate = static_cast<RcPortalAction*>(
            pActor->AddComponent(std::make_unique<RcPortalAction>(*pActor, GameServices::CreationDesc())));
        SetProperty(*pGate, "Race", Core::EntityProperty(oRace.GetOwner().GetUID()));
        SetProperty(*pGate, "Type", Core::GenericStringEnum(PortalType(eType)));
        return pGate;
    }

    // A HUD built in the tutorial race mode, on an actor of its own beside its own race, playing the
    // track's time-info sound; the race rules it follows are the track's.
    RcHUD* AddTutorialHud()
    {
        GameServices::Actor* pActor = m_pLevel->CreateActor("TutorialHud", nullptr);
        m_pRaceManager->m_iRaceMode = 6;
        pActor->AddComponent(std::make_unique<RcRace>(*pActor, GameServices::CreationDesc()));
        auto* pHud = static_cast<RcHUD*>(
            pActor->AddComponent(std::make_unique<RcHUD>(*pActor, GameServices::CreationDesc())));
        m_pLevel->CatchUp(*pActor); // its race, without a race path, finds no grid
        pHud->m_uTimeInfoSound = m_pHud->m_uTimeInfoSound;
        return pHud;
    }

    static int TimeInfoPlays(const RcHUD& oHud)
    {
        return Audio::AudioDriver::GetInstance()->CountPlays(oHud.m_uTimeInfoSound);
    }
};

// Player 0's last input family for a test; the one before comes back after it.
class LastFamily
{
public:
    explicit LastFamily(int iFamily) : m_iBefore(Input::InputManager::GetInstance().GetLastFamilyUsed(0))
    {
        Input::InputManager::GetInstance().SetLastFamilyUsed(0, iFamily);
    }
    ~LastFamily() { Input::InputManager::GetInstance().SetLastFamilyUsed(0, m_iBefore); }
    LastFamily(const LastFamily&) = delete;
    LastFamily& operator=(const LastFamily&) = delete;

private:
    int m_iBefore;
};

// Key names as the game's table would give them, by code: "<16>".
std::u16string CodeName(int iScanCode)
{
    return Core::Utf8ToUtf16("<" + std::to_string(iScanCode) + ">");
}

// A truck with a boost gauge, for the tutorial's refill.
class BoostTruck : public RcVehicle
{
public:
    using RcVehicle::RcVehicle;
    float GetBoostRemaining() const override { return m_fLeft; }
    float GetBoostCapacity() const override { return 4.5f; }
    void SetBoostRemaining(float fSeconds) override
    {
        m_fLeft = fSeconds;
        ++m_iRefills;
    }

    float m_fLeft = 0.0f;
    int m_iRefills = 0;
};

} // namespace

TEST_F(RcHUDTest, AHudBesideItsRaceBuildsBothPanelsAndTakesItsSoundsFromTheBank)
{
    EXPECT_EQ(g_pCurrentHUD, m_pHud);
    EXPECT_EQ(RcHUD::GetCurrent(), m_pHud);
    EXPECT_EQ(m_pHud->m_pRace, m_pRace);
    EXPECT_EQ(m_pHud->m_pAudioDriver, Audio::AudioDriver::GetInstance());
    Audio::AudioDriver& oDriver = *Audio::AudioDriver::GetInstance();
    const std::pair<const char*, std::uint32_t> aSounds[] = {
        {"DATA:/SOUNDS/RACE/GUI_GAMEOVER.CAF", m_pHud->m_uGameOverSound},
        {"DATA:/SOUNDS/MENU/S_MENU_REWARD_02.CAF", m_pHud->m_uRewardSound},
        {"DATA:/SOUNDS/RACE/GUI_MEDAL.CAF", m_pHud->m_uMedalSound},
        {"DATA:/SOUNDS/RACE/GUI_TIME_INFO.CAF", m_pHud->m_uTimeInfoSound},
        {"DATA:/SOUNDS/MENU/E_MENU_WHOOSH_01.CAF", m_pHud->m_uWhooshSound}};
    for (const auto& [szPath, uSound] : aSounds)
    {
        EXPECT_EQ(uSound, static_cast<std::uint32_t>(oDriver.RegisterEvent(szPath))) << szPath;
    }
    for (int iPlayer = 0; iPlayer < 2; ++iPlayer)
    {
        ASSERT_TRUE(Panel(iPlayer).m_pRoot) << iPlayer;
        EXPECT_EQ(Panel(iPlayer).m_pRoot->GetParent(),
                  QelGameContext::GetInstance().GetHudItemList(iPlayer)->GetRoot());
        EXPECT_TRUE(Panel(iPlayer).m_pIntroWait) << "built to its end";
    }
    EXPECT_FALSE(m_pHud->m_pTutorialTipLabel);
    EXPECT_TRUE(Core::DataCheck::GetReports().empty());
}

// Both panels are built; the first player's is shown and updated, the second only in split screen, and
// neither while "Draw Hud" is off.
TEST_F(RcHUDTest, ThePanelsOfTheLocalPlayersShowWhileDrawHudIsOn)
{
    AddRacer("Truck", -5.0f);
    BindPanels();
    struct Case
    {
        int iLocalPlayers;
        bool bDrawHud;
        bool abShown[2];
    };
    const Case aCases[] = {{1, true, {true, false}},
                           {2, true, {true, true}},
                           {1, false, {false, false}},
                           {2, false, {false, false}}};
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(std::to_string(oCase.iLocalPlayers) + (oCase.bDrawHud ? " drawn" : " not drawn"));
        m_pRaceManager->SetLocalPlayerCount(oCase.iLocalPlayers);
        g_bDrawHud = oCase.bDrawHud;
        for (int iPlayer = 0; iPlayer < 2; ++iPlayer)
        {
            Panel(iPlayer).m_iLastRaceState = E_RACE_STATE_INTRO;
        }
        ManageHud();
        for (int iPlayer = 0; iPlayer < 2; ++iPlayer)
        {
            EXPECT_EQ(Panel(iPlayer).m_pRoot->IsVisible(), oCase.abShown[iPlayer]) << iPlayer;
            // An updated panel follows the race, which races.
            EXPECT_EQ(Panel(iPlayer).m_iLastRaceState,
                      oCase.abShown[iPlayer] ? E_RACE_STATE_RACING : E_RACE_STATE_INTRO)
                << iPlayer;
        }
    }
    g_bDrawHud = true;
}

// The race path's first gate; without a race path, the first start line of the HUD's own race.
TEST_F(RcHUDTest, TheStartGateIsTheRacePathsFirstGateElseTheRacesOwnStartLine)
{
    m_pHud->Start(QelGameContext::GetInstance());
    EXPECT_EQ(m_pHud->m_pStartGate, m_vGates[0]);

    m_pRace->SetRacePath(nullptr);
    SetProperty(*m_vGates[0], "Type", Core::GenericStringEnum(PortalType(PortalType::END_LINE)));
    GameServices::Actor* pOtherActor = m_pLevel->CreateActor("OtherRace", nullptr);
    auto* pOther = static_cast<RcRace*>(
        pOtherActor->AddComponent(std::make_unique<RcRace>(*pOtherActor, GameServices::CreationDesc())));
    AddGateOf(*pOther, PortalType::START_LINE);
    m_pHud->m_pStartGate = nullptr;
    m_pHud->Start(QelGameContext::GetInstance());
    EXPECT_EQ(m_pHud->m_pStartGate, nullptr) << "an end line, checkpoints, another race's start line";

    RcPortalAction* pOwn = AddGateOf(*m_pRace, PortalType::START_LINE);
    AddGateOf(*m_pRace, PortalType::START_LINE);
    m_pHud->Start(QelGameContext::GetInstance());
    EXPECT_EQ(m_pHud->m_pStartGate, pOwn);
}

TEST_F(RcHUDTest, EachLocalPanelIsBoundToItsRacer)
{
    AddRacer("First", -5.0f);
    AddRacer("Second", -20.0f);
    m_pRaceManager->SetLocalPlayerCount(2);
    BindPanels();
    for (int iPlayer = 0; iPlayer < 2; ++iPlayer)
    {
        EXPECT_EQ(Panel(iPlayer).m_pRaceStats, m_vRacers[static_cast<std::size_t>(iPlayer)]) << iPlayer;
        EXPECT_EQ(Panel(iPlayer).m_pVehicle, m_vRacers[static_cast<std::size_t>(iPlayer)]->GetVehicle());
    }
}

// The tutorial race's labels follow racer 0's laps while the race runs: the hint from the second lap, the
// key line before the third.
TEST_F(RcHUDTest, TheTutorialLabelsFollowTheFirstRacersLaps)
{
    RcHUD* pHud = AddTutorialHud();
    ASSERT_TRUE(pHud->m_pTutorialTipLabel && pHud->m_pTutorialButtonsLabel);
    const std::string sButtons = pHud->m_pTutorialButtonsLabel->DumpTree();
    EXPECT_EQ(sButtons,
              "\"TutorialButtons\" HudTextLabel visible=0 depth=0 pos=(0,-120) pos_space=1 pivots=8/8 "
              "font=\"DATA:/FONTS/PILSEN_PLAKAT_SHADOW.FNT\" text_scale=1.2 align=2/2 text=\"\"\n");
    EXPECT_EQ(pHud->m_pTutorialTipLabel->GetParent(),
              QelGameContext::GetInstance().GetHudItemList(0)->GetRoot());
    RcVehicleRaceStats& oRacer = *AddRacer("Learner", -5.0f)->m_pRaceStats;
    pHud->m_pRace = m_pRace;
    for (const auto& [iLaps, bTip, bButtons] :
         {std::tuple{0, false, true}, std::tuple{2, true, true}, std::tuple{3, true, false}})
    {
        oRacer.m_iLaps = iLaps;
        oRacer.m_iCurrentCheckpoint = 1;
        pHud->Manage(QelGameContext::GetInstance());
        EXPECT_EQ(pHud->m_iTutorialStep, iLaps);
        EXPECT_EQ(pHud->m_iTutorialSubStep, 1);
        EXPECT_EQ(pHud->m_pTutorialTipLabel->IsVisible(), bTip) << iLaps;
        EXPECT_EQ(pHud->m_pTutorialButtonsLabel->IsVisible(), bButtons) << iLaps;
    }
    m_pRace->SetState(E_RACE_STATE_RESULTS);
    pHud->Manage(QelGameContext::GetInstance());
    EXPECT_FALSE(pHud->m_pTutorialTipLabel->IsVisible());
    EXPECT_FALSE(pHud->m_pTutorialButtonsLabel->IsVisible());
    pHud->Reset();
    EXPECT_EQ(pHud->m_iTutorialStep, -1);
    EXPECT_EQ(pHud->m_iTutorialSubStep, 1);
    m_pRaceManager->m_iRaceMode = 0;
}

// The first racing frame names the driving controls: pad glyphs after a pad, the bound keys after the
// keyboard, which the engine's every-frame refresh follows at once. Without a key-name source the keys go
// unnamed.
TEST_F(RcHUDTest, TheTutorialKeyLineNamesThePadsGlyphsOrTheBoundKeys)
{
    const RcHUD::ButtonNameCallback pBefore = RcHUD::g_pButtonNameCallback;
    RcHUD::g_pButtonNameCallback = &CodeName;
    RcHUD* pHud = AddTutorialHud();
    AddRacer("Learner", -5.0f);
    pHud->m_pRace = m_pRace;
    m_pRaceManager->m_auKeyBindings[0] = 0x10;
    m_pRaceManager->m_auKeyBindings[1] = 0x11;
    m_pRaceManager->m_auKeyBindings[11] = 0x39;
    {
        const LastFamily oPad(Input::E_FAMILY_PAD);
        pHud->Manage(QelGameContext::GetInstance());
        EXPECT_EQ(Core::Utf16ToUtf8(pHud->m_pTutorialButtonsLabel->GetText()),
                  "%%RT%% Accelerate  %%LT%% Brake / Reverse  %%Cancel%% Handbrake");
        EXPECT_TRUE(pHud->m_pTutorialButtonsLabel->IsVisible());
    }
    for (const int iFamily : {Input::E_FAMILY_KEYBOARD, Input::E_FAMILY_MOUSE})
    {
        const LastFamily oKeys(iFamily);
        pHud->m_pTutorialButtonsLabel->SetRefresh(false);
        RcHUD::UpdateTutorialTips();
        EXPECT_EQ(Core::Utf16ToUtf8(pHud->m_pTutorialButtonsLabel->GetText()),
                  "<16> Accelerate <17> Brake / Reverse <57> Handbrake")
            << iFamily;
        EXPECT_TRUE(pHud->m_pTutorialButtonsLabel->NeedsRefresh());
    }
    RcHUD::g_pButtonNameCallback = nullptr;
    const LastFamily oKeys(Input::E_FAMILY_KEYBOARD);
    RcHUD::UpdateTutorialTips();
    EXPECT_EQ(Core::Utf16ToUtf8(pHud->m_pTutorialButtonsLabel->GetText()),
              " Accelerate  Brake / Reverse  Handbrake");
    RcHUD::g_pButtonNameCallback = pBefore;
    m_pRaceManager->m_iRaceMode = 0;
}

// The second lap starts with a full boost, once, names the boost key and gives a hint with the time-info
// sound at each of its first three checkpoints, then an empty one; the third lap gives the last hint once.
TEST_F(RcHUDTest, TheSecondLapFillsTheBoostOnceAndHintsAtItsFirstCheckpoints)
{
    RcHUD* pHud = AddTutorialHud();
    RcVehicleRaceStats& oRacer = *AddRacer("Learner", -5.0f)->m_pRaceStats;
    GameServices::Actor* pTruckActor = m_pLevel->CreateActor("BoostTruck", nullptr);
    BoostTruck oTruck(*pTruckActor, GameServices::CreationDesc());
    RcVehicle* pDriven = oRacer.m_pVehicle;
    oRacer.m_pVehicle = &oTruck;
    pHud->m_pRace = m_pRace;
    const LastFamily oPad(Input::E_FAMILY_PAD);
    struct Case
    {
        int iLap;
        int iCheckpoint;
        const char* szTip;
        int iSounds;  // time-info sounds of this frame
        int iRefills; // boost refills so far
    };
    const Case aCases[] = {
        {1, 4, "", 0, 0},
        {2, 0, "Your boost gauge is full: hold the boost to pull away on the straights.", 1, 1},
        {2, 0, "Your boost gauge is full: hold the boost to pull away on the straights.", 0, 1},
        {2, 1, "The minimap shows every truck of the race.", 1, 1},
        {2, 2, "A second player can join the quick race with Start on another pad.", 1, 1},
        {2, 3, "", 0, 1},
        {2, 4, "", 0, 1},
        {3, 0, "Last lap: use all you have learned and bring the truck home first.", 1, 1},
        {3, 1, "Last lap: use all you have learned and bring the truck home first.", 0, 1},
    };
    for (const Case& oCase : aCases)
    {
        oRacer.m_iLaps = oCase.iLap;
        oRacer.m_iCurrentCheckpoint = oCase.iCheckpoint;
        const int iSounds = TimeInfoPlays(*pHud);
        pHud->Manage(QelGameContext::GetInstance());
        EXPECT_EQ(Core::Utf16ToUtf8(pHud->m_pTutorialTipLabel->GetText()), oCase.szTip)
            << oCase.iLap << "/" << oCase.iCheckpoint;
        EXPECT_EQ(TimeInfoPlays(*pHud) - iSounds, oCase.iSounds) << oCase.iLap << "/" << oCase.iCheckpoint;
        EXPECT_EQ(oTruck.m_iRefills, oCase.iRefills) << oCase.iLap << "/" << oCase.iCheckpoint;
        if (oCase.iLap == 2)
        {
            EXPECT_EQ(Core::Utf16ToUtf8(pHud->m_pTutorialButtonsLabel->GetText()), "%%Validate%% Boost");
        }
    }
    EXPECT_EQ(oTruck.GetBoostRemaining(), 4.5f);
    EXPECT_FALSE(pHud->m_pTutorialButtonsLabel->IsVisible());
    oRacer.m_pVehicle = pDriven;
    m_pRaceManager->m_iRaceMode = 0;
}

// While a race state is set, the local panels' prompt labels are laid out again every frame.
TEST_F(RcHUDTest, ThePromptLabelsOfTheLocalPanelsAreLaidOutAgainInARace)
{
    m_pRace->SetState(E_RACE_STATE_NONE);
    RcHUD::UpdateTutorialTips();
    EXPECT_FALSE(Panel(0).m_xValidatePromptLabels.m_pShadow->NeedsRefresh());
    m_pRace->SetState(E_RACE_STATE_INTRO);
    RcHUD::UpdateTutorialTips();
    for (const LabelPair* pPair : {&Panel(0).m_xValidatePromptLabels, &Panel(0).m_xSecondaryPromptLabels})
    {
        EXPECT_TRUE(pPair->m_pLabel->NeedsRefresh());
        EXPECT_TRUE(pPair->m_pShadow->NeedsRefresh());
    }
    EXPECT_FALSE(Panel(1).m_xValidatePromptLabels.m_pLabel->NeedsRefresh()) << "one local player";
}

// A HUD without race rules on its actor builds nothing and stays inactive; the destruction of any HUD
// leaves no current HUD, also when a newer one exists.
TEST_F(RcHUDTest, AHudWithoutARaceStaysInactiveAndAnyHudsEndLeavesNone)
{
    GameServices::Actor oActor("Lonely", 900, nullptr);
    auto pLonely = std::make_unique<RcHUD>(oActor, GameServices::CreationDesc());
    EXPECT_EQ(g_pCurrentHUD, pLonely.get());
    EXPECT_EQ(pLonely->PostObjectInit(QelGameContext::GetInstance()), 0);
    EXPECT_EQ(pLonely->m_pRace, nullptr);
    EXPECT_EQ(pLonely->m_uTimeInfoSound, RcHUD::s_uNoSound);
    EXPECT_FALSE(pLonely->GetPanel(0)->m_pRoot);
    EXPECT_EQ(pLonely->Start(QelGameContext::GetInstance()), 0);
    EXPECT_EQ(pLonely->Manage(QelGameContext::GetInstance()), 0);
    m_pRaceManager->SetLocalPlayerCount(0);
    pLonely->m_iTutorialStep = 4;
    pLonely->Reset();
    EXPECT_EQ(pLonely->m_iTutorialStep, -1);
    EXPECT_EQ(pLonely->GetPanel(2), nullptr);

    auto pNewer = std::make_unique<RcHUD>(oActor, GameServices::CreationDesc());
    pLonely.reset();
    EXPECT_EQ(g_pCurrentHUD, nullptr);
}
