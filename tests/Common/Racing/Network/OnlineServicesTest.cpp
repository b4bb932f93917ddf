#include "Common/Racing/Network/OnlineServices.h"

#include "Common/Racing/Network/LeaderboardRequest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace
{

using namespace std::chrono_literals;

// Services whose queue a test fills with its own requests.
class QueueingServices : public OnlineServices
{
public:
    using OnlineServices::Queue;
};

// The boards of the requests that ran, written by the worker and read by the test's thread.
class RunLog
{
public:
    void Add(int iBoard)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vBoards.push_back(iBoard);
    }
    std::vector<int> Get() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vBoards;
    }
    std::size_t GetCount() const { return Get().size(); }

private:
    mutable std::mutex m_oMutex;
    std::vector<int> m_vBoards;
};

// A retrieve that records that it ran, and holds the worker until released.
class RecordingRequest : public LeaderboardRequest
{
public:
    RecordingRequest(int iBoard, RunLog& oRuns, std::atomic<bool>* pRelease = nullptr)
        : LeaderboardRequest(false, iBoard), m_oRuns(oRuns), m_pRelease(pRelease)
    {
    }
    void Run(OnlineServices&) override
    {
        m_oRuns.Add(GetBoard());
        while (m_pRelease != nullptr && !*m_pRelease && !m_bCancelled)
        {
            std::this_thread::sleep_for(1ms);
        }
        SetOutcome(2, 0);
    }
    void Cancel() override { m_bCancelled = true; }

private:
    RunLog& m_oRuns;
    std::atomic<bool>* m_pRelease;
};

bool WaitFor(const std::function<bool()>& fnDone)
{
    const auto oEnd = std::chrono::steady_clock::now() + 5s;
    while (!fnDone() && std::chrono::steady_clock::now() < oEnd)
    {
        std::this_thread::sleep_for(1ms);
    }
    return fnDone();
}

} // namespace

// Of two requests queued while the worker is busy, only the second runs; the first goes unreported.
TEST(OnlineServicesTest, ARequestWaitingIsReplacedByTheNext)
{
    QueueingServices oServices;
    ASSERT_EQ(oServices.Start(46), 0);
    RunLog oRuns;
    std::atomic<bool> bRelease{false};
    oServices.Queue(std::make_unique<RecordingRequest>(0, oRuns, &bRelease));
    ASSERT_TRUE(WaitFor([&] { return oRuns.GetCount() == 1; }));
    oServices.Queue(std::make_unique<RecordingRequest>(1, oRuns));
    oServices.Queue(std::make_unique<RecordingRequest>(2, oRuns));
    EXPECT_EQ(oServices.GetRetrieveStatus(), OnlineServices::s_iStatusRunning);
    bRelease = true;
    ASSERT_TRUE(WaitFor([&] { return oRuns.GetCount() == 2 && oServices.GetRetrieveStatus() == 2; }));
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(oRuns.Get(), (std::vector<int>{0, 2}));
    EXPECT_EQ(oServices.Stop(), 0);
}

// Stop cancels the running request and joins the worker, which publishes the request's outcome.
TEST(OnlineServicesTest, StopCancelsTheRunningRequest)
{
    QueueingServices oServices;
    ASSERT_EQ(oServices.Start(46), 0);
    RunLog oRuns;
    std::atomic<bool> bNever{false};
    oServices.Queue(std::make_unique<RecordingRequest>(3, oRuns, &bNever));
    ASSERT_TRUE(WaitFor([&] { return oRuns.GetCount() == 1; }));
    const auto oStart = std::chrono::steady_clock::now();
    EXPECT_EQ(oServices.Stop(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - oStart, 1s);
    EXPECT_FALSE(oServices.IsRunning());
    EXPECT_EQ(oServices.GetRetrieveStatus(), 2);
}

// The base refuses, and fills placeholder rows for board 0 of the friends requests.
TEST(OnlineServicesTest, TheBaseRefusesAndFillsPlaceholderRows)
{
    OnlineServices oServices;
    EXPECT_EQ(oServices.RetrieveByRange(0, 1, 10), 0);
    EXPECT_EQ(oServices.GetRetrieveStatus(), 3);
    EXPECT_EQ(oServices.GetRetrieveError(), 3);
    EXPECT_EQ(oServices.RetrieveAroundPlayer(0, 10), 7);
    EXPECT_EQ(oServices.UploadScore(0, 0, {}), 7);
    EXPECT_EQ(oServices.RetrieveFriendsByRange(0, 5, 40), 0);
    EXPECT_EQ(oServices.GetRetrieveStatus(), 3);
    EXPECT_EQ(oServices.GetRetrieveError(), 0);
    OnlineServices::Rows oRows = oServices.CopyRows();
    ASSERT_EQ(oRows.m_vRows.size(), 26u);
    EXPECT_EQ(oRows.m_vRows.front().m_sName, "Truc5");
    EXPECT_EQ(oRows.m_vRows.back().m_iRank, 30);
    EXPECT_EQ(oRows.m_vRows.back().m_vColumns[0].GetInt(), -122000 - 15686 * 30);
    EXPECT_EQ(oRows.m_iStartRank, 5);
    EXPECT_EQ(oRows.m_iEndRank, 30);
    EXPECT_EQ(oRows.m_iRowCount, 30);
    oServices.RetrieveFriendsByRange(1, 5, 40);
    oRows = oServices.CopyRows();
    EXPECT_TRUE(oRows.m_vRows.empty());
    EXPECT_EQ(oRows.m_iRowCount, 0);
    std::u16string sText = u"x";
    oServices.GetLocalizedError(sText, 3);
    EXPECT_TRUE(sText.empty());
}
