#include "Platform/Steam/SteamCallResults.h"

#include "Platform/Steam/CCallResult.h"
#include "Platform/Steam/SteamApi.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace
{

struct Receiver
{
    void OnFound(LeaderboardFindResult_t* pResult, bool bIOFailure)
    {
        m_vBoards.push_back(pResult->m_uBoard);
        m_bIOFailure = bIOFailure;
    }
    std::vector<SteamLeaderboard_t> m_vBoards;
    bool m_bIOFailure = false;
};

LeaderboardFindResult_t Found(SteamLeaderboard_t uBoard)
{
    LeaderboardFindResult_t oResult;
    oResult.m_uBoard = uBoard;
    oResult.m_uFound = 1;
    return oResult;
}

} // namespace

// An answer reaches its call result only inside RunCallbacks, once, even when it was bound after the
// answer came; a cancelled call result is never run.
TEST(SteamCallResultsTest, AnswersArriveOnlyInsideRunCallbacksAndNeverAfterACancel)
{
    SteamCallResults::Get().Clear();
    Receiver oReceiver;
    CCallResult<Receiver, LeaderboardFindResult_t> oFirst;
    CCallResult<Receiver, LeaderboardFindResult_t> oCancelled;
    const SteamAPICall_t uFirst = SteamCallResults::Get().Answer(Found(7), true);
    oFirst.Set(uFirst, &oReceiver, &Receiver::OnFound);
    oCancelled.Set(SteamCallResults::Get().Answer(Found(8)), &oReceiver, &Receiver::OnFound);
    EXPECT_TRUE(oFirst.IsActive());
    EXPECT_TRUE(oReceiver.m_vBoards.empty());
    oCancelled.Cancel();
    SteamAPI_RunCallbacks();
    SteamAPI_RunCallbacks();
    EXPECT_EQ(oReceiver.m_vBoards, (std::vector<SteamLeaderboard_t>{7}));
    EXPECT_TRUE(oReceiver.m_bIOFailure);
    EXPECT_FALSE(oFirst.IsActive());
    EXPECT_EQ(SteamCallResults::Get().GetWaitingCount(), 0u);
}

// Calls made, bound and cancelled on a worker while the main thread pumps: every answer bound and not
// cancelled arrives once, and none after its call result is gone.
TEST(SteamCallResultsTest, AWorkerBindingAndCancellingWhileTheMainThreadPumpsIsSafe)
{
    SteamCallResults::Get().Clear();
    Receiver oReceiver;
    std::atomic<bool> bDone{false};
    std::thread oWorker(
        [&]
        {
            for (int i = 0; i < 2000; ++i)
            {
                auto pCallResult = std::make_unique<CCallResult<Receiver, LeaderboardFindResult_t>>();
                pCallResult->Set(SteamCallResults::Get().Answer(Found(1)), &oReceiver, &Receiver::OnFound);
                if (i % 2 == 0)
                {
                    std::this_thread::yield();
                }
                pCallResult.reset();
            }
            bDone = true;
        });
    while (!bDone)
    {
        SteamAPI_RunCallbacks();
    }
    oWorker.join();
    SteamAPI_RunCallbacks();
    EXPECT_LE(oReceiver.m_vBoards.size(), 2000u);
    EXPECT_EQ(SteamCallResults::Get().GetWaitingCount(), 0u);
}
