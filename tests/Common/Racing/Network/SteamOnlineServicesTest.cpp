#include "Common/Racing/Network/SteamOnlineServices.h"

#include "Platform/Steam/SteamApi.h"
#include "Platform/Steam/SteamRegistry.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include <chrono>
#include <dirent.h>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace
{

// The names of this process's threads, as the system keeps them.
std::vector<std::string> ThreadNames()
{
    std::vector<std::string> vNames;
    DIR* pTasks = opendir("/proc/self/task");
    while (const dirent* pEntry = pTasks ? readdir(pTasks) : nullptr)
    {
        std::ifstream oComm(std::string("/proc/self/task/") + pEntry->d_name + "/comm");
        std::string sName;
        if (std::getline(oComm, sName))
        {
            vNames.push_back(sName);
        }
    }
    if (pTasks)
    {
        closedir(pTasks);
    }
    return vNames;
}

int CountWorkers()
{
    int iCount = 0;
    for (const std::string& sName : ThreadNames())
    {
        iCount += sName == "OnlineSerivcesT" ? 1 : 0; // the system keeps 15 characters
    }
    return iCount;
}

// A new worker names itself once it runs, and a joined one leaves the system's list shortly after the join
// returns: the count is polled for up to a second.
int WaitForWorkers(int iExpected)
{
    for (int i = 0; i < 100 && CountWorkers() != iExpected; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return CountWorkers();
}

} // namespace

TEST(SteamOnlineServicesTest, InitializeStartsTheWorkerAndKeepsTheBoardNames)
{
    const char* aNames[OnlineServicesBoards::s_iMaxBoards] = {"BOARD_A", "BOARD_B"};
    SteamOnlineServices oServices;
    ASSERT_EQ(oServices.Initialize(OnlineServicesBoards{2, aNames}), 0);
    EXPECT_TRUE(oServices.IsRunning());
    EXPECT_EQ(oServices.GetBoardCount(), 2);
    EXPECT_STREQ(oServices.GetBoardName(1), "BOARD_B");
    EXPECT_EQ(oServices.GetBoardName(2), nullptr);
    EXPECT_EQ(oServices.GetBoardName(50), nullptr);
    EXPECT_EQ(oServices.GetBoardHandle(0), 0u);
    EXPECT_EQ(WaitForWorkers(1), 1);
    EXPECT_EQ(oServices.Start(2), 0); // a running worker is kept
    EXPECT_EQ(CountWorkers(), 1);

    EXPECT_EQ(oServices.Stop(), 0);
    EXPECT_FALSE(oServices.IsRunning());
    EXPECT_EQ(WaitForWorkers(0), 0);
    EXPECT_EQ(oServices.Stop(), 0); // stopping a stopped service does nothing more
}

TEST(SteamOnlineServicesTest, ServicesDeletedWhileRunningStopTheirWorkerFirst)
{
    {
        SteamOnlineServices oServices;
        ASSERT_EQ(oServices.Start(46), 0);
    }
    EXPECT_EQ(WaitForWorkers(0), 0);
}

namespace
{

// Pumps the service's answers on this thread, as the engine's frame does, until fnDone holds (10 s at most).
bool PumpUntil(const std::function<bool()>& fnDone)
{
    const auto oEnd = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fnDone() && std::chrono::steady_clock::now() < oEnd)
    {
        SteamAPI_RunCallbacks();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return fnDone();
}

// "name:rank:score:local" per published row.
std::vector<std::string> DescribeRows(OnlineServices& oServices)
{
    std::vector<std::string> vRows;
    for (const LeaderboardEntry& oRow : oServices.CopyRows().m_vRows)
    {
        vRows.push_back(oRow.m_sName + ":" + std::to_string(oRow.m_iRank) + ":" +
                        std::to_string(oRow.m_vColumns.at(0).GetInt()) + ":" +
                        std::to_string(oRow.m_bLocalPlayer));
    }
    return vRows;
}

// The local user (1, "Player", friend of 3) on a registry where Bob (2) and Cid (3) hold times on board A.
class SteamBoardsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_oUser.WriteFile("SteamRegistry/Registry.gws",
                          "gwsteam 1\nuser 2 426f62 -\nuser 3 436964 -\nboard 1 BOARD_A\nboard 2 BOARD_B\n"
                          "score 1 2 60000\nscore 1 3 65000\n");
        ::setenv("GW_STEAM_FRIENDS", "3", 1);
        SteamAPI_Init(m_oUser.GetPath());
        ::unsetenv("GW_STEAM_FRIENDS");
        ASSERT_EQ(m_oServices.Initialize(OnlineServicesBoards{3, m_aNames}), 0);
        ASSERT_TRUE(PumpUntil([&] { return m_oServices.IsLookupComplete(); }));
    }
    void TearDown() override
    {
        m_oServices.Stop();
        SteamAPI_Shutdown();
    }
    bool Upload(int iBoard, std::vector<LeaderboardValue> vColumns)
    {
        m_oServices.UploadScore(iBoard, 0, vColumns);
        return PumpUntil([&] { return !m_oServices.IsBusy(); });
    }
    static std::vector<LeaderboardValue> Time(std::int32_t iTime)
    {
        std::vector<LeaderboardValue> vColumns(1);
        vColumns[0].SetInt(iTime);
        return vColumns;
    }
    bool WaitForRetrieve()
    {
        return PumpUntil([&] { return m_oServices.GetRetrieveStatus() != OnlineServices::s_iStatusRunning; });
    }

    Corvane::Core::Testing::TempFolder m_oUser;
    const char* m_aNames[OnlineServicesBoards::s_iMaxBoards] = {"BOARD_A", "BOARD_B", "MISSING"};
    SteamOnlineServices m_oServices;
};

} // namespace

// A finished race's best lap goes on its board and keeps the best; the rows come back with names, ranks
// from 1 and the local flag, globally, around the player and of friends.
TEST_F(SteamBoardsTest, UploadsKeepTheBestAndRetrievesReadTheRowsBack)
{
    ASSERT_TRUE(Upload(0, Time(62000)));
    EXPECT_EQ(m_oServices.GetUploadStatus(), 2);
    m_oServices.RetrieveByRange(0, 1, 10);
    EXPECT_EQ(m_oServices.GetRetrieveStatus(), OnlineServices::s_iStatusRunning);
    ASSERT_TRUE(WaitForRetrieve());
    EXPECT_EQ(m_oServices.GetRetrieveStatus(), 2);
    EXPECT_EQ(DescribeRows(m_oServices),
              (std::vector<std::string>{"Bob:1:60000:0", "Player:2:62000:1", "Cid:3:65000:0"}));
    EXPECT_EQ(m_oServices.CopyRows().m_iEndRank, 3);

    ASSERT_TRUE(Upload(0, Time(70000))); // slower: the row stays
    m_oServices.RetrieveFriendsByRange(0, 1, 10);
    ASSERT_TRUE(WaitForRetrieve());
    EXPECT_EQ(DescribeRows(m_oServices), (std::vector<std::string>{"Player:2:62000:1", "Cid:3:65000:0"}));
    m_oServices.RetrieveAroundPlayer(0, 1);
    ASSERT_TRUE(WaitForRetrieve());
    EXPECT_EQ(DescribeRows(m_oServices), (std::vector<std::string>{"Player:2:62000:1", "Cid:3:65000:0"}));
}

// A range of 1 to 10 asks for ranks 1 to 11; boards missing or past 49 fail with error 3; an upload not of
// exactly one int32 column fails with error 4.
TEST_F(SteamBoardsTest, RangesBoardsAndColumnsFollowTheirRules)
{
    SteamRegistry oRegistry(m_oUser.GetPath() / "SteamRegistry");
    oRegistry.Change(
        [](SteamRegistryData& oData)
        {
            for (std::uint64_t u = 0; u < 12; ++u)
            {
                oData.m_vBoards.at(1).m_vScores.push_back({100 + u, static_cast<std::int32_t>(1000 + u)});
            }
            return true;
        });
    m_oServices.RetrieveByRange(1, 1, 10);
    ASSERT_TRUE(WaitForRetrieve());
    const OnlineServices::Rows oRows = m_oServices.CopyRows();
    EXPECT_EQ(oRows.m_iRowCount, 11);
    EXPECT_EQ(oRows.m_iStartRank, 1);
    EXPECT_EQ(oRows.m_iEndRank, 11);
    for (const int iBoard : {2, 50})
    {
        m_oServices.RetrieveByRange(iBoard, 1, 10);
        ASSERT_TRUE(WaitForRetrieve());
        EXPECT_EQ(m_oServices.GetRetrieveStatus(), 3) << iBoard;
        EXPECT_EQ(m_oServices.GetRetrieveError(), 3) << iBoard;
    }
    std::vector<LeaderboardValue> vTwo = Time(1);
    vTwo.push_back(vTwo[0]);
    std::vector<LeaderboardValue> vFloat(1);
    vFloat[0].SetFloat(1.0f);
    for (const std::vector<LeaderboardValue>& vColumns : {vTwo, vFloat})
    {
        m_oServices.UploadScore(0, 0, vColumns);
        ASSERT_TRUE(PumpUntil([&] { return m_oServices.GetUploadStatus() == 3; }));
        EXPECT_EQ(m_oServices.GetUploadError(), 4);
        EXPECT_EQ(m_oServices.GetRetrieveStatus(), OnlineServices::s_iStatusRunning);
    }
}

// Stop while a download waits for its answer: the worker gives way within a second.
TEST_F(SteamBoardsTest, StopEndsARetrieveStillWaitingForItsAnswer)
{
    m_oServices.RetrieveByRange(0, 1, 10);
    ASSERT_TRUE(PumpUntil([&] { return m_oServices.IsBusy(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // the worker binds the download, unanswered
    const auto oStart = std::chrono::steady_clock::now();
    EXPECT_EQ(m_oServices.Stop(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - oStart, std::chrono::seconds(1));
    EXPECT_FALSE(m_oServices.IsRunning());
}
