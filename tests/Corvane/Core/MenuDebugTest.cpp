/*
 * Checks the debug menu, a static tree whose entries point at the caller's variables and are found
 * again by a path with slashes. SetUp builds the same small tree for each test, over s_oVariables.
 * The callbacks log the value they see, so a test can tell that a callback ran and that the value
 * was stored before it. Opens and closes must pair up, since a new entry goes into the directory
 * opened last.
 */
#include "Corvane/Core/MenuDebug.h"

#include "Corvane/Core/DataCheck.h"
#include "tests/Support/QuietDataChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using Corvane::Core::DataCheck;
using Corvane::Core::MenuDebug;

namespace
{

// What the callbacks saw, in call order.
std::vector<std::string> s_vCalls;

// The start values matter to the tests: Count begins at the low end of its range 1..25, and a
// refused write must leave it at 1.
struct Variables
{
    bool m_bFlag = false;
    int m_iCount = 1;
    float m_fSpeed = 0.5f;
    float m_fFree = 0.0f;
};
// At file scope because the callbacks take no arguments and have to find the values by themselves.
Variables s_oVariables;

void OnFlag()
{
    // A bool goes through to_string as an int, so true is logged as "flag 1".
    s_vCalls.push_back("flag " + std::to_string(s_oVariables.m_bFlag));
}
void OnCount()
{
    s_vCalls.push_back("count " + std::to_string(s_oVariables.m_iCount));
}
void OnSpeed()
{
    // to_string prints six decimals: 2.25 becomes "speed 2.250000".
    s_vCalls.push_back("speed " + std::to_string(s_oVariables.m_fSpeed));
}
void Action()
{
    s_vCalls.push_back("action");
}

class MenuDebugTest : public testing::Test
{
protected:
    void SetUp() override
    {
        s_vCalls.clear();
        // Assigns in place, so the addresses handed to the entries below stay the same from test
        // to test.
        s_oVariables = Variables();
        MenuDebug::Clear();
        MenuDebug::OpenDirectory("Game");
        MenuDebug::AddBool("Flag", &s_oVariables.m_bFlag, &OnFlag);
        MenuDebug::OpenDirectory("Numbers");
        MenuDebug::AddInt("Count", &s_oVariables.m_iCount, 1, 25, 1, &OnCount);
        MenuDebug::AddFloat("Speed", &s_oVariables.m_fSpeed, -5.0f, 5.0f, 0.1f, &OnSpeed);
        MenuDebug::CloseDirectory();
        MenuDebug::AddFunc("Do it", &Action);
        MenuDebug::CloseDirectory();
        // A directory opened again takes the new entries after its old ones.
        MenuDebug::OpenDirectory("Game");
        MenuDebug::OpenDirectory("Numbers");
        MenuDebug::AddFloat("Free", &s_oVariables.m_fFree, 0.0f, 100.0f, 5.0f);
        MenuDebug::CloseDirectory();
        MenuDebug::CloseDirectory();
    }
    // Entries added by a test may point at its local variables, which are gone by now. Emptying
    // the tree drops those pointers.
    void TearDown() override { MenuDebug::Clear(); }

    Corvane::Core::Testing::QuietDataChecks m_oQuietChecks;
};

} // namespace

TEST_F(MenuDebugTest, TheDumpShowsTheTreeInOrderWithRangesAndCallbacks)
{
    // Free was added last but stands inside Numbers, before "Do it": opening a directory again
    // appends to it and keeps its place among its siblings.
    EXPECT_EQ(MenuDebug::Dump(), "Game/\n"
                                 "  Flag: bool (callback)\n"
                                 "  Numbers/\n"
                                 "    Count: int 1..25 step 1 (callback)\n"
                                 "    Speed: float -5..5 step 0.1 (callback)\n"
                                 "    Free: float 0..100 step 5\n"
                                 "  Do it: action\n");
    const MenuDebug::Entry* pSpeed = MenuDebug::Find("Game/Numbers/Speed");
    ASSERT_NE(pSpeed, nullptr);
    EXPECT_EQ(pSpeed->m_pValue, &s_oVariables.m_fSpeed);
    EXPECT_EQ(pSpeed->m_pfnFunction, &OnSpeed);
    EXPECT_EQ(MenuDebug::Find("Game/Numbers")->m_eKind, MenuDebug::E_ENTRY_DIRECTORY);
    // In turn: an empty path, a trailing slash, a path that does not start at the top, one that
    // goes on past a value entry, and a wrong letter case.
    for (const char* szMissing : {"", "Game/", "Numbers/Speed", "Game/Numbers/Speed/x", "game/Flag"})
    {
        EXPECT_EQ(MenuDebug::Find(szMissing), nullptr) << szMissing;
    }
}

// A name may hold a '/': the path finds it beside a directory named like its first part, whose entries
// stay reachable.
TEST_F(MenuDebugTest, ANameWithASlashIsFoundByItsWholePath)
{
    int iLimit = 0;
    int iInner = 0;
    MenuDebug::OpenDirectory("Game");
    MenuDebug::OpenDirectory("Bits");
    MenuDebug::AddInt("Inner", &iInner, 0, 10, 1);
    MenuDebug::CloseDirectory();
    MenuDebug::AddInt("Bits/Co", &iLimit, 0, 1024000, 8000);
    MenuDebug::CloseDirectory();
    ASSERT_TRUE(MenuDebug::SetValue("Game/Bits/Co", 64000.0));
    EXPECT_EQ(iLimit, 64000);
    ASSERT_TRUE(MenuDebug::SetValue("Game/Bits/Inner", 3.0));
    EXPECT_EQ(iInner, 3);
    // Only complete names match: a slash after "Bits/Co" or a mere beginning of it finds nothing.
    EXPECT_EQ(MenuDebug::Find("Game/Bits/Co/"), nullptr);
    EXPECT_EQ(MenuDebug::Find("Game/Bits/C"), nullptr);
}

// The menu keeps a number within its range, truncates an int toward zero and then calls the callback.
TEST_F(MenuDebugTest, AnEntrySetByItsPathTakesTheValueAsTheMenuWouldAndCallsItsCallback)
{
    struct Case
    {
        const char* szPath;
        double dValue;
        const char* szCall;
    };
    // For Count, 7.9 is cut to 7, 30 is held to 25 and -4.5 to 1. 1.0e12 does not fit a 32-bit
    // int, so the range has to be applied before the conversion. A flag takes a nonzero number,
    // here -2, as true, and the action runs whatever the value.
    const Case aCases[] = {
        {"Game/Flag", 1.0, "flag 1"},
        {"Game/Flag", 0.0, "flag 0"},
        {"Game/Flag", -2.0, "flag 1"},
        {"Game/Numbers/Count", 7.9, "count 7"},
        {"Game/Numbers/Count", 30.0, "count 25"},
        {"Game/Numbers/Count", -4.5, "count 1"},
        {"Game/Numbers/Count", 1.0e12, "count 25"},
        {"Game/Numbers/Speed", 2.25, "speed 2.250000"},
        {"Game/Numbers/Speed", -9.0, "speed -5.000000"},
        {"Game/Do it", 0.0, "action"},
    };
    for (const Case& oCase : aCases)
    {
        // Cleared for each case, so the comparison with a single string also shows that the
        // callback ran exactly once.
        s_vCalls.clear();
        EXPECT_TRUE(MenuDebug::SetValue(oCase.szPath, oCase.dValue)) << oCase.szPath;
        EXPECT_EQ(s_vCalls, (std::vector<std::string>{oCase.szCall})) << oCase.szPath << " " << oCase.dValue;
    }
    // An entry without a callback only takes its value.
    EXPECT_TRUE(MenuDebug::SetValue("Game/Numbers/Free", 55.0));
    EXPECT_EQ(s_oVariables.m_fFree, 55.0f);
    EXPECT_TRUE(DataCheck::GetReports().empty());
}

TEST_F(MenuDebugTest, APathWithoutAValueEntryOrAValueThatIsNoNumberIsRefusedAndChangesNothing)
{
    const double dNan = std::numeric_limits<double>::quiet_NaN();
    const double dInfinity = std::numeric_limits<double>::infinity();
    // The four cases are an unknown path, a directory, NaN for a number and infinity for a flag.
    // The flag case shows that being nonzero is not enough: the value must be finite.
    for (const auto& [szPath, dValue] :
         std::vector<std::pair<const char*, double>>{{"Game/Missing", 1.0},
                                                     {"Game/Numbers", 1.0},
                                                     {"Game/Numbers/Count", dNan},
                                                     {"Game/Flag", dInfinity}})
    {
        DataCheck::ClearReports();
        EXPECT_FALSE(MenuDebug::SetValue(szPath, dValue)) << szPath;
        EXPECT_EQ(DataCheck::GetReports().size(), 1u) << szPath;
    }
    EXPECT_TRUE(s_vCalls.empty());
    EXPECT_EQ(s_oVariables.m_iCount, 1);
    EXPECT_FALSE(s_oVariables.m_bFlag);
}

TEST_F(MenuDebugTest, AClosedRootIsReportedAndClearEmptiesTheTree)
{
    // SetUp has closed each directory it opened, so this call has none left to close.
    MenuDebug::CloseDirectory();
    ASSERT_EQ(DataCheck::GetReports().size(), 1u);
    EXPECT_EQ(DataCheck::GetReports()[0].m_sFunction, "Corvane::Core::MenuDebug::CloseDirectory");

    // A directory left open at Clear does not swallow the entries added after it.
    MenuDebug::OpenDirectory("Left open");
    MenuDebug::Clear();
    EXPECT_EQ(MenuDebug::Dump(), "");
    MenuDebug::AddFunc("Top", &Action);
    // No indent and no "Left open/" line: the entry landed at the top level, so Clear also forgot
    // which directory was open.
    EXPECT_EQ(MenuDebug::Dump(), "Top: action\n");
}
