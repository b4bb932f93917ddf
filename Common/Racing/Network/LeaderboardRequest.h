#pragma once
// A request the online services' worker runs: a download of leaderboard rows or an upload of a score. The
// worker calls Run; Stop, on the main thread, calls Cancel, after which a waiting Run ends at its next
// check. Status, error and the done and cancelled flags are written by the worker and by the service's
// answer handlers on the main thread, so they are atomic; rows an answer writes are published by the done
// flag. Made by the online services when queued, deleted by the worker once its outcome is published.

#include <atomic>
#include <cstdint>

class OnlineServices;

class LeaderboardRequest
{
public:
    // How often a waiting Run looks at its flags, in milliseconds.
    static constexpr unsigned s_uPollMs = 500;

    virtual ~LeaderboardRequest() = default;
    LeaderboardRequest(const LeaderboardRequest&) = delete;
    LeaderboardRequest& operator=(const LeaderboardRequest&) = delete;

    virtual void Run(OnlineServices& oServices) = 0;
    virtual void Cancel() = 0;

    int GetStatus() const { return m_iStatus; }
    int GetError() const { return m_iError; }
    bool IsUpload() const { return m_bUpload; }
    int GetBoard() const { return m_iBoard; }

protected:
    LeaderboardRequest(bool bUpload, int iBoard) : m_bUpload(bUpload), m_iBoard(iBoard) {}
    void SetOutcome(int iStatus, int iError)
    {
        m_iError = iError;
        m_iStatus = iStatus;
    }
    // Sleeps in s_uPollMs steps until the answer came or the request was cancelled.
    void WaitForAnswer() const;

    std::atomic<int> m_iStatus{0};
    std::atomic<int> m_iError{0};
    std::atomic<bool> m_bCancelled{false};
    std::atomic<bool> m_bDone{false};

private:
    const bool m_bUpload;
    const int m_iBoard;
};
