#pragma once
// Ports for tests that open sockets: other worktrees run the same tests on this machine at the same time,
// so a test never uses a fixed port but asks for free ones when it runs.

#include <cstdint>

namespace Corvane::Core::Testing
{

// The first of iCount consecutive UDP ports that are free on every local address now, drawn at random
// from 20000-59999 (not the game's own 60000-60004); 0 when none is found.
std::uint16_t FindFreeUdpPorts(int iCount);

} // namespace Corvane::Core::Testing
