#include "Common/Racing/Network/SteamOnlineServices.h"

#include <gtest/gtest.h>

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
