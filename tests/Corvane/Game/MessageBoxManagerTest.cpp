/*
 * Drives the message box manager from loading its descriptions to answering and hiding its boxes.
 * Before each test the fixture writes a two-box Lua description and loads it. The tests then pop
 * boxes whose callbacks append to one shared log, so the order of the log shows which box got
 * which answer. Popping a box or queuing an answer runs no callback: an answer takes effect in
 * Update, which is why a test steps the manager before it looks at the log. The manager is a
 * single shared instance, so what one call leaves in its boxes, queue, history and screens is what
 * the next one meets.
 */
#include "Corvane/Game/MessageBoxManager.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/LocaleManager.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Input/InputManager.h"
#include "tests/Support/EngineFixture.h"
#include "tests/Support/RecordingCallback.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace Corvane;
using Game::MessageBoxManager;

namespace
{

class MessageBoxManagerTest : public Core::Testing::EngineFixture
{
protected:
    // The base set-up comes first because the description is written into its data folder and then
    // loaded from there. Ask has neither title nor prompt while Leave has both, which gives the
    // tests one box of each kind. A failed load here keeps the test body from running.
    void SetUp() override
    {
        EngineFixture::SetUp();
        m_oData.WriteFile("Tuning/MessageBoxes.cfg",
                          "Ask = {}\nLeave = { Title = 'T_LEAVE', Prompt = 'P_LEAVE' }\n");
        ASSERT_EQ(m_rBoxes.Load(MessageBoxManager::s_szDescription), 0);
    }
    // Makes a callback that adds szEntry to m_vLog when it is called. An action, if given, runs as
    // part of that call, which lets a test pop another box from inside an answer.
    MessageBoxManager::Callback Log(const char* szEntry, std::function<void()> oAction = {})
    {
        return MessageBoxManager::Callback(
            new Core::Testing::RecordingCallback(m_vLog, szEntry, std::move(oAction)));
    }

    MessageBoxManager& m_rBoxes = MessageBoxManager::GetInstance();
    std::vector<std::string> m_vLog;
};

} // namespace

TEST_F(MessageBoxManagerTest, TheGamesDescriptionHasItsBoxesAndLeavesNoGlobalBehind)
{
    UseSampleData();
    // SetUp has already loaded Ask and Leave, so this is a second load, and the lookup of Ask
    // below is for a box that was known a moment ago.
    ASSERT_EQ(m_rBoxes.Load(MessageBoxManager::s_szDescription), 0);
    for (const char* szName : {"YesNo", "GuiGiveUp", "GuiEndTimeTrial"})
    {
        EXPECT_NE(m_rBoxes.FindBox(szName), nullptr) << szName;
    }
    EXPECT_TRUE(m_rBoxes.FindBox("YesNo")->m_sTitle.empty());
    EXPECT_EQ(m_rBoxes.FindBox("GuiGiveUp")->m_sTitle, "MSGBOX_TITLE_LEAVE");
    EXPECT_EQ(m_rBoxes.FindBox("Ask"), nullptr); // replaced, not merged
    // The check goes through the engine's own Lua state, so the value that lua_getglobal pushes
    // has to be popped again to leave the stack as it was.
    lua_State* pState = Core::LuaScript::GetInstance()->GetState();
    lua_getglobal(pState, "MessageBoxes");
    EXPECT_TRUE(lua_isnil(pState, -1));
    lua_pop(pState, 1);
    EXPECT_TRUE(Core::DataCheck::GetReports().empty());
}

TEST_F(MessageBoxManagerTest, ABrokenDescriptionIsReportedAndKeepsTheBoxesKnownBefore)
{
    struct Case
    {
        const char* szName;
        const char* szText; // null: no file
    };
    // The third text defines a valid Ask before its bad entry, yet the whole load must fail. In
    // the last one, a reachable io.open would give nil for a file that is not there, the title
    // would count as absent and the load would succeed; the expected failure therefore shows that
    // a description cannot reach io.
    const Case aCases[] = {
        {"missing file", nullptr},
        {"syntax error", "Ask = {"},
        {"box that is no table", "Ask = {}\nBad = 3\n"},
        {"title that is no string", "Bad = { Title = 7 }\n"},
        {"prompt that is no string", "Bad = { Prompt = {} }\n"},
        {"no files from data", "Bad = { Title = io.open('x') }\n"},
    };
    for (const Case& oCase : aCases)
    {
        Core::DataCheck::ClearReports();
        // Each case gets its own empty folder, so the missing-file case finds nothing and no text
        // carries over to the next case.
        Core::Testing::TempFolder oOther;
        Core::FileSystemController::GetInstance().SetDataFolder(oOther.GetPath());
        if (oCase.szText != nullptr)
        {
            oOther.WriteFile("Tuning/MessageBoxes.cfg", oCase.szText);
        }
        EXPECT_EQ(m_rBoxes.Load(MessageBoxManager::s_szDescription), CV_E_FAILED) << oCase.szName;
        ASSERT_EQ(Core::DataCheck::GetReports().size(), 1u) << oCase.szName;
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix and leaves room for further detail after the file name.
        EXPECT_EQ(Core::DataCheck::GetReports()[0].m_sContext.rfind(
                      std::string("message boxes ") + MessageBoxManager::s_szDescription, 0),
                  0u)
            << oCase.szName;
        // None of the texts names Leave, so a box found here can only come from the load in SetUp.
        EXPECT_NE(m_rBoxes.FindBox("Leave"), nullptr) << oCase.szName;
        EXPECT_EQ(m_rBoxes.FindBox("Bad"), nullptr) << oCase.szName;
    }
}

TEST_F(MessageBoxManagerTest, EachStepHandsTheFirstQueuedAnswerToTheBoxOnTop)
{
    m_rBoxes.QueueAnswer(Game::E_MESSAGEBOX_ANSWER_SECOND); // waits for a box
    m_rBoxes.Update();
    EXPECT_EQ(m_rBoxes.GetQueuedAnswerCount(), 1);

    ASSERT_EQ(m_rBoxes.PopMessageBox("Ask", 0, Log("A yes"), Log("A no")), 0);
    ASSERT_EQ(m_rBoxes.PopMessageBox("Leave", 1, Log("B yes"), Log("B no")), 0);
    EXPECT_EQ(m_rBoxes.GetShownBox()->m_sName, "Leave");
    m_rBoxes.QueueAnswer(Game::E_MESSAGEBOX_ANSWER_FIRST);
    // Answers leave the queue oldest first, while boxes are answered newest first. The queue holds
    // second, first and the boxes are Ask, Leave: this step gives second to Leave ("B no"), and
    // the next gives first to Ask ("A yes").
    m_rBoxes.Update();
    EXPECT_EQ(m_vLog, (std::vector<std::string>{"B no"}));
    EXPECT_EQ(m_rBoxes.GetShownBox()->m_sName, "Ask");
    m_rBoxes.Update();
    EXPECT_EQ(m_vLog, (std::vector<std::string>{"B no", "A yes"}));
    EXPECT_FALSE(m_rBoxes.IsAMessageBoxPoped());
    m_rBoxes.Update(); // nothing left to answer
    EXPECT_EQ(m_vLog.size(), 2u);

    // A null callback answers silently; a box popped by a callback waits for a later step.
    ASSERT_EQ(
        m_rBoxes.PopMessageBox(
            "Ask", 0, Log("C yes", [this] { m_rBoxes.PopMessageBox("Ask", 0, nullptr, nullptr); }), nullptr),
        0);
    m_rBoxes.QueueAnswer(Game::E_MESSAGEBOX_ANSWER_FIRST);
    m_rBoxes.QueueAnswer(Game::E_MESSAGEBOX_ANSWER_SECOND);
    // The first answer closes Ask, and its callback pops a new Ask during the same step. One step
    // uses one answer, so the second stays queued and reaches the new box in the next Update,
    // where the null callback logs nothing.
    m_rBoxes.Update();
    EXPECT_TRUE(m_rBoxes.IsAMessageBoxPoped());
    EXPECT_EQ(m_rBoxes.GetQueuedAnswerCount(), 1);
    m_rBoxes.Update();
    EXPECT_FALSE(m_rBoxes.IsAMessageBoxPoped());
    EXPECT_EQ(m_vLog, (std::vector<std::string>{"B no", "A yes", "C yes"}));
    // The history counts boxes as they are popped, including the one popped by a callback: Ask,
    // Leave, Ask, Ask. Entry 1 is Leave, popped for player 1.
    ASSERT_EQ(m_rBoxes.GetHistory().size(), 4u);
    EXPECT_EQ(m_rBoxes.GetHistory()[1].m_iPlayer, 1);
}

// Without a queued answer, the box's own player answers it: Validate for the first answer, Cancel for the
// second, in the frame the button goes down; another player's buttons and a button held on do nothing.
TEST_F(MessageBoxManagerTest, TheBoxsPlayerAnswersWithValidateOrCancel)
{
    Input::InputManager& oInput = Input::InputManager::GetInstance();
    struct Case
    {
        int iEvent;
        int iPlayer;
        const char* szAnswer; // null: the box stays
    };
    for (const Case& oCase : {Case{MessageBoxManager::s_iValidateEvent, 1, "yes"},
                              Case{MessageBoxManager::s_iCancelEvent, 1, "no"},
                              Case{MessageBoxManager::s_iValidateEvent, 0, nullptr}, Case{40, 1, nullptr}})
    {
        // A case can end with boxes still shown, so both the log and the manager are emptied
        // before the next one.
        m_vLog.clear();
        m_rBoxes.Clear();
        ASSERT_EQ(m_rBoxes.PopMessageBox("Ask", 1, Log("yes"), Log("no")), 0);
        oInput.BeginFrame();
        oInput.PressEvent(oCase.iEvent, oCase.iPlayer);
        m_rBoxes.Update();
        EXPECT_EQ(m_vLog,
                  oCase.szAnswer ? std::vector<std::string>{oCase.szAnswer} : std::vector<std::string>{})
            << oCase.iEvent << " " << oCase.iPlayer;
        EXPECT_EQ(m_rBoxes.IsAMessageBoxPoped(), oCase.szAnswer == nullptr);

        // Popped while the button is still down. If holding it counted as an answer, the Update
        // below would close this box at once.
        ASSERT_EQ(m_rBoxes.PopMessageBox("Ask", 1, Log("next yes"), Log("next no")), 0);
        oInput.BeginFrame(); // still held: no new press
        m_rBoxes.Update();
        EXPECT_TRUE(m_rBoxes.IsAMessageBoxPoped());
        // Each case lets go of its own button, so it is not still held while a later case runs.
        oInput.ReleaseEvent(oCase.iEvent, oCase.iPlayer);
    }
}

TEST_F(MessageBoxManagerTest, ABoxShowsTheCallersTextsOrTheIdsOfItsOwnKeys)
{
    // A text's id is the position of its key in this table, so Leave's T_LEAVE resolves to 1 and
    // its P_LEAVE to 2.
    const Core::StringId aKeys[] = {"EMPTY", "T_LEAVE", "P_LEAVE", Core::StringId()};
    Core::LocaleManager::GetInstance().SetStringIds(aKeys);
    struct Case
    {
        const char* szBox;
        int iTitle, iPrompt;
        int iShownTitle, iShownPrompt;
    };
    // Texts given by the caller win over the box's own keys, as 301 and 305 do for Leave. With
    // s_iNoText the box falls back on its keys, and Ask, which has none, shows -1 for both.
    const Case aCases[] = {
        {"Leave", MessageBoxManager::s_iNoText, MessageBoxManager::s_iNoText, 1, 2},
        {"Leave", 301, 305, 301, 305},
        {"Ask", 301, 305, 301, 305},
        {"Ask", MessageBoxManager::s_iNoText, MessageBoxManager::s_iNoText, -1, -1},
    };
    for (const Case& oCase : aCases)
    {
        ASSERT_EQ(m_rBoxes.PopMessageBox(oCase.szBox, 2, oCase.iTitle, oCase.iPrompt, nullptr, nullptr), 0);
        // The boxes of earlier cases are still open underneath; the shown box is the one popped
        // last, so this is the box of the current case.
        const Game::ShownMessageBox& oShown = *m_rBoxes.GetShownBox();
        EXPECT_EQ(oShown.m_iTitleText, oCase.iShownTitle) << oCase.szBox << oCase.iTitle;
        EXPECT_EQ(oShown.m_iPromptText, oCase.iShownPrompt) << oCase.szBox << oCase.iTitle;
        EXPECT_EQ(oShown.m_iPlayer, 2);
    }
}

TEST_F(MessageBoxManagerTest, AnUnknownBoxIsReportedAndNothingIsShown)
{
    EXPECT_EQ(m_rBoxes.PopMessageBox("Missing", 0, Log("yes"), nullptr), CV_E_FAILED);
    EXPECT_FALSE(m_rBoxes.IsAMessageBoxPoped());
    // A pop that fails leaves no entry in the history.
    EXPECT_TRUE(m_rBoxes.GetHistory().empty());
    EXPECT_EQ(Core::DataCheck::GetReports().size(), 1u);
}

TEST_F(MessageBoxManagerTest, ClearClosesEveryBoxWithoutCallingBack)
{
    m_rBoxes.PopMessageBox("Ask", 0, Log("yes"), Log("no"));
    m_rBoxes.QueueAnswer(Game::E_MESSAGEBOX_ANSWER_FIRST);
    // Clear has to drop the queued answer as well as the box. If the answer survived, the Update
    // below would hand it to the next box and log "later yes".
    m_rBoxes.Clear();
    m_rBoxes.PopMessageBox("Ask", 0, Log("later yes"), nullptr);
    m_rBoxes.Update();
    EXPECT_TRUE(m_vLog.empty());
    EXPECT_TRUE(m_rBoxes.IsAMessageBoxPoped());
    // Two boxes were popped but one is counted, because Clear empties the history too. Hiding a
    // box, by contrast, keeps it.
    EXPECT_EQ(m_rBoxes.GetHistory().size(), 1u);
}

// A box popped over another takes the next screen; a box answered frees its screen.
TEST_F(MessageBoxManagerTest, ShownBoxesTakeTheFirstFreeOfTheEightScreens)
{
    EXPECT_EQ(m_rBoxes.GetMessageBox(0), nullptr); // no screen before a box needs one
    ASSERT_EQ(m_rBoxes.PopMessageBox("Ask", 0, nullptr, nullptr), 0);
    ASSERT_EQ(m_rBoxes.PopMessageBox("Leave", 1, nullptr, nullptr), 0);
    ASSERT_NE(m_rBoxes.GetMessageBox(1), nullptr);
    EXPECT_TRUE(m_rBoxes.GetMessageBox(0)->IsShown());
    EXPECT_EQ(m_rBoxes.GetMessageBox(1)->GetName(), "Leave");
    EXPECT_TRUE(m_rBoxes.GetMessageBox(1)->GetRoot()->IsVisible());
    // Leave was popped last, so it takes the answer and screen 1 is hidden, while Ask keeps screen
    // 0.
    m_rBoxes.QueueAnswer(Game::E_MESSAGEBOX_ANSWER_FIRST);
    m_rBoxes.Update();
    EXPECT_FALSE(m_rBoxes.GetMessageBox(1)->IsShown());
    EXPECT_FALSE(m_rBoxes.GetMessageBox(1)->GetRoot()->IsVisible());
    EXPECT_TRUE(m_rBoxes.GetMessageBox(0)->IsShown());

    // Screen 0 is still taken by the first Ask, so seven more boxes, for i from 1 to 7, fill the
    // rest, beginning with the screen that Leave gave up.
    for (int i = 1; i < MessageBoxManager::s_iBoxCount; ++i)
    {
        ASSERT_EQ(m_rBoxes.PopMessageBox("Ask", 0, nullptr, nullptr), 0);
    }
    EXPECT_TRUE(m_rBoxes.GetMessageBox(7)->IsShown());
    EXPECT_EQ(m_rBoxes.GetMessageBox(8), nullptr);
    Core::DataCheck::ClearReports();
    EXPECT_EQ(m_rBoxes.PopMessageBox("Ask", 0, nullptr, nullptr), CV_E_FAILED); // all eight taken
    EXPECT_EQ(Core::DataCheck::GetReports().size(), 1u);
    // Clear hides the screens but keeps them, so screen 7 can still be asked for afterwards. Reset
    // drops them, and the same lookup then gives null.
    m_rBoxes.Clear();
    EXPECT_FALSE(m_rBoxes.GetMessageBox(7)->IsShown());
    EXPECT_FALSE(m_rBoxes.IsAMessageBoxPoped());
}

// A reset leaves the manager as it was before the first load: no screen, no description, nothing queued.
TEST_F(MessageBoxManagerTest, AResetDropsTheScreensAndTheDescriptions)
{
    ASSERT_EQ(m_rBoxes.PopMessageBox("Ask", 0, Log("yes"), nullptr), 0);
    m_rBoxes.QueueAnswer(Game::E_MESSAGEBOX_ANSWER_FIRST);
    m_rBoxes.Reset();
    EXPECT_FALSE(m_rBoxes.IsAMessageBoxPoped());
    EXPECT_EQ(m_rBoxes.GetMessageBox(0), nullptr);
    EXPECT_EQ(m_rBoxes.FindBox("Ask"), nullptr);
    EXPECT_EQ(m_rBoxes.GetQueuedAnswerCount(), 0);
    EXPECT_TRUE(m_rBoxes.GetHistory().empty());
    m_rBoxes.Update();
    EXPECT_TRUE(m_vLog.empty());
}

TEST_F(MessageBoxManagerTest, AStampAttachedToABoxScreenHangsUnderItsRoot)
{
    ASSERT_EQ(m_rBoxes.PopMessageBox("Ask", 0, nullptr, nullptr), 0);
    QelMessageBoxContainer* pBox = m_rBoxes.GetMessageBox(0);
    Core::StrongPtr<Graphics::HudNode> pStamp(new Graphics::HudNode("Stamp"));
    pBox->AttachStamp(pStamp.Get());
    // A null stamp is ignored, so the root still has a single child.
    pBox->AttachStamp(nullptr);
    EXPECT_EQ(pStamp->GetParent(), pBox->GetRoot());
    EXPECT_EQ(pBox->GetRoot()->GetChildren().size(), 1u);
    pBox->RefreshButtonWin32();
    EXPECT_EQ(pBox->GetButtonRefreshCount(), 1);
    // The screen belongs to the manager and outlives this local pointer, so the stamp is taken off
    // the root before the test ends.
    pStamp->Unlink();
}

// A box popped into a screen takes it from the box shown there, whose callbacks never run; hiding a screen
// or all of them keeps the history.
TEST_F(MessageBoxManagerTest, ABoxInAGivenScreenReplacesTheOneThereAndHidingRunsNoCallback)
{
    EXPECT_EQ(m_rBoxes.PopMessageBox(2, "Ask", 1, Log("first ask"), nullptr), 0);
    EXPECT_EQ(m_rBoxes.PopMessageBox(3, "Leave", 0, Log("leave"), nullptr), 0);
    EXPECT_EQ(m_rBoxes.PopMessageBox(2, "Leave", 0, Log("second"), nullptr), 0);
    EXPECT_TRUE(m_rBoxes.IsMessageBoxShown(2));
    EXPECT_TRUE(m_rBoxes.IsMessageBoxShown(3));
    EXPECT_FALSE(m_rBoxes.IsMessageBoxShown(0));
    // The answer goes to the box popped last, not to the one on the highest screen: "second" on
    // screen 2 was popped after "leave" on screen 3.
    m_rBoxes.QueueAnswer(Game::E_MESSAGEBOX_ANSWER_FIRST);
    m_rBoxes.Update();
    EXPECT_EQ(m_vLog, (std::vector<std::string>{"second"}));
    EXPECT_FALSE(m_rBoxes.IsMessageBoxShown(2));
    m_rBoxes.HideMessageBox(3);
    // Hiding a screen that is already hidden changes nothing.
    m_rBoxes.HideMessageBox(3);
    EXPECT_FALSE(m_rBoxes.IsAMessageBoxPoped());
    m_rBoxes.PopMessageBox(1, "Ask", 0, Log("hidden"), nullptr);
    m_rBoxes.HideMessageBox();
    EXPECT_FALSE(m_rBoxes.IsAMessageBoxPoped());
    EXPECT_EQ(m_vLog, (std::vector<std::string>{"second"}));
    // Three boxes were popped before and one after the first hide. The replaced Ask still counts,
    // and its player 1 stands in entry 0.
    EXPECT_EQ(m_rBoxes.GetHistory().size(), 4u);
    EXPECT_EQ(m_rBoxes.GetHistory()[0].m_iPlayer, 1);

    // Screens run from 0 to 7, so 8 is refused, as is an unknown box name on a valid screen.
    // Neither call leaves a box shown.
    EXPECT_EQ(m_rBoxes.PopMessageBox(8, "Ask", 0, nullptr, nullptr), CV_E_FAILED);
    EXPECT_EQ(m_rBoxes.PopMessageBox(1, "Missing", 0, nullptr, nullptr), CV_E_FAILED);
    EXPECT_FALSE(m_rBoxes.IsAMessageBoxPoped());
}
