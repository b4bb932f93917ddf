// The engine class's managers and overrides: a whole start and shut-down through the engine's Run on the
// sample data, and the overrides' own rules.

#include "Common/Racing/Helpers/GenerateMaterialFlags.h"
#include "Common/Racing/Network/OnlineServices.h"
#include "Common/Racing/Path/RecordedPathStore.h"
#include "Common/Racing/SettingMgr/RcSettingGroup.h"
#include "Common/Racing/SettingMgr/RcSettingMgr.h"
#include "Common/SpeedTree/SpeedTreeManager.h"
#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Core/ClassRegistry.h"
#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/LUAEngine.h"
#include "Corvane/Core/LocaleManager.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Game/MessageBoxManager.h"
#include "Corvane/Graphics/FlashResourceManager.h"
#include "Corvane/Graphics/GraphicsDescDX9.h"
#include "Corvane/Graphics/HudItemList.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "Corvane/Graphics/RendererDesc.h"
#include "Corvane/Physics/PhysicalMaterialManager.h"
#include "Corvane/Physics/PhysicsManagerDesc.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGuiManager.h"
#include "Sources/Championship/GwChampionshipManager.h"
#include "Sources/Effects/GwParticlesMaterialWatcher.h"
#include "Sources/Effects/ParticleEffectPool.h"
#include "Sources/FrontEnd/GwLoadingScreen.h"
#include "Sources/FrontEnd/LeaderboardScreen.h"
#include "Sources/FrontEnd/LocalisationKeys.h"
#include "Sources/Online/GwNetworkManager.h"
#include "Sources/Race/GwRaceManager.h"
#include "Sources/Save/GwSave.h"
#include "tests/Support/Game/GameStartFixture.h"
#include "tests/Support/ScopedLocaleVariables.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>
#include <vector>

using namespace Corvane;

namespace
{

// What the managers looked like once they were all made, taken by the hook that follows them.
struct StartRecord
{
    // Stays false if the hook is not reached, which lets the test tell a record of untouched
    // defaults from one that was filled in.
    bool m_bTaken = false;
    bool m_bSettingsRoot = false;
    bool m_bPathStore = false;
    bool m_bParticlePool = false;
    bool m_bFlagCallback = false;
    std::vector<std::string> m_vTree;
    float m_fLodDistance = 0.0f;
    bool m_bLeaderboardRunning = false;
    bool m_bRampTexture = false;
    std::u16string m_sSaveText;
    bool m_bCommonGroupLoaded = false;
    std::string m_sLuaGame;
    std::vector<std::string> m_vGuiSounds;
    std::vector<std::string> m_vStamps;
    std::vector<std::u16string> m_vStampTexts;
    // Starts at -1 and is set to 0 just before the counting, so the expected count of 0 cannot
    // come from a hook that did not run.
    int m_iVisibleStamps = -1;
    int m_iStampsOverAllViews = 0;
    std::uint32_t m_uTreeForests = 0;
    bool m_bWatcherOverloaded = false;
    bool m_bLoadingScreen = false;
    bool m_bNetworkManager = false;
    bool m_bMenusLoaded = false;
    std::size_t m_uRaces = 0;
};

// Run has already torn the managers down by the time it returns, so their state has to be copied
// out from inside the run. Both overrides call the base version and return its result, which keeps
// the start itself the same as the game's.
class RecordingEngine : public GwGameEngine
{
public:
    // A truck table for the game's Lua statement to pick up.
    int BindLuaFunctions(Core::LUAEngine* pEngine) override
    {
        // The base binding comes first and its result is what the caller gets; the extra global
        // only gives the game's own Lua statement a value, which the hook later reads back as
        // "truck" from the global Game.
        const int iResult = GwGameEngine::BindLuaFunctions(pEngine);
        Core::LuaScript::GetInstance()->DoString("GameTruck = 'truck'");
        return iResult;
    }
    int AddMenuDebugEntries() override;

    // Held by the engine object rather than by a manager, so it can still be read after Run has
    // shut everything down.
    StartRecord m_oRecord;
};

// Copies plain values out of the live managers: flags, counts, names and texts instead of
// pointers, since the objects behind them are gone when the test compares. Missing objects are
// recorded as false, zero or an empty string, so a failed start shows up as a failed expectation
// and the remaining fields are still filled.
int RecordingEngine::AddMenuDebugEntries()
{
    StartRecord& oRecord = m_oRecord;
    oRecord.m_bTaken = true;
    oRecord.m_bSettingsRoot = g_pRcSettingMgr && g_pRcSettingMgr->GetRoot();
    oRecord.m_bPathStore = g_pRecordedPathStore != nullptr;
    oRecord.m_bParticlePool = g_pParticleEffectPool != nullptr;
    oRecord.m_bFlagCallback =
        Physics::PhysicalMaterialManager::GetGenerateFlagCallback() == &GenerateMaterialFlags;
    // Direct children only, in the order the engine holds them; the test compares that order too.
    for (const auto& pChild : GetChildren())
    {
        oRecord.m_vTree.push_back(pChild->GetName());
    }
    oRecord.m_fLodDistance = GetLodDistance();
    // The null checks come first, so a missing screen or service gives false before IsRunning is
    // called.
    oRecord.m_bLeaderboardRunning =
        g_pLeaderboardScreen && g_pOnlineServices && g_pOnlineServices->IsRunning();
    Game::Renderer* pRenderer = QelGameContext::GetInstance().GetRenderer();
    Graphics::PostProcessMaterial* pRamp =
        pRenderer->GetPostProcessManager()->GetMaterial("Data:/Effects/ColorRamp.CMA");
    // Both definitions of the material must have the texture; one alone gives false, as does a
    // material that was not found.
    oRecord.m_bRampTexture = pRamp && pRamp->GetDefinition(0)->GetTexture("RampColorMap") &&
                             pRamp->GetDefinition(1)->GetTexture("RampColorMap");
    oRecord.m_sSaveText = m_pSave->GetSaveText(1);
    Audio::EventGroup* pCommon = Audio::AudioDriver::GetInstance()->GetEventGroup(m_iSoundProject, "Common");
    oRecord.m_bCommonGroupLoaded = pCommon && pCommon->IsLoaded();
    lua_State* pLua = Core::LuaScript::GetInstance()->GetState();
    // Pushes one value on the Lua stack, nil if the global was not set. The pop below removes it
    // again, so the engine's later Lua calls find the stack as they left it.
    lua_getglobal(pLua, "Game");
    // The text is copied into the string before the pop, because Lua guarantees the pointer only
    // while the value is on the stack.
    oRecord.m_sLuaGame = lua_isstring(pLua, -1) ? lua_tostring(pLua, -1) : "";
    lua_pop(pLua, 1);
    for (int i = 0; i < QelGuiManager::s_iSoundCount; ++i)
    {
        const Audio::Sound* pSound = QelGuiManager::GetInstance().GetSound(i);
        // A missing sound still adds an entry, so index i in the record stays sound i.
        oRecord.m_vGuiSounds.push_back(pSound ? pSound->GetPath() : "");
    }
    oRecord.m_iVisibleStamps = 0;
    // The root of the HUD list fetched with -1, used below to tell the stamps attached there from
    // those that hang elsewhere.
    const Graphics::HudNode* pAllViews = QelGameContext::GetInstance().GetHudItemList(-1)->GetRoot();
    for (const auto& pStamp : m_aStamps)
    {
        // An unmade stamp adds an empty name, and an empty text below, so the positions in both
        // lists keep matching the stamp array.
        oRecord.m_vStamps.push_back(pStamp ? pStamp->GetName().c_str() : "");
        auto* pLabel =
            pStamp ? Graphics::HudNodeCast<Graphics::HudTextLabel>(pStamp->GetSymbol("TXT_Player")) : nullptr;
        oRecord.m_vStampTexts.push_back(pLabel ? pLabel->GetText() : u"");
        // The conditional applies to the whole && expression, so a stamp adds 1 only if it exists
        // and is visible.
        oRecord.m_iVisibleStamps += pStamp && pStamp->IsVisible() ? 1 : 0;
        oRecord.m_iStampsOverAllViews += pStamp && pStamp->GetParent() == pAllViews ? 1 : 0;
    }
    // The cast is unchecked: it relies on the renderer's tree manager being the game's
    // SpeedTreeManager whenever it is not null.
    const auto* pTrees = static_cast<const SpeedTreeManager*>(pRenderer->GetTreeManager());
    oRecord.m_uTreeForests = pTrees ? pTrees->GetForestCount() : 0;
    // Asks the registry which class stands in for the particle watcher, so this checks the
    // registration and not an object already created.
    oRecord.m_bWatcherOverloaded =
        Core::ClassRegistry::GetOverload(Graphics::HHParticlesMaterialWatcher::GetStaticTypeInfo()) ==
        GwParticlesMaterialWatcher::GetStaticTypeInfo();
    // The cast gives null both for no loading screen and for one of another class, so one flag
    // covers both.
    oRecord.m_bLoadingScreen = dynamic_cast<GwLoadingScreen*>(GetLoadingScreen()) != nullptr;
    oRecord.m_bNetworkManager = m_pNetworkManager && GetNetworkManager() == m_pNetworkManager;
    oRecord.m_bMenusLoaded = QelGuiManager::GetInstance().FindMenu("OptionsMenu") != nullptr;
    oRecord.m_uRaces = g_pGwRaceManager ? g_pGwRaceManager->GetRaces().GetCount() : 0;
    // The base version runs last, after the snapshot, and its result goes back to the engine so
    // the start carries on as usual.
    return GwGameEngine::AddMenuDebugEntries();
}

} // namespace

namespace
{

// The base fixture is used instead of GameStartFixture because the test makes its own engine and
// takes it through Run from the beginning.
class GwGameEngineManagersTest : public GameFixture
{
};

} // namespace

TEST_F(GwGameEngineManagersTest, ARunMakesEveryManagerInItsStepAndShutDownUndoesThem)
{
    std::vector<std::string> oArguments = {"gritway",      "--quiet",   "--data",
                                           GW_SAMPLE_DATA, "--profile", m_oProfile.GetPath().string(),
                                           "--frames",     "30"};
    std::vector<char*> oArgv;
    // Taken by reference because argv needs writable pointers into the strings of oArguments;
    // pointers into loop copies would dangle. The vector must not change after this.
    for (std::string& sArgument : oArguments)
    {
        oArgv.push_back(sArgument.data());
    }
    GenericStartupParameters oParameters;
    // Declared outside the run so that its members and its object tree can still be examined after
    // the shut-down.
    RecordingEngine oEngine;
    // The controller is shared by the whole process, so earlier tests may have added files. The
    // count taken here marks where this run's entries begin.
    const std::size_t uFilesBefore = Core::FileSystemController::GetInstance().GetPacLogFiles().size();
    ASSERT_EQ(oEngine.Run(static_cast<int>(oArgv.size()), oArgv.data(), oParameters), 0);

    const StartRecord& oRecord = oEngine.m_oRecord;
    // Stops here if the hook did not run, since the comparisons below would then only test default
    // values.
    ASSERT_TRUE(oRecord.m_bTaken);
    EXPECT_TRUE(oRecord.m_bSettingsRoot);
    EXPECT_TRUE(oRecord.m_bPathStore);
    EXPECT_TRUE(oRecord.m_bParticlePool);
    EXPECT_TRUE(oRecord.m_bFlagCallback);
    EXPECT_EQ(oRecord.m_vTree, (std::vector<std::string>{"GwRaceManager", "GwChampionshipManager"}));
    EXPECT_FLOAT_EQ(oRecord.m_fLodDistance, 50.0f);
    EXPECT_TRUE(oRecord.m_bLeaderboardRunning);
    EXPECT_TRUE(oRecord.m_bRampTexture);
    EXPECT_EQ(oRecord.m_sSaveText, u"Autosave");
    EXPECT_TRUE(oRecord.m_bCommonGroupLoaded);
    EXPECT_EQ(oRecord.m_sLuaGame, "truck");
    EXPECT_EQ(oRecord.m_vGuiSounds, (std::vector<std::string>{"DATA:/SOUNDS/RACING/GEAR_SHIFT.CAF",
                                                              "DATA:/SOUNDS/RACE/GUI_MENU_SWITCH.CAF",
                                                              "DATA:/SOUNDS/RACE/GUI_TIME_INFO.CAF",
                                                              "DATA:/SOUNDS/RACING/LONGPSHIT.CAF"}));
    EXPECT_EQ(oRecord.m_vStamps, (std::vector<std::string>{"MessageBox stamp P1", "MessageBox stamp P2",
                                                           "Menu stamp P1", "Menu stamp P2"}));
    EXPECT_EQ(oRecord.m_vStampTexts, (std::vector<std::u16string>{u"P1", u"P2", u"P1", u"P2"}));
    EXPECT_EQ(oRecord.m_iVisibleStamps, 0);
    // Two of the four stamps hang directly under the root of list -1; the other two have some
    // other parent.
    EXPECT_EQ(oRecord.m_iStampsOverAllViews, 2);
    EXPECT_EQ(oRecord.m_uTreeForests, 1u);
    EXPECT_TRUE(oRecord.m_bWatcherOverloaded);
    EXPECT_TRUE(oRecord.m_bLoadingScreen);
    EXPECT_TRUE(oRecord.m_bNetworkManager);
    EXPECT_TRUE(oRecord.m_bMenusLoaded);
    EXPECT_EQ(oRecord.m_uRaces, 2u); // the tuning tables are loaded
    // The list of files to pack grows over the process's runs: this run declared the localisation once.
    const std::vector<std::string>& vFiles = Core::FileSystemController::GetInstance().GetPacLogFiles();
    // Compares only the tail added since the count was taken: with 3 entries before, the
    // comparison starts at index 3. The %LOCALE% marker is expected unexpanded, so one entry
    // stands for the languages.
    EXPECT_EQ(
        std::vector<std::string>(vFiles.begin() + static_cast<std::ptrdiff_t>(uFilesBefore), vFiles.end()),
        (std::vector<std::string>{"Data:/LOCALISATION/LOCALISATION_%LOCALE%.CLOC"}));

    // Shut down: every manager of the game's own is gone, the worker joined, the stamps let go.
    EXPECT_EQ(oEngine.m_iSoundProject, -1);
    for (const auto& pStamp : oEngine.m_aStamps)
    {
        EXPECT_FALSE(pStamp);
    }
    EXPECT_EQ(g_pRcSettingMgr, nullptr);
    EXPECT_EQ(g_pRecordedPathStore, nullptr);
    EXPECT_EQ(g_pParticleEffectPool, nullptr);
    EXPECT_EQ(g_pLeaderboardScreen, nullptr);
    EXPECT_EQ(g_pOnlineServices, nullptr);
    // The renderer outlives the game's managers here; only its pointer to the tree manager has
    // been cleared.
    EXPECT_EQ(QelGameContext::GetInstance().GetRenderer()->GetTreeManager(), nullptr);
    EXPECT_EQ(oEngine.GetNetworkManager(), nullptr);
    EXPECT_EQ(oEngine.GetLoadingScreen(), nullptr);
    EXPECT_NE(g_pGwRaceManager, nullptr); // the base-object tree keeps its managers until the engine goes
}

// The managers are made once per run.
TEST_F(GameStartFixture, ASecondCreationWhileTheSettingsExistFails)
{
    // The fixture has already started the engine, so its settings manager exists and this is the
    // second creation.
    EXPECT_EQ(m_pEngine->CreateGameManagers(), CV_E_FAILED);
}

TEST_F(GameStartFixture, TheMenuAndIntroLevelsLeaveTheParticlePoolUnloadedAndAnyOtherLevelLoadsIt)
{
    struct Case
    {
        const char* szLevel;
        bool bLoaded;
    };
    // Paths as the engine was asked for them: the comparison is exact.
    const Case aCases[] = {
        {"DATA:/LEVELS/MAIN/MAIN.CLM", false},
        {"DATA:/LEVELS/INTROMOVIE.CLM", false},
        {"DATA:/Levels/Main/Main.clm", true},
    };
    // Keeps what the level loading prints out of the test output. The capture must be closed after
    // the loop, where the text is dropped.
    testing::internal::CaptureStdout();
    for (const Case& oCase : aCases)
    {
        m_pEngine->LoadLevel(oCase.szLevel);
        EXPECT_EQ(g_pParticleEffectPool->IsLoaded(), oCase.bLoaded) << oCase.szLevel;
        // Unloading in each round puts the pool back to unloaded, so a true from one case cannot
        // carry over into the next.
        m_pEngine->UnloadLevel();
        EXPECT_FALSE(g_pParticleEffectPool->IsLoaded()) << oCase.szLevel;
    }
    testing::internal::GetCapturedStdout();
}

TEST_F(GameStartFixture, ReturningToTheFirstScreenClearsTheTitleFlagOnlyWhenTheEngineCan)
{
    // Set beforehand so that both outcomes can be seen: the flag surviving the failure and being
    // cleared by the success.
    m_pEngine->m_bTitlePassed = true;
    // With an empty main level there is nothing to return to, so the call must fail and leave the
    // flag and the next level as they were.
    m_pEngine->SetMainLevel("");
    EXPECT_EQ(m_pEngine->ReturnFirstScreen(), CV_E_FAILED);
    EXPECT_TRUE(m_pEngine->m_bTitlePassed);
    EXPECT_FALSE(m_pEngine->HasNextLevel());

    m_pEngine->SetMainLevel("DATA:/LEVELS/MAIN/MAIN.CLM");
    EXPECT_EQ(m_pEngine->ReturnFirstScreen(), 0);
    EXPECT_FALSE(m_pEngine->m_bTitlePassed);
    // Success only queues the level: it is now the next one, and no frame has run yet to load it.
    EXPECT_TRUE(m_pEngine->HasNextLevel());
}

TEST_F(GameStartFixture, PhysicsWithoutADescriptionFailsAndADescriptionGetsItsContactMargin)
{
    // A null description is refused with its own code, CV_E_MISSING, rather than the general
    // CV_E_FAILED.
    EXPECT_EQ(m_pEngine->ConfigurePhysics(nullptr), CV_E_MISSING);
    Physics::PhysicsManagerDesc oDesc;
    EXPECT_EQ(m_pEngine->ConfigurePhysics(&oDesc), 0);
    EXPECT_FLOAT_EQ(oDesc.m_oParameters[Physics::PhysicsManagerDesc::PHYSICS_PARAM_CONTACT_MARGIN], 0.01f);
    EXPECT_FLOAT_EQ(oDesc.m_oParameters[Physics::PhysicsManagerDesc::PHYSICS_PARAM_GRAVITY], 9.81f);
}

TEST_F(GameStartFixture, GhostsRespawningTrucksAndBodyPartsPassThroughTrucksAndTheLinkedBoxesTouchNothing)
{
    Physics::PhysicsManagerDesc oDesc;
    ASSERT_EQ(m_pEngine->ConfigurePhysics(&oDesc), 0);
    struct Case
    {
        int iGroup1;
        int iGroup2;
        bool bCollide;
    };
    // Groups 6, 9 and 3 still meet group 0 but pass through group 2, through their own kind and
    // through the other groups paired with them here. Group 4 meets 0, 2 and itself, yet not 3, 6
    // or 9. Group 5 meets none of the groups tried, not even 0.
    const Case aCases[] = {{2, 2, true},  {2, 0, true},  {6, 2, false}, {9, 2, false}, {9, 6, false},
                           {9, 9, false}, {6, 6, false}, {9, 0, true},  {6, 0, true},  {5, 0, false},
                           {5, 2, false}, {5, 5, false}, {3, 0, true},  {3, 2, false}, {3, 3, false},
                           {3, 4, false}, {3, 9, false}, {4, 0, true},  {4, 2, true},  {4, 4, true},
                           {4, 6, false}, {4, 9, false}};
    for (const Case& oCase : aCases)
    {
        EXPECT_EQ(oDesc.GetGroupCollisionFlag(oCase.iGroup1, oCase.iGroup2), oCase.bCollide)
            << oCase.iGroup1 << "-" << oCase.iGroup2;
    }
}

TEST_F(GameStartFixture, TheGamesWatcherMovesTheLargeSpritesToTheLowResolutionPass)
{
    struct Case
    {
        const char* szName;
        bool bLowRes;
    };
    // The first and third names differ only in letter case, and only the first is moved, so the
    // match on the name is case-sensitive.
    const Case aCases[] = {
        {"HH_ZSPRITE_Textures/FX/Smoke_Blend", true},
        {"HH_ZSPRITE_Textures/FX/BlastPack_Extended", true},
        {"HH_ZSPRITE_Textures/FX/smoke_blend", false},
        {"HH_ZSPRITE_Textures/FX/Spark", false},
    };
    Graphics::HHParticlesManager* pParticles = QelGameContext::GetInstance().GetRenderer()->GetHHFxManager();
    for (const Case& oCase : aCases)
    {
        EXPECT_EQ(pParticles->GetMaterial(oCase.szName)->IsLowResBlendingPass(), oCase.bLowRes)
            << oCase.szName;
    }
    EXPECT_EQ(pParticles->GetMaterialWatcher()->GetTypeInfo(),
              GwParticlesMaterialWatcher::GetStaticTypeInfo());
    // Configuring the renderer again accepts the classes registered and overloaded already.
    Graphics::RendererDesc oDesc;
    Graphics::GraphicsDescDX9 oGraphics;
    EXPECT_EQ(m_pEngine->ConfigureRenderer(oDesc, oGraphics), 0);
}

TEST_F(GameStartFixture, AMissingStampMovieLeavesTheStampsUnmadeAndTheFramesRunWithoutThem)
{
    // The fixture has already made the managers with their stamps. They are destroyed first, the
    // load failure is set while none exist, and the second creation then runs into it.
    ASSERT_EQ(m_pEngine->DestroyGameManagers(), 0);
    Graphics::FlashResourceManager::GetInstance().SetLoadFailure("DATA:/GUI/FLASH/INGAME/RESULTS_STAMP.FLS",
                                                                 CV_E_MISSING);
    // A missing movie is not a failed start: the creation still returns 0 and just leaves the
    // stamp pointers null.
    ASSERT_EQ(m_pEngine->CreateGameManagers(), 0);
    for (const auto& pStamp : m_pEngine->m_aStamps)
    {
        EXPECT_FALSE(pStamp);
    }
    // Two local players, an open message box and an open menu put the frame in the situation the
    // stamps are made for, so the code handling them runs with null pointers.
    g_pGwRaceManager->SetLocalPlayerCount(2);
    ASSERT_EQ(Game::MessageBoxManager::GetInstance().PopMessageBox("YesNo", 0, nullptr, nullptr), 0);
    QelGuiManager::GetInstance().OpenMenu("PauseMenu");
    EXPECT_EQ(Frame(), 0);
    // No children under the box's root means that no stamp was attached to it.
    EXPECT_EQ(Game::MessageBoxManager::GetInstance().GetMessageBox(0)->GetRoot()->GetChildren().size(), 0u);
}

namespace
{

// The localisation of a data folder with English and, when asked, German texts.
class LocalisationTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        m_oData.CopyFile(GW_SAMPLE_DATA, "LOCALISATION/LOCALISATION_ENGLISH.CLOC");
        // Holds a single text, while the test also looks up the id of STD_PLAYER_2_SHORT after
        // loading German: ids must not depend on what a language file contains.
        m_oData.WriteFile("LOCALISATION/LOCALISATION_GERMAN.CLOC", "GUI_VALIDATE = Auswahl\n");
        // Both variables take precedence over LANG under POSIX rules. Left set on the machine
        // running the tests, they would override the language each case chooses.
        Core::Testing::ScopedLocaleVariables::Set("LC_ALL", nullptr);
        Core::Testing::ScopedLocaleVariables::Set("LC_MESSAGES", nullptr);
    }

    // A member rather than a local of SetUp, so that its scope also covers the test bodies, where
    // LANG is changed.
    Core::Testing::ScopedLocaleVariables m_oLocaleVariables;
};

} // namespace

TEST_F(LocalisationTest, TheSystemLanguageIsLoadedAndALanguageWithoutFileFallsBackToEnglish)
{
    struct Case
    {
        const char* szLang;
        const char* szLanguage;
        const char16_t* szValidate;
    };
    // German has a file and is used as it is; French is a known language without a file; "C" names
    // no language at all. The last two both end in English.
    const Case aCases[] = {
        {"de_DE.UTF-8", "GERMAN", u"Auswahl"},
        {"fr_FR.UTF-8", "ENGLISH", u"Select"},
        {"C", "ENGLISH", u"Select"},
    };
    for (const Case& oCase : aCases)
    {
        // Must be set before LoadLocalisation, which takes the language from the environment.
        Core::Testing::ScopedLocaleVariables::Set("LANG", oCase.szLang);
        GwGameEngine oEngine;
        EXPECT_EQ(oEngine.LoadLocalisation(), 0) << oCase.szLang;
        // The locale manager is shared between the rounds although the engine is new each time, so
        // each load has to replace the previous texts: after "Auswahl", the French case must read
        // "Select" again.
        const Core::LocaleManager& oLocale = Core::LocaleManager::GetInstance();
        EXPECT_EQ(oLocale.GetLanguage(), oCase.szLanguage) << oCase.szLang;
        EXPECT_EQ(oLocale.GetString16(231), oCase.szValidate) << oCase.szLang; // GUI_VALIDATE
        EXPECT_EQ(oLocale.GetLocaId("STD_PLAYER_2_SHORT"), 280) << oCase.szLang;
    }
}

TEST_F(LocalisationTest, WithoutAnyTextsTheFailureGoesToTheEngine)
{
    // Replaces the folder filled by SetUp with an empty one, so even the English fallback finds no
    // file.
    Core::Testing::TempFolder oEmpty;
    Core::FileSystemController::GetInstance().SetDataFolder(oEmpty.GetPath());
    GwGameEngine oEngine;
    // Any non-zero result will do; the test does not fix which error code the failed load passes
    // on.
    EXPECT_NE(oEngine.LoadLocalisation(), 0);
}
