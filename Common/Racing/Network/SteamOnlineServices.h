#pragma once
// The online services on the Steam user-statistics interface: the leaderboards by name, one board index
// each. Initialize starts the worker, looks the boards up on the main thread one at a time in board order
// (each answer asks for the next; a board the service lacks keeps handle 0, and the chain always ends,
// also when the service is not running) and registers the menus' Lua table "Leaderboard". The worker's
// requests wait for the lookups to end, or for Stop.

#include "Common/Racing/Network/OnlineServices.h"
#include "Platform/Steam/CCallResult.h"
#include "Platform/Steam/SteamTypes.h"

#include <array>
#include <atomic>
#include <cstdint>

class SteamOnlineServices : public OnlineServices
{
public:
    SteamOnlineServices() = default;
    // The worker stops before the lookups' call result goes.
    ~SteamOnlineServices() override;

    // SetupBoards, then the Lua table; 0, or Start's failure code.
    int Initialize(const OnlineServicesBoards& oBoards);
    // Start with the board count, the 50 names kept (null after the last), every handle 0 and the lookups
    // begun; 0, or Start's failure code.
    int SetupBoards(const OnlineServicesBoards& oBoards);

    int RetrieveByRange(int iBoard, int iFirstRank, int iLastRank) override;
    int RetrieveFromEdge(int iBoard, int iCount, bool bFromEnd) override;
    int RetrieveAroundPlayer(int iBoard, int iCount) override;
    int RetrieveFriendsByRange(int iBoard, int iFirstRank, int iLastRank) override;
    int RetrieveFriendsFromEdge(int iBoard, int iCount, bool bFromEnd) override;
    int UploadScore(int iBoard, int iValue, const std::vector<LeaderboardValue>& vColumns) override;
    // The worker's wait for the lookups: checked every 500 ms, it ends when they are done or at Stop. 0 for
    // an index outside 0..49 (at once) and for a board not found.
    std::uint64_t GetBoardHandle(int iBoard) override;

    // A board's name; null for an index outside 0..49 or after the last name.
    const char* GetBoardName(int iBoard) const;
    bool IsLookupComplete() const { return m_bLookupComplete; }

private:
    void FindNextLeaderboard();
    void OnLeaderboardFound(LeaderboardFindResult_t* pResult, bool bIOFailure);
    void QueueRetrieve(int iBoard, ELeaderboardDataRequest eKind, int iFirstRank, int iCount);

    std::atomic<bool> m_bLookupComplete{false}; // set after the last handle, on the main thread
    int m_iLookupIndex = 0;
    CCallResult<SteamOnlineServices, LeaderboardFindResult_t> m_oFindResult;
    std::array<const char*, OnlineServicesBoards::s_iMaxBoards> m_aNames{};
    std::array<std::uint64_t, OnlineServicesBoards::s_iMaxBoards> m_aHandles{};
};
