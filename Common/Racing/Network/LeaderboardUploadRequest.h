#pragma once
// An upload of the player's score to a board: the columns must be exactly one int32 value, kept on the board
// only when better than the player's best.

#include "Common/Racing/Network/LeaderboardRequest.h"
#include "Common/Racing/Network/LeaderboardValue.h"
#include "Platform/Steam/CCallResult.h"
#include "Platform/Steam/SteamTypes.h"

#include <vector>

class LeaderboardUploadRequest : public LeaderboardRequest
{
public:
    // iValue is the caller's (callers pass 0); nothing reads it.
    LeaderboardUploadRequest(int iBoard, int iValue, std::vector<LeaderboardValue> vColumns)
        : LeaderboardRequest(true, iBoard), m_iValue(iValue), m_vColumns(std::move(vColumns))
    {
    }

    void Run(OnlineServices& oServices) override;
    void Cancel() override;

    int GetValue() const { return m_iValue; }

private:
    void OnScoreUploaded(LeaderboardScoreUploaded_t* pResult, bool bIOFailure);

    int m_iValue;
    std::vector<LeaderboardValue> m_vColumns;
    CCallResult<LeaderboardUploadRequest, LeaderboardScoreUploaded_t> m_oUpload;
};
