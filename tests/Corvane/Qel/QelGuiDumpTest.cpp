/*
 * Compares the text dump of the GUI with an exact expected string, then checks how that dump is
 * written to disk. The first test fills the HUD lists, the menu stack, the message boxes and the
 * game's own lines, and Build gathers them from the shared managers. The second calls Write with
 * one good name and three refused ones. HUD lists live in a singleton, so the fixture empties them
 * around each test.
 */
#include "Corvane/Qel/QelGuiDump.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Game/GameEngine.h"
#include "Corvane/Game/MessageBoxManager.h"
#include "Corvane/Graphics/HudList3D.h"
#include "Corvane/Graphics/HudTextLabel.h"
#include "Corvane/Qel/QelGameContext.h"
#include "Corvane/Qel/QelGuiManager.h"
#include "tests/Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace Corvane;

namespace
{

// Adds the lines a game would add.
class DumpingEngine : public Game::GameEngine
{
public:
    void AppendGuiDump(std::string& sOut) const override { sOut += "race state=1\n"; }
};

// The base fixture is set up first and torn down last, so the lists are emptied while it is in
// place.
class QelGuiDumpTest : public Core::Testing::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        EmptyLists();
    }
    void TearDown() override
    {
        EmptyLists();
        EngineFixture::TearDown();
    }

    static void EmptyLists()
    {
        QelGameContext& oContext = QelGameContext::GetInstance();
        // Index -1 is the list for all views. The 3D lists have no such index, so -1 is mapped to
        // 0 and that list is visited twice, the second time already empty.
        for (int i = -1; i < Game::GameContext::s_iHudPlayers; ++i)
        {
            for (Graphics::HudItemList* pList :
                 {oContext.GetHudItemList(i), oContext.GetHud3DItemList(i < 0 ? 0 : i)})
            {
                // The loop ends because Unlink takes the front child out of its parent. The root
                // stays, which is why the dump below still shows one node for an empty list.
                while (!pList->GetRoot()->GetChildren().empty())
                {
                    pList->GetRoot()->GetChildren().front()->Unlink();
                }
            }
        }
    }
};

} // namespace

TEST_F(QelGuiDumpTest, ADumpHoldsEveryListTheMenuTheBoxesShownAndTheGamesLines)
{
    m_oData.WriteFile("Tuning/Menus.cfg", "Pause = { { Text = 'GUI_RESUME' }, { Text = 'GUI_BACK' } }\n"
                                          "Options = { { Text = 'GUI_BACK' } }");
    m_oData.WriteFile("Tuning/MessageBoxes.cfg", "GuiGiveUp = {}\nGuiEndTimeTrial = {}");
    QelGuiManager::GetInstance().LoadMenus("TUNING:/MENUS.CFG");
    QelGuiManager::GetInstance().OpenMenu("Pause");
    // Item 1 is chosen before Options opens on top, so the dump can show that a covered menu keeps
    // its own item.
    QelGuiManager::GetInstance().SelectItem(1);
    QelGuiManager::GetInstance().OpenMenu("Options");
    // Hiding applies to the whole stack: both menus are expected with hidden=1.
    QelGuiManager::GetInstance().HideMenu();
    Game::MessageBoxManager& oBoxes = Game::MessageBoxManager::GetInstance();
    oBoxes.Load("TUNING:/MESSAGEBOXES.CFG");
    oBoxes.PopMessageBox("GuiGiveUp", 0, nullptr, nullptr);
    oBoxes.PopMessageBox("GuiEndTimeTrial", 1, nullptr, nullptr);
    // The answer is queued and takes effect in Update; after it GuiGiveUp is the one box left in
    // the expected dump.
    oBoxes.QueueAnswer(Game::E_MESSAGEBOX_ANSWER_FIRST);
    oBoxes.Update();
    QelGameContext& oContext = QelGameContext::GetInstance();
    Core::StrongPtr<Graphics::HudTextLabel> pLabel(new Graphics::HudTextLabel(Core::StringId("TXT_Time")));
    pLabel->SetText(u"0'00''00");
    oContext.GetHudItemList(1)->AddNode(pLabel);
    oContext.GetHud3DItemList(0)->AddNode(Core::StrongPtr<Graphics::HudNode>(new Graphics::HudList3D()));
    // One frame of 0.25 gives the frames=1 time=0.250 of the first line; another BeginFrame would
    // change the expected text.
    oContext.BeginFrame(0.25f, false);
    // Build takes no engine, yet its text ends with this engine's line, so the object must be
    // alive when Build runs.
    DumpingEngine oEngine;

    // Order and spacing count: HUD lists from -1 to 3, 3D lists, menus from the bottom of the
    // stack up, boxes, then the game's lines. Children are indented by two spaces.
    EXPECT_EQ(QelGuiDump::Build("intro"),
              "dump \"intro\" frames=1 time=0.250\n"
              "hud -1\n\"HUD_ALL_VIEWS\" HudNode visible=1 depth=0 size=(2,2) pivots=0/0\n"
              "hud 0\n\"HUD_PLAYER_0\" HudNode visible=1 depth=0 size=(2,2) pivots=0/0\n"
              "hud 1\n\"HUD_PLAYER_1\" HudNode visible=1 depth=0 size=(2,2) pivots=0/0\n"
              "  \"TXT_Time\" HudTextLabel visible=1 depth=0 text=\"0'00''00\"\n"
              "hud 2\n\"HUD_PLAYER_2\" HudNode visible=1 depth=0 size=(2,2) pivots=0/0\n"
              "hud 3\n\"HUD_PLAYER_3\" HudNode visible=1 depth=0 size=(2,2) pivots=0/0\n"
              "hud3d 0\n\"HUD3D_PLAYER_0\" HudNode visible=1 depth=0 size=(2,2) pivots=0/0\n"
              "  \"\" HudList3D visible=1 depth=0 at=(0,0,0) projection=0 fov=0\n"
              "hud3d 1\n\"HUD3D_PLAYER_1\" HudNode visible=1 depth=0 size=(2,2) pivots=0/0\n"
              "hud3d 2\n\"HUD3D_PLAYER_2\" HudNode visible=1 depth=0 size=(2,2) pivots=0/0\n"
              "hud3d 3\n\"HUD3D_PLAYER_3\" HudNode visible=1 depth=0 size=(2,2) pivots=0/0\n"
              "menu \"Pause\" item=1 hidden=1\n"
              "menu \"Options\" item=0 hidden=1\n"
              "box 0 \"GuiGiveUp\"\n\"MessageBox 0\" HudNode visible=1 depth=0\n"
              "game\n"
              "race state=1\n");
}

// A dump is a file of the profile folder, written whole; a name that would leave it writes nothing.
TEST_F(QelGuiDumpTest, ADumpIsWrittenIntoTheProfileFolderUnderItsName)
{
    EXPECT_EQ(QelGuiDump::Write("intro"), CV_OK);
    const std::string sDump = Core::Testing::TempFolder::ReadFile(m_oProfile.GetPath() / "intro.txt");
    EXPECT_EQ(sDump.rfind("dump \"intro\" frames=", 0), 0u) << sDump;
    // The two sections stand next to each other because no box is shown, and without a
    // DumpingEngine no game line follows.
    EXPECT_NE(sDump.find("\nmenu none\ngame\n"), std::string::npos) << sDump;

    for (const char* szName : {"../x", "a/b", ""})
    {
        EXPECT_EQ(QelGuiDump::Write(szName), CV_E_FAILED) << szName;
    }
    // One report for each refused name, and none for the good one.
    EXPECT_EQ(Core::DataCheck::GetReports().size(), 3u);
    // This is where "../x" would have landed had the name been joined to the profile folder
    // unchecked.
    EXPECT_FALSE(std::filesystem::exists(m_oProfile.GetPath().parent_path() / "x.txt"));
}
