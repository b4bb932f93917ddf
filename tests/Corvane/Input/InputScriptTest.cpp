/*
 * Checks how a Lua list of timed entries is loaded and then played into the input manager. Each
 * test writes a script into the fixture's data, loads it with a step of 1/60 s and advances it by
 * frame number. Refused entries are counted through the data check's reports, while accepted ones
 * show in the input manager, the developer menu or a handler set by the test. A script keeps its
 * place between runs, so an entry that has been applied isn't applied again when the frame numbers
 * start over at 1.
 */
#include "Corvane/Input/InputScript.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/MenuDebug.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Input/InputManager.h"
#include "tests/Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

using namespace Corvane;
using Input::InputManager;
using Input::InputScript;

namespace
{

// Frame n starts at (n - 1) / 60 s, so frame 4 starts at 0.05 s. As a float the step lies slightly
// above 1/60, so three of them do reach 0.05.
constexpr float s_fStep = 1.0f / 60.0f;

class InputScriptTest : public Core::Testing::EngineFixture
{
protected:
    // sEvents is the inside of the Events table: entries separated by commas, where Lua also
    // accepts a comma after the last one. The result is the script's own load result, 0 on
    // success.
    int Load(const std::string& sEvents)
    {
        m_oData.WriteFile("Input/Script.lua", "Events = {\n" + sEvents + "\n}\n");
        // The path is in capitals while the file was written in mixed case, so the lookup has to
        // ignore case.
        return m_oScript.Load("DATA:/INPUT/SCRIPT.LUA", s_fStep);
    }

    // Runs frames 1 to iLast as the engine does, reading one event of one player after each frame's input.
    std::vector<InputManager::EventState> Run(long long iLast, int iEvent, int iPlayer)
    {
        std::vector<InputManager::EventState> vFrames;
        for (long long iFrame = 1; iFrame <= iLast; ++iFrame)
        {
            // The order matters: the input manager opens the frame, the script then applies the
            // entries due in it, and the event is read last.
            m_rInput.BeginFrame();
            m_oScript.Advance(iFrame, m_rInput);
            // The state is copied, so later frames don't change it. Frame n ends up at index n -
            // 1.
            vFrames.push_back(m_rInput.GetEvent(iEvent, iPlayer));
        }
        return vFrames;
    }

    InputScript m_oScript;
    InputManager& m_rInput = InputManager::GetInstance();
};

} // namespace

TEST_F(InputScriptTest, APressAndAReleaseByFrame)
{
    ASSERT_EQ(Load("{ frame = 3, player = 0, event = 38, state = 'pressed' },"
                   "{ frame = 5, player = 0, event = 38, state = 'released' },"),
              0);
    struct Expected
    {
        bool m_bDown, m_bPressed, m_bReleased;
        int m_iState; // Validate reads in its press frame only
    };
    // Frames 2 to 6: before the press, the press, held, the release, after it. The press gives no
    // value and reads as 1000 in frame 3; in frame 4 the state is back to 0 though the event is
    // still down.
    const Expected aFrames[] = {{false, false, false, 0},
                                {true, true, false, 1000},
                                {true, false, false, 0},
                                {false, false, true, 0},
                                {false, false, false, 0}};
    for (long long iFrame = 1; iFrame <= 6; ++iFrame)
    {
        m_rInput.BeginFrame();
        m_oScript.Advance(iFrame, m_rInput);
        // Frame 1 is still begun and advanced, but the table starts at frame 2.
        if (iFrame < 2)
        {
            continue;
        }
        SCOPED_TRACE(iFrame);
        const InputManager::EventState& oState = m_rInput.GetEvent(38, 0);
        const Expected& oExpected = aFrames[iFrame - 2];
        EXPECT_EQ(oState.m_bDown, oExpected.m_bDown);
        EXPECT_EQ(oState.m_bPressed, oExpected.m_bPressed);
        EXPECT_EQ(oState.m_bReleased, oExpected.m_bReleased);
        EXPECT_EQ(m_rInput.GetEventState(38, 0), oExpected.m_iState);
    }
    EXPECT_TRUE(Core::DataCheck::GetReports().empty());
}

TEST_F(InputScriptTest, TimesApplyInTheFirstFrameThatStartsAtOrAfterThem)
{
    // Frame n starts after n - 1 steps of 1/60 s. Entries are listed out of order on purpose.
    ASSERT_EQ(Load("{ time = 1.0, player = 1, event = 104, state = 'pressed', value = -1 },"
                   "{ time = 0, player = 1, event = 104, state = 'pressed', value = 0.25 },"
                   "{ time = 0.05, player = 1, event = 104, state = 'pressed', value = 0.5 },"
                   "{ frame = 4, player = 1, event = 104, state = 'pressed', value = 0.75 },"
                   "{ time = 0.051, player = 1, event = 104, state = 'released' },"),
              0);
    // The time 0.05 is 3 steps, exactly the start of frame 4, while 0.051 is 3.06 steps and has to
    // wait for frame 5. The time 1.0 is 60 steps, the start of frame 61.
    const std::vector<InputManager::EventState> vFrames = Run(61, 104, 1);
    EXPECT_EQ(vFrames[0].m_fValue, 0.25f); // time 0: frame 1
    EXPECT_TRUE(vFrames[0].m_bPressed);
    EXPECT_EQ(vFrames[2].m_fValue, 0.25f);
    EXPECT_EQ(vFrames[3].m_fValue, 0.75f); // time 0.05 and frame 4 both in frame 4, in file order
    EXPECT_TRUE(vFrames[3].m_bDown);
    EXPECT_FALSE(vFrames[4].m_bDown); // time 0.051: frame 5
    EXPECT_FALSE(vFrames[59].m_bDown);
    // This counts as a new press because the release in frame 5 came between; the event was up
    // until now.
    EXPECT_TRUE(vFrames[60].m_bPressed); // time 1: frame 61
    EXPECT_EQ(vFrames[60].m_fValue, -1.0f);
}

TEST_F(InputScriptTest, BadEntriesAreReportedAndSkipped)
{
    // Each entry breaks one rule: a frame or a time but not both, whole numbers within range,
    // known states and field names, and a table as the entry. 0/0 is NaN in Lua, which fails every
    // ordered comparison, so a plain test for being below 0 would let it through. The string '2'
    // must be refused although Lua can turn it into a number. A value belongs to a press, so even
    // 0 is refused on a release.
    const char* aBadEntries[] = {
        "{ frame = 2, time = 1, player = 0, event = 38, state = 'pressed' }",
        "{ player = 0, event = 38, state = 'pressed' }",
        "{ frame = 0, player = 0, event = 38, state = 'pressed' }",
        "{ frame = 2.5, player = 0, event = 38, state = 'pressed' }",
        "{ frame = '2', player = 0, event = 38, state = 'pressed' }",
        "{ frame = 1e13, player = 0, event = 38, state = 'pressed' }",
        "{ time = -1, player = 0, event = 38, state = 'pressed' }",
        "{ time = 0/0, player = 0, event = 38, state = 'pressed' }",
        "{ frame = 2, player = 4, event = 38, state = 'pressed' }",
        "{ frame = 2, player = 0.5, event = 38, state = 'pressed' }",
        "{ frame = 2, event = 38, state = 'pressed' }",
        "{ frame = 2, player = 0, event = 256, state = 'pressed' }",
        "{ frame = 2, player = 0, event = -1, state = 'pressed' }",
        "{ frame = 2, player = 0, event = 38, state = 'down' }",
        "{ frame = 2, player = 0, event = 38 }",
        "{ frame = 2, player = 0, event = 38, state = 'pressed', value = 1.5 }",
        "{ frame = 2, player = 0, event = 38, state = 'pressed', value = 'full' }",
        "{ frame = 2, player = 0, event = 38, state = 'released', value = 0 }",
        "{ frame = 2, player = 0, evnet = 38, state = 'pressed' }",
        "{ frame = 2, player = 0, event = 38, state = 'pressed', [1] = 0 }",
        "5",
    };
    // One good entry stands before the bad ones and one after them, which shows that a bad entry
    // doesn't end the loading.
    std::string sEvents = "{ frame = 1, player = 0, event = 100, state = 'pressed' },\n";
    for (const char* szEntry : aBadEntries)
    {
        sEvents += std::string(szEntry) + ",\n";
    }
    sEvents += "{ frame = 2, player = 0, event = 101, state = 'pressed' },\n";
    ASSERT_EQ(Load(sEvents), 0);
    EXPECT_EQ(m_oScript.GetEntryCount(), 2u);
    // One report for each bad entry, neither more nor fewer.
    EXPECT_EQ(Core::DataCheck::GetReports().size(), std::size(aBadEntries));

    // The returned states aren't needed; the run is there to apply frames 1 and 2, where the good
    // entries and most of the bad ones would fall.
    Run(2, 38, 0);
    EXPECT_TRUE(m_rInput.GetEvent(100, 0).m_bDown);
    EXPECT_TRUE(m_rInput.GetEvent(101, 0).m_bDown);
    // Every player is looked at, as an entry with a missing or odd player could have landed on
    // another one.
    for (int iPlayer = 0; iPlayer < InputManager::s_iMaxPlayers; ++iPlayer)
    {
        EXPECT_FALSE(m_rInput.GetEvent(38, iPlayer).m_bDown);
    }
}

TEST_F(InputScriptTest, AScriptThatCannotBeReadIsReportedAndEmpty)
{
    // A good script goes first, so that the count of 0 after the failed load shows that the old
    // entries are dropped.
    ASSERT_EQ(Load("{ frame = 1, player = 0, event = 38, state = 'pressed' },"), 0);
    Core::DataCheck::ClearReports();
    EXPECT_EQ(m_oScript.Load("DATA:/INPUT/MISSING.LUA", s_fStep), CV_E_MISSING);
    EXPECT_EQ(m_oScript.GetEntryCount(), 0u);
    // An assertion, as the next line reads element 0 and must not run on an empty list.
    ASSERT_EQ(Core::DataCheck::GetReports().size(), 1u);
    EXPECT_EQ(Core::DataCheck::GetReports()[0].m_sContext, "input script DATA:/INPUT/MISSING.LUA");

    struct Case
    {
        const char* m_szText;
        int m_iResult;
    };
    // In order: a syntax error, Events that is no table, no Events at all, and an error raised
    // while the script runs. An empty table is a valid script without entries.
    const Case aCases[] = {{"Events = {", CV_E_FAILED},
                           {"Events = 5", CV_E_FAILED},
                           {"Other = {}", CV_E_FAILED},
                           {"error('no')", CV_E_FAILED},
                           {"Events = {}", 0}};
    for (const Case& oCase : aCases)
    {
        SCOPED_TRACE(oCase.m_szText);
        // Reports add up over loads, so they are cleared for each case to tie them to its own
        // result.
        Core::DataCheck::ClearReports();
        m_oData.WriteFile("Input/Other.lua", oCase.m_szText);
        EXPECT_EQ(m_oScript.Load("DATA:/INPUT/OTHER.LUA", s_fStep), oCase.m_iResult);
        EXPECT_EQ(Core::DataCheck::GetReports().empty(), oCase.m_iResult == 0);
        EXPECT_EQ(m_oScript.GetEntryCount(), 0u);
    }
}

namespace
{

// The menu is given the addresses of these variables, so they live outside the test and are set
// back at its start.
bool s_bMenuFlag = false;
float s_fMenuLevel = 0.0f;
int s_iMenuActions = 0;

void MenuAction()
{
    ++s_iMenuActions;
}

} // namespace

// Entries of the developer menu are set in their frame, as the menu would set them.
TEST_F(InputScriptTest, MenuEntriesSetTheDeveloperMenuInTheirFrame)
{
    // The menu is shared by the whole program: it is emptied first so that earlier items can't
    // interfere, and again at the end so that it doesn't keep pointing at this test's variables.
    Core::MenuDebug::Clear();
    s_bMenuFlag = false;
    s_fMenuLevel = 0.0f;
    s_iMenuActions = 0;
    // An item's path is its directory and its name, which makes these Test/Flag, Test/Level and
    // Test/Go.
    Core::MenuDebug::OpenDirectory("Test");
    Core::MenuDebug::AddBool("Flag", &s_bMenuFlag);
    Core::MenuDebug::AddFloat("Level", &s_fMenuLevel, 0.0f, 1.0f, 0.1f);
    Core::MenuDebug::AddFunc("Go", &MenuAction);
    Core::MenuDebug::CloseDirectory();
    // A menu entry needs a path that is a non-empty string and a frame or time, and takes no input
    // fields. The value 1e300 is a valid Lua number but exceeds the largest float, about 3.4e38.
    const char* aBadEntries[] = {
        "{ frame = 2, menu = 5 }",
        "{ frame = 2, menu = '' }",
        "{ frame = 2, menu = 'Test/Flag', player = 0 }",
        "{ frame = 2, menu = 'Test/Flag', event = 38, state = 'pressed' }",
        "{ frame = 2, menu = 'Test/Level', value = 'half' }",
        "{ frame = 2, menu = 'Test/Level', value = 0/0 }",
        "{ frame = 2, menu = 'Test/Level', value = 1e300 }",
        "{ menu = 'Test/Flag' }",
    };
    // Test/Missing is accepted here and counts among the 4 entries, since a path is looked up when
    // its entry comes due and not at loading. The time 0.05 is frame 4.
    std::string sEvents = "{ frame = 2, menu = 'Test/Flag', value = true },\n"
                          "{ time = 0.05, menu = 'Test/Level', value = 0.5 },\n"
                          "{ frame = 3, menu = 'Test/Go' },\n"
                          "{ frame = 3, menu = 'Test/Missing' },\n";
    for (const char* szEntry : aBadEntries)
    {
        sEvents += std::string(szEntry) + ",\n";
    }
    ASSERT_EQ(Load(sEvents), 0);
    EXPECT_EQ(m_oScript.GetEntryCount(), 4u);
    EXPECT_EQ(Core::DataCheck::GetReports().size(), std::size(aBadEntries));

    Core::DataCheck::ClearReports();
    Run(1, 38, 0);
    EXPECT_FALSE(s_bMenuFlag);
    m_rInput.BeginFrame();
    m_oScript.Advance(2, m_rInput);
    EXPECT_TRUE(s_bMenuFlag);
    EXPECT_EQ(s_fMenuLevel, 0.0f);
    // Frame 3 is left out on purpose: its entries are overdue by frame 4 and are still applied, so
    // the action runs once and the missing path is reported.
    m_oScript.Advance(4, m_rInput);
    EXPECT_EQ(s_fMenuLevel, 0.5f);
    EXPECT_EQ(s_iMenuActions, 1);
    EXPECT_EQ(Core::DataCheck::GetReports().size(), 1u); // the missing path, when it came due
    Core::MenuDebug::Clear();
}

// A dump entry hands its name to the engine's dump in its frame, in file order among the frame's entries; a
// name that could reach outside the profile folder, or any other field, makes the entry refused.
TEST_F(InputScriptTest, DumpEntriesComeDueLikeTheOthersAndTheirNamesAreFileNames)
{
    // Strings rather than pointers, because the last entry is put together at run time. The
    // doubled escapes leave one backslash in the name once C++ and Lua have both read it. A single
    // dot is fine, as in intro_0.25 below, but two in a row are not.
    const std::string aBadEntries[] = {
        "{ frame = 2, dump = '../x' }",
        "{ frame = 2, dump = 'a/b' }",
        "{ frame = 2, dump = 'a\\\\b' }",
        "{ frame = 2, dump = 'C:x' }",
        "{ frame = 2, dump = '' }",
        "{ frame = 2, dump = 'so..far' }",
        "{ frame = 2, dump = 'a b' }",
        "{ frame = 2, dump = 5 }",
        "{ frame = 2, dump = 'x', player = 0 }",
        "{ frame = 2, dump = 'x', value = 1 }",
        "{ dump = 'x' }",
        "{ frame = 2, dump = '" + std::string(65, 'x') + "' }",
    };
    // The time 0.25 is 15 steps, so the first entry is due in frame 16, after the others. The menu
    // entry sits between two dumps of frame 2, which must keep their order around it.
    std::string sEvents = "{ time = 0.25, dump = 'intro_0.25' },\n"
                          "{ frame = 2, dump = 'second' },\n"
                          "{ frame = 2, menu = 'Test/None' },\n"
                          "{ frame = 2, dump = 'after-menu' },\n";
    for (const std::string& sEntry : aBadEntries)
    {
        sEvents += sEntry + ",\n";
    }
    ASSERT_EQ(Load(sEvents), 0);
    EXPECT_EQ(m_oScript.GetEntryCount(), 4u);
    EXPECT_EQ(Core::DataCheck::GetReports().size(), std::size(aBadEntries));

    std::vector<std::string> vDumps;
    Run(16, 38, 0); // without a handler dump entries do nothing
    // The run above has used up the entries, so a new script is loaded to play them with a
    // handler.
    m_oScript = InputScript();
    ASSERT_EQ(Load(sEvents), 0);
    m_oScript.SetDumpHandler([&vDumps](const std::string& sName) { vDumps.push_back(sName); });
    // Stops one frame short of the timed dump.
    Run(15, 38, 0);
    EXPECT_EQ(vDumps, (std::vector<std::string>{"second", "after-menu"}));
    // Starts over at frame 1, yet the dumps of frame 2 don't come twice; frame 16 adds the timed
    // one.
    Run(16, 38, 0);
    EXPECT_EQ(vDumps, (std::vector<std::string>{"second", "after-menu", "intro_0.25"}));
}

// A key entry hands its scan code to the engine in its frame; a code outside 1 to 255, a fraction, or any
// other field makes the entry refused.
TEST_F(InputScriptTest, KeyEntriesPressTheirKeyInTheirFrame)
{
    // 0 and 256 lie just outside the accepted range, while 0xFF below is its upper end.
    const std::string aBadEntries[] = {
        "{ frame = 2, key = 0 }",
        "{ frame = 2, key = 256 }",
        "{ frame = 2, key = 30.5 }",
        "{ frame = 2, key = 'A' }",
        "{ frame = 2, key = 30, player = 0 }",
        "{ frame = 2, key = 30, event = 38, state = 'pressed' }",
        "{ key = 30 }",
    };
    // Lua works out 2 / 60 itself; it is two steps, so this entry is due in frame 3 although it is
    // listed first.
    std::string sEvents = "{ time = 2 / 60, key = 0xFF },\n"
                          "{ frame = 2, key = 0x1E },\n";
    for (const std::string& sEntry : aBadEntries)
    {
        sEvents += sEntry + ",\n";
    }
    ASSERT_EQ(Load(sEvents), 0);
    EXPECT_EQ(m_oScript.GetEntryCount(), 2u);
    EXPECT_EQ(Core::DataCheck::GetReports().size(), std::size(aBadEntries));

    std::vector<int> vKeys;
    m_oScript.SetKeyHandler([&vKeys](int iScanCode) { vKeys.push_back(iScanCode); });
    // Reads the event with the same number as the scan code, to show that a key entry goes to the
    // handler and doesn't press an input event.
    const std::vector<InputManager::EventState> vFrames = Run(2, 0x1E, 0);
    EXPECT_EQ(vKeys, (std::vector<int>{0x1E}));
    EXPECT_FALSE(vFrames.back().m_bDown);
    // Frames 1 and 2 are passed again without a second 0x1E; frame 3 adds 0xFF.
    Run(3, 38, 0);
    EXPECT_EQ(vKeys, (std::vector<int>{0x1E, 0xFF}));
}

// A box entry hands its answer to the engine in its frame; anything but "first" or "second", or any other
// field, makes the entry refused.
TEST_F(InputScriptTest, BoxEntriesAnswerInTheirFrame)
{
    const std::string aBadEntries[] = {
        "{ frame = 2, box = 'yes' }",
        "{ frame = 2, box = 1 }",
        "{ frame = 2, box = 'first', player = 0 }",
        "{ frame = 2, box = 'first', dump = 'x' }",
        "{ box = 'second' }",
    };
    // Listed against their frames, so the answers must follow the frames and not the file.
    std::string sEvents = "{ frame = 3, box = 'second' },\n"
                          "{ frame = 2, box = 'first' },\n";
    for (const std::string& sEntry : aBadEntries)
    {
        sEvents += sEntry + ",\n";
    }
    ASSERT_EQ(Load(sEvents), 0);
    EXPECT_EQ(m_oScript.GetEntryCount(), 2u);
    EXPECT_EQ(Core::DataCheck::GetReports().size(), std::size(aBadEntries));

    std::vector<bool> vAnswers;
    // The handler is told true for 'first' and false for 'second'.
    m_oScript.SetBoxHandler([&vAnswers](bool bFirst) { vAnswers.push_back(bFirst); });
    Run(2, 38, 0);
    EXPECT_EQ(vAnswers, (std::vector<bool>{true}));
    Run(3, 38, 0);
    EXPECT_EQ(vAnswers, (std::vector<bool>{true, false}));
}
