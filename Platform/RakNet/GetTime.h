#pragma once
// The peer's clock: milliseconds of a steady clock (never set back), from an arbitrary start. Wall time, as
// the connections' time-outs are: the game's own clock is the engine's.

#include <cstdint>

namespace RakNet
{

using TimeMS = std::uint32_t;
using Time = std::uint64_t;

Time GetTime();
TimeMS GetTimeMS();

} // namespace RakNet
