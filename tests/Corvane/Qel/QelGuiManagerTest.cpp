/*
 * Runs the GUI manager through its menus, sounds and input. Menu files in the data folder are
 * loaded by name, opened onto a stack and driven by direct calls, by Lua through the QelGuiMenu
 * table, or by input events passed frame by frame. The manager is a singleton shared by the tests,
 * so those that set sounds call Reset before they destroy the audio driver. Input depends on
 * order: BeginFrame starts a frame, PressEvent fills it, and an update call then reads it.
 */
#include "Corvane/Qel/QelGuiManager.h"

#include "Corvane/Audio/AudioDriver.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Game/MessageBoxManager.h"
#include "Corvane/Input/InputManager.h"
#include "Corvane/Qel/QelGuiInputHandler.h"
#include "Corvane/Qel/QelGuiMenu.h"
#include "tests/Support/EngineFixture.h"

#include <gtest/gtest.h>
#include <lua.hpp>

using namespace Corvane;

namespace
{

// Supplies a default menu file. Pause has one item with an action and one without; Empty has no
// items but is still a valid menu that can be found and opened.
class QelGuiManagerTest : public Core::Testing::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        m_oData.WriteFile("Tuning/Menus.cfg", "Pause = { { Text = 'GUI_RESUME', Action = 'Resume();' },\n"
                                              "          { Text = 'GUI_BACK' } }\n"
                                              "Empty = {}\n");
    }

    QelGuiManager& m_oGui = QelGuiManager::GetInstance();
};

// Counts its frames of input and plays the validate sound when the GUI's validate input comes.
class CountingHandler : public QelGuiInputHandler
{
public:
    void UpdateInput() override
    {
        ++m_iUpdates;
        if (QelGuiManager::IsValidateInput())
        {
            QelGuiManager::GetInstance().PlayValidateSound();
        }
    }
    int m_iUpdates = 0;
};

} // namespace

TEST_F(QelGuiManagerTest, TheCurrentItemOfTheOpenMenuGivesItsAction)
{
    // The path differs in case from the file written in SetUp and must still find it.
    ASSERT_EQ(m_oGui.LoadMenus("Tuning:/menus.cfg"), 0);
    ASSERT_NE(m_oGui.FindMenu("Pause"), nullptr);
    EXPECT_EQ(m_oGui.FindMenu("Pause")->size(), 2u);
    EXPECT_FALSE(m_oGui.HasCurrentMenu());
    // With no menu open the action is an empty string, the same answer as for an item without an
    // Action.
    EXPECT_EQ(m_oGui.GetCurrentItemAction(), "");

    ASSERT_EQ(m_oGui.OpenMenu("Pause"), 0);
    EXPECT_TRUE(m_oGui.HasCurrentMenu());
    EXPECT_EQ(m_oGui.GetCurrentItemAction(), "Resume();");
    m_oGui.SelectItem(1);
    EXPECT_EQ(m_oGui.GetCurrentItemAction(), "");
    m_oGui.SelectItem(2); // past the last item: ignored
    EXPECT_EQ(m_oGui.GetCurrentItem(), 1);
    m_oGui.HideMenu();
    EXPECT_TRUE(m_oGui.HasCurrentMenu()); // hidden, still current

    // A name that is not loaded fails without touching the stack, so Pause stays current although
    // hidden.
    EXPECT_EQ(m_oGui.OpenMenu("Options"), CV_E_FAILED);
    EXPECT_EQ(m_oGui.GetCurrentMenu(), "Pause");
    m_oGui.CloseMenu();
    EXPECT_FALSE(m_oGui.HasCurrentMenu());
}

TEST_F(QelGuiManagerTest, MenuFilesThatAreRefusedKeepTheMenusKnownBefore)
{
    ASSERT_EQ(m_oGui.LoadMenus("Tuning:/Menus.cfg"), 0);
    const char* aTexts[] = {
        "Pause = { { Action = 'Resume();' } }\n",           // no text
        "Pause = { { Text = 'GUI_RESUME', Sound = 1 } }\n", // unknown field
        "Pause = { 'GUI_RESUME' }\n",                       // item not a table
        "Pause = 3\n",                                      // menu not a table
        "Pause = {",                                        // broken
    };
    for (const char* szText : aTexts)
    {
        m_oData.WriteFile("Tuning/Bad.cfg", szText);
        EXPECT_EQ(m_oGui.LoadMenus("Tuning:/Bad.cfg"), CV_E_FAILED) << szText;
        // None of the refused texts defines Empty, so finding it shows that the menus of the first
        // load are still there.
        EXPECT_NE(m_oGui.FindMenu("Empty"), nullptr) << szText;
    }
    // A file that does not exist has its own code, distinct from CV_E_FAILED for a file that is
    // refused.
    EXPECT_EQ(m_oGui.LoadMenus("Tuning:/None.cfg"), CV_E_MISSING);
}

TEST_F(QelGuiManagerTest, FourSoundSlotsHoldTheirSoundsUntilReset)
{
    m_oData.WriteFile("Beep.caf", "Length = 0.1\n");
    Audio::AudioDriver& oDriver = Audio::AudioDriver::CreateInstance();
    Audio::SoundDesc oDesc;
    oDesc.m_sPath = "DATA:/Beep.caf";
    m_oGui.SetSound(3, oDriver.CreateSound(oDesc));
    // Slots run from 0 to 3. The refused sound has no other owner and is destroyed at once, so the
    // live count below is 1, not 2.
    m_oGui.SetSound(4, oDriver.CreateSound(oDesc)); // no such slot
    ASSERT_NE(m_oGui.GetSound(3), nullptr);
    EXPECT_EQ(m_oGui.GetSound(3)->GetPath(), "DATA:/Beep.caf");
    EXPECT_EQ(m_oGui.GetSound(4), nullptr);
    EXPECT_EQ(Audio::Sound::GetLiveCount(), 1);
    // Reset drops the manager's hold on the sounds, and it comes before the driver is destroyed so
    // that none outlives it.
    m_oGui.Reset();
    EXPECT_EQ(m_oGui.GetSound(3), nullptr);
    EXPECT_EQ(Audio::Sound::GetLiveCount(), 0);
    Audio::AudioDriver::DestroyInstance();
}

TEST_F(QelGuiManagerTest, TheInputHandlerTakesEachFramesInputUntilItGoes)
{
    m_oData.WriteFile("Beep.caf", "Length = 0.1\n");
    Audio::AudioDriver& oDriver = Audio::AudioDriver::CreateInstance();
    Audio::SoundDesc oDesc;
    oDesc.m_sPath = "DATA:/Beep.caf";
    m_oGui.SetSound(QelGuiManager::s_iValidateSound, oDriver.CreateSound(oDesc));
    Input::InputManager& oInput = Input::InputManager::GetInstance();
    {
        CountingHandler oHandler;
        // Creating a handler does not install it, so this first update reaches nobody. Of the four
        // updates three are counted, and just the one after the press plays the sound.
        m_oGui.UpdateInputHandler();
        EXPECT_EQ(oHandler.m_iUpdates, 0) << "not the handler yet";
        m_oGui.SetInputHandler(&oHandler);
        m_oGui.UpdateInputHandler();
        oInput.PressEvent(38, 1);
        m_oGui.UpdateInputHandler();
        // The new frame ends the validate input even though the event was never released.
        oInput.BeginFrame();
        m_oGui.UpdateInputHandler();
        EXPECT_EQ(oHandler.m_iUpdates, 3);
        EXPECT_EQ(m_oGui.GetSound(QelGuiManager::s_iValidateSound)->GetPlayCount(), 1)
            << "the validate input lasts the frame of the press";
    }
    EXPECT_EQ(m_oGui.GetInputHandler(), nullptr) << "a handler that goes is forgotten";
    m_oGui.Reset();
    Audio::AudioDriver::DestroyInstance();
}

TEST_F(QelGuiManagerTest, DepoppingTheMenuClosesItEvenWhileHidden)
{
    ASSERT_EQ(m_oGui.LoadMenus("Tuning:/menus.cfg"), 0);
    EXPECT_FALSE(QelGuiMenu::IsOpen());
    // With no menu open this call must simply do nothing.
    QelGuiMenu::Depop(false);
    ASSERT_EQ(m_oGui.OpenMenu("Pause"), 0);
    m_oGui.HideMenu();
    EXPECT_TRUE(QelGuiMenu::IsOpen());
    QelGuiMenu::Depop(false);
    EXPECT_FALSE(QelGuiMenu::IsOpen());
    // Closing also clears the hidden state, so it does not carry over to the next menu opened.
    EXPECT_FALSE(m_oGui.IsMenuHidden());
}

// Menus open on a stack: the one on top is current, opening it again changes nothing, closing the top goes
// back to the one below, and the scripts' table opens and empties it as the game does.
TEST_F(QelGuiManagerTest, MenusOpenOnAStack)
{
    ASSERT_EQ(m_oGui.LoadMenus("Tuning:/menus.cfg"), 0);
    ASSERT_EQ(QelGuiMenu::Pop("Pause", false), 0);
    // Moving off item 0 makes a reset visible: had the second Pop opened the menu afresh, the item
    // would be 0 again.
    m_oGui.SelectItem(1);
    ASSERT_EQ(QelGuiMenu::Pop("Pause", false), 0);
    EXPECT_EQ(QelGuiMenu::GetOpenMenuCount(), 1);
    EXPECT_EQ(m_oGui.GetCurrentItem(), 1) << "the menu on top stays as it was";
    ASSERT_EQ(m_oGui.OpenMenu("Empty"), 0);
    EXPECT_EQ(QelGuiMenu::GetOpenMenuCount(), 2);
    EXPECT_EQ(m_oGui.GetCurrentMenu(), "Empty");
    EXPECT_EQ(QelGuiMenu::Pop("Options", false), CV_E_FAILED);
    EXPECT_EQ(QelGuiMenu::GetOpenMenuCount(), 2);
    m_oGui.CloseTopMenu();
    EXPECT_EQ(m_oGui.GetCurrentMenu(), "Pause");
    // The selected item belongs to each menu on the stack, so Pause comes back with item 1 after
    // Empty closes.
    EXPECT_EQ(m_oGui.GetCurrentItem(), 1);

    lua_State* pLua = Core::LuaScript::GetInstance()->GetState();
    // The QelGuiMenu table has to be registered in this Lua state before the scripts below can
    // call it.
    QelGuiMenu::RegisterScriptFunctions(pLua);
    ASSERT_EQ(Core::LuaScript::GetInstance()->DoString("QelGuiMenu.Pop('Empty')"), 0);
    EXPECT_EQ(m_oGui.GetCurrentMenu(), "Empty");
    // One Depop empties the stack, here Pause and Empty together, unlike CloseTopMenu, which takes
    // off a single menu.
    ASSERT_EQ(Core::LuaScript::GetInstance()->DoString("QelGuiMenu.Depop()"), 0);
    EXPECT_FALSE(QelGuiMenu::IsOpen());
    // A name that is not a string makes the script fail, which DoString returns as a non-zero
    // code.
    EXPECT_NE(Core::LuaScript::GetInstance()->DoString("QelGuiMenu.Pop(nil)"), 0);
}

// The menu on top takes the frame's menu input, one event a frame: Down and Up move within the items,
// Validate runs the item's action, Cancel goes back to the menu below but never leaves the last one. A
// hidden menu, a box shown or a screen holding the GUI's input leave it alone.
TEST_F(QelGuiManagerTest, TheMenuOnTopTakesTheMenuInput)
{
    // Replaces the fixture's file. The first action counts its runs in the Lua global iRun, which
    // later asserts read from the same state.
    m_oData.WriteFile("Tuning/Menus.cfg", "Main = { { Text = 'A', Action = 'iRun = (iRun or 0) + 1' },\n"
                                          "         { Text = 'B', Action = 'QelGuiMenu.Pop(\"Sub\")' },\n"
                                          "         { Text = 'C' } }\n"
                                          "Sub = { { Text = 'D' } }\n");
    m_oData.WriteFile("Tuning/MessageBoxes.cfg", "Box = {}\n");
    ASSERT_EQ(m_oGui.LoadMenus("Tuning:/Menus.cfg"), 0);
    ASSERT_EQ(Game::MessageBoxManager::GetInstance().Load("Tuning:/MessageBoxes.cfg"), 0);
    Core::LuaScript& oLua = *Core::LuaScript::GetInstance();
    QelGuiMenu::RegisterScriptFunctions(oLua.GetState());
    ASSERT_EQ(m_oGui.OpenMenu("Main"), 0);
    Input::InputManager& oInput = Input::InputManager::GetInstance();
    // Plays one whole frame. BeginFrame forgets the previous press, and the release after the
    // update lets the same event count as a new press next time.
    const auto Press = [&](int iEvent, int iPlayer)
    {
        oInput.BeginFrame();
        oInput.PressEvent(iEvent, iPlayer);
        m_oGui.UpdateMenuInput();
        oInput.ReleaseEvent(iEvent, iPlayer);
    };
    struct Step
    {
        int iEvent;
        int iPlayer;
        const char* szMenu; // after the event
        int iItem;
    };
    // The steps build on one another: Down twice goes from item 0 to 2, a third holds there, Up
    // returns to 1, whose action opens Sub at item 0. Cancel then restores Main at item 1, and a
    // second Cancel changes nothing.
    const Step aSteps[] = {
        {22, 0, "Main", 0},                     // Up on the first item
        {23, 1, "Main", 1},                     // Down, from another pad
        {23, 0, "Main", 2}, {23, 0, "Main", 2}, // the last item holds
        {22, 0, "Main", 1}, {38, 0, "Sub", 0},  // Validate runs the action: the sub-menu opens
        {39, 0, "Main", 1}, {39, 0, "Main", 1}, // back, but not out of the last menu
    };
    for (const Step& oStep : aSteps)
    {
        Press(oStep.iEvent, oStep.iPlayer);
        EXPECT_EQ(m_oGui.GetCurrentMenu(), oStep.szMenu) << oStep.iEvent;
        EXPECT_EQ(m_oGui.GetCurrentItem(), oStep.iItem) << oStep.iEvent;
    }
    // The steps ended on item 1, which would open Sub; item 0 has the counting action.
    m_oGui.SelectItem(0);
    Press(38, 0);
    ASSERT_EQ(oLua.DoString("assert(iRun == 1)"), 0);

    // Three presses follow, each with a single obstacle: menu hidden, box shown, handler
    // installed. Each obstacle is removed before the next, so iRun staying at 1 covers all three.
    m_oGui.HideMenu();
    Press(38, 0);
    m_oGui.ShowMenu();
    ASSERT_EQ(Game::MessageBoxManager::GetInstance().PopMessageBox("Box", 0, nullptr, nullptr), 0);
    Press(38, 0);
    Game::MessageBoxManager::GetInstance().Clear();
    {
        CountingHandler oHandler;
        m_oGui.SetInputHandler(&oHandler);
        Press(38, 0);
    }
    EXPECT_EQ(oLua.DoString("assert(iRun == 1)"), 0) << "nothing ran while the menu was not for the input";
    // With the handler gone out of scope nothing holds the input any more, and the same press
    // raises iRun to 2.
    Press(38, 0);
    EXPECT_EQ(oLua.DoString("assert(iRun == 2)"), 0);
}
