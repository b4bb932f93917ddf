#pragma once
// The game's asynchronous front to an online leaderboard service: callers on the main thread queue a
// request and return at once, and one worker thread of its own, "OnlineSerivcesThread", runs it and leaves
// its status, error and rows where the callers poll them. At most one request waits: a request queued while
// another still waits replaces it, unreported; the running one is never replaced. One object for the whole
// run, made by the leaderboard screen at start-up, stopped and deleted by it at shut-down, and reached
// through g_pOnlineServices meanwhile. The base refuses every request (status 3) and, for board 0 of the
// friends requests, fills placeholder rows; the Steam services serve them.
//
// Locks: the request lock guards the waiting request (the condition waits on it); the status lock guards
// the statuses, errors, rows and the running request. The worker never holds both.
// Retrieve status: 1 from the moment a request is queued and while the worker runs any request, then 2
// (rows published) or 3 (error published; the previous rows stay). Errors: 0 none; 3 board not available,
// user not logged on or request refused; 4 transfer failure.

#include "Common/Racing/Network/LeaderboardEntry.h"
#include "Common/Racing/Network/LeaderboardValue.h"
#include "Common/Racing/Network/Win32Mutex.h"
#include "Corvane/Core/Condition.h"
#include "Corvane/Core/Thread.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class LeaderboardRequest;

// The boards a service serves: their count and a table of 50 names by board index (null after the last).
struct OnlineServicesBoards
{
    static constexpr int s_iMaxBoards = 50;

    int m_iBoardCount = 0;
    const char* const* m_ppNames = nullptr;
};

class OnlineServices
{
public:
    static constexpr const char* s_szThreadName = "OnlineSerivcesThread";
    static constexpr int s_iStatusRunning = 1;
    static constexpr int s_iStatusDone = 2;
    static constexpr int s_iStatusFailed = 3;
    static constexpr int s_iErrorRefused = 3;
    static constexpr int s_iErrorTransfer = 4;

    // The published rows and their range, as one copy.
    struct Rows
    {
        std::vector<LeaderboardEntry> m_vRows;
        int m_iStartRank = 0;
        int m_iEndRank = 0;
        int m_iRowCount = 0;
    };

    // The new object is g_pOnlineServices.
    OnlineServices();
    OnlineServices(const OnlineServices&) = delete;
    OnlineServices& operator=(const OnlineServices&) = delete;
    // Stops a worker still running, then closes the status lock and clears g_pOnlineServices when it names
    // this object.
    virtual ~OnlineServices();

    // Makes the two locks and the condition and starts the worker; 0. A running worker is kept.
    virtual int Start(int iBoardCount);
    // Tells the worker to stop, cancels the running request, joins the worker, then drops the condition and
    // the request lock; 0. The waiting request is deleted unreported.
    virtual int Stop();
    // Nothing is shown in this system: false.
    virtual bool ShowProfileCard(std::uint64_t /*uUserId*/) { return false; }
    virtual int RetrieveByRange(int iBoard, int iFirstRank, int iLastRank);
    virtual int RetrieveFromEdge(int iBoard, int iCount, bool bFromEnd);
    // The base refuses: 7.
    virtual int RetrieveAroundPlayer(int iBoard, int iCount);
    // The base: placeholder rows (FillOfflineRows).
    virtual int RetrieveFriendsByRange(int iBoard, int iFirstRank, int iLastRank);
    virtual int RetrieveFriendsFromEdge(int iBoard, int iCount, bool bFromEnd);
    // The base: 7, nothing queued.
    virtual int UploadScore(int iBoard, int iValue, const std::vector<LeaderboardValue>& vColumns);
    // An empty text in this system: the texts of the codes are the front end's.
    virtual void GetLocalizedError(std::u16string& sText, int /*iCode*/) { sText.clear(); }
    // The service's handle of a board, for the worker; 0 when it has none. The base has none.
    virtual std::uint64_t GetBoardHandle(int /*iBoard*/) { return 0; }

    // Status 3, error 0; for board 0, rows "Truc<i>" for ranks iFirstRank to min(iLastRank, 30), each with
    // one int32 column -122000 - 15686 x i, start iFirstRank, end the last rank, count 30; for any other
    // board no rows and a range of 0.
    void FillOfflineRows(int iBoard, int iFirstRank, int iLastRank);

    // Read under the status lock.
    int GetRetrieveStatus();
    int GetRetrieveError();
    int GetUploadStatus();
    int GetUploadError();
    Rows CopyRows();
    // The worker's: the rows of a download replace the published ones.
    void PublishRows(const std::vector<LeaderboardEntry>& vRows, int iStartRank, int iEndRank, int iRowCount);
    // Set from the start of Stop: a worker waiting for the service gives way.
    bool IsStopping() const { return m_bStop; }

    bool IsRunning() const { return m_pThread != nullptr; }
    // Whether a request waits or runs.
    bool IsBusy();
    int GetBoardCount() const { return m_iBoardCount; }

protected:
    // Retrieve status 3, error 3.
    void Refuse();
    void SetRetrieveOutcome(int iStatus, int iError);
    // The request waits for the worker (a request still waiting is deleted); a retrieve sets the retrieve
    // status 1 first.
    void Queue(std::unique_ptr<LeaderboardRequest> pRequest);

private:
    static unsigned ThreadMain(void* pArgument);
    void RunWorker();
    void RunRequest(std::unique_ptr<LeaderboardRequest> pRequest);

    std::unique_ptr<Corvane::Core::Thread> m_pThread;
    Win32Mutex m_oRequestMutex; // guards the waiting request; the condition waits on it
    Corvane::Core::Condition m_oCondition;
    std::atomic<bool> m_bStop{false};
    LeaderboardRequest* m_pRunningRequest = nullptr;       // under the status lock
    std::unique_ptr<LeaderboardRequest> m_pPendingRequest; // under the request lock
    Win32Mutex m_oStatusMutex;
    Rows m_oRows;
    int m_iRetrieveStatus = 0;
    int m_iRetrieveError = 0;
    int m_iUploadStatus = 0;
    int m_iUploadError = 0;
    int m_iBoardCount = 0;
};

extern OnlineServices* g_pOnlineServices;
