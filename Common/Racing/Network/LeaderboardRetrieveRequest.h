#pragma once
// A download of leaderboard rows from the online service: global, around the player or of friends, from a
// first rank for a count of rows. The answer (main thread) keeps at most s_iMaxRows rows with their persona
// names and the local-player flag; Run then publishes them into the services unless it failed.

#include "Common/Racing/Network/LeaderboardEntry.h"
#include "Common/Racing/Network/LeaderboardRequest.h"
#include "Platform/Steam/CCallResult.h"
#include "Platform/Steam/SteamTypes.h"

#include <vector>

class LeaderboardRetrieveRequest : public LeaderboardRequest
{
public:
    static constexpr int s_iMaxRows = 100;

    LeaderboardRetrieveRequest(int iBoard, ELeaderboardDataRequest eKind, int iFirstRank, int iCount)
        : LeaderboardRequest(false, iBoard), m_eKind(eKind), m_iFirstRank(iFirstRank), m_iCount(iCount)
    {
    }

    void Run(OnlineServices& oServices) override;
    void Cancel() override;

    ELeaderboardDataRequest GetKind() const { return m_eKind; }
    int GetFirstRank() const { return m_iFirstRank; }
    int GetCount() const { return m_iCount; }

private:
    void OnScoresDownloaded(LeaderboardScoresDownloaded_t* pResult, bool bIOFailure);

    ELeaderboardDataRequest m_eKind;
    int m_iFirstRank;
    int m_iCount;
    CCallResult<LeaderboardRetrieveRequest, LeaderboardScoresDownloaded_t> m_oDownload;
    std::vector<LeaderboardEntry> m_vRows; // written by the answer, read by Run once done
    int m_iStartRank = 0;
    int m_iEndRank = 0;
    int m_iRowCount = 0;
};
