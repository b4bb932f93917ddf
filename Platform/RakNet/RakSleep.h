#pragma once
// Sleeps the calling thread. Every started peer first sends what it has queued, and goes on taking what
// arrives (kept for its user's next Receive) every few milliseconds of the sleep: a peer is serviced only by
// its user's calls, so a sleep (the 500 ms of a closing connection, say) must neither hold back what was
// sent before it nor leave the other side unanswered.

namespace RakNet
{

void RakSleep(unsigned int uMilliseconds);

} // namespace RakNet
