/*
 * Sleeps in short slices towards a fixed end time, servicing the peers after each slice.
 */
#include "Platform/RakNet/RakSleep.h"

#include "Platform/RakNet/GetTime.h"
#include "Platform/RakNet/PeerTransport.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace RakNet
{

namespace
{

constexpr Time s_uSliceMs = 5;

} // namespace

void RakSleep(unsigned int uMilliseconds)
{
    PeerTransport::FlushAll();
    const Time uEnd = GetTime() + uMilliseconds;
    for (Time uNow = GetTime(); uNow < uEnd; uNow = GetTime())
    {
        // The slice is cut to what is left: 12 ms go as about 5, 5 and 2.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(s_uSliceMs, uEnd - uNow)));
        PeerTransport::ServiceAll();
    }
}

} // namespace RakNet
