/*
 * Runs leaderboard work on two sides: the main thread resolves board names to handles, and a
 * worker carries out the queued requests. The lookup is a chain in which FindNextLeaderboard sends
 * one call and OnLeaderboardFound stores the answer and starts the next, both sharing
 * m_iLookupIndex. The retrieve and upload methods only queue a request and return 0 at once, which
 * says nothing about its outcome.
 */
#include "Common/Racing/Network/SteamOnlineServices.h"

#include "Common/Racing/Network/LeaderboardLuaTable.h"
#include "Common/Racing/Network/LeaderboardRetrieveRequest.h"
#include "Common/Racing/Network/LeaderboardUploadRequest.h"
#include "Corvane/Core/Thread.h"
#include "Platform/Steam/SteamApi.h"

#include <limits>

namespace
{

bool IsBoard(int iBoard)
{
    return iBoard >= 0 && iBoard < OnlineServicesBoards::s_iMaxBoards;
}

// The rows from iFirstRank to iLastRank, both counted.
int CountRange(int iFirstRank, int iLastRank)
{
    // Both ends count, so ranks 11 to 20 give 10. The 64-bit step keeps the subtraction from
    // overflowing; the count itself must still fit an int.
    return static_cast<int>(static_cast<long long>(iLastRank) - iFirstRank + 1);
}

int GetEdgeRank(bool bFromEnd)
{
    return bFromEnd ? std::numeric_limits<int>::max() : 0;
}

} // namespace

SteamOnlineServices::~SteamOnlineServices()
{
    // The worker can be inside GetBoardHandle, which reads members of this class, so stopping it
    // in the base destructor would be too late.
    Stop();
}

int SteamOnlineServices::Initialize(const OnlineServicesBoards& oBoards)
{
    if (const int iResult = SetupBoards(oBoards))
    {
        return iResult;
    }
    LeaderboardLuaTable::Register();
    return 0;
}

int SteamOnlineServices::SetupBoards(const OnlineServicesBoards& oBoards)
{
    if (const int iResult = Start(oBoards.m_iBoardCount))
    {
        return iResult;
    }
    for (int i = 0; i < OnlineServicesBoards::s_iMaxBoards; ++i)
    {
        // Only the pointers are kept, so the strings must outlive their use here. The loop reads
        // s_iMaxBoards entries whatever the board count, so the array needs that many.
        m_aNames[i] = oBoards.m_ppNames ? oBoards.m_ppNames[i] : nullptr;
    }
    m_aHandles.fill(0);
    m_bLookupComplete = false;
    m_iLookupIndex = 0;
    FindNextLeaderboard();
    return 0;
}

// A name the service gives no call for is passed by with handle 0, so that the chain always ends.
void SteamOnlineServices::FindNextLeaderboard()
{
    ISteamUserStats* pStats = SteamUserStats();
    for (; pStats != nullptr && m_iLookupIndex < OnlineServicesBoards::s_iMaxBoards; ++m_iLookupIndex)
    {
        const char* szName = m_aNames[m_iLookupIndex];
        if (szName == nullptr)
        {
            // Null ends the list, whereas an empty name is just skipped.
            break;
        }
        if (m_aHandles[m_iLookupIndex] != 0 || *szName == '\0')
        {
            continue;
        }
        if (const SteamAPICall_t uCall = pStats->FindLeaderboard(szName); uCall != 0)
        {
            // The index stays on this board while the call is pending, because the answer is
            // stored by it.
            m_oFindResult.Set(uCall, this, &SteamOnlineServices::OnLeaderboardFound);
            return;
        }
    }
    // Set last, so a worker that sees true also sees the finished handles.
    m_bLookupComplete = true;
}

void SteamOnlineServices::OnLeaderboardFound(LeaderboardFindResult_t* pResult, bool bIOFailure)
{
    if (!bIOFailure && pResult != nullptr && pResult->m_uFound != 0)
    {
        m_aHandles[m_iLookupIndex] = pResult->m_uBoard;
    }
    // Moves on after a failure too; otherwise the handle would still be 0 and the same board would
    // be asked for again without end.
    ++m_iLookupIndex;
    FindNextLeaderboard();
}

std::uint64_t SteamOnlineServices::GetBoardHandle(int iBoard)
{
    if (!IsBoard(iBoard))
    {
        return 0;
    }
    while (!m_bLookupComplete && !IsStopping())
    {
        Corvane::Core::Thread::Sleep(LeaderboardRequest::s_uPollMs);
    }
    // After a stop in mid-lookup the handles may still be changing, so they are not read.
    return m_bLookupComplete ? m_aHandles[iBoard] : 0;
}

const char* SteamOnlineServices::GetBoardName(int iBoard) const
{
    return IsBoard(iBoard) ? m_aNames[iBoard] : nullptr;
}

void SteamOnlineServices::QueueRetrieve(int iBoard, ELeaderboardDataRequest eKind, int iFirstRank, int iCount)
{
    Queue(std::make_unique<LeaderboardRetrieveRequest>(iBoard, eKind, iFirstRank, iCount));
}

int SteamOnlineServices::RetrieveByRange(int iBoard, int iFirstRank, int iLastRank)
{
    QueueRetrieve(iBoard, k_ELeaderboardDataRequestGlobal, iFirstRank, CountRange(iFirstRank, iLastRank));
    return 0;
}

int SteamOnlineServices::RetrieveFromEdge(int iBoard, int iCount, bool bFromEnd)
{
    QueueRetrieve(iBoard, k_ELeaderboardDataRequestGlobal, GetEdgeRank(bFromEnd), iCount);
    return 0;
}

int SteamOnlineServices::RetrieveAroundPlayer(int iBoard, int iCount)
{
    QueueRetrieve(iBoard, k_ELeaderboardDataRequestGlobalAroundUser, 0, iCount);
    return 0;
}

int SteamOnlineServices::RetrieveFriendsByRange(int iBoard, int iFirstRank, int iLastRank)
{
    OnlineServices::RetrieveFriendsByRange(iBoard, iFirstRank, iLastRank);
    QueueRetrieve(iBoard, k_ELeaderboardDataRequestFriends, iFirstRank, CountRange(iFirstRank, iLastRank));
    return 0;
}

int SteamOnlineServices::RetrieveFriendsFromEdge(int iBoard, int iCount, bool bFromEnd)
{
    OnlineServices::RetrieveFriendsFromEdge(iBoard, iCount, bFromEnd);
    QueueRetrieve(iBoard, k_ELeaderboardDataRequestFriends, GetEdgeRank(bFromEnd), iCount);
    return 0;
}

int SteamOnlineServices::UploadScore(int iBoard, int iValue, const std::vector<LeaderboardValue>& vColumns)
{
    Queue(std::make_unique<LeaderboardUploadRequest>(iBoard, iValue, vColumns));
    return 0;
}
