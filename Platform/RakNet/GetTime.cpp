/*
 * Reads the steady clock in whole milliseconds, at 64 bits or cut to 32.
 */
#include "Platform/RakNet/GetTime.h"

#include <chrono>

namespace RakNet
{

Time GetTime()
{
    using namespace std::chrono;
    return static_cast<Time>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

TimeMS GetTimeMS()
{
    // The cast keeps the low 32 bits, so the value wraps to 0 after 2^32 ms, about 49.7 days.
    return static_cast<TimeMS>(GetTime());
}

} // namespace RakNet
