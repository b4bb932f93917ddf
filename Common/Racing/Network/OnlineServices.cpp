/*
 * Passes leaderboard requests from the calling thread to one worker and keeps their outcome for
 * polling. Queue puts a request in the single waiting place and wakes RunWorker, which takes it
 * out and has RunRequest run it and store its status and error; rows arrive through PublishRows.
 * The base's own retrieve methods bypass the worker and set a failed outcome at once. Start must
 * come before Queue, as it creates the request lock and the condition that Queue uses.
 */
#include "Common/Racing/Network/OnlineServices.h"

#include "Common/Racing/Network/LeaderboardRequest.h"

#include <algorithm>
#include <string>

OnlineServices* g_pOnlineServices = nullptr;

namespace
{

constexpr int s_iOfflineRows = 30;
constexpr int s_iRefusedAtOnce = 7;

// Holds a Win32Mutex for a scope.
class MutexHold
{
public:
    explicit MutexHold(Win32Mutex& oMutex) : m_oMutex(oMutex) { m_oMutex.Lock(); }
    MutexHold(const MutexHold&) = delete;
    MutexHold& operator=(const MutexHold&) = delete;
    // Runs after a return value has been copied, so the getters below read their field while the
    // lock is still held.
    ~MutexHold() { m_oMutex.Unlock(); }

private:
    Win32Mutex& m_oMutex;
};

} // namespace

OnlineServices::OnlineServices()
{
    m_oStatusMutex.Create();
    g_pOnlineServices = this;
}

// A worker still running would wait forever on a condition that is about to go: it is stopped first.
OnlineServices::~OnlineServices()
{
    Stop();
    m_oStatusMutex.Close();
    if (g_pOnlineServices == this)
    {
        g_pOnlineServices = nullptr;
    }
}

int OnlineServices::Start(int iBoardCount)
{
    if (m_pThread)
    {
        return 0;
    }
    m_iBoardCount = iBoardCount;
    m_oStatusMutex.Create();
    m_oRequestMutex.Create();
    // The condition is tied to the request lock, so the lock is created before it and, in Stop,
    // closed after it.
    m_oCondition.Create(&m_oRequestMutex);
    m_bStop = false;
    m_pThread = std::make_unique<Corvane::Core::Thread>(1, &OnlineServices::ThreadMain, s_szThreadName, this);
    Corvane::Core::Thread::Sleep(0);
    return 0;
}

int OnlineServices::Stop()
{
    if (m_pThread)
    {
        m_oRequestMutex.Lock();
        m_bStop = true;
        m_oRequestMutex.Unlock();
        m_oCondition.NotifyOne();
        {
            // RunRequest deletes the request under this same lock, so the pointer stays valid for
            // the whole Cancel call.
            MutexHold oHold(m_oStatusMutex);
            if (m_pRunningRequest != nullptr)
            {
                m_pRunningRequest->Cancel();
            }
        }
        // Joined with neither lock held: the worker needs both to finish its request and leave its
        // loop.
        m_pThread->Join();
        m_pThread.reset();
        // With the worker gone, nothing else takes the waiting request, so it is dropped without
        // the lock.
        m_pPendingRequest.reset();
    }
    m_oCondition.Destroy();
    m_oRequestMutex.Close();
    return 0;
}

unsigned OnlineServices::ThreadMain(void* pArgument)
{
    static_cast<OnlineServices*>(pArgument)->RunWorker();
    return 0;
}

// The stop flag is read and the wait entered under the request lock, so a stop set before the wait is
// seen and one set during it wakes the worker.
void OnlineServices::RunWorker()
{
    m_oRequestMutex.Lock();
    while (!m_bStop)
    {
        // Moving the request out empties the waiting place, so another can be queued while this
        // one runs unlocked.
        std::unique_ptr<LeaderboardRequest> pRequest = std::move(m_pPendingRequest);
        m_oRequestMutex.Unlock();
        if (pRequest)
        {
            RunRequest(std::move(pRequest));
        }
        m_oRequestMutex.Lock();
        if (!m_bStop && m_pPendingRequest == nullptr)
        {
            // A wake-up without a request does no harm: the loop finds nothing to run and waits
            // again.
            m_oCondition.Wait();
        }
    }
    m_oRequestMutex.Unlock();
}

void OnlineServices::RunRequest(std::unique_ptr<LeaderboardRequest> pRequest)
{
    {
        // The request is published before the stop flag is read. If the flag is still clear below,
        // a later Stop finds the request here and cancels it.
        MutexHold oHold(m_oStatusMutex);
        m_pRunningRequest = pRequest.get();
        m_iRetrieveStatus = s_iStatusRunning;
    }
    // A stop that came before the request was marked running has nobody to cancel: it ends here.
    if (!m_bStop)
    {
        pRequest->Run(*this);
    }
    MutexHold oHold(m_oStatusMutex);
    // Status 0 at a stop means the request ended without an outcome, as when Run was skipped; it
    // is reported as 3 so that pollers see an end.
    const int iStatus = m_bStop && pRequest->GetStatus() == 0 ? s_iStatusFailed : pRequest->GetStatus();
    (pRequest->IsUpload() ? m_iUploadStatus : m_iRetrieveStatus) = iStatus;
    (pRequest->IsUpload() ? m_iUploadError : m_iRetrieveError) = pRequest->GetError();
    m_pRunningRequest = nullptr;
    // Deleted while the status lock is still held, because Stop may be about to call Cancel
    // through the pointer.
    pRequest.reset();
}

void OnlineServices::Queue(std::unique_ptr<LeaderboardRequest> pRequest)
{
    if (!pRequest->IsUpload())
    {
        // Set before the request is handed over: afterwards it could overwrite the outcome of a
        // worker that had already finished.
        SetRetrieveOutcome(s_iStatusRunning, 0);
    }
    m_oRequestMutex.Lock();
    m_pPendingRequest = std::move(pRequest); // a request still waiting goes unreported
    m_oRequestMutex.Unlock();
    m_oCondition.NotifyOne();
}

void OnlineServices::Refuse()
{
    SetRetrieveOutcome(s_iStatusFailed, s_iErrorRefused);
}

void OnlineServices::SetRetrieveOutcome(int iStatus, int iError)
{
    MutexHold oHold(m_oStatusMutex);
    m_iRetrieveStatus = iStatus;
    m_iRetrieveError = iError;
}

int OnlineServices::RetrieveByRange(int, int, int)
{
    Refuse();
    return 0;
}

int OnlineServices::RetrieveFromEdge(int, int, bool)
{
    Refuse();
    return 0;
}

int OnlineServices::RetrieveAroundPlayer(int, int)
{
    Refuse();
    // Unlike the two retrieves above, the refusal shows in the return value as well as in the
    // polled status.
    return s_iRefusedAtOnce;
}

int OnlineServices::RetrieveFriendsByRange(int iBoard, int iFirstRank, int iLastRank)
{
    FillOfflineRows(iBoard, iFirstRank, iLastRank);
    return 0;
}

int OnlineServices::RetrieveFriendsFromEdge(int iBoard, int iCount, bool)
{
    // Ranks start at 0 here, so a count of 10 asks for ranks 0 to 9.
    FillOfflineRows(iBoard, 0, iCount - 1);
    return 0;
}

int OnlineServices::UploadScore(int, int, const std::vector<LeaderboardValue>&)
{
    // The upload status and error keep their earlier values; only the return value tells of the
    // refusal.
    return s_iRefusedAtOnce;
}

void OnlineServices::FillOfflineRows(int iBoard, int iFirstRank, int iLastRank)
{
    MutexHold oHold(m_oStatusMutex);
    m_iRetrieveStatus = s_iStatusFailed;
    m_iRetrieveError = 0;
    m_oRows = Rows();
    if (iBoard != 0)
    {
        return;
    }
    // Ranks 28 to 40 are cut to 28 to 30, giving three rows, the first with -122000 - 15686 x 28 =
    // -561208. A first rank above 30 gives none.
    const int iLast = std::min(iLastRank, s_iOfflineRows);
    m_oRows.m_iStartRank = iFirstRank;
    m_oRows.m_iEndRank = iLast;
    m_oRows.m_iRowCount = s_iOfflineRows;
    for (int i = iFirstRank; i <= iLast; ++i)
    {
        LeaderboardEntry oRow;
        oRow.m_sName = "Truc" + std::to_string(i);
        oRow.m_iRank = i;
        oRow.m_vColumns.resize(1);
        oRow.m_vColumns[0].SetInt(-122000 - 15686 * i);
        m_oRows.m_vRows.push_back(std::move(oRow));
    }
}

int OnlineServices::GetRetrieveStatus()
{
    MutexHold oHold(m_oStatusMutex);
    return m_iRetrieveStatus;
}

int OnlineServices::GetRetrieveError()
{
    MutexHold oHold(m_oStatusMutex);
    return m_iRetrieveError;
}

int OnlineServices::GetUploadStatus()
{
    MutexHold oHold(m_oStatusMutex);
    return m_iUploadStatus;
}

int OnlineServices::GetUploadError()
{
    MutexHold oHold(m_oStatusMutex);
    return m_iUploadError;
}

bool OnlineServices::IsBusy()
{
    bool bBusy = false;
    // The request lock exists only between Start and Stop, so before and after that only the
    // running request is looked at.
    if (m_oRequestMutex.IsCreated())
    {
        m_oRequestMutex.Lock();
        bBusy = m_pPendingRequest != nullptr;
        m_oRequestMutex.Unlock();
    }
    MutexHold oHold(m_oStatusMutex);
    return bBusy || m_pRunningRequest != nullptr;
}

OnlineServices::Rows OnlineServices::CopyRows()
{
    MutexHold oHold(m_oStatusMutex);
    return m_oRows;
}

void OnlineServices::PublishRows(const std::vector<LeaderboardEntry>& vRows, int iStartRank, int iEndRank,
                                 int iRowCount)
{
    MutexHold oHold(m_oStatusMutex);
    m_oRows.m_vRows = vRows;
    m_oRows.m_iStartRank = iStartRank;
    m_oRows.m_iEndRank = iEndRank;
    m_oRows.m_iRowCount = iRowCount;
}
