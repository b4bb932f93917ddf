/*
 * Checks GwGameEngine from construction to destruction, then the decisions it takes while running,
 * and last a whole AppMain run. Much of the state involved is global: the engine pointer, the race
 * manager's current race, the menu and message box managers, the second player's HUD nodes and the
 * input manager. The tests therefore set those globals first and then read the engine's answer.
 * The achievement tests also need the Steam API started before their unlock calls, which their
 * fixture does.
 */
#include "Sources/Engine/GwGameEngine.h"
#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Wheel/RcPhysicWheel.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Game/MessageBoxManager.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/Graphics/HudNode.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Qel/QelGuiManager.h"
#include "Platform/Steam/SteamApi.h"
#include "Sources/Engine/AppMain.h"
#include "Sources/Race/GwRace.h"
#include "Sources/Race/GwRaceManager.h"
#include "tests/Support/Game/GameFixture.h"
#include "tests/Support/Game/GameStartFixture.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace Corvane;

namespace
{

class GwGameEngineTest : public GameFixture
{
};

class AppMainTest : public GameFixture
{
};

} // namespace

TEST_F(GwGameEngineTest, ConstructionSetsTheEngineAndItsGlobals)
{
    // Needs the mask untouched at this point: an engine built earlier in the process that left its
    // own value behind would fail the test here.
    EXPECT_EQ(g_uWheelRayGroupMask, 0xFFFFFFFFu);
    {
        // The inner scope ends the engine's life before the last check, which expects the
        // destructor to have cleared the global pointer.
        GwGameEngine oEngine;
        EXPECT_EQ(g_pGwGameEngine, &oEngine);
        EXPECT_EQ(Game::GameEngine::GetInstance(), &oEngine);
        // All ones except bits 2 to 6 and bit 9: the cleared bits add up to 0x27C, and 0xFFFFFFFF
        // - 0x27C = 0xFFFFFD83.
        EXPECT_EQ(g_uWheelRayGroupMask, 0xFFFFFD83u);
        EXPECT_EQ(g_uRespawnCollisionGroup, 9u);
        EXPECT_EQ(QelGameEngine::s_iPlayers, 2);
        EXPECT_EQ(QelGameEngine::s_sFirstLevel, "DATA:/LEVELS/INTROMOVIE.CLM");
        EXPECT_EQ(oEngine.GetMainLevel(), "DATA:/LEVELS/MAIN/MAIN.CLM");
        EXPECT_EQ(oEngine.GetMenuDescription(), "Tuning:/Menus.cfg");
        EXPECT_EQ(oEngine.m_sMessageBoxDesc, "Tuning:/MessageBoxes.cfg");
        EXPECT_EQ(oEngine.GetProjectName(), "Gritway");
        EXPECT_FLOAT_EQ(oEngine.m_fPauseRampDuration, 0.3f);
        EXPECT_EQ(oEngine.m_iSoundProject, -1);
        EXPECT_TRUE(oEngine.m_bEnableToChangeController);
        EXPECT_EQ(oEngine.m_pSave, nullptr);
        EXPECT_EQ(Graphics::HudTextLabel::g_pHasToShowGUIWin32Callback,
                  &GwGameEngine::ShowWin32GlyphsCallback);
        EXPECT_EQ(Graphics::HudTextLabel::g_pHasToShowGUIWheelCallback,
                  &GwGameEngine::ShowWheelGlyphsCallback);
        EXPECT_EQ(Graphics::HudTextLabel::g_pGetStringFromInputCallback, &GwGameEngine::InputTextCallback);
    }
    EXPECT_EQ(g_pGwGameEngine, nullptr);
}

TEST_F(GwGameEngineTest, AFreshEngineHasZeroStatisticsAndNoFirstTruck)
{
    GwGameEngine oEngine;
    for (int iPlayer = 0; iPlayer < 2; ++iPlayer)
    {
        const PlayerProgress& oProgress = oEngine.m_aPlayerProgress[iPlayer];
        const std::int32_t aCounters[] = {oProgress.m_iCounter1, oProgress.m_iCounter2, oProgress.m_iCounter3,
                                          oProgress.m_iCounter4, oProgress.m_iCounter5};
        // The fifth counter starts at -1, unlike the other four, so zeroing the whole structure
        // would not give a correct fresh state.
        EXPECT_EQ(std::vector<std::int32_t>(std::begin(aCounters), std::end(aCounters)),
                  (std::vector<std::int32_t>{0, 0, 0, 0, -1}));
        // One zero buffer serves all three comparisons, so PlayerStatistics must be at least as
        // large as m_aMarks and m_aUnlocked; memcmp would otherwise read past its end.
        const std::vector<unsigned char> oZeros(sizeof(PlayerStatistics), 0);
        EXPECT_EQ(std::memcmp(oProgress.m_aMarks, oZeros.data(), sizeof(oProgress.m_aMarks)), 0);
        EXPECT_EQ(std::memcmp(oProgress.m_aUnlocked, oZeros.data(), sizeof(oProgress.m_aUnlocked)), 0);
        // Compares the raw bytes of the whole structure, so any padding in it has to be zero as
        // well as its fields.
        EXPECT_EQ(std::memcmp(&oEngine.m_aPlayerStats[iPlayer], oZeros.data(), sizeof(PlayerStatistics)), 0);
    }
}

namespace
{

// Runs each test with the Steam API started on a temporary folder and a fresh engine. The engine
// is a member, so it is built before SetUp starts Steam and destroyed after TearDown has shut it
// down; its constructor and destructor cannot count on Steam.
class UnlockAchievementTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        SteamAPI_Init(m_oSteamFolder.GetPath());
    }
    void TearDown() override
    {
        SteamAPI_Shutdown();
        GameFixture::TearDown();
    }

    // True only if the lookup succeeds and the achievement is set, so an unknown name reads as not
    // achieved. The SteamUserStats pointer is used unchecked: call this only while the API is
    // running.
    bool IsOnSteam(const char* szName) const
    {
        bool bAchieved = false;
        return SteamUserStats()->GetAchievement(szName, &bAchieved) && bAchieved;
    }

    Core::Testing::TempFolder m_oSteamFolder;
    GwGameEngine m_oEngine;
};

} // namespace

TEST_F(UnlockAchievementTest, AnUnlockSetsTheFlagOfThatPlayerAndTellsSteamEveryTime)
{
    m_oEngine.UnlockAchievement(1, 9);
    m_oEngine.UnlockAchievement(1, 9);
    EXPECT_EQ(m_oEngine.m_aPlayerProgress[1].m_aUnlocked[9], 1);
    EXPECT_EQ(m_oEngine.m_aPlayerProgress[0].m_aUnlocked[9], 0);
    EXPECT_TRUE(IsOnSteam("ACHIEVEMENT_CRASHER"));
    EXPECT_FALSE(IsOnSteam("ACHIEVEMENT_TRUCK_ARMAGEDDON"));
    // The second unlock finds the flag already at 1 and still reaches Steam, so the flag must not
    // be used to skip the call.
    EXPECT_EQ(SteamUserStats()->GetSetAchievementCallCount(), 2);
    EXPECT_TRUE(Core::DataCheck::GetReports().empty());
}

TEST_F(UnlockAchievementTest, WithoutSteamTheFlagIsStillSet)
{
    // TearDown shuts the API down again after this, so a second shutdown has to be harmless.
    SteamAPI_Shutdown();
    // Index 49 is the last valid one of the 50.
    m_oEngine.UnlockAchievement(0, 49);
    EXPECT_EQ(m_oEngine.m_aPlayerProgress[0].m_aUnlocked[49], 1);
}

// The flags hold two players of 50 achievements; a call outside them changes nothing and is reported.
TEST_F(UnlockAchievementTest, APlayerOrIndexOutsideTheTableIsRefused)
{
    struct Case
    {
        std::uint8_t uPlayer;
        std::int32_t iIndex;
    };
    // The first player past the end, the largest uint8 value, the first index past the end, a
    // negative index and the largest int32. Each case has just one bad argument, so both checks
    // are exercised separately.
    const Case aCases[] = {{2, 0}, {255, 14}, {0, 50}, {1, -1}, {0, 0x7FFFFFFF}};
    const GwGameEngine& oEngine = m_oEngine;
    std::vector<unsigned char> oBefore(sizeof(oEngine.m_aPlayerProgress));
    // Copies the progress of both players whole, so a stray write to any field shows up, not just
    // one to the flags.
    std::memcpy(oBefore.data(), oEngine.m_aPlayerProgress, oBefore.size());
    for (const Case& oCase : aCases)
    {
        m_oEngine.UnlockAchievement(oCase.uPlayer, oCase.iIndex);
    }
    EXPECT_EQ(std::memcmp(oBefore.data(), oEngine.m_aPlayerProgress, oBefore.size()), 0);
    EXPECT_EQ(SteamUserStats()->GetSetAchievementCallCount(), 0);
    const std::vector<Core::DataCheckReport> oReports = Core::DataCheck::GetReports();
    // One report for each refused call. The assertion stops the test here on a mismatch, before
    // the first report is read.
    ASSERT_EQ(oReports.size(), std::size(aCases));
    EXPECT_EQ(oReports[0].m_sFunction, "GwGameEngine::UnlockAchievement");
}

// The race manager's current race decides: a race of the first championship awards achievement 14 only.
TEST_F(UnlockAchievementTest, ARaceOfTheFirstChampionshipAwardsOnlyItsOwnAchievement)
{
    GwRaceManager oRaces;
    GameServices::Actor oActor("Race", 1, nullptr);
    GwRace oRace(oActor, GameServices::CreationDesc());
    // The engine is never handed the race; it finds it through the manager, so the block has no
    // effect until this call.
    oRaces.SetCurrentGwRace(&oRace);
    oRace.SetAchievementsBlocked(true);
    m_oEngine.UnlockAchievement(0, 9);
    m_oEngine.UnlockAchievement(0, 14);
    EXPECT_EQ(m_oEngine.m_aPlayerProgress[0].m_aUnlocked[9], 0);
    EXPECT_EQ(m_oEngine.m_aPlayerProgress[0].m_aUnlocked[14], 1);
    EXPECT_EQ(SteamUserStats()->GetSetAchievementCallCount(), 1);

    oRace.SetAchievementsBlocked(false);
    m_oEngine.UnlockAchievement(0, 9);
    EXPECT_EQ(m_oEngine.m_aPlayerProgress[0].m_aUnlocked[9], 1);
    // The block is left on while the race is taken away, which shows that a blocked race counts
    // only as long as it is the current one.
    oRace.SetAchievementsBlocked(true);
    oRaces.SetCurrentGwRace(nullptr); // back in the menus every achievement counts again
    m_oEngine.UnlockAchievement(1, 10);
    EXPECT_EQ(m_oEngine.m_aPlayerProgress[1].m_aUnlocked[10], 1);
}

using GwGameEngineMenuTest = GameStartFixture;

// Walks through the combinations in turn: neither, menu only, both, box only, neither. Despite its
// name, PopMessageBox opens a box, and 0 is its success result.
TEST_F(GwGameEngineMenuTest, AMenuOrAMessageBoxIsOpenWhileEitherIsUp)
{
    EXPECT_FALSE(m_pEngine->IsMenuOrMessageBoxOpen());
    QelGuiManager::GetInstance().OpenMenu("PauseMenu");
    EXPECT_TRUE(m_pEngine->IsMenuOrMessageBoxOpen());
    ASSERT_EQ(Game::MessageBoxManager::GetInstance().PopMessageBox("YesNo", 0, nullptr, nullptr), 0);
    EXPECT_TRUE(m_pEngine->IsMenuOrMessageBoxOpen());
    QelGuiManager::GetInstance().CloseMenu();
    EXPECT_TRUE(m_pEngine->IsMenuOrMessageBoxOpen());
    Game::MessageBoxManager::GetInstance().QueueAnswer(Game::E_MESSAGEBOX_ANSWER_SECOND);
    // The answer is only queued above; Update has to run before the box is expected to be gone.
    Game::MessageBoxManager::GetInstance().Update();
    EXPECT_FALSE(m_pEngine->IsMenuOrMessageBoxOpen());
}

TEST_F(GwGameEngineTest, GlyphsFollowThePlayerOfTheNodeItsParentOrItsGrandparent)
{
    // Second-player root -> child -> grandchild -> great-grandchild, and a first-player label.
    Core::StrongPtr<Graphics::HudNode> pRoot(new Graphics::HudNode("P2"));
    Core::StrongPtr<Graphics::HudNode> pChild(new Graphics::HudNode("Child"));
    Core::StrongPtr<Graphics::HudNode> pGrandchild(new Graphics::HudNode("Grandchild"));
    Core::StrongPtr<Graphics::HudNode> pGreat(new Graphics::HudNode("Great"));
    Core::StrongPtr<Graphics::HudNode> pFirst(new Graphics::HudNode("P1 label"));
    pRoot->AddNode(pChild.Get());
    pChild->AddNode(pGrandchild.Get());
    pGrandchild->AddNode(pGreat.Get());
    // Only the root is listed as the second player's; the nodes below it must be matched by
    // climbing their parents.
    g_lSecondPlayerNodes = {pRoot.Get()};

    // Player 1 on the keyboard, player 2 on a steering wheel (pad 1).
    Input::InputManager& oInput = Input::InputManager::GetInstance();
    oInput.SetLastFamilyUsed(0, Input::E_FAMILY_KEYBOARD);
    oInput.SetLastFamilyUsed(1, Input::E_FAMILY_PAD);
    oInput.SetPadType(1, Input::E_PAD_WHEEL);

    struct Case
    {
        Graphics::HudNode* pNode;
        bool bKeyboardGlyphs;
        bool bWheelGlyphs;
    };
    // The climb covers the node and two levels above it. From the grandchild it reaches the root
    // on the second step; from the great-grandchild it ends at the child, one short of the root,
    // so player 1's keyboard decides.
    const Case aCases[] = {
        {pRoot.Get(), false, true},  {pChild.Get(), false, true}, {pGrandchild.Get(), false, true},
        {pGreat.Get(), true, false}, // too deep: the first player's input decides
        {pFirst.Get(), true, false},
    };
    for (const Case& oCase : aCases)
    {
        EXPECT_EQ(GwGameEngine::ShowWin32GlyphsCallback(oCase.pNode), oCase.bKeyboardGlyphs)
            << oCase.pNode->GetName().c_str();
        EXPECT_EQ(GwGameEngine::ShowWheelGlyphsCallback(oCase.pNode), oCase.bWheelGlyphs)
            << oCase.pNode->GetName().c_str();
    }

    // A pad that is not a wheel shows neither; the mouse family counts as keyboard.
    oInput.SetPadType(1, Input::E_PAD_GAMEPAD);
    EXPECT_FALSE(GwGameEngine::ShowWheelGlyphsCallback(pChild.Get()));
    oInput.SetLastFamilyUsed(1, Input::E_FAMILY_MOUSE);
    EXPECT_TRUE(GwGameEngine::ShowWin32GlyphsCallback(pChild.Get()));
}

TEST_F(AppMainTest, ANormalRunLoadsTheIntroThenTheMenuLevelAndReturnsRunsResult)
{
    std::vector<std::string> oArguments = {
        "gritway", "--data", GW_SAMPLE_DATA, "--profile", m_oProfile.GetPath().string(), "--frames", "300"};
    // AppMain takes mutable char pointers, which here point into the strings of oArguments; that
    // vector must stay unchanged until the call returns.
    std::vector<char*> oArgv;
    for (std::string& sArgument : oArguments)
    {
        oArgv.push_back(sArgument.data());
    }
    GenericStartupParameters oParameters;
    testing::internal::CaptureStdout();
    const int iResult = AppMain(static_cast<int>(oArgv.size()), oArgv.data(), oParameters);
    const std::string sOutput = testing::internal::GetCapturedStdout();
    EXPECT_EQ(iResult, 0);
    EXPECT_EQ(Game::GameEngine::s_sGameName, "Gritway");
    EXPECT_EQ(QelGameEngine::s_sDefaultLevel, "Levels\\INTROMOVIE.CLM");
    // The whole output is compared, so any extra line printed to stdout fails the test. 300 frames
    // in 5.000 seconds means a fixed step of 1/60 s.
    EXPECT_EQ(sOutput, "level loaded: DATA:/LEVELS/INTROMOVIE.CLM\n"
                       "level loaded: DATA:/LEVELS/MAIN/MAIN.CLM\n"
                       "frames run: 300, simulated seconds: 5.000\n");
    EXPECT_EQ(g_pGwGameEngine, nullptr);
}
