/*
 * Downloads leaderboard rows through Steam's asynchronous call. Run, on the worker, starts the
 * call and sleeps; OnScoresDownloaded fills the rows and sets the done flag; Run then wakes and
 * hands the rows to the services. Status is 1 while the call is out and ends at 2, unless a
 * failure has set 3.
 */
#include "Common/Racing/Network/LeaderboardRetrieveRequest.h"

#include "Common/Racing/Network/OnlineServices.h"
#include "Platform/Steam/SteamApi.h"

#include <algorithm>
#include <limits>

namespace
{

// The rank after the last one asked, within an int.
int GetEndRank(int iFirstRank, int iCount)
{
    // The sum is made in 64 bits because an int could overflow: 2147483600 + 100 is cut to
    // 2147483647.
    const long long iEnd = static_cast<long long>(iFirstRank) + iCount;
    return static_cast<int>(
        std::clamp<long long>(iEnd, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

void LeaderboardRetrieveRequest::Run(OnlineServices& oServices)
{
    SetOutcome(1, 0);
    const std::uint64_t uBoard = oServices.GetBoardHandle(GetBoard());
    ISteamUserStats* pStats = SteamUserStats();
    if (uBoard == 0 || pStats == nullptr)
    {
        SetOutcome(3, 3);
        return;
    }
    m_oDownload.Set(
        pStats->DownloadLeaderboardEntries(uBoard, m_eKind, m_iFirstRank, GetEndRank(m_iFirstRank, m_iCount)),
        this, &LeaderboardRetrieveRequest::OnScoresDownloaded);
    WaitForAnswer();
    // The call result is unregistered before Run ends, as the worker deletes this request
    // afterwards and no answer may reach it then.
    m_oDownload.Cancel();
    if (GetStatus() != 3)
    {
        oServices.PublishRows(m_vRows, m_iStartRank, m_iEndRank, m_iRowCount);
        SetOutcome(2, GetError());
    }
}

void LeaderboardRetrieveRequest::Cancel()
{
    m_oDownload.Cancel();
    m_bCancelled = true;
}

void LeaderboardRetrieveRequest::OnScoresDownloaded(LeaderboardScoresDownloaded_t* pResult, bool bIOFailure)
{
    ISteamUserStats* pStats = SteamUserStats();
    const ISteamUser* pUser = SteamUser();
    ISteamFriends* pFriends = SteamFriends();
    // Tested first, so that an empty answer without a login gives error 3; a logged-on user's
    // empty board is a success with no rows.
    if (pResult != nullptr && pResult->m_iEntryCount == 0 && (pUser == nullptr || !pUser->BLoggedOn()))
    {
        SetOutcome(3, 3);
    }
    else if (bIOFailure || pResult == nullptr || pStats == nullptr)
    {
        SetOutcome(3, 4);
    }
    else
    {
        // The count sizes the vector and bounds the loop, so it is brought into 0 to 100: of 250
        // entries the first 100 are kept.
        const int iCount = std::clamp(pResult->m_iEntryCount, 0, s_iMaxRows);
        m_vRows.assign(static_cast<std::size_t>(iCount), LeaderboardEntry());
        m_iRowCount = iCount;
        for (int i = 0; i < iCount; ++i)
        {
            LeaderboardEntry_t oEntry;
            pStats->GetDownloadedLeaderboardEntry(pResult->m_uEntries, i, &oEntry, nullptr, 0);
            if (i == 0)
            {
                m_iStartRank = oEntry.m_iGlobalRank;
                // Computed from the first row's rank and the count: rank 41 with 10 rows ends at
                // 50.
                m_iEndRank = oEntry.m_iGlobalRank + iCount - 1;
            }
            LeaderboardEntry& oRow = m_vRows[static_cast<std::size_t>(i)];
            oRow.m_uUserId = oEntry.m_uUser;
            oRow.m_bLocalPlayer = pUser != nullptr && oEntry.m_uUser == pUser->GetSteamID() ? 1 : 0;
            oRow.m_sName = pFriends != nullptr ? pFriends->GetFriendPersonaName(oEntry.m_uUser) : "";
            oRow.m_iRank = oEntry.m_iGlobalRank;
            oRow.m_vColumns.resize(1);
            oRow.m_vColumns[0].SetInt(oEntry.m_iScore);
        }
    }
    // Set last and on failure too: Run reads the rows without a lock once it sees this flag, and
    // would sleep on without it.
    m_bDone = true;
}
