// The championship screens in the menu level: their Lua object's answers and refusals, the screen each entry
// opens, the reward boxes paid one at a time, the launch and the forced exit.

#include "Sources/Championship/GwChampionshipInterface.h"

#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/TextEncoding.h"
#include "Corvane/Game/MessageBoxManager.h"
#include "Corvane/Game/ProfileBase.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "Sources/Championship/ChampionshipManagerLua.h"
#include "Sources/Championship/ChampionshipRewardType.h"
#include "Sources/Championship/GwChampionshipManager.h"
#include "Sources/FrontEnd/GwMain.h"
#include "Sources/Race/GwRaceManager.h"
#include "tests/Support/Game/MenuLevelFixture.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <fstream>
#include <iterator>
#include <string>

using namespace Corvane;
using State = ChampionshipScreenState;

namespace
{

class GwChampionshipInterfaceTest : public MenuLevelFixture
{
protected:
    void SetUp() override
    {
        MenuLevelFixture::SetUp();
        m_pEngine->m_bTitlePassed = true;
        LoadMenuLevel();
        ASSERT_NE(GwChampionshipInterface::GetInstance(), nullptr);
        ASSERT_NE(g_pGwChampionshipManager, nullptr);
        Game::MessageBoxManager::GetInstance().Clear();
    }

    static GwChampionshipInterface& Screens() { return *GwChampionshipInterface::GetInstance(); }
    static GwChampionshipManager& Championships() { return *g_pGwChampionshipManager; }

    // The value of a Lua expression as text ("nil", a number, a boolean, a string, a wide string's UTF-8),
    // or the error of its evaluation.
    static std::string Eval(const std::string& sExpression)
    {
        Core::LuaScript& oScript = *Core::LuaScript::GetInstance();
        if (oScript.DoString(("Answer = tostring((" + sExpression + "))").c_str()) != 0)
        {
            return "error: " + oScript.GetLastError();
        }
        lua_State* pState = oScript.GetState();
        lua_getglobal(pState, "Answer");
        std::string sAnswer = lua_tostring(pState, -1);
        lua_pop(pState, 1);
        return sAnswer;
    }

    static void Unlock(int iId) { Championships().GetChampionshipById(iId)->m_bLocked = false; }

    // Championship 1 current, open, with the rewards queued.
    static ChampionshipData& CurrentWithRewards(std::initializer_list<std::pair<int, int>> lRewards)
    {
        Unlock(1);
        Championships().m_iCurrentChampionship = 1;
        ChampionshipData& oChampionship = *Championships().GetChampionshipById(1);
        oChampionship.m_iCurrentRace = 0;
        for (const auto& [iType, iAmount] : lRewards)
        {
            oChampionship.QueueReward(iType, iAmount, 0);
        }
        return oChampionship;
    }

    // One whole engine frame: the components' Manage and the message boxes' step.
    void Step() { RunPadFrame({}, 0); }

    static void Answer()
    {
        Game::MessageBoxManager::GetInstance().QueueAnswer(Game::E_MESSAGEBOX_ANSWER_FIRST);
    }

    static std::string ShownBox()
    {
        const Game::ShownMessageBox* pBox = Game::MessageBoxManager::GetInstance().GetShownBox();
        return pBox ? pBox->m_sName : "none";
    }
};

} // namespace

// The object has its methods in a metatable that indexes itself, its plain menu-node function and the light
// pointer to the screens.
TEST_F(GwChampionshipInterfaceTest, TheLuaObjectHoldsItsMethodsInASelfIndexedMetatable)
{
    ASSERT_EQ(Core::LuaScript::GetInstance()->DoString(R"(
local iCount = 0
for _ in pairs(getmetatable(ChampionshipManager)) do iCount = iCount + 1 end
MethodCount = iCount - 1
Plain = type(rawget(ChampionshipManager, "GetMenuNode"))
Light = type(rawget(ChampionshipManager, "__object"))
SelfIndexed = getmetatable(ChampionshipManager).__index == getmetatable(ChampionshipManager)
)"),
              0);
    EXPECT_EQ(Eval("MethodCount"), std::to_string(ChampionshipManagerLua::s_iMethodCount));
    EXPECT_EQ(Eval("Plain"), "function");
    EXPECT_EQ(Eval("Light"), "userdata");
    EXPECT_EQ(Eval("SelfIndexed"), "true");
    EXPECT_EQ(Eval("ChampionshipScreenState.RaceSelection"), "5");
    EXPECT_EQ(Eval("ChampionshipScreenState['The end']"), "13");
}

// The queries' answers before any race, and the refusals of what does not exist.
TEST_F(GwChampionshipInterfaceTest, QueriesAnswerAndRefuseWhatDoesNotExist)
{
    struct Case
    {
        const char* szCall;
        const char* szAnswer;
    };
    for (const Case& oCase : {
             Case{"ChampionshipManager:GetPlayerRaceRanking(1, 0)", "10"},
             Case{"ChampionshipManager:GetPlayerRacePoints(1, 0)", "0"},
             Case{"ChampionshipManager:IsRaceDone(1, 0)", "false"},
             Case{"ChampionshipManager:GetCurrentChampionship()", "0"},
             Case{"ChampionshipManager:GetInput('L')", "45"},
             Case{"ChampionshipManager:GetInput('R')", "44"},
             Case{"ChampionshipManager:GetInput('X')", "0"},
             Case{"ChampionshipManager:GetChampionshipName(1)", "Quarry Cup"},
             Case{"ChampionshipManager:GetChampionshipName(0)", "Training"},
             Case{"ChampionshipManager:GetRaceCount(1)", "6"},
             Case{"ChampionshipManager:IsAvailable(0)", "true"},
             Case{"ChampionshipManager:IsAvailable(1)", "false"},
             Case{"ChampionshipManager:GetPlayerMedal(1)", "None"},
             Case{"ChampionshipManager:GetChampionshipRacePoints(-1)", "0"},
             Case{"ChampionshipManager:GetState()", "0"},
             Case{"ChampionshipManager:GetBlockRaceInfoTime()", "0"},
             Case{"type(ChampionshipManager.GetMenuNode())", "table"},
             // Out of range: nil.
             Case{"ChampionshipManager:GetRaceCount(25)", "nil"},
             Case{"ChampionshipManager:GetRaceName(1, -1)", "nil"},
             Case{"ChampionshipManager:GetContenderName(1, 10)", "nil"},
             Case{"ChampionshipManager:GetColorCount(6)", "nil"},
             Case{"ChampionshipManager:GetCustomColor(0, 3, true)", "nil"},
             Case{"ChampionshipManager:GetRaceNode(1, 6)", "nil"},
             Case{"ChampionshipManager:GetRaceTrackNode(25, 0)", "nil"},
             Case{"ChampionshipManager:GetCurrentRace()", "nil"},
             Case{"ChampionshipManager:GetChampionshipRacePoints(10)", "nil"},
         })
    {
        EXPECT_EQ(Eval(oCase.szCall), oCase.szAnswer) << oCase.szCall;
    }
}

// Out-of-range actions change nothing.
TEST_F(GwChampionshipInterfaceTest, ActionsOutOfRangeChangeNothing)
{
    Championships().m_xPlayerContender.m_iTruck = 2;
    const int iCredits = Championships().m_xPlayerContender.m_iCredits;
    for (const char* szCall : {"ChampionshipManager:SetTruck(6)", "ChampionshipManager:SetFirstTruck(-1)",
                               "ChampionshipManager:SetState(14)", "ChampionshipManager:SetColor(99)",
                               "ChampionshipManager:BuyUpgrade('EngineA', 6)",
                               "ChampionshipManager:SetCustomColor(3, {1, 0, 0, 0}, true, false)"})
    {
        EXPECT_EQ(Eval(szCall), "nil") << szCall;
    }
    EXPECT_EQ(Championships().m_xPlayerContender.m_iTruck, 2);
    EXPECT_EQ(Championships().m_xPlayerContender.m_iCredits, iCredits);
    EXPECT_EQ(Championships().m_iCurrentChampionship, -1);
    EXPECT_EQ(Screens().GetState(), State::None);
    EXPECT_EQ(Eval("ChampionshipManager:SetChampionship(25)"), "false");
    EXPECT_EQ(Eval("ChampionshipManager:SetRace(0)"), "false") << "no championship is current";
    EXPECT_EQ(Eval("ChampionshipManager:SetChampionship(1)"), "false") << "locked";
}

// A wrong argument type raises the argument error naming the type expected, after self.
TEST_F(GwChampionshipInterfaceTest, AWrongArgumentTypeRaisesTheArgumentError)
{
    struct Case
    {
        const char* szCall;
        const char* szError;
    };
    for (const Case& oCase : {
             Case{"ChampionshipManager:GetRaceCount('1')",
                  "bad argument #1 to 'GetRaceCount' (number expected"},
             Case{"ChampionshipManager:GetInput(1)", "bad argument #1 to 'GetInput' (string expected"},
             Case{"ChampionshipManager:SetControlText('x')",
                  "bad argument #1 to 'SetControlText' (WideString"},
             Case{"ChampionshipManager:SetCustomColor(0, 1, true, true)",
                  "bad argument #2 to 'SetCustomColor' (table expected"},
             Case{"ChampionshipManager:GetRaceName(1)", "bad argument #2 to 'GetRaceName' (number expected"},
             Case{"ChampionshipManager.GetRaceCount(1)", "called without the running championship screens"},
         })
    {
        EXPECT_NE(Eval(oCase.szCall).find(oCase.szError), std::string::npos) << Eval(oCase.szCall);
    }
}

// Prices: the price while not owned, 0 once owned, -1 once equipped or for a name no record has. Buying
// checks no balance: it may go negative, and the engine's name grants its achievement.
TEST_F(GwChampionshipInterfaceTest, UpgradesAreBoughtWithoutABalanceCheckAndFitted)
{
    Championships().m_xPlayerContender.m_iTruck = 1;
    Championships().m_xPlayerContender.m_iCredits = 1000;
    EXPECT_EQ(Eval("ChampionshipManager:GetUpgradePrice('EngineA', 1)"), "4000");
    EXPECT_EQ(Eval("ChampionshipManager:GetUpgradePrice('NoSuchUpgrade', 1)"), "-1");
    EXPECT_EQ(Eval("ChampionshipManager:BuyUpgrade('EngineA', 1)"), "nil");
    EXPECT_EQ(Championships().m_xPlayerContender.m_iCredits, -3000);
    EXPECT_EQ(g_pGwGameEngine->m_aPlayerProgress[0].m_aUnlocked[26], 1);
    EXPECT_EQ(g_pGwGameEngine->m_aPlayerProgress[0].m_aUnlocked[25], 0);
    EXPECT_EQ(Eval("ChampionshipManager:GetUpgradePrice('EngineA', 1)"), "0");
    EXPECT_EQ(Eval("ChampionshipManager:GetUpgradeStatistics('EngineA', 0, 1)[1]"), "4")
        << "Speed rises by the engine's 4 over the rank-0 engine's 0";
    Eval("ChampionshipManager:SelectUpgrade('EngineA', 1)");
    EXPECT_EQ(Eval("ChampionshipManager:GetUpgradePrice('EngineA', 1)"), "-1");
    EXPECT_EQ(Eval("ChampionshipManager:GetUpgradeStatistics('EngineA', 0, 1)[1]"), "0");
    EXPECT_EQ(Eval("ChampionshipManager:GetUpgradeStatistics('NoSuchUpgrade', 0, 1)[6]"), "0");
}

// A custom colour grants achievement 17 only when it is kept, never for a preview.
TEST_F(GwChampionshipInterfaceTest, APreviewedCustomColourNeverGrantsItsAchievement)
{
    Championships().m_xPlayerContender.m_iTruck = 0;
    Eval("ChampionshipManager:SetCustomColor(0, {0.5, 0.25, 0.0, 0.0}, true, true)");
    EXPECT_EQ(g_pGwGameEngine->m_aPlayerProgress[0].m_aUnlocked[17], 0);
    Eval("ChampionshipManager:SetCustomColor(0, {0.5, 0.25, 0.0, 0.0}, true, false)");
    EXPECT_EQ(g_pGwGameEngine->m_aPlayerProgress[0].m_aUnlocked[17], 1);
}

// The screen the entry opens: the first truck choice on a first launch, the race selection with a race
// reward pending, the championship selection otherwise.
TEST_F(GwChampionshipInterfaceTest, EnterOpensTheScreenTheProgressCallsFor)
{
    Screens().Enter();
    EXPECT_EQ(Screens().GetState(), State::FirstLaunch);
    EXPECT_EQ(g_pGwMain->GetState(), E_FRONT_END_CHAMPIONSHIP);
    EXPECT_EQ(Championships().m_iScreenMarker, 1);

    struct Case
    {
        const char* szName;
        int iRewardType; // E_REWARD_EMPTY: none
        int iPosition;   // the current championship
        int iExpected;
    };
    for (const Case& oCase :
         {Case{"a race reward", E_REWARD_RACE_CREDITS, 1, State::RaceSelection},
          Case{"only the unlock", E_REWARD_NEXT_CHAMPIONSHIP, 1, State::ChampionshipSelection},
          Case{"back from training", E_REWARD_EMPTY, 0, State::ChampionshipSelection},
          Case{"back from a race", E_REWARD_EMPTY, 1, State::RaceSelection}})
    {
        Screens().SetState(State::None);
        Unlock(1);
        ChampionshipData& oChampionship = *Championships().GetChampionship(oCase.iPosition);
        oChampionship.m_aRewards = {};
        if (oCase.iRewardType != E_REWARD_EMPTY)
        {
            oChampionship.QueueReward(oCase.iRewardType, 100, 0);
        }
        Championships().m_iCurrentChampionship = oCase.iPosition;
        Championships().m_iScreenMarker = 2;
        Screens().Enter();
        EXPECT_EQ(Screens().GetState(), oCase.iExpected) << oCase.szName;
    }
}

// Reward boxes come one at a time and each pays its reward when it closes, a reward of 0 too; once only
// championship rewards remain the screens move to the championship selection, where the next box follows.
TEST_F(GwChampionshipInterfaceTest, RewardBoxesComeOneAtATimeAndPayOnClose)
{
    ChampionshipData& oChampionship =
        CurrentWithRewards({{E_REWARD_RACE_CREDITS, 0}, {E_REWARD_CHAMPIONSHIP_CREDITS, 500}});
    const int iCredits = Championships().m_xPlayerContender.m_iCredits;
    Screens().ChooseRace();
    ASSERT_EQ(Screens().GetState(), State::RaceSelection);
    Step();
    ASSERT_EQ(ShownBox(), "OkIngame");
    EXPECT_EQ(Game::MessageBoxManager::GetInstance().GetShownBox()->m_sPrompt,
              u"1st place: 0 credits earned");
    Step();
    EXPECT_EQ(Game::MessageBoxManager::GetInstance().GetHistory().size(), 1u) << "one box at a time";
    Answer();
    Step();
    EXPECT_EQ(oChampionship.GetRewardCount(), 1);
    EXPECT_EQ(Screens().GetState(), State::ChampionshipSelection);
    Step();
    ASSERT_EQ(ShownBox(), "OkIngame");
    EXPECT_EQ(Game::MessageBoxManager::GetInstance().GetShownBox()->m_sPrompt,
              u"1st in the championship: 500 credits earned");
    Answer();
    Step();
    EXPECT_EQ(oChampionship.GetRewardCount(), 0);
    EXPECT_EQ(Championships().m_xPlayerContender.m_iCredits, iCredits + 500);
}

// The unlock's box names no credits; its close in the championship selection runs the selection's unlock.
TEST_F(GwChampionshipInterfaceTest, TheUnlockBoxEndsInTheSelectionsUnlock)
{
    CurrentWithRewards({{E_REWARD_NEXT_CHAMPIONSHIP, 0}});
    ASSERT_EQ(
        Core::LuaScript::GetInstance()->DoString(
            "Unlocked = 0 function ChooseChampionship.UnlockNextChampionship() Unlocked = Unlocked + 1 end"),
        0);
    Screens().ChooseChampionship();
    Step();
    ASSERT_EQ(ShownBox(), "UnlockEvent");
    EXPECT_TRUE(Game::MessageBoxManager::GetInstance().GetShownBox()->m_sPrompt.empty());
    Answer();
    Step();
    Step();
    EXPECT_EQ(Eval("Unlocked"), "1");
    EXPECT_EQ(ShownBox(), "none");
}

// GotoRace with the screens closed launches at once; from a screen, once the library has left.
TEST_F(GwChampionshipInterfaceTest, GotoRaceLaunchesTheCurrentRace)
{
    for (const int iState : {static_cast<int>(State::None), static_cast<int>(State::Garage)})
    {
        g_pGwRaceManager->m_bRaceSelected = false;
        CurrentWithRewards({});
        Screens().SetState(iState);
        Screens().GotoRace();
        EXPECT_TRUE(g_pGwRaceManager->m_bRaceSelected) << iState;
        EXPECT_EQ(Screens().GetNextState(), State::None);
    }
}

// An invitation while the garage is shown: the screens leave for the main menu within one frame.
TEST_F(GwChampionshipInterfaceTest, AnInvitationInTheGarageLeavesWithinOneFrame)
{
    CurrentWithRewards({});
    Screens().Enter();
    Screens().ShowGarage();
    ASSERT_EQ(Screens().GetState(), State::Garage);
    m_pEngine->GetProfile()->SetInvitedUser(0);
    Step();
    EXPECT_EQ(Screens().GetState(), State::None);
    EXPECT_EQ(g_pGwMain->GetState(), E_FRONT_END_MAIN_MENU);
    m_pEngine->GetProfile()->ClearInvite();
}

// The race-info block runs down from a second to a little below zero and stays there.
TEST_F(GwChampionshipInterfaceTest, TheRaceInfoBlockRunsDownAndStops)
{
    Eval("ChampionshipManager:StartBlockRaceInfo()");
    EXPECT_FLOAT_EQ(Screens().GetBlockRaceInfoTime(), 1.0f);
    for (int i = 0; i < 61; ++i)
    {
        Step();
    }
    const float fLeft = Screens().GetBlockRaceInfoTime();
    EXPECT_LT(fLeft, 0.0f);
    EXPECT_GT(fLeft, -s_fFrame - 1e-4f);
    Step();
    EXPECT_EQ(Screens().GetBlockRaceInfoTime(), fLeft);
}

// The first truck: the only one owned, player progress remembers it, and the training race is launched.
TEST_F(GwChampionshipInterfaceTest, TheFirstTruckIsOwnedAloneAndTheTrainingRaceLaunches)
{
    Screens().Enter();
    ASSERT_EQ(Screens().GetState(), State::FirstLaunch);
    Eval("ChampionshipManager:SetFirstTruck(3)");
    EXPECT_EQ(Championships().m_xPlayerContender.m_iTruck, 3);
    EXPECT_EQ(g_pGwGameEngine->m_aPlayerProgress[0].m_iCounter5, 3);
    for (std::uint32_t uModel = 0; uModel < GwRaceManager::s_uModelCount; ++uModel)
    {
        EXPECT_EQ(g_pGwRaceManager->GetOwnedUpgrades(0, uModel, 0), uModel == 3 ? 1 : 0) << uModel;
    }
    EXPECT_EQ(Championships().m_iCurrentChampionship, 0);
    EXPECT_EQ(Championships().GetChampionship(0)->m_iCurrentRace, 0);
    EXPECT_TRUE(g_pGwRaceManager->m_bRaceSelected);
}

// Every race of a known level has its picture with the track panel under it, named and labelled after the
// race's track; a race of a level the race table does not know has none, before and after a restart.
TEST_F(GwChampionshipInterfaceTest, RacesOfKnownLevelsHavePreviewsNamedAfterTheirTrack)
{
    struct Case
    {
        int iChampionship;
        int iRace;
        const char16_t* szTrack;
        float fChannelIndex;
    };
    for (const Case& oCase : {Case{1, 0, u"Main route", 0.0f}, Case{1, 5, u"Main route", 0.0f},
                              Case{2, 1, u"Reverse route", 1.0f}})
    {
        const std::string sAt = std::to_string(oCase.iChampionship) + ", " + std::to_string(oCase.iRace);
        const ChampionshipRacePreview* pPreview = Screens().GetPreview(oCase.iChampionship, oCase.iRace);
        ASSERT_NE(pPreview, nullptr) << sAt;
        const Graphics::HudPanel& oTrack = *pPreview->GetTrack();
        EXPECT_EQ(oTrack.GetParent(), pPreview->GetPicture()) << sAt;
        EXPECT_EQ(oTrack.GetName().GetString(), Core::Utf16ToUtf8(oCase.szTrack) + "preview") << sAt;
        EXPECT_EQ(oTrack.GetPivot(), 10);
        EXPECT_EQ(oTrack.GetParentPivot(), 10);
        EXPECT_EQ(oTrack.GetMaterial()->GetFloat(Core::StringId("ChannelTrackIndex")), oCase.fChannelIndex)
            << sAt;
        ASSERT_EQ(oTrack.GetChildren().size(), 1u);
        const auto* pLabel = Graphics::HudNodeCast<Graphics::HudTextLabel>(oTrack.GetChildren()[0].Get());
        ASSERT_NE(pLabel, nullptr);
        EXPECT_EQ(pLabel->GetText(), oCase.szTrack) << sAt;
        EXPECT_EQ(pLabel->GetFont()->GetPath(), "DATA:/FONTS/PILSEN_PLAKAT.FNT");
        EXPECT_EQ(pLabel->GetTextScale(), 0.5f);
        EXPECT_TRUE(pLabel->HasTextOffset()) << sAt;
        EXPECT_EQ(pLabel->GetTextOffset(), Math::Vector2(0.004f, -0.008f)) << sAt;
        EXPECT_NE(oTrack.DumpTree().find(" text_offset=(0.004,-0.008) "), std::string::npos) << sAt;
        EXPECT_EQ(Eval("type(ChampionshipManager:GetRaceNode(" + sAt + "))"), "table") << sAt;
        EXPECT_EQ(Eval("type(ChampionshipManager:GetRaceTrackNode(" + sAt + "))"), "table") << sAt;
    }
    // The screens moved the track panel away: asking for the race's node puts it back as built.
    Graphics::HudPanel* pTrack = Screens().GetPreview(1, 0)->GetTrack();
    pTrack->Unlink();
    pTrack->SetPivots(0, 0);
    EXPECT_EQ(Eval("ChampionshipManager:GetRaceNode(1, 0) == ChampionshipManager:GetRaceNode(1, 0)"), "true");
    EXPECT_EQ(pTrack->GetParent(), Screens().GetPreview(1, 0)->GetPicture());
    EXPECT_EQ(pTrack->GetPivot(), 10);

    Championships().GetChampionshipById(1)->GetRaceById(3)->m_sLevel = "NOT_A_RACE";
    LoadMenuLevel();
    EXPECT_EQ(Screens().GetPreview(1, 3), nullptr);
    EXPECT_NE(Screens().GetPreview(1, 4), nullptr);
    EXPECT_EQ(Eval("ChampionshipManager:GetRaceNode(1, 3)"), "nil");
    EXPECT_EQ(Eval("ChampionshipManager:GetRaceTrackNode(1, 3)"), "nil");
}

// The race description box: built hidden with its titles, filled for the race shown, hidden by -1 without
// its texts touched.
TEST_F(GwChampionshipInterfaceTest, TheRaceDescriptionShowsTheRaceAndHidesWithoutChangingIt)
{
    ChampionshipRaceInfoPopup& oPopup = Screens().GetRaceInfoPopup();
    ASSERT_NE(oPopup.GetRoot(), nullptr);
    EXPECT_FALSE(oPopup.GetRoot()->IsVisible());
    EXPECT_FALSE(oPopup.GetBackground()->IsVisible());
    EXPECT_EQ(oPopup.GetValidate().GetLabel()->GetText(), u"%%Cancel%% Back");
    const auto Title = [&oPopup](int iLine) { return oPopup.GetTitle(iLine).GetLabel()->GetText(); };
    const auto Value = [&oPopup](int iLine) { return oPopup.GetValue(iLine).GetShadow()->GetText(); };
    EXPECT_EQ(Title(0), u"Difficulty");
    EXPECT_EQ(Title(4), u"Record");

    EXPECT_EQ(Eval("ChampionshipManager:DisplayRaceDescription(0)"), "nil") << "no championship is current";
    EXPECT_FALSE(oPopup.GetRoot()->IsVisible());

    Unlock(2);
    Championships().m_iCurrentChampionship = 2;
    Eval("ChampionshipManager:DisplayRaceDescription(1)");
    EXPECT_TRUE(oPopup.GetRoot()->IsVisible());
    EXPECT_TRUE(oPopup.GetBackground()->IsVisible());
    EXPECT_EQ(oPopup.GetRoot()->GetClip(), "infos");
    for (const auto& [iLine, szValue] :
         {std::pair{0, u"Medium"}, std::pair{1, u"Road"}, std::pair{2, u"1086 m"}, std::pair{3, u"3"}})
    {
        EXPECT_EQ(Value(iLine), szValue) << iLine;
    }
    EXPECT_FALSE(Value(4).empty());

    Eval("ChampionshipManager:DisplayRaceDescription(-1)");
    EXPECT_FALSE(oPopup.GetRoot()->IsVisible());
    EXPECT_FALSE(oPopup.GetBackground()->IsVisible());
    EXPECT_EQ(Value(2), u"1086 m");
    Eval("ChampionshipManager:DisplayRaceDescription(7)");
    EXPECT_FALSE(oPopup.GetRoot()->IsVisible()) << "a race the championship does not have";
}

// A screen library's tour of the object: all its functions, each answering as the screens expect, and the
// moves between screens ending in the launch of the first championship's race.
TEST_F(GwChampionshipInterfaceTest, ATourOfTheObjectCallsEveryFunctionWithTheAnswersExpected)
{
    CurrentWithRewards({});
    Championships().m_xPlayerContender.m_iTruck = 1;
    Championships().m_xPlayerContender.m_iCredits = 1000;
    std::ifstream oFile(std::string(GW_TEST_SOURCE_DIR) + "/Championship/data/ChampionshipManagerTour.lua");
    ASSERT_TRUE(oFile.is_open());
    const std::string sScript((std::istreambuf_iterator<char>(oFile)), std::istreambuf_iterator<char>());
    Core::LuaScript& oScript = *Core::LuaScript::GetInstance();
    ASSERT_EQ(oScript.DoString(sScript.c_str()), 0) << oScript.GetLastError();

    EXPECT_EQ(Eval("table.concat(Failures, '\\n')"), "");
    ASSERT_EQ(oScript.DoString(R"(
CalledCount = 0
for sName in pairs(Called) do CalledCount = CalledCount + 1 end
)"),
              0);
    EXPECT_EQ(Eval("CalledCount"), std::to_string(ChampionshipManagerLua::s_iMethodCount + 1));
    EXPECT_EQ(Championships().m_xPlayerContender.m_iTruck, 1);
    EXPECT_EQ(Championships().m_iCurrentChampionship, 0) << "the first truck's training race";
    EXPECT_TRUE(g_pGwRaceManager->m_bRaceSelected);
}

// The menu level's preview panels show their pictures through the championship mask.
TEST_F(GwChampionshipInterfaceTest, ThePreviewPanelsShowTheirPicturesThroughTheMask)
{
    for (const int iPanel : {0, 1, GwChampionshipInterface::s_iPreviewPanels - 1})
    {
        const auto* pPanel = GwChampionshipInterface::FindHudItem<Graphics::HudPanel>("ChampionshipPreview_" +
                                                                                      std::to_string(iPanel));
        ASSERT_NE(pPanel, nullptr) << iPanel;
        const Graphics::Material* pMaterial = pPanel->GetMaterialResource();
        ASSERT_NE(pMaterial, nullptr) << iPanel;
        EXPECT_EQ(pMaterial->GetPath().GetString(), "DATA:/Effects/GUIALPHASPLIT.CMA");
        EXPECT_EQ(pMaterial->GetDefinition().GetTexture(Core::StringId("DiffuseMap")), pPanel->GetTexture());
        EXPECT_TRUE(pMaterial->GetDefinition().GetTexture(Core::StringId("AlphaMap")));
    }
    EXPECT_EQ(GwChampionshipInterface::FindHudItem<Graphics::FlashRenderer>("ChampionshipPreview_0"), nullptr)
        << "an item of another kind";
    ASSERT_NE(GwChampionshipInterface::GetMenuRenderer(), nullptr);
}
