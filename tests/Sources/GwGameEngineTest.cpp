/*
 * Tests the engine object and the application's entry point through the global state they leave
 * behind. One test constructs a GwGameEngine and reads the globals and defaults it sets, one
 * passes HUD nodes to the static glyph callbacks, and one runs AppMain for a fixed number of
 * frames and compares the text it prints. The engine pointer, the list of second-player nodes and
 * the input manager are shared by the whole process, so each test sets up or checks the part it
 * relies on.
 */
#include "Sources/GwGameEngine.h"
#include "Corvane/Graphics/HudNode.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "Corvane/Input/InputManager.h"
#include "Sources/AppMain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Corvane;

TEST(GwGameEngineTest, ConstructionSetsTheEngineAndItsGlobals)
{
    // Holds only while no earlier engine in the process has left its own mask behind.
    EXPECT_EQ(g_uWheelRayGroupMask, 0xFFFFFFFFu);
    {
        GwGameEngine oEngine;
        EXPECT_EQ(g_pGwGameEngine, &oEngine);
        EXPECT_EQ(Game::GameEngine::GetInstance(), &oEngine);
        // Bits 2 to 5 are cleared from the full mask: 0xFFFFFFFF without 0x3C is 0xFFFFFFC3.
        EXPECT_EQ(g_uWheelRayGroupMask, 0xFFFFFFC3u);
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
    // The inner block has destroyed the engine, so a pointer still set here would dangle.
    EXPECT_EQ(g_pGwGameEngine, nullptr);
}

TEST(GwGameEngineTest, GlyphsFollowThePlayerOfTheNodeItsParentOrItsGrandparent)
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
    // Only the root is listed, so the child and grandchild can count as the second player's only
    // through their ancestors. From the great-grandchild the root is three steps up, one beyond
    // the grandparent.
    g_lSecondPlayerNodes = {pRoot.Get()};

    // Player 1 on the keyboard, player 2 on a steering wheel (pad 1).
    Input::InputManager& oInput = Input::InputManager::GetInstance();
    // The two players get opposite devices, so each row shows whose input was used: keyboard
    // glyphs mean player 0, wheel glyphs mean player 1.
    oInput.SetLastFamilyUsed(0, Input::E_FAMILY_KEYBOARD);
    oInput.SetLastFamilyUsed(1, Input::E_FAMILY_PAD);
    oInput.SetPadType(1, Input::E_PAD_WHEEL);

    struct Case
    {
        Graphics::HudNode* pNode;
        bool bKeyboardGlyphs;
        bool bWheelGlyphs;
    };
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
    // The list is global and outlives this test, so an entry left in it would carry over into
    // later tests.
    g_lSecondPlayerNodes.clear();
}

TEST(AppMainTest, ANormalRunLoadsTheIntroThenTheMenuLevelAndReturnsRunsResult)
{
    std::vector<std::string> oArguments = {"gritway",          "--data",   GW_SAMPLE_DATA, "--profile",
                                           testing::TempDir(), "--frames", "300"};
    std::vector<char*> oArgv;
    for (std::string& sArgument : oArguments)
    {
        // These pointers lead into the strings of oArguments, which must stay alive and unchanged
        // until AppMain returns.
        oArgv.push_back(sArgument.data());
    }
    GenericStartupParameters oParameters;
    testing::internal::CaptureStdout();
    const int iResult = AppMain(static_cast<int>(oArgv.size()), oArgv.data(), oParameters);
    const std::string sOutput = testing::internal::GetCapturedStdout();
    EXPECT_EQ(iResult, 0);
    EXPECT_EQ(Game::GameEngine::s_sGameName, "Gritway");
    EXPECT_EQ(QelGameEngine::s_sDefaultLevel, "Levels\\INTROMOVIE.CLM");
    // The whole output is compared, so any extra line on stdout fails the test. 300 frames in
    // 5.000 seconds is a fixed step of 1/60 s.
    EXPECT_EQ(sOutput, "level loaded: DATA:/LEVELS/INTROMOVIE.CLM\n"
                       "level loaded: DATA:/LEVELS/MAIN/MAIN.CLM\n"
                       "frames run: 300, simulated seconds: 5.000\n");
    EXPECT_EQ(g_pGwGameEngine, nullptr);
}
