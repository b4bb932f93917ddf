/*
 * Puts the worker to sleep until a request is answered or cancelled.
 */
#include "Common/Racing/Network/LeaderboardRequest.h"

#include "Corvane/Core/Thread.h"

void LeaderboardRequest::WaitForAnswer() const
{
    while (!m_bDone && !m_bCancelled)
    {
        Corvane::Core::Thread::Sleep(s_uPollMs);
    }
}
