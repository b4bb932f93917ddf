/*
 * Sends one score to a Steam leaderboard from the worker and waits for the answer, which
 * OnScoreUploaded receives. A failure sets status 3 before the done flag, and Run leaves that
 * status as it is.
 */
#include "Common/Racing/Network/LeaderboardUploadRequest.h"

#include "Common/Racing/Network/OnlineServices.h"
#include "Platform/Steam/SteamApi.h"

void LeaderboardUploadRequest::Run(OnlineServices& oServices)
{
    SetOutcome(2, 0);
    // Checked before Steam is asked: a float column, or a second one, ends with error 4 and
    // nothing is sent.
    if (m_vColumns.size() != 1 || m_vColumns[0].GetType() != LeaderboardValue::E_TYPE_INT32)
    {
        SetOutcome(3, 4);
        return;
    }
    const std::uint64_t uBoard = oServices.GetBoardHandle(GetBoard());
    ISteamUserStats* pStats = SteamUserStats();
    if (uBoard == 0 || pStats == nullptr)
    {
        SetOutcome(3, 3);
        return;
    }
    m_oUpload.Set(pStats->UploadLeaderboardScore(uBoard, k_ELeaderboardUploadScoreMethodKeepBest,
                                                 m_vColumns[0].GetInt(), nullptr, 0),
                  this, &LeaderboardUploadRequest::OnScoreUploaded);
    WaitForAnswer();
    m_oUpload.Cancel();
    if (GetStatus() != 3)
    {
        SetOutcome(2, GetError());
    }
}

void LeaderboardUploadRequest::Cancel()
{
    m_oUpload.Cancel();
    m_bCancelled = true;
}

void LeaderboardUploadRequest::OnScoreUploaded(LeaderboardScoreUploaded_t* pResult, bool bIOFailure)
{
    // Steam can answer without an I/O failure and still report that the upload did not succeed.
    if (bIOFailure || pResult == nullptr || pResult->m_uSuccess == 0)
    {
        SetOutcome(3, 3);
    }
    m_bDone = true;
}
