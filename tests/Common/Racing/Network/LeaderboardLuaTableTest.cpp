/*
 * Runs Lua statements against the registered Leaderboard table and checks both directions: the
 * requests it passes on to the online services, and the rows it hands back to a script.
 * RecordingServices turns each request into a line of text, so comparing one list shows what was
 * called, with which numbers and in which order.
 */
#include "Common/Racing/Network/LeaderboardLuaTable.h"

#include "Common/Racing/Network/OnlineServices.h"
#include "Corvane/Core/LuaScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Services that record the requests the table makes of them.
class RecordingServices : public OnlineServices
{
public:
    int RetrieveByRange(int iBoard, int iFirstRank, int iLastRank) override
    {
        m_vCalls.push_back("range " + std::to_string(iBoard) + " " + std::to_string(iFirstRank) + " " +
                           std::to_string(iLastRank));
        return 0;
    }
    int RetrieveAroundPlayer(int iBoard, int iCount) override
    {
        m_vCalls.push_back("around " + std::to_string(iBoard) + " " + std::to_string(iCount));
        return 0;
    }
    bool ShowProfileCard(std::uint64_t uUserId) override
    {
        m_vCalls.push_back("card " + std::to_string(uUserId));
        return false;
    }

    std::vector<std::string> m_vCalls;
};

class LeaderboardLuaTableTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Register is handed no script, so the instance is created before it.
        m_pScript = Corvane::Core::LuaScript::CreateInstance();
        LeaderboardLuaTable::Register();
    }
    void TearDown() override { Corvane::Core::LuaScript::DestroyInstance(); }
    // Gives 0 when the statement ran; a Lua error, a failed assert included, gives another value
    // and leaves its text in GetLastError.
    int Run(const std::string& sStatement) { return m_pScript->DoString(sStatement.c_str()); }

    Corvane::Core::LuaScript* m_pScript = nullptr;
    RecordingServices m_oServices;
};

} // namespace

// Arguments that are no numbers raise an argument error for their position and call nothing; numbers are
// truncated toward zero.
TEST_F(LeaderboardLuaTableTest, TypedFunctionsCheckAndTruncateTheirArguments)
{
    struct Case
    {
        const char* szStatement;
        const char* szError; // null: no error
    };
    // The string '1' is refused although Lua could convert it, and a missing third argument counts
    // as a bad one. 1.9, 2.5 and 3.99 become 1, 2 and 3; -1.5 becomes -1, where rounding down
    // would give -2.
    const Case aCases[] = {
        {"Leaderboard.LeaderboardRetrieveDataByRange('1', 2, 3)", "bad argument #1"},
        {"Leaderboard.LeaderboardRetrieveDataByRange(1, 2)", "bad argument #3"},
        {"Leaderboard.LeaderboardRetrieveDataByPlayerID(0, {})", "bad argument #2"},
        {"Leaderboard.LeaderboardRetrieveDataByRange(1.9, 2.5, 3.99)", nullptr},
        {"Leaderboard.LeaderboardRetrieveDataByPlayerID(-1.5, 10)", nullptr},
    };
    for (const Case& oCase : aCases)
    {
        const int iResult = Run(oCase.szStatement);
        EXPECT_EQ(iResult != 0, oCase.szError != nullptr) << oCase.szStatement;
        if (oCase.szError != nullptr)
        {
            EXPECT_NE(m_pScript->GetLastError().find(oCase.szError), std::string::npos)
                << m_pScript->GetLastError();
        }
    }
    // Only the two statements that passed the check left a request.
    EXPECT_EQ(m_oServices.m_vCalls, (std::vector<std::string>{"range 1 2 3", "around -1 10"}));
}

// Before any retrieve the data is empty; rows come with rank, name and columns, an int64 as its low 32
// bits; the profile card is asked for rows 1 to count only.
TEST_F(LeaderboardLuaTableTest, TheDataTableHoldsThePublishedRows)
{
    // The word end is a keyword in Lua, so the field has to be written t['end'].
    ASSERT_EQ(Run("local t = Leaderboard.GetLeaderboardRetrieveData()\n"
                  "assert(t.start == 0 and t['end'] == 0 and t.count == 0 and #t.players == 0)"),
              0)
        << m_pScript->GetLastError();
    LeaderboardEntry oRow;
    oRow.m_uUserId = 77;
    oRow.m_sName = "Ann";
    oRow.m_iRank = 4;
    oRow.m_vColumns.resize(3);
    // The value is 4294967301; its low 32 bits are 5, which the script expects in the first
    // column.
    oRow.m_vColumns[0].SetInt64((std::int64_t{1} << 32) | 5);
    oRow.m_vColumns[1].SetDouble(2.5);
    oRow.m_vColumns[2].SetInt(61000);
    m_oServices.PublishRows({oRow}, 4, 4, 1);
    ASSERT_EQ(Run("local t = Leaderboard.GetLeaderboardRetrieveData()\n"
                  "assert(t.start == 4 and t['end'] == 4 and t.count == 1)\n"
                  "local p = t.players[1]\n"
                  "assert(p.rank == 4 and p.name == 'Ann')\n"
                  "assert(p.columns[1] == 5 and p.columns[2] == 2.5 and p.columns[3] == 61000)\n"
                  "assert(Leaderboard.GetLeaderboardRetrieveStatus() == 0)\n"
                  "assert(type(Leaderboard.GetLocalizedOnlineServicesError(3)) == 'userdata')\n"
                  "Leaderboard.DisplayProfileCardFromLeaderboardPlayerIndex(0)\n"
                  "Leaderboard.DisplayProfileCardFromLeaderboardPlayerIndex(2)\n"
                  "Leaderboard.DisplayProfileCardFromLeaderboardPlayerIndex(1)"),
              0)
        << m_pScript->GetLastError();
    // One row is published, so rows 0 and 2 ask for nothing and row 1 asks for the card of user
    // 77.
    EXPECT_EQ(m_oServices.m_vCalls, (std::vector<std::string>{"card 77"}));
}
